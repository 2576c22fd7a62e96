#include "data/tests/ServedExFiles.h"

#include "driver/engine/ExFileSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/io/Directory.h"
#include "driver/tests/EngineHome.h"
#include "services/ExFileTree.h"

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::ExFileSvr;

void ServedExFilesTest::SetUp() {
  EngineHome();  // the process-wide folders lie in a folder of the tests
  HttpTest::SetUp();
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteDemoUniverse(universe, temp.Linux("served"), error)) << error;
  CString root = temp.Windows(u"client\\QnExFile\\");
  Qn::Drive::IO::Directory::FormatPath(root);
  SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, root.GetString());
  SysConfig::GetInstance()->SetAt(SysConfig::ExFileUrl, Url("/PIEFile").GetString());
  ASSERT_TRUE(ExFileSvr::GetInstance().Start());
}

void ServedExFilesTest::TearDown() {
  ExFileSvr::GetInstance().Stop();
  HttpTest::TearDown();
}

void ServedExFilesTest::Serve(int32_t kind, int32_t id, const std::string& body) {
  ASSERT_TRUE(Qn::Services::WriteExFile(temp.Linux("served"), kind, id, kind, body));
  ExFileSvr::GetInstance().Stop();
  ASSERT_TRUE(ExFileSvr::GetInstance().Start());
}
