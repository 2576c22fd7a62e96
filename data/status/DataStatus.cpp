/*
 * Tracks, per market, load switches, status bits and session state, and process-wide, load flags
 * and big-file marks. Init builds the maps from the INI files and then follows the dispatcher's
 * events, whose followers turn flags on or set a market's bit through SetStatus. Public accessors
 * of the maps take m_lock themselves, while InReset, ClearLoadStatus and ClearMap expect it to be
 * held already; the mutex is not recursive, so the two groups must not be mixed up. Reset raises a
 * market's reset mark while it reloads, and in that time the status and switch setters drop their
 * writes.
 */
#include "data/status/DataStatus.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/status/SystemDataFolder.h"
#include "driver/io/CLog.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

namespace {

constexpr DWORD kProfileValueUnits = 201;  // 200 characters and the terminator
// The one market whose Reset also clears the big-file marks, which belong to no market.
constexpr int32_t kShanghai = 40030116;
// These numbers index m_bigFiles without a further range check, so each must stay below
// kSecurityKinds (69).
constexpr int32_t kBigFileKinds[] = {5, 6, 7, 11, 12, 13, 15, 18, 66, 67};

// The format must take exactly one int: u"ml%d" with 3 gives "ml3".
CString IniKey(const char16_t* format, int32_t number) {
  CString key;
  key.Format(format, number);
  return key;
}

// The market ids listed in section "market_list" of an INI file of the System folder.
std::vector<int32_t> ListedMarkets(const CString& file) {
  const CString folder = SystemFolder();
  std::vector<int32_t> markets;
  // A missing count reads as 0 and gives an empty list. A missing entry within the count still
  // adds a market, with id 0.
  const int count = DataStatus::GetIntDataFromIni(folder, file, u"market_list", u"mlcount");
  for (int i = 1; i <= count; ++i)
    markets.push_back(DataStatus::GetIntDataFromIni(folder, file, u"market_list", IniKey(u"ml%d", i)));
  return markets;
}

bool IsBigFileKind(int32_t kind) {
  return std::find(std::begin(kBigFileKinds), std::end(kBigFileKinds), kind) != std::end(kBigFileKinds);
}

// Looks up with find, since operator[] would create an entry for an unknown market. The pointer
// leads into the map, so it may be used only while m_lock is held.
template <class Map>
typename Map::mapped_type* Entry(Map& map, int32_t market) {
  const auto found = map.find(market);
  return found == map.end() ? nullptr : &found->second;
}

template <class Map>
const typename Map::mapped_type* Entry(const Map& map, int32_t market) {
  const auto found = map.find(market);
  return found == map.end() ? nullptr : &found->second;
}

// With `all` the market number is ignored, which is why callers pass 0. Erasing a market that has
// no entry does nothing.
template <class Map>
void EraseMatching(Map& map, int32_t market, bool all) {
  if (all)
    map.clear();
  else
    map.erase(market);
}

}  // namespace

// The tests run from the earliest limit to the latest, so the times must be in ascending order.
// With the defaults, 92459 is kBefore and 92500 is kDeal; 113000 is still kMorning and 113001 is
// kNoon; 150001 to 150500 is kFinished and 150501 is kAfterFinished.
SessionState SessionStateOf(int32_t t, const SessionTimes& times) {
  if (t < times.before)
    return kBeforeBefore;
  if (t < times.before0)
    return kBefore;
  if (t < times.open1)
    return kDeal;
  if (t <= times.close1)
    return kMorning;
  if (t < times.open2)
    return kNoon;
  if (t <= times.close2)
    return kAfternoon;
  // No window gives kAfternoonForFuture.
  return t <= times.last ? kFinished : kAfterFinished;
}

