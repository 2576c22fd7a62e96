// The configuration-time reply and the configuration-package service
// against the stand-in: the ten values, the daily gate at 08:25 on
// simulated time, and the event when position 1 or 2 changed.
#include "driver/engine/ConfigZipSvr.h"

#include <gtest/gtest.h>

#include <string>

#include "core/events/EventDispatcher.h"
#include "driver/tests/CountedMissions.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/RaisedEvents.h"
#include "platform/base/SimulatedClock.h"
#include "services/ConfigTimeService.h"

namespace {

using Qn::Core::EventDispatcher;
using Qn::Drive::Engine::ConfigTimeValues;
using Qn::Drive::Engine::ParseConfigTime;
using Qn::Drive::Engine::FileSvr::ConfigZipSvr;
using Qn::Drive::Engine::FileSvr::EVT_CONFIG_PACKAGE_CHANGED;
using Qn::Services::ConfigTimeFault;

constexpr ConfigTimeValues kFirst = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr uint64_t kMinute = 60'000;

TEST(ConfigTimeTest, TenValuesAreReadAndTheRestIgnored) {
  const struct {
    const char* name;
    std::string text;
    int found;
    ConfigTimeValues values;
  } rows[] = {
      {"ten", "1,2,3,4,5,6,7,8,9,10", 10, kFirst},
      {"eleven", "1,2,3,4,5,6,7,8,9,10,11", 10, kFirst},
      {"three", "1,2,3", 3, {1, 2, 3}},
      {"blanks, signs and tails", " 7, -8,+9x,abc,,5 5,1e3,0x10,\t4,3", 10, {7, -8, 9, 0, 0, 5, 1, 0, 4, 3}},
      {"saturated", "99999999999,-99999999999,1,1,1,1,1,1,1,1", 10, {INT32_MAX, INT32_MIN, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"a NUL ends the text", std::string("1,2,3\0,4,5,6,7,8,9,10", 21), 3, {1, 2, 3}},
      {"empty pieces", ",,,,,,,,,", 10, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConfigTimeValues values;
    values.fill(-1);
    EXPECT_EQ(ParseConfigTime(row.text, values), row.found);
    EXPECT_EQ(values, row.values);
  }
}

class ConfigZipSvrTest : public HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    EventDispatcher::GetInstance()->Follow(EVT_CONFIG_PACKAGE_CHANGED, follower);
  }
  void TearDown() override {
    missions.Stop();
    EventDispatcher::GetInstance()->OmitFunction(EVT_CONFIG_PACKAGE_CHANGED, follower);
    HttpTest::TearDown();
  }

  void Start() { ASSERT_TRUE(service.Start(Url(Qn::Services::kConfigTimePath), missions)); }
  size_t Events() { return events.All().size(); }
  // Moves the clock to the time of day given, on the next day when it has passed.
  void AdvanceTo(int hour, int minute) {
    SYSTEMTIME now = clock.LocalTime();
    int64_t minutes = (hour * 60 + minute) - (now.wHour * 60 + now.wMinute);
    if (minutes <= 0)
      minutes += 24 * 60;
    clock.Advance(static_cast<uint64_t>(minutes) * kMinute - now.wSecond * 1000);
  }

  RaisedEvents events;
  const EventDispatcher::Follower follower{&events, &RaisedEvents::On};
  ConfigZipSvr service;
  CountedMissions missions;  // stops before the service goes
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 2, 9, 0, 0, 0}};
};

TEST_F(ConfigZipSvrTest, AStartAfterTheGateComparesOnlyFromTheNextDay) {
  Start();
  EXPECT_EQ(service.ReferenceValues(), kFirst);
  server.ConfigTime().SetValue(1, 20);
  service.CheckOnTimer();
  EXPECT_EQ(Events(), 0u) << "09:00: today counts as checked";
  AdvanceTo(8, 0);
  service.CheckOnTimer();
  EXPECT_EQ(Events(), 0u) << "08:00 of the next day";
  AdvanceTo(8, 25);
  service.CheckOnTimer();
  EXPECT_EQ(Events(), 1u);
  service.CheckOnTimer();
  EXPECT_EQ(Events(), 1u) << "once a day";
  AdvanceTo(8, 24);
  service.CheckOnTimer();
  AdvanceTo(8, 25);
  service.CheckOnTimer();
  EXPECT_EQ(Events(), 2u) << "the reference is never replaced, so the next day raises it again";
}

