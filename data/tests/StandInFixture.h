#pragma once
// Data-file objects downloading through the data engine from the stand-in's
// demo universe, served in-process: the ex-file service always runs; the
// K-line and intraday-history services start on a test's request.
#include <string>

#include "driver/engine/ExFileSvr.h"
#include "driver/engine/HisRealSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/io/Directory.h"
#include "driver/tests/CountedMissions.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/HttpTestSupport.h"
#include "services/DemoUniverse.h"

class DataFileStandInTest : public HttpTest {
 protected:
  DataFileStandInTest() : HttpTest("served") {}

  void SetUp() override {
    using Qn::Drive::Engine::SysConfig;
    EngineHome();  // the process-wide folders lie in a folder of the tests
    HttpTest::SetUp();
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteDemoUniverse(universe, temp.Linux("served"), error)) << error;
    CString root = temp.Windows(u"client\\QnExFile\\");
    Qn::Drive::IO::Directory::FormatPath(root);
    SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, root.GetString());
    SysConfig::GetInstance()->SetAt(SysConfig::ExFileUrl, Url("/PIEFile").GetString());
    ASSERT_TRUE(Qn::Drive::Engine::FileSvr::ExFileSvr::GetInstance().Start());
  }
  void TearDown() override {
    Qn::Drive::Engine::FileSvr::ExFileSvr::GetInstance().Stop();
    Qn::Drive::Engine::FileSvr::KLineSvr::GetInstance().Stop();
    Qn::Drive::Engine::FileSvr::HisRealSvr::GetInstance()->Stop();
    HttpTest::TearDown();
  }

  bool StartKLines() {
    return Qn::Drive::Engine::FileSvr::KLineSvr::GetInstance().Start(temp.Windows(u"hq"), Url("/kline"), missions);
  }
  bool StartIntraday() {
    return Qn::Drive::Engine::FileSvr::HisRealSvr::GetInstance()->Start(temp.Windows(u"his"), Url("/hishq"));
  }
  std::string Served() const { return temp.Linux("served"); }

  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  CountedMissions missions;
};
