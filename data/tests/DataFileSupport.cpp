#include "data/tests/DataFileSupport.h"

#include "data/securities/SecurityIds.h"
#include "data/status/DataStatus.h"
#include "data/tests/ProcessFiles.h"
#include "driver/io/CLog.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/LogMessages.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "services/DataFormats.h"
#include "services/LittleEndian.h"
#include "profile/SystemPath.h"

namespace {
// CTest runs test processes side by side: each must keep the process-wide
// folders in a temporary folder of its own before any test builds them, or
// tests that reach them before their fixture's set-up share the build folder.
const bool homeChosen = (EngineHome(), true);
}  // namespace

std::string NavRecords(const std::vector<int32_t>& dates) {
  std::string bytes;
  for (const int32_t date : dates)
    bytes += Qn::Services::EncodeNavRecord({date, date / 1e7, date / 1e6});
  return bytes;
}

std::string KeyedRecords(const std::vector<int32_t>& keys) {
  std::string bytes;
  for (size_t i = 0; i < keys.size(); ++i)
    for (const int32_t value : {-7, keys[i], static_cast<int32_t>(i)})
      Qn::Services::AppendLittleEndian(bytes, value);
  return bytes;
}

std::string WithHead(const std::string& body) { return Qn::Services::EncodeExFileHead({11, 22, 33}) + body; }

void WriteDataLoadIni() {
  const CString ini = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_load.ini";
  // Only these switches: a file another test left behind keeps no section.
  for (const char16_t* section : {u"market_list", u"40030116", u"40030115"})
    WritePrivateProfileString(section, nullptr, nullptr, ini);
  WritePrivateProfileString(u"market_list", u"mlcount", u"2", ini);
  WritePrivateProfileString(u"market_list", u"ml1", u"40030116", ini);
  WritePrivateProfileString(u"market_list", u"ml2", u"40030115", ini);
  // Key k switches kind k - 1; only "1" switches on.
  for (const char16_t* key : {u"global_data_load_2", u"global_data_load_3", u"global_data_load_5",
                              u"global_data_load_8", u"global_data_load_9", u"global_data_load_16", u"security_data_load_1",
                              u"security_data_load_69"})
    WritePrivateProfileString(u"40030116", key, u"1", ini);
  WritePrivateProfileString(u"40030116", u"global_data_load_4", u"2", ini);
  WritePrivateProfileString(u"40030115", u"global_data_load_2", u"1", ini);
}

namespace {

void EnableKeys(const char16_t* prefix, std::initializer_list<int> kinds) {
  const CString ini = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_load.ini";
  for (int kind : kinds)
    WritePrivateProfileString(u"40030116", FormatString(u"%s%d", prefix, kind + 1), u"1", ini);
  Qn::Data::DataStatus::GetInstance()->LoadDataStatusArray(Qn::Data::kBourseShangHai, false);
}

}  // namespace

void EnableKinds(std::initializer_list<int> kinds) { EnableKeys(u"security_data_load_", kinds); }
void EnableGlobalKinds(std::initializer_list<int> kinds) { EnableKeys(u"global_data_load_", kinds); }

void DataFileTest::SetUp() {
  EngineHome();  // the process-wide folders, the local ex-file tree among them, lie in a folder of the tests
  Qn::Drive::IO::CLog::Init(-1, temp.Windows(u"data.log"));
}

void DataFileTest::TearDown() {
  RemoveProcessFiles();
  FlushLog();
  Qn::Drive::IO::CLog::Init(-1, u"");
}

std::vector<std::string> DataFileTest::Messages() const {
  FlushLog();
  std::vector<std::string> messages;
  for (const std::u16string& message : LogMessagesOf(temp.ReadFile("data.log")))
    messages.push_back(ToUtf8(message));
  return messages;
}

int DataFileTest::Logged(const std::string& text) const {
  int count = 0;
  for (const std::string& message : Messages())
    count += message.find(text) != std::string::npos;
  return count;
}

CString DataFileTest::Write(const std::string& name, const std::string& content) const {
  temp.WriteFile(name, content);
  return temp.Windows(FromUtf8(name).Str());
}
