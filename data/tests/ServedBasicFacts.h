#pragma once
// The world of the tests of a security's basic facts: the demo's files
// served, its "data_exfile.ini" in the System folder and the load switches
// written, so that a test switches on the kinds it reads. The global slots
// are dropped after each test.
#include <filesystem>
#include <string>

#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/ServedExFiles.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "services/DemoSecurityRecords.h"

class ServedBasicFactsTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    std::filesystem::copy_file(Served() + "/" + Qn::Services::kExFileIniFile, System(Qn::Services::kExFileIniFile),
                               std::filesystem::copy_options::overwrite_existing);
    WriteDataLoadIni();
  }
  void TearDown() override {
    Qn::Data::DeleteGlobalDataFiles();
    std::filesystem::remove(System(Qn::Services::kExFileIniFile));
    ServedExFilesTest::TearDown();
  }
  static std::string System(const std::string& name) {
    return ToLinuxPath(Qn::Data::SystemDataFile(FromUtf8(name).GetString()).GetString());
  }
};
