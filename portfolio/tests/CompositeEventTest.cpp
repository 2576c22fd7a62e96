// The ordered event lists, the composite event (run and store as one, with
// the failing event's text as the module's last error and in the system log,
// the user asked whether to go on after a failed store) and the rebuild's
// gathering of stored events with the removals and additions of a change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "driver/tests/LogMessages.h"
#include "platform/gui/MessageBox.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/model/AssetEventList.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CRecalculateEvent.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/MessageAnswerer.h"

namespace Qn::AM::CompositeEventTest {
namespace {

using LC::AssetEventList;
using LC::CAssetChangeEvent;
using LC::CAssetDetails;
using LC::CCompositeAssetEvent;
using LC::CRecalculateEvent;

constexpr int kDay = 20120305;

// What the test events did, in order: "run a", "save a", "delete a".
using Journal = std::vector<std::string>;

// An event that records its calls and answers the configured results.
class RecordingEvent : public CAssetChangeEvent {
 public:
  RecordingEvent(std::string name, int date, int time, int type, Journal* journal = nullptr,
                 CAssetDetails* details = nullptr, int executeResult = kResultOk, bool saves = true)
      : CAssetChangeEvent(date, time, type, details),
        m_name(std::move(name)),
        m_journal(journal),
        m_executeResult(executeResult),
        m_saves(saves) {}
  ~RecordingEvent() override { Note("delete"); }

  int Execute() override {
    Note("run");
    return m_executeResult;
  }
  bool Save() override {
    Note("save");
    return m_saves;
  }
  const std::string& Name() const { return m_name; }

 private:
  void Note(const char* call) {
    if (m_journal) m_journal->push_back(std::string(call) + " " + m_name);
  }

  std::string m_name;
  Journal* m_journal;
  int m_executeResult;
  bool m_saves;
};

std::vector<std::string> NamesOf(const AssetEventList& list) {
  std::vector<std::string> names;
  for (const CAssetChangeEvent* event : list) names.push_back(static_cast<const RecordingEvent*>(event)->Name());
  return names;
}

struct Key {
  const char* name;
  int date;
  int time;
  int type;
};

// Events owned by the test; lists only point at them.
class EventPool {
 public:
  RecordingEvent* Make(const Key& key) {
    m_events.push_back(std::make_unique<RecordingEvent>(key.name, key.date, key.time, key.type));
    return m_events.back().get();
  }