TEST_F(ConfigZipSvrTest, AStartBeforeTheGateComparesAtTheGate) {
  AdvanceTo(8, 0);
  Start();
  const struct {
    const char* name;
    int position;
    size_t events;
  } rows[] = {{"position 0", 0, 0}, {"position 2", 2, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const size_t before = Events();
    server.ConfigTime().Clear();
    server.ConfigTime().SetValue(row.position, 99);
    service.CheckOnTimer();
    EXPECT_EQ(Events(), before) << "before 08:25";
    AdvanceTo(8, 25);
    service.CheckOnTimer();
    EXPECT_EQ(Events(), before + row.events);
    AdvanceTo(8, 0);
  }
}

// A read that fails leaves the day open, so the next run reads again.
TEST_F(ConfigZipSvrTest, AFailedReadOnTheTimerIsTriedAgain) {
  AdvanceTo(8, 0);
  Start();
  server.ConfigTime().SetValue(1, 5);
  AdvanceTo(8, 30);
  server.ConfigTime().SetFault(ConfigTimeFault::kNotFound, 1);
  service.CheckOnTimer();
  EXPECT_EQ(Events(), 0u);
  EXPECT_EQ(Logged(u"fail to get configZip time(on timer)."), 1);
  service.CheckOnTimer();
  EXPECT_EQ(Events(), 1u);
}

TEST_F(ConfigZipSvrTest, RepliesThatFailGiveZeroReferenceValues) {
  const std::u16string url = Url(Qn::Services::kConfigTimePath).GetString();
  const struct {
    const char* name;
    ConfigTimeFault fault;
    bool read;
    std::u16string logged;  // besides "fail to get configTime at the first time."
  } rows[] = {
      {"eleven values", ConfigTimeFault::kElevenValues, true, u""},
      {"189 bytes", ConfigTimeFault::kBody189, true, u""},
      {"190 bytes", ConfigTimeFault::kBody190, false, u""},
      {"three values", ConfigTimeFault::kThreeValues, false, u"fail to parse configTime.(3 != 10)"},
      {"an empty body", ConfigTimeFault::kEmpty, false, u"fail to dnload configTime(dnload size = 0)."},
      {"status 404", ConfigTimeFault::kNotFound, false, u"fail to dnload : " + url},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<std::u16string> before = LogMessages();
    server.ConfigTime().SetFault(row.fault, 1);
    ConfigZipSvr fresh;
    CountedMissions unused;
    ASSERT_TRUE(fresh.Start(Url(Qn::Services::kConfigTimePath), unused));
    EXPECT_EQ(fresh.ReferenceValues(), row.read ? kFirst : ConfigTimeValues{});
    // The service's own lines; the HTTP layer's start "(No.".
    const std::vector<std::u16string> all = LogMessages();
    std::vector<std::u16string> added;
    for (size_t i = before.size(); i < all.size(); ++i)
      if (!all[i].starts_with(u"(No."))
        added.push_back(all[i]);
    std::vector<std::u16string> expected;
    if (!row.logged.empty())
      expected.push_back(row.logged);
    if (!row.read)
      expected.push_back(u"fail to get configTime at the first time.");
    EXPECT_EQ(added, expected);
  }
}

TEST_F(ConfigZipSvrTest, TheDailyCheckIsATimerMission) {
  Start();
  ASSERT_TRUE(missions.Start());
  ASSERT_EQ(RequestTargets(server, Qn::Services::kConfigTimePath).size(), 1u) << "the start's read";
  AdvanceTo(8, 0);  // the gate reopens for tomorrow: only the 08:25 run reads
  const uint64_t passes = missions.Passes();
  clock.Advance(5'000);
  ASSERT_TRUE(WaitUntil([&] { return missions.Passes() > passes; }));
  AdvanceTo(8, 25);
  ASSERT_TRUE(WaitUntil([&] { return RequestTargets(server, Qn::Services::kConfigTimePath).size() == 2; }));
}

// A service started again with another missions list kept its daily check in
// the first list only, so once that list had gone the check never ran again.
// The first list here is never started.
TEST_F(ConfigZipSvrTest, AServiceStartedWithAnotherListChecksOnThatList) {
  CountedMissions earlier;
  ASSERT_TRUE(service.Start(Url(Qn::Services::kConfigTimePath), earlier));
  Start();
  ASSERT_TRUE(missions.Start());
  AdvanceTo(8, 0);  // a run now reopens the gate for the 08:25 run
  const uint64_t passes = missions.Passes();
  clock.Advance(5'000);
  ASSERT_TRUE(WaitUntil([&] { return missions.Passes() > passes; }));
  AdvanceTo(8, 25);
  EXPECT_TRUE(WaitUntil([&] { return RequestTargets(server, Qn::Services::kConfigTimePath).size() == 3; }))
      << "the two starts' reads and the 08:25 run's";
}

}  // namespace
