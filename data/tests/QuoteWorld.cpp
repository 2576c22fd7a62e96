/*
 * Builds and takes down the surroundings of the quote tests and records the events they wait for.
 * SetUp writes the demo base information to a file, loads it and builds the registry from it, then
 * publishes registry and holder through global pointers. It next points the settings at the
 * in-process server and puts a Shanghai thread, not started, into the holder. At() moves the
 * server, that thread and the market phase together, so it can run only when these exist. TearDown
 * waits for open requests before it removes what they use.
 */
#include "data/tests/QuoteWorld.h"

#include <thread>

#include "data/datafile/GlobalDataFiles.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/MinuteService.h"
#include "data/securities/QuoteRequests.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/DataFileSupport.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/BaseInfoFiles.h"
#include "services/DemoBaseInfo.h"

using namespace Qn::Data;
namespace Services = Qn::Services;

// Registers its own address with the dispatcher, so the object must stay where it is until the
// destructor takes the same followers out again.
EventLog::EventLog(std::vector<uint32_t> ids) : m_ids(std::move(ids)) {
  for (const uint32_t id : m_ids)
    Qn::Core::EventDispatcher::GetInstance()->Follow(id, Qn::Core::EventDispatcher::Follower(this, &EventLog::On));
}

EventLog::~EventLog() {
  for (const uint32_t id : m_ids)
    Qn::Core::EventDispatcher::GetInstance()->OmitFunction(id,
                                                           Qn::Core::EventDispatcher::Follower(this, &EventLog::On));
}

// Events can be raised on other threads while the test reads, so every access to the list takes
// the lock. The third argument is not recorded.
void EventLog::On(uint32_t id, uint32_t value1, uint64_t, int64_t value3) {
  const std::lock_guard<std::mutex> hold(m_lock);
  m_raised.push_back({id, value1, value3});
}

int EventLog::Count(uint32_t id, uint32_t value1) const {
  const std::lock_guard<std::mutex> hold(m_lock);
  int count = 0;
  for (const Raised& raised : m_raised)
    count += raised.id == id && raised.value1 == value1;
  return count;
}

// Count takes the lock anew for each check and frees it again, so On can add events during the
// wait. More events than asked for also satisfy it.
bool EventLog::WaitFor(uint32_t id, uint32_t value1, int count) const {
  return WaitUntil([&] { return Count(id, value1) >= count; });
}

void QuoteWorldTest::SetUp() {
  HttpTest::SetUp();
  market = std::make_unique<QuoteMarket>();
  WriteDataLoadIni();
  DataStatus::GetInstance()->LoadDataStatusArray(kGlobalDataMarket, false);
  std::string records;
  for (const Services::BaseInfoRecord& record : Services::DemoBaseInfo(universe))
    records += Services::EncodeBaseInfoRecord(record);
  // The file has to exist before it is loaded, and the load comes before the registry is built
  // from the base information.
  temp.WriteFile("base.dat", WithHead(records));
  ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
  GetGlobalDataFile<1>()->Load(temp.Windows(u"base.dat"), true);
  registry.noEvent = true;
  ASSERT_TRUE(registry.Build());
  gpSecurityCodeMap = &registry;
  DataStatus::GetInstance()->SetObjectBasicInfoLoaded(true);
  gpSecurityDataMem = &holder;

  const std::u16string base = u"http://127.0.0.1:" + FromUtf8(std::to_string(server.Port())).Str();
  EngineHome().WriteFile("ServerList0.ini", Utf16File(u"[HQ]\r\n40030116=" + base + u"/HQ/SH/hq.aspx?M=SH\r\n"));
  Qn::Core::UserInfo::SysInfo()->Load();
  WritePrivateProfileString(kQuotesSection, kMinuteServiceKey, (base + u"/HQ/hq.aspx").c_str(),
                            GetProgramFolder() + kProgramSettingsFile);
  auto shanghai = std::make_unique<SecurityData>(
      MarketSettings{.market = kBourseShangHai, .url = (base + u"/HQ/SH/hq.aspx?m=sh").c_str()});
  // The plain pointer is taken before ownership moves to the holder and is usable as long as the
  // holder keeps the thread.
  thread = shanghai.get();
  holder.SetSecurityData(0, std::move(shanghai));

  stock = Demo("stock").id;
  index = Services::kReferenceIndexId;
  for (const Services::DemoSecurity& security : universe.securities) {
    holder.CreateSecurity(security.id);
    holder.FindSecurity(security.id)->SetInnerBourseId(security.bourseId);
  }
  // Comes last, since it uses both the market and the thread made above.
  At(20261214, 93105);
}

void QuoteWorldTest::TearDown() {
  // Requests still under way may reach the holder and the registry, so they finish before either
  // is shut down or unpublished.
  WaitUntil([] { return QuoteRequests::Instance().Count() == 0; });
  holder.Shutdown();
  gpSecurityDataMem = nullptr;
  gpSecurityCodeMap = nullptr;
  DataStatus::GetInstance()->SetObjectBasicInfoLoaded(false);
  DeleteGlobalDataFiles();
  market.reset();
  HttpTest::TearDown();
}

void QuoteWorldTest::At(int32_t date, int32_t time) {
  // Replaces the whole clock, so fields such as tradeDay and open1 return to their defaults. A
  // test that wants others sets the clock itself afterwards.
  server.QuoteClock().SetClock({.date = date, .time = time});
  thread->SetServerDateTime(MorLib::DateTime(date / 10000, static_cast<unsigned short>(date / 100 % 100),
                                             static_cast<unsigned short>(date % 100),
                                             static_cast<unsigned short>(time / 10000),
                                             static_cast<unsigned short>(time / 100 % 100),
                                             static_cast<unsigned short>(time % 100), 0, 0));
  // The phase follows the default session times, not hours that a test has given the server.
  const int32_t state = SessionStateOf(time, SessionTimes{});
  market->Phase(state);
}

const Services::DemoSecurity& QuoteWorldTest::Demo(const std::string& kind) const {
  for (const Services::DemoSecurity& security : universe.securities) {
    // Any kind other than "stock" and "fund" is treated as an index, which is found by its id from
    // 4000001 up. Stocks and indexes must be Shanghai's; funds may be from either market.
    const bool match = kind == "stock"   ? Services::IsStock(security) && security.bourseId == kBourseShangHai
                       : kind == "fund" ? Services::IsFund(security)
                                        : security.id >= 4000001 && security.bourseId == kBourseShangHai;
    if (match)
      return security;
  }
  ADD_FAILURE() << "no demo " << kind;
  // The function returns a reference, so it gives the first security after recording the failure.
  return universe.securities.front();
}