 private:
  std::vector<std::unique_ptr<RecordingEvent>> m_events;
};

TEST(AssetEventListTest, InsertEventOrderedKeepsDateTimeTypeOrder) {
  struct Case {
    const char* name;
    std::vector<Key> inserted;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"a settlement, its trade, an earlier accrual",
       {{"s33", kDay, 100000, 33}, {"t9", kDay, 100000, 9}, {"i24", kDay, 90000, 24}},
       {"i24", "t9", "s33"}},
      {"an equal key to the last is appended after it",
       {{"a", kDay, 100000, 9}, {"b", kDay, 100000, 9}},
       {"a", "b"}},
      {"an equal key to a middle element goes before it",
       {{"a", kDay, 90000, 1}, {"b", kDay, 100000, 1}, {"c", kDay, 110000, 1}, {"d", kDay, 100000, 1}},
       {"a", "d", "b", "c"}},
      {"earlier than every element goes to the front",
       {{"a", kDay, 100000, 1}, {"b", kDay, 110000, 1}, {"c", kDay, 90000, 1}},
       {"c", "a", "b"}},
      {"the date outweighs the time and the type",
       {{"late", kDay + 1, 0, 0}, {"early", kDay, 235959, 41}},
       {"early", "late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventPool pool;
    AssetEventList list;
    for (const Key& key : c.inserted) LC::InsertEventOrdered(pool.Make(key), list);
    EXPECT_EQ(NamesOf(list), c.order);
  }
}

TEST(AssetEventListTest, MoveEventsOrderedMergesAndEmptiesTheSource) {
  EventPool pool;
  AssetEventList destination;
  AssetEventList source;
  for (const Key& key : {Key{"d1", kDay, 90000, 24}, Key{"d2", kDay, 110000, 24}})
    LC::InsertEventOrdered(pool.Make(key), destination);
  for (const Key& key : {Key{"s1", kDay, 90000, 24}, Key{"s2", kDay, 100000, 0}, Key{"s3", kDay + 1, 0, 24}})
    LC::InsertEventOrdered(pool.Make(key), source);

  LC::MoveEventsOrdered(destination, source);

  EXPECT_TRUE(source.empty());
  // s1's key equals d1's, which is not the last element: s1 goes before it.
  EXPECT_EQ(NamesOf(destination), (std::vector<std::string>{"s1", "d1", "s2", "d2", "s3"}));
}

// A replace that found no stored match used to be told the last position, so
// the old record stayed beside the new one; no match now answers -1.
TEST(AssetEventListTest, RemoveMatchingEventRemovesOnlyAMatch) {
  EventPool pool;
  RecordingEvent* a = pool.Make({"a", kDay, 90000, 0});
  RecordingEvent* b = pool.Make({"b", kDay, 100000, 0});
  RecordingEvent* c = pool.Make({"c", kDay, 110000, 0});
  struct Case {
    const char* name;
    AssetEventList list;
    Key target;
    int position;
    CAssetChangeEvent* removed;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"a match by key, held by two nodes", {a, b, c, b}, {"b'", kDay, 100000, 0}, 1, b, {"a", "c"}},
      {"the first element", {a, b}, {"a'", kDay, 90000, 0}, 0, a, {"b"}},
      {"no key matches", {a, b, c}, {"x", kDay, 100000, 1}, -1, nullptr, {"a", "b", "c"}},
      {"an empty list", {}, {"x", kDay, 100000, 0}, -1, nullptr, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    AssetEventList list = row.list;
    const RecordingEvent target(row.target.name, row.target.date, row.target.time, row.target.type);
    CAssetChangeEvent* removed = a;
    EXPECT_EQ(LC::RemoveMatchingEvent(target, list, &removed), row.position);
    EXPECT_EQ(removed, row.removed);
    EXPECT_EQ(NamesOf(list), row.left);
  }
}

TEST(AssetEventListTest, DeleteListedEventsDeletesAndEmpties) {
  Journal journal;
  AssetEventList list{new RecordingEvent("a", kDay, 0, 0, &journal), new RecordingEvent("b", kDay, 0, 1, &journal)};
  LC::DeleteListedEvents(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(journal, (Journal{"delete a", "delete b"}));
}

TEST(CompositeEventTest, SyncStampTakesTheFirstEventsStamp) {
  CCompositeAssetEvent composite(kDay, 120000, nullptr);
  composite.SyncStamp();
  EXPECT_EQ(composite.GetDate(), kDay);
  EXPECT_EQ(composite.GetTime(), 120000);
  EXPECT_EQ(composite.GetType(), CCompositeAssetEvent::kType);

  EventPool pool;
  composite.AddEvent(pool.Make({"later", kDay + 2, 0, 0}));
  composite.AddEvent(pool.Make({"first", kDay + 1, 93000, 1}));
  composite.SyncStamp();
  EXPECT_EQ(composite.GetDate(), kDay + 1);
  EXPECT_EQ(composite.GetTime(), 93000);
}

TEST(CompositeEventTest, ExecuteStopsAtTheFirstFailureAndReportsIt) {
  CAssetDetails details{u"Unbound"};
  Journal journal;
  CCompositeAssetEvent composite(kDay, 0, &details);
  composite.AddEvent(new RecordingEvent("in", kDay, 90000, 0, &journal, &details));
  auto* failing = new RecordingEvent("out", kDay, 100000, 1, &journal, &details, kResultShortOfCash);
  composite.AddEvent(failing);
  composite.AddEvent(new RecordingEvent("interest", kDay, 110000, 24, &journal, &details));
  TempLog log;

  EXPECT_EQ(composite.Execute(), kResultShortOfCash);

  EXPECT_EQ(journal, (Journal{"run in", "run out"}));
  const CString text = failing->GetErrorText(kResultShortOfCash);
  EXPECT_EQ(text.Str(), u"处理转出业务时发生错误:现金不足!\n");
  EXPECT_EQ(Portfolio::CQnAMModule::GetInstance()->GetLastError().Str(), text.Str());
  EXPECT_EQ(log.Messages(), std::vector<std::u16string>{std::u16string(text.Str())});
  composite.DeleteEvents();
  EXPECT_TRUE(composite.GetEvents().empty());
}

TEST(CompositeEventTest, ExecuteRunsEveryEventInOrder) {
  CAssetDetails details{u"Unbound"};
  Journal journal;
  CCompositeAssetEvent composite(kDay, 0, &details);
  composite.AddEvent(new RecordingEvent("settle", kDay, 100000, 33, &journal, &details));
  composite.AddEvent(new RecordingEvent("trade", kDay, 100000, 9, &journal, &details));
  TempLog log;

  EXPECT_EQ(composite.Execute(), kResultOk);
  EXPECT_EQ(journal, (Journal{"run trade", "run settle"}));
  EXPECT_TRUE(log.Messages().empty());
  composite.DeleteEvents();
}

TEST(CompositeEventTest, WithoutDetailsNothingRunsOrIsStored) {
  Journal journal;
  CCompositeAssetEvent composite(kDay, 0, nullptr);
  composite.AddEvent(new RecordingEvent("in", kDay, 90000, 0, &journal));
  EXPECT_EQ(composite.Execute(), kResultNoAccount);
  EXPECT_FALSE(composite.Save());
  EXPECT_EQ(journal, Journal{});

  // Details without an account have no tables to clear: nothing is stored.
  CAssetDetails details{u"Unbound"};
  CCompositeAssetEvent unbound(kDay, 0, &details);
  unbound.AddEvent(new RecordingEvent("in", kDay, 90000, 0, &journal, &details));
  EXPECT_FALSE(unbound.Save());
  EXPECT_EQ(journal, Journal{});
  composite.DeleteEvents();
  unbound.DeleteEvents();
}

using Testing::MessageAnswerer;

class CompositeSaveTest : public Testing::LedgerAccountTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(account.CheckLoad());
    for (const char16_t* date : {u"2012-03-01 10:00:00", u"2012-03-02 10:00:00", u"2012-03-02 10:00:01",
                                 u"2012-03-03 10:00:00"})
      ASSERT_TRUE(Cash().Insert({date, 0, 100.0, u""}));
  }

  std::vector<std::u16string> StoredCashDates() const {
    std::vector<GL::CFundTabRow> rows;
    Cash().SelectAll(rows);
    std::vector<std::u16string> dates;
    for (const GL::CFundTabRow& row : rows) dates.push_back(row.date.Str());
    return dates;
  }

  GL::CFundTab Cash() const { return GL::CFundTab(account.GetEventTableName(0)); }

  LC::CAssetAccount account{Testing::kAccountName};
};

TEST_F(CompositeSaveTest, SaveReplacesTheStoredRecordsAfterTheStamp) {
  CAssetDetails* details = account.GetDetails();
  Journal journal;
  CCompositeAssetEvent composite(20120302, 100000, details);
  composite.AddEvent(new RecordingEvent("b", 20120302, 110000, 0, &journal, details));
  composite.AddEvent(new RecordingEvent("a", 20120302, 100000, 0, &journal, details));
  MessageAnswerer boxes(IDNO);

  EXPECT_TRUE(composite.Save());

  EXPECT_EQ(StoredCashDates(), (std::vector<std::u16string>{u"2012-03-01 10:00:00", u"2012-03-02 10:00:00"}));
  EXPECT_EQ(journal, (Journal{"save a", "save b"}));
  EXPECT_TRUE(boxes.texts.empty());
  composite.DeleteEvents();
}

TEST_F(CompositeSaveTest, AFailedSaveAsksWhetherToGoOn) {
  struct Case {
    int answer;
    bool saved;
    Journal journal;
  };
  const Case cases[] = {
      {IDYES, true, {"save a", "save b", "save c"}},
      {IDNO, false, {"save a", "save b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    CAssetDetails* details = account.GetDetails();
    Journal journal;
    CCompositeAssetEvent composite(20120302, 100000, details);
    composite.AddEvent(new RecordingEvent("a", 20120303, 0, 0, &journal, details));
    auto* failing = new RecordingEvent("b", 20120303, 10000, 1, &journal, details, kResultOk, false);
    composite.AddEvent(failing);
    composite.AddEvent(new RecordingEvent("c", 20120303, 20000, 0, &journal, details));
    MessageAnswerer boxes(c.answer);
    TempLog log;

    EXPECT_EQ(composite.Save(), c.saved);

    EXPECT_EQ(journal, c.journal);
    const std::u16string text = failing->GetErrorText(kResultSaveFailed).Str();
    EXPECT_EQ(text, u"处理转出业务时发生错误:数据库保存失败!\n");
    EXPECT_EQ(Portfolio::CQnAMModule::GetInstance()->GetLastError().Str(), text);
    EXPECT_EQ(log.Messages(), std::vector<std::u16string>{text});
    EXPECT_EQ(boxes.texts, std::vector<std::u16string>{text + u",是否继续保存其他记录?"});
    EXPECT_EQ(boxes.types, std::vector<UINT>{MB_YESNO});
    composite.DeleteEvents();
  }
}

class RecalculateTest : public CompositeSaveTest {
 protected:
  RecordingEvent* Make(const Key& key) {
    return new RecordingEvent(key.name, key.date, key.time, key.type, &journal, account.GetDetails());
  }
  static std::vector<std::pair<int, int>> StampsOf(const AssetEventList& list) {
    std::vector<std::pair<int, int>> stamps;
    for (const CAssetChangeEvent* event : list) stamps.emplace_back(event->GetDate(), event->GetTime());
    return stamps;
  }

  Journal journal;
};

TEST_F(RecalculateTest, OrganizeRemovesAndAddsBeforeMerging) {
  // From 2012-03-02 10:00:00 the stored cash after the start is loaded as the
  // events at 10:00:01 on the 2nd and 10:00:00 on the 3rd.
  CRecalculateEvent recalc(20120302, 100000, account.GetDetails());
  recalc.CashRemovals().push_back(Make({"old", 20120303, 100000, 0}));
  recalc.CashAdditions().push_back(Make({"new cash", 20120303, 120000, 1}));
  recalc.TradeAdditions().push_back(Make({"new trade", 20120302, 110000, 9}));

  EXPECT_TRUE(recalc.Organize());

  // Among them the generated snapshots (23:59:59) and interest (00:00:00).
  EXPECT_EQ(StampsOf(recalc.GetEvents()),
            (std::vector<std::pair<int, int>>{{20120302, 100001},
                                              {20120302, 110000},
                                              {20120302, 235959},
                                              {20120303, 0},
                                              {20120303, 120000},
                                              {20120303, 235959},
                                              {20120304, 0}}));
  EXPECT_TRUE(recalc.CashAdditions().empty());
  EXPECT_TRUE(recalc.TradeAdditions().empty());
  // The removal itself stays listed for DeleteEvents, with the main list.
  recalc.DeleteEvents();
  EXPECT_EQ(journal, (Journal{"delete new trade", "delete new cash", "delete old"}));
}

TEST_F(RecalculateTest, ARemovalWithoutAStoredMatchFailsOrganize) {
  struct Case {
    const char* name;
    Key removal;
    int stampDate;
  };
  // The second row rebuilds from after every stored record: nothing to match.
  const Case cases[] = {
      {"no stored record at the stamp", {"old", 20120303, 100001, 0}, 20120302},
      {"nothing stored after the start", {"old", 20120303, 100000, 0}, 20120304},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    CRecalculateEvent rebuild(c.stampDate, 100000, account.GetDetails());
    rebuild.CashRemovals().push_back(Make(c.removal));
    rebuild.CashAdditions().push_back(Make({"new", 20120303, 120000, 0}));

    EXPECT_FALSE(rebuild.Organize());

    EXPECT_TRUE(rebuild.GetEvents().empty());
    rebuild.DeleteEvents();
    EXPECT_EQ(journal, (Journal{"delete old", "delete new"}));
  }
}

TEST_F(RecalculateTest, OrganizeWithoutDetailsFails) {
  CRecalculateEvent rebuild(20120302, 100000, nullptr);
  EXPECT_FALSE(rebuild.Organize());
}

}  // namespace
}  // namespace Qn::AM::CompositeEventTest