// The number in a follower's name is its place in this table, not its event id: event 15 goes to
// OnEvent10 and event 29 to OnEvent15.
const std::array<DataStatus::FollowedEvent, 23> DataStatus::kFollowedEvents = {{
    {1, &DataStatus::OnEvent1},   {2, &DataStatus::OnEvent2},   {3, &DataStatus::OnEvent3},
    {4, &DataStatus::OnEvent4},   {5, &DataStatus::OnEvent5},   {6, &DataStatus::OnEvent6},
    {7, &DataStatus::OnEvent7},   {8, &DataStatus::OnEvent8},   {9, &DataStatus::OnEvent9},
    {15, &DataStatus::OnEvent10}, {21, &DataStatus::OnEvent11}, {22, &DataStatus::OnEvent12},
    {43, &DataStatus::OnEvent13}, {44, &DataStatus::OnEvent14}, {29, &DataStatus::OnEvent15},
    {23, &DataStatus::OnEvent16}, {24, &DataStatus::OnEvent17}, {25, &DataStatus::OnEvent18},
    {26, &DataStatus::OnEvent19}, {27, &DataStatus::OnEvent20}, {28, &DataStatus::OnEvent21},
    {41, &DataStatus::OnEvent22}, {42, &DataStatus::OnEvent23},
}};

// The object is built on the first call, and the language makes that construction thread-safe. It
// holds no markets until Init runs.
DataStatus* DataStatus::GetInstance() {
  static DataStatus instance;
  return &instance;
}

// The followers were registered with this object's pointer, so they are withdrawn before it goes
// away.
DataStatus::~DataStatus() { FollowEvents(false); }

CString DataStatus::GetStrDataFromIni(const CString& folder, const CString& file, const CString& section,
                                      const CString& key) {
  CString value;
  GetPrivateProfileString(section, key, u"", value.GetBuffer(kProfileValueUnits), kProfileValueUnits,
                          folder + u"\\" + file);
  // ReleaseBuffer sets the length from the terminator the read left, so it must come before Trim
  // or any other use of the string.
  value.ReleaseBuffer();
  value.Trim();
  return value;
}

int DataStatus::GetIntDataFromIni(const CString& folder, const CString& file, const CString& section,
                                  const CString& key) {
  return IniNumber(GetStrDataFromIni(folder, file, section, key));
}

// from_chars takes no leading blanks and no plus sign, and stops at the first character that is
// not a digit: "12abc" gives 12, "-5" gives -5, "+5" gives 0. A number too large for int32_t also
// gives 0.
int32_t DataStatus::IniNumber(const CString& text) {
  const std::string digits = ToUtf8(text.Str());
  int32_t value = 0;
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{})
    return 0;
  return value;
}

int DataStatus::GetExFileIdFromIni(const CString& folder, const CString& key) {
  return GetIntDataFromIni(folder, u"data_exfile.ini", u"exfiles", key);
}

// Keeps the value as text, so leading zeros survive, which the integer reader would lose.
CString DataStatus::GetExFileStrIdFromIni(const CString& folder, const CString& key) {
  return GetStrDataFromIni(folder, u"data_exfile.ini", u"exfiles", key);
}

// Relies on the order of LoadFlag: the loop stops before kIndicatorKeyLoaded, so a flag added
// after that one would not be cleared here.
void DataStatus::Clear() {
  for (size_t flag = 0; flag < kIndicatorKeyLoaded; ++flag)
    m_flags[flag] = false;
}

void DataStatus::Init() {
  if (m_initialised)
    return;
  // Stays true for the whole rebuild, so other threads can tell through GetDataRestart that the
  // state is not complete.
  m_dataRestart = true;
  {
    const std::lock_guard<std::mutex> hold(m_lock);
    ClearMap(0, true);
    // Clearing the switches marks every market as in reset; a new start must
    // see the markets' state at once, so no mark outlives the rebuild.
    m_resetMarks.clear();
  }
  // Runs outside the block above because this call and LoadDataStatusArray lock m_lock themselves;
  // calling them with it held would deadlock.
  CreateStatusArray(0, true);
  Clear();
  LoadDataStatusArray(0, true);
  m_securityPropertyInited = false;
  m_objectBasicInfoLoaded = false;
  InitBigFileStatus(false);
  // Comes after Clear, so that on a first start no flag raised by an event is wiped again.
  FollowEvents(true);
  m_initialised = true;
  m_dataRestart = false;
}

