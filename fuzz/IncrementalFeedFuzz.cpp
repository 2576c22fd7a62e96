// The intraday incremental feed (data type 80000004) as a list thread hands
// its body to the parser. The first byte picks the feed (bit 0: information
// items, else info mines) and how "data_mines.ini" is kept (bit 1, mines
// only: an 8-bit file, else a new UTF-16 one); the rest is the body,
// delivered twice to one thread as two parts of the same data set.
//
// A body is taken only when its head announces exactly its payload and the
// payload is whole records; anything else changes nothing. Each mine of a
// known security goes to that security and to "data_mines.ini", whose only
// section stays [mine] with the keys of the taken records and their titles
// read back as written; each information item goes to the global buffer. The
// second delivery adds to the first.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/datafile/DataFileKinds.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/missions/MissionPacket.h"
#include "data/missions/SecurityDataSrv.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/status/DataStatus.h"
#include "data/status/SystemDataFolder.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::Data;

constexpr int32_t kKnownSecurities[] = {1000001, 1000002, 2000001};
constexpr const char16_t* kMinesFid = u"30160.DAT";
constexpr const char16_t* kItemsFid = u"30161";

CString SystemFile(const char16_t* name) { return SystemFolder() + u"\\" + name; }
std::string MinesFile() { return ToLinuxPath(SystemFile(u"data_mines.ini").GetString()); }

// The securities and the global buffer the feeds fill, all in the temporary
// folder: the kinds switched on, the feeds' file ids named.
struct IncrementalFeedWorld {
  IncrementalFeedWorld() {
    const TempFolder& temp = StartDriverForFuzzing();
    setenv("QN_HOME", temp.Linux("").c_str(), 1);
    FUZZ_CHECK(SystemFolder() == temp.Windows(u"System"), "the system folder lies outside the temporary folder");
    const CString load = SystemFile(u"data_load.ini");
    WritePrivateProfileString(u"market_list", u"mlcount", u"1", load);
    WritePrivateProfileString(u"market_list", u"ml1", u"40030116", load);
    // Key k switches kind k - 1: the information items (global 15) and a security's added mines (17).
    WritePrivateProfileString(u"40030116", u"global_data_load_16", u"1", load);
    WritePrivateProfileString(u"40030116", u"security_data_load_18", u"1", load);
    DataStatus::GetInstance()->LoadDataStatusArray(kGlobalDataMarket, false);
    FUZZ_CHECK(CreateGlobalDataFile(tag_GlobalData_type{15}), "no buffer of information items");
    const CString exfiles = SystemFile(u"data_exfile.ini");
    WritePrivateProfileString(u"exfiles", u"security_cookies_fid", u"30160", exfiles);
    WritePrivateProfileString(u"exfiles", u"info_data_fid", u"30161", exfiles);
    for (const int32_t id : kKnownSecurities) {
      auto security = std::make_unique<SecurityQuotation>();
      security->SetId(id);
      holder.AddSecurity(id, std::move(security));
    }
    gpSecurityDataMem = &holder;
  }
  ~IncrementalFeedWorld() {
    gpSecurityDataMem = nullptr;
    holder.Shutdown();
    DeleteGlobalDataFiles();
  }

  // Nothing delivered yet.
  void Clear() {
    for (const int32_t id : kKnownSecurities)
      holder.FindSecurity(id)->Reset(kAddedItems);
    GetGlobalDataFile<15>()->Clear();
    std::filesystem::remove(MinesFile());
  }

  SecurityDataMem holder;
};

// A mission thread of one feed that is never started: the fuzzer delivers.
class IncrementalFeedThread : public SecurityDataSrv {
 public:
  explicit IncrementalFeedThread(const char16_t* fid) : SecurityDataSrv(Settings(), nullptr) { m_dataFid = fid; }

 private:
  static MissionThreadSettings Settings() {
    MissionThreadSettings settings;
    settings.dataType = kMissionFeedIncremental;
    return settings;
  }
};

template <class Record>
std::vector<Record> RecordsOf(std::span<const uint8_t> payload) {
  std::vector<Record> records(payload.size() / sizeof(Record));
  if (!records.empty())
    std::memcpy(records.data(), payload.data(), records.size() * sizeof(Record));
  return records;
}

bool IsKnown(int32_t id) {
  for (const int32_t known : kKnownSecurities)
    if (id == known)
      return true;
  return false;
}

// The zero-separated names of a profile list.
std::vector<std::u16string> ProfileNames(const char16_t* section, size_t room) {
  std::vector<char16_t> buffer(room);
  const DWORD length = GetPrivateProfileString(section, nullptr, nullptr, buffer.data(), static_cast<DWORD>(room),
                                               SystemFile(u"data_mines.ini"));
  FUZZ_CHECK(length + 2 < room, "a profile list longer than its keys");
  std::vector<std::u16string> names;
  for (size_t at = 0; at < length; at += names.back().size() + 1)
    names.emplace_back(buffer.data() + at);
  return names;
}

CString MineValue(const CString& key) {
  CString value;
  GetPrivateProfileString(u"mine", key, u"<none>", value.GetBuffer(512), 512, SystemFile(u"data_mines.ini"));
  value.ReleaseBuffer();
  return value;
}

