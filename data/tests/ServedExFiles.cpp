/*
 * Sets up a download world around each test and takes it down again. SetUp writes the demo
 * universe to disk, points the ex-file service at the in-process server and starts it; the test
 * may then start the other two services or replace a served file. The services, settings and code
 * tables are shared by the whole process, so TearDown clears the tables, removes remembered files
 * and stops the services before the HTTP base ends.
 */
#include "data/tests/ServedExFiles.h"

#include <filesystem>

#include "data/datafile/GlobalDataSources.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/tests/ProcessFiles.h"

#include "driver/engine/ExFileSvr.h"
#include "driver/engine/HisRealSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/io/Directory.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "services/ExFileTree.h"

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::ExFileSvr;
using Qn::Drive::Engine::FileSvr::HisRealSvr;
using Qn::Drive::Engine::FileSvr::KLineSvr;

void ServedExFilesTest::SetUp() {
  EngineHome();  // the process-wide folders lie in a folder of the tests
  HttpTest::SetUp();
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteDemoUniverse(universe, Served(), error)) << error;
  CString root = temp.Windows(u"client\\QnExFile\\");
  Qn::Drive::IO::Directory::FormatPath(root);
  // Start takes no folder or address here, unlike the other two services, so both are stored in
  // the settings first.
  SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, root.GetString());
  SysConfig::GetInstance()->SetAt(SysConfig::ExFileUrl, Url("/PIEFile").GetString());
  ASSERT_TRUE(ExFileSvr::GetInstance().Start());
  ForgetCodeTables();
}

void ServedExFilesTest::TearDown() {
  ForgetCodeTables();
  RemoveProcessFiles();
  ExFileSvr::GetInstance().Stop();
  // Stopped whether or not the test started them.
  KLineSvr::GetInstance().Stop();
  HisRealSvr::GetInstance()->Stop();
  HttpTest::TearDown();
}

bool ServedExFilesTest::StartKLines() { return KLineSvr::GetInstance().Start(temp.Windows(u"hq"), Url("/kline"), missions); }

bool ServedExFilesTest::StartIntraday() { return HisRealSvr::GetInstance()->Start(temp.Windows(u"his"), Url("/hishq")); }

void ServedExFilesTest::ForgetCodeTables() { Qn::Data::TypeMapManage::GetInstance()->ClearDataFileMap(); }

void ServedExFilesTest::Serve(int32_t kind, int32_t id, const std::string& body) {
  // A failed assertion returns from this helper only; the calling test runs on.
  ASSERT_TRUE(Qn::Services::WriteExFile(Served(), kind, id, kind, body));
  ExFileSvr::GetInstance().Stop();
  ASSERT_TRUE(ExFileSvr::GetInstance().Start());
}

int32_t ServedExFilesTest::IniValue(const char16_t* key) const {
  const CString ini = temp.Windows(u"served\\data_exfile.ini");
  return static_cast<int32_t>(GetPrivateProfileIntW(u"exfiles", key, 0, ini.GetString()));
}

void ServedExFilesTest::UseServedSystemFile(const char* name) {
  const CString file = Qn::Data::SystemDataFile(FromUtf8(name).GetString());
  std::filesystem::copy_file(Served() + "/" + name, ToLinuxPath(file.GetString()),
                             std::filesystem::copy_options::overwrite_existing);
  // Reached only if the copy succeeded, since copy_file throws on failure.
  RememberProcessFile(file);
}