// Each follower is withdrawn before it is added, so running Init again after SetInit(false) does
// not register it twice.
void DataStatus::FollowEvents(bool follow) {
  Core::EventDispatcher* bus = Core::EventDispatcher::GetInstance();
  for (const FollowedEvent& event : kFollowedEvents) {
    const Core::EventDispatcher::Follower follower(this, event.follower);
    bus->OmitFunction(event.id, follower);
    if (follow)
      bus->Follow(event.id, follower);
  }
}

void DataStatus::CreateStatusArray(int32_t market, bool all) {
  // The file is read before the lock is taken, so readers of the maps do not wait for the disk.
  const std::vector<int32_t> markets = ListedMarkets(u"data_market.ini");
  const std::lock_guard<std::mutex> hold(m_lock);
  for (const int32_t listed : markets) {
    if (!all && listed != market)
      continue;
    // Only markets listed in the file get an entry; for others the status setters find nothing to
    // write to. The integers start at kNoValue, which equals no session state.
    m_status[listed] = StatusBits{};
    m_statusInts[listed] = StatusInts{kNoValue, kNoValue};
    if (!all)
      return;
  }
}

void DataStatus::LoadDataStatusArray(int32_t market, bool all) {
  const CString folder = SystemFolder();
  const CString file = u"data_load.ini";
  const int count = GetIntDataFromIni(folder, file, u"market_list", u"mlcount");
  for (int i = 1; i <= count; ++i) {
    // The entry's text serves twice: as the name of the market's own section and, read as a
    // number, as its id.
    const CString section = GetStrDataFromIni(folder, file, u"market_list", IniKey(u"ml%d", i));
    const int32_t listed = IniNumber(section);
    if (!all && listed != market)
      continue;
    std::bitset<kSecurityKinds> security;
    // Keys count from 1 and bits from 0, so kind 5 is bit 5 and comes from "security_data_load_6".
    // Only the exact text "1" switches a kind on; a missing key leaves it off.
    for (int32_t k = 1; k <= kSecurityKinds; ++k)
      security[static_cast<size_t>(k - 1)] =
          GetStrDataFromIni(folder, file, section, IniKey(u"security_data_load_%d", k)) == CString(u"1");
    std::bitset<kGlobalKinds> global;
    for (int32_t k = 1; k <= kGlobalKinds; ++k)
      global[static_cast<size_t>(k - 1)] =
          GetStrDataFromIni(folder, file, section, IniKey(u"global_data_load_%d", k)) == CString(u"1");
    {
      // Both sets are complete by now and go in under one lock, so a reader never sees a half-read
      // market.
      const std::lock_guard<std::mutex> hold(m_lock);
      m_securitySwitches[listed] = security;
      m_globalSwitches[listed] = global;
    }
    if (!all)
      return;
  }
}

// Works in two locked steps with the file reading between them. Afterwards the market has no
// session state and is not marked as trading today, so IsTrading answers false until both are set
// again. Status bits sent by events while the mark is up are lost.
void DataStatus::Reset(int32_t market) {
  {
    const std::lock_guard<std::mutex> hold(m_lock);
    m_resetMarks[market] = true;
    m_tradeToday[market] = false;
    // operator[] creates the entry when the market has none, so Reset also gives status bits to a
    // market that CreateStatusArray never saw.
    m_status[market].reset();
    ClearLoadStatus(market, false);
  }
  // Must run with m_lock released, since it takes that lock itself. If "data_load.ini" does not
  // list the market, its switches stay absent and read as off.
  LoadDataStatusArray(market, false);
  if (market == kShanghai)
    InitBigFileStatus(false);
  const std::lock_guard<std::mutex> hold(m_lock);
  // Written straight into the map because SetStatusInt would refuse while the reset mark is up.
  // Lowering the mark under the same lock keeps readers from seeing the old integers.
  m_statusInts[market] = StatusInts{kNoValue, kNoValue};
  m_resetMarks[market] = false;
}

void DataStatus::ClearLoadStatus(int32_t market, bool all) {
  // The markets to mark are taken from m_securitySwitches, so this loop must run before the
  // entries are erased. A market without switches is not marked here.
  for (const auto& entry : m_securitySwitches) {
    if (!all && entry.first != market)
      continue;
    m_resetMarks[entry.first] = true;
    m_tradeToday[entry.first] = false;
  }
  EraseMatching(m_securitySwitches, market, all);
  EraseMatching(m_globalSwitches, market, all);
}