// A title as the file gives it back: in the file's encoding, without the
// blanks before it (none after it) and one pair of enclosing quotes.
CString ReadBackTitle(const CString& title, bool eightBit) {
  std::u16string text = eightBit ? FromAnsi(ToAnsi(title.Str())).Str() : title.Str();
  text.erase(0, text.find_first_not_of(u' '));
  if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return CString(text.c_str());
}

void CheckItems(const std::vector<InfoData>& taken, int deliveries) {
  auto* items = GetGlobalDataFile<15>();
  FUZZ_CHECK(items->GetCount() == static_cast<int32_t>(taken.size()) * deliveries, "items lost or made up");
  for (int32_t i = 0; i < items->GetCount(); ++i)
    FUZZ_CHECK(std::memcmp(items->GetAt(i), &taken[static_cast<size_t>(i) % taken.size()], sizeof(InfoData)) == 0,
               "an item changed on its way");
  FUZZ_CHECK(!std::filesystem::exists(MinesFile()), "items wrote mines");
  for (const int32_t id : kKnownSecurities)
    FUZZ_CHECK(gpSecurityDataMem->FindSecurity(id)->GetCurSecurityCookies() == 0, "items added mines");
}

void CheckMinesFile(const std::vector<InfoMineRecord>& taken, bool eightBit) {
  if (taken.empty()) {
    FUZZ_CHECK(eightBit == std::filesystem::exists(MinesFile()), "no mines wrote the file");
    return;
  }
  const std::vector<std::u16string> sections = ProfileNames(nullptr, 64);
  FUZZ_CHECK(sections.size() == 1 && sections[0] == u"mine", "a mine made a section of its own");
  FUZZ_CHECK(MineValue(u"count") == FormatString(u"%d", static_cast<int32_t>(taken.size())), "the count of mines");
  size_t keys = 2;  // count and datetime
  for (size_t n = 1; n <= taken.size(); ++n) {
    const InfoMineRecord& record = taken[n - 1];
    const CString title = MineValue(FormatString(u"mt%d", static_cast<int32_t>(n)));
    if (!IsKnown(record.securityId)) {
      FUZZ_CHECK(title == u"<none>", "the mine of an unknown security written");
      continue;
    }
    keys += 2;
    FUZZ_CHECK(title == ReadBackTitle(InfoMineTitle(record.item), eightBit), "a mine's title read back otherwise");
    FUZZ_CHECK(MineValue(FormatString(u"mu%d", static_cast<int32_t>(n))) != u"<none>", "a mine without its page");
  }
  FUZZ_CHECK(ProfileNames(u"mine", 16 * (2 * taken.size() + 4)).size() == keys, "a mine made keys of its own");
}

void CheckMines(const std::vector<InfoMineRecord>& taken, int deliveries, bool eightBit) {
  for (const int32_t id : kKnownSecurities) {
    SecurityQuotation* security = gpSecurityDataMem->FindSecurity(id);
    std::vector<const InfoMineRecord*> own;
    for (const InfoMineRecord& record : taken)
      if (record.securityId == id)
        own.push_back(&record);
    FUZZ_CHECK(security->GetCurSecurityCookies() == static_cast<int>(own.size()) * deliveries,
               "mines lost or made up");
    for (size_t i = 0; i < own.size(); ++i) {
      SecurityCookies item{};
      FUZZ_CHECK(security->GetCurSecurityCookiesByIndex(static_cast<int>(i), item) &&
                     std::memcmp(&item, &own[i]->item, sizeof item) == 0,
                 "a mine changed on its way");
    }
  }
  FUZZ_CHECK(GetGlobalDataFile<15>()->GetCount() == 0, "mines added items");
  CheckMinesFile(taken, eightBit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IncrementalFeedWorld world;
  if (size == 0)
    return 0;
  const bool items = data[0] & 1;
  const bool eightBit = !items && (data[0] & 2);
  const std::span<const uint8_t> body(data + 1, size - 1);
  world.Clear();
  if (eightBit) {
    const char header[] = "[mine]\r\n";
    FUZZ_CHECK(Qn::Drive::IO::File::WriteBytes(SystemFile(u"data_mines.ini").GetString(),
                                               reinterpret_cast<const uint8_t*>(header), sizeof header - 1),
               "the 8-bit file cannot be written");
  }

  const auto head = ReadMissionPacketHead(body);
  const bool whole = head && IsWholeRecords(head->payloadLength, items ? sizeof(InfoData) : sizeof(InfoMineRecord));
  const std::span<const uint8_t> payload = whole ? body.subspan(sizeof(MissionPacketHead)) : std::span<const uint8_t>();
  IncrementalFeedThread thread(items ? kItemsFid : kMinesFid);
  for (int deliveries = 1; deliveries <= 2; ++deliveries) {
    FUZZ_CHECK(thread.ParseData(body), "a delivery reported a stop");
    if (items)
      CheckItems(RecordsOf<InfoData>(payload), deliveries);
    else
      CheckMines(RecordsOf<InfoMineRecord>(payload), deliveries, eightBit);
  }
  return 0;
}
