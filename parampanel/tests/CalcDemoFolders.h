#pragma once
// The calculation folders of the stand-in's demo universe in the tests'
// program folder (EngineHome). The process's dictionaries read them once, on
// first use, so they are written by a global environment before any test of
// the program runs; any test file that needs them includes this header, and
// the environment is registered once however many do.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "driver/tests/EngineHome.h"
#include "services/CalcConfigFiles.h"
#include "services/DemoUniverse.h"

class CalcDemoFolders : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""), "http://127.0.0.1:8421",
                                                   Qn::Services::MakeDemoUniverse(), error))
        << error;
  }
  void TearDown() override { std::filesystem::remove_all(EngineHome().Linux("Config")); }
};

inline const ::testing::Environment* const kCalcDemoFolders =
    ::testing::AddGlobalTestEnvironment(new CalcDemoFolders);