void DataStatus::ClearMap(int32_t market, bool all) {
  EraseMatching(m_status, market, all);
  EraseMatching(m_statusInts, market, all);
  ClearLoadStatus(market, all);
  // The big-file marks are shared by all markets, so clearing a single market leaves them alone.
  if (all)
    for (std::atomic<bool>& mark : m_bigFiles)
      mark = false;
}

bool DataStatus::InReset(int32_t market) const {
  const bool* mark = Entry(m_resetMarks, market);
  return mark && *mark;
}

// Returns a copy made under the lock. Unlike GetStatus, it does not look at the reset mark, so
// during a reset it hands out the bits as they stand.
std::optional<DataStatus::StatusBits> DataStatus::GetTradeStatus(int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  const StatusBits* bits = Entry(m_status, market);
  return bits ? std::optional<StatusBits>(*bits) : std::nullopt;
}

std::optional<DataStatus::StatusInts> DataStatus::GetTradeStatusInt(int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  const StatusInts* values = Entry(m_statusInts, market);
  return values ? std::optional<StatusInts>(*values) : std::nullopt;
}

bool DataStatus::GetResetStatus(int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  return InReset(market);
}

bool DataStatus::GetTodayTradeStatus(int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  const bool* mark = Entry(m_tradeToday, market);
  return mark && *mark;
}

// Creates the mark for an unknown market and, unlike the status setters, also writes during a
// reset.
void DataStatus::SetTodayTradeStatus(int32_t market, bool on) {
  const std::lock_guard<std::mutex> hold(m_lock);
  m_tradeToday[market] = on;
}

namespace {

// Ignores a null set and an index outside it; without the range check, bitset::set would throw.
template <class Bits>
void SetBit(Bits* bits, bool on, int32_t index) {
  if (bits && index >= 0 && static_cast<size_t>(index) < bits->size())
    bits->set(static_cast<size_t>(index), on);
}

template <class Bits>
bool GetBit(const Bits* bits, int32_t index) {
  return bits && index >= 0 && static_cast<size_t>(index) < bits->size() && bits->test(static_cast<size_t>(index));
}

}  // namespace

// The reset test and the write share one lock, so a Reset cannot begin between them.
void DataStatus::SetStatus(bool on, tag_TradeStatus bit, int32_t market) {
  const std::lock_guard<std::mutex> hold(m_lock);
  if (!InReset(market))
    SetBit(Entry(m_status, market), on, bit);
}

bool DataStatus::GetStatus(tag_TradeStatus bit, int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  return !InReset(market) && GetBit(Entry(m_status, market), bit);
}

void DataStatus::SetStatusInt(int value, tag_TradeStatusInt index, int32_t market) {
  const std::lock_guard<std::mutex> hold(m_lock);
  StatusInts* values = Entry(m_statusInts, market);
  if (values && !InReset(market) && index >= 0 && index < kStatusInts)
    (*values)[static_cast<size_t>(index)] = value;
}

int DataStatus::GetStatusInt(tag_TradeStatusInt index, int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  const StatusInts* values = Entry(m_statusInts, market);
  // INT_MIN lies outside the session states (-3 to 5), so "no value" cannot be taken for a state.
  if (!values || InReset(market) || index < 0 || index >= kStatusInts)
    return kNoValue;
  return (*values)[static_cast<size_t>(index)];
}

void DataStatus::SetSecurityDataLoadStatus(bool on, tag_DataFile_type kind, int32_t market) {
  const std::lock_guard<std::mutex> hold(m_lock);
  if (!InReset(market))
    SetBit(Entry(m_securitySwitches, market), on, kind);
}

bool DataStatus::GetSecurityDataLoadStatus(tag_DataFile_type kind, int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  return !InReset(market) && GetBit(Entry(m_securitySwitches, market), kind);
}

void DataStatus::SetGlobalDataLoadStatus(bool on, tag_GlobalData_type kind, int32_t market) {
  const std::lock_guard<std::mutex> hold(m_lock);
  if (!InReset(market))
    SetBit(Entry(m_globalSwitches, market), on, kind);
}

