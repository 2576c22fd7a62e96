#pragma once
// The program folder of the updater's tests: one temporary folder that
// QN_HOME names before the settings object first takes it, read in the
// updater's form. Each test starts with the default settings and no other
// file.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/base/tests/TempFolder.h"

namespace updatertest {

const TempFolder& Home();
// Every file below the program folder but the updater's own (its "Update"
// folder, settings and log), with its bytes, by Linux relative path.
std::map<std::string, std::string> ProgramFiles();

class UpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace updatertest