bool DataStatus::GetGlobalDataLoadStatus(tag_GlobalData_type kind, int32_t market) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  return !InReset(market) && GetBit(Entry(m_globalSwitches, market), kind);
}

// The noon break does not count as trading: with the default times, 114500 is kNoon and gives
// false. The day mark and the state are read under separate locks, so a Reset may fall between the
// two.
bool DataStatus::IsTrading(int32_t market) const {
  if (!GetTodayTradeStatus(market)) {
    Drive::IO::CLog::Write(u"[%d]当日不交易", market);
    return false;
  }
  switch (GetStatusInt(tag_TradeStatusInt{0}, market)) {
    case kBefore:
    case kDeal:
    case kMorning:
    case kAfternoon:
    case kAfternoonForFuture:
    case kFinished:
      return true;
    default:
      return false;  // also while the market is in reset: no state then
  }
}

bool DataStatus::IsState(int32_t market, bool checkTradeDay, SessionState state) const {
  if (checkTradeDay && !GetTodayTradeStatus(market))
    return false;
  // During a reset or for an unknown market the value is kNoValue, so the answer is false for
  // every state.
  return GetStatusInt(tag_TradeStatusInt{0}, market) == state;
}

bool DataStatus::SetSecurityBigFileStatus(bool on, tag_DataFile_type kind) {
  if (!IsBigFileKind(kind))
    return false;
  m_bigFiles[static_cast<size_t>(kind)] = on;
  return true;
}

bool DataStatus::GetSecurityBigFileStatus(tag_DataFile_type kind) const {
  // The kind is checked first, so a number outside the list never reaches the array.
  return IsBigFileKind(kind) && m_bigFiles[static_cast<size_t>(kind)];
}

void DataStatus::InitBigFileStatus(bool on) {
  for (const int32_t kind : kBigFileKinds)
    m_bigFiles[static_cast<size_t>(kind)] = on;
}

// Keeps only the low 32 bits of the value as the market: 4334997412 (2^32 + 40030116) gives
// 40030116. SetStatus then drops the bit if that market is unknown or in reset.
void DataStatus::SetMarketBit(int32_t bit, int64_t value3) {
  const auto market = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value3)));
  SetStatus(true, tag_TradeStatus{bit}, market);
}

// This follower and the next nine ignore the event's values and need no lock, because the flags
// are atomic. They only turn flags on; Clear turns them off.
void DataStatus::OnEvent1(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kInit] = true; }
void DataStatus::OnEvent2(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kInitOk] = true; }
void DataStatus::OnEvent3(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kSecurityLoaded] = true; }
void DataStatus::OnEvent4(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kSecurityProLoaded] = true; }
void DataStatus::OnEvent5(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kGlobalIndexLoaded] = true; }
void DataStatus::OnEvent6(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kTreeLoaded] = true; }
void DataStatus::OnEvent7(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kBasementLoaded] = true; }
void DataStatus::OnEvent8(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kExdividendLoaded] = true; }
void DataStatus::OnEvent9(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kTypeLoaded] = true; }
void DataStatus::OnEvent10(uint32_t, uint32_t, uint64_t, int64_t) { m_flags[kIndicatorStart] = true; }
// From here on, each follower sets one status bit of the market named in value3. Events only set
// bits; a market's Reset clears them.
void DataStatus::OnEvent11(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(0, value3); }
void DataStatus::OnEvent12(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(1, value3); }
void DataStatus::OnEvent13(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(2, value3); }
void DataStatus::OnEvent14(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(3, value3); }
void DataStatus::OnEvent15(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(4, value3); }
void DataStatus::OnEvent16(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(5, value3); }
void DataStatus::OnEvent17(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(6, value3); }
void DataStatus::OnEvent18(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(7, value3); }
void DataStatus::OnEvent19(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(8, value3); }
void DataStatus::OnEvent20(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(9, value3); }
void DataStatus::OnEvent21(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(10, value3); }
void DataStatus::OnEvent22(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(11, value3); }
// The last bit set by an event; bits 13 and 14 of the set have no follower in the table.
void DataStatus::OnEvent23(uint32_t, uint32_t, uint64_t, int64_t value3) { SetMarketBit(12, value3); }

}  // namespace Qn::Data
