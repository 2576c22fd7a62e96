// Trade prompts of the demo's distribution, issue and rights-issue events
// (services/DemoTradeEvents.h). The description lines come from
// business/tests/golden_trade_prompts.py (Python's own formatting of the
// documented records), not from our output.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "business/tests/ProgressCancel.h"
#include "business/tests/StockStatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/Input.h"
#include "platform/gui/Timer.h"

namespace {

using Qn::Core::Table_Indicator;

using StatWorld::kFirst;
using StatWorld::kSecond;
using StatWorld::kThird;
using StatWorld::kUnknown;
// Its last six digits are those of the first stock's entity, 5000001, so through the entity it
// reaches that stock's events.
constexpr int kBond = 3000001;

class TradePromptStatsTest : public StockStatTest {
 protected:
  // The entity column of each row.
  static std::vector<int> Entities(const Table_Indicator& table, uint32_t col) {
    // Rows are listed in table order and repeats are kept, so a stock with two records appears
    // twice and the comparison checks order as well as membership.
    std::vector<int> entities;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row)
      entities.push_back(Cell<int>(table, col, row));
    return entities;
  }
  // Keeps the last six digits of a security id and moves them into the 5000000 range: 3000001 %
  // 1000000 is 1, which gives 5000001. Securities that agree in those digits therefore share one
  // entity.
  static int EntityOf(int id) { return 5000000 + id % 1000000; }
  // Joins name, code and id with single blanks, the same way the prompt test joins columns 0, 1
  // and 4 of a row, so one string comparison covers all three.
  std::string Label(int id) {
    auto* security = stock.GetSecurityNow(id);
    return ToUtf8(security->GetName().GetString()) + " " + ToUtf8(security->GetCode(false).GetString()) + " " +
           std::to_string(id);
  }
};

TEST_F(TradePromptStatsTest, RecordsOfTheKindsInTheWindowByEntity) {
  const int first = EntityOf(kFirst), second = EntityOf(kSecond), third = EntityOf(kThird);
  // The unknown id stands among known ones here: it adds no row and does not make the call fail.
  // Alone in a set it does, as the end of the loop checks.
  std::set<int> ids{kFirst, kSecond, kThird, kUnknown};
  Table_Indicator out;
  const struct {
    const char* name;
    // Lambdas without captures convert to this one pointer type, which lets a method with extra
    // arguments, such as the rights-issue one with its two date flags, run through the same loop.
    bool (*run)(Qn::Business::QnStock&, std::set<int>&, int, int, Table_Indicator&, bool);
    // The layouts differ by kind, so each case names its column count, the column with the entity
    // and the column whose date the window is tested against.
    uint32_t cols, entityCol, dateCol;
    int from, to;
    // Expected entities in row order, first for the window and then with the date test switched
    // off. Narrowing FPS by a day at each end, to 20240102 and 20241230, drops one record of the
    // first stock and one of the second: five rows become three.
    std::vector<int> inWindow, all;
  } cases[] = {
      // Registration dates on both ends of the window count.
      {"FPS", [](auto& s, auto& i, int f, int t, auto& o, bool a) { return s.ColligationTradePromptFPS(i, f, t, o, a); },
       8, 2, 5, 20240101, 20241231, {first, first, second, second, third}, {first, first, second, second, third}},
      {"FPS inside", [](auto& s, auto& i, int f, int t, auto& o, bool a) { return s.ColligationTradePromptFPS(i, f, t, o, a); },
       8, 2, 5, 20240102, 20241230, {first, second, third}, {first, first, second, second, third}},
      // Kinds 1 and 15 only: the third stock's later issue is of kind 4.
      {"FXZF", [](auto& s, auto& i, int f, int t, auto& o, bool a) { return s.ColligationTradePromptFXZF(i, f, t, o, a); },
       7, 1, 5, 20240610, 20240912, {first, second}, {first, second}},
      // Kind 2 only, by the listing date.
      {"FXSS", [](auto& s, auto& i, int f, int t, auto& o, bool a) { return s.ColligationTradePromptFXSS(i, f, t, o, a); },
       7, 1, 6, 20240202, 20240203, {second, third}, {first, second, third}},
      {"PG", [](auto& s, auto& i, int f, int t, auto& o, bool a) { return s.ColligationTradePromptPG(i, f, t, o, a, false, false); },
       11, 1, 3, 20240318, 20240318, {first}, {first, first}},
  };
  // The same output table goes through every call. The column count still matches after each
  // windowed run, so these methods build the table anew instead of adding to what it holds.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.run(stock, ids, c.from, c.to, out, false));
    EXPECT_EQ(out.GetColCount(), c.cols);
    EXPECT_EQ(Entities(out, c.entityCol), c.inWindow);
    for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
      EXPECT_GE(Cell<int>(out, c.dateCol, row), c.from);
      EXPECT_LE(Cell<int>(out, c.dateCol, row), c.to);
    }
    // No date can lie between 20991231 and 19000101, so any row that comes back is there because
    // of the flag alone.
    ASSERT_TRUE(c.run(stock, ids, 20991231, 19000101, out, true)) << "all: no date test";
    EXPECT_EQ(Entities(out, c.entityCol), c.all);
    ASSERT_TRUE(c.run(stock, ids, 20991231, 19000101, out, false));
    EXPECT_EQ(out.GetColCount(), c.cols) << "a reversed window: the columns without rows";
    EXPECT_EQ(out.GetRowCount(), 0u);
    // A set that leads to no known security is a failure, unlike a window without records, which
    // succeeds with the columns and no rows.
    std::set<int> none, unknown{kUnknown};
    EXPECT_FALSE(c.run(stock, none, c.from, c.to, out, false));
    EXPECT_FALSE(c.run(stock, unknown, c.from, c.to, out, false));
  }
}

TEST_F(TradePromptStatsTest, RightsIssuesDatedByTheChosenDay) {
  std::set<int> ids{kFirst};
  Table_Indicator out;
  const struct {
    // byRegister takes precedence: with both flags set the row is found on 20241231, as with
    // byRegister alone, and not on 20250110, the day that byThird alone selects.
    bool byRegister, byThird;
    int date;
  } cases[] = {{false, false, 20240318}, {true, false, 20241231}, {true, true, 20241231}, {false, true, 20250110}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    // The window is a single day, so the one row can only come from a record whose chosen date is
    // exactly that day.
    ASSERT_TRUE(stock.ColligationTradePromptPG(ids, c.date, c.date, out, false, c.byRegister, c.byThird));
    ASSERT_EQ(out.GetRowCount(), 1u);
    EXPECT_EQ(Cell<int>(out, 1, 0), EntityOf(kFirst));
  }
  // The day that byRegister matched finds nothing under byThird alone: the flag replaces the date
  // being tested and does not add a second one.
  ASSERT_TRUE(stock.ColligationTradePromptPG(ids, 20241231, 20241231, out, false, false, true));
  EXPECT_EQ(out.GetRowCount(), 0u) << "the listing day";
}

// The prompt lines of each source in turn, labelled with the lowest
// security of the entity: the bond 3000001 shares the first stock's entity
// (services/DemoBaseInfo.h) and adds no line.
TEST_F(TradePromptStatsTest, PromptLinesOfEverySourceInOrder) {
  std::set<int> ids{kFirst, kSecond, kThird, kUnknown, kBond};
  Table_Indicator out;
  ASSERT_TRUE(stock.BlockTradePrompt(ids, 20240101, 20241231, out));
  ASSERT_EQ(out.GetColCount(), 5u);
  // Rows are grouped by source first and by stock within it: five distributions, two further
  // issues, three first issues and one rights issue, 11 in all. A figure without a value prints as
  // "-", while a listing day of 0 is printed as it stands.
  const struct {
    int id;
    const char* kind;
    const char* line;
  } expected[] = {
      {kFirst, "派息", "除权日:20240613, 登记日:20240612, 送股比率:0.00, 派现数额:0.25"},
      {kFirst, "送股派息", "除权日:-, 登记日:20241231, 送股比率:-, 派现数额:999999.00"},
      {kSecond, "", "除权日:20240101, 登记日:20240101, 送股比率:-, 派现数额:-"},
      {kSecond, "派息", "除权日:20240613, 登记日:20240612, 送股比率:0.10, 派现数额:0.50"},
      {kThird, "派息", "除权日:20240613, 登记日:20240612, 送股比率:0.20, 派现数额:0.75"},
      {kFirst, "增发", "发行量:2000000.50, 发行价:8.00, 发行日:20240610, 上市日:20240620"},
      {kSecond, "定向增发", "发行量:-, 发行价:8.00, 发行日:20240912, 上市日:0"},
      {kFirst, "首发", "发行量:10000000.00, 发行价:5.00, 发行日:20240103, 上市日:20240201"},
      {kSecond, "首发", "发行量:20000000.00, 发行价:5.25, 发行日:20240104, 上市日:20240202"},
      {kThird, "首发", "发行量:30000000.00, 发行价:5.50, 发行日:20240105, 上市日:20240203"},
      {kFirst, "配股", "除权日:20240318, 登记日:20240315, 送股比率:0.30, 配股价格:8.80"},
  };
  ASSERT_EQ(out.GetRowCount(), std::size(expected));
  for (uint32_t row = 0; row < out.GetRowCount(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(out, 0, row) + " " + Text(out, 1, row) + " " + std::to_string(Cell<int>(out, 4, row)),
              Label(expected[row].id));
    EXPECT_EQ(Text(out, 2, row), expected[row].kind);
    EXPECT_EQ(Text(out, 3, row), expected[row].line);
  }
  // The bond alone: its entity's lines, labelled with the first stock.
  std::set<int> bond{kBond};
  // The table still has the five columns of the first run, and this run adds five more. Reading
  // columns 0 to 4 of a new result therefore needs a fresh table, as below.
  ASSERT_TRUE(stock.BlockTradePrompt(bond, 20240101, 20241231, out));
  EXPECT_EQ(out.GetColCount(), 10u) << "appended after the caller's columns";
  Table_Indicator fresh;
  ASSERT_TRUE(stock.BlockTradePrompt(bond, 20240101, 20241231, fresh));
  // Two distributions, one further issue, one first issue and one rights issue of the shared
  // entity. Column 4 holds the first stock's id although only the bond was asked for.
  ASSERT_EQ(fresh.GetRowCount(), 5u);
  for (uint32_t row = 0; row < fresh.GetRowCount(); ++row)
    EXPECT_EQ(Cell<int>(fresh, 4, row), kFirst);
  // An empty set succeeds here and still sets up the five columns, whereas the queries for a
  // single kind return false for it.
  std::set<int> none;
  Table_Indicator empty;
  ASSERT_TRUE(stock.BlockTradePrompt(none, 20240101, 20241231, empty));
  EXPECT_EQ(empty.GetColCount(), 5u);
  EXPECT_EQ(empty.GetRowCount(), 0u);
}

// Presses the progress window's cancel button from a thread timer that
// the window's own message pump dispatches: each firing moves the clock on
// (the window's repaint enables the button), then the button goes down and
// up.
SimulatedClock* g_clock = nullptr;
// The timer callback has no parameter for user data, so the clock and this count are passed
// through globals.
int g_firings = 0;

void PressCancel(HWND, UINT, UINT_PTR id, DWORD) {
  ++g_firings;
  g_clock->Advance(100);
  // Press and release come in separate firings, after two that only move the clock. The fourth
  // also kills the timer, so the count ends at exactly 4.
  if (g_firings == 3)
    ::InjectMouse(WM_LBUTTONDOWN, CancelButtonCentre());
  if (g_firings == 4) {
    ::InjectMouse(WM_LBUTTONUP, CancelButtonCentre());
    ::KillTimer(nullptr, id);
  }
}

TEST_F(TradePromptStatsTest, CancellingEmptiesThePrompts) {
  // The third field of SYSTEMTIME is the day of the week, so this is Friday, 15 March 2024, 09:30.
  SimulatedClock clock(SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0});
  // The callback uses both globals from its first firing, so they are set before the timer is
  // started.
  g_clock = &clock;
  g_firings = 0;
  ::SetTimer(nullptr, 0, 10, PressCancel);
  // Moves the clock on by the timer's interval of 10, so that the first firing is due when the
  // progress window starts pumping messages.
  clock.Advance(10);
  std::set<int> ids{kFirst, kSecond, kThird};
  Table_Indicator out;
  // A cancelled run returns false and leaves the five columns without rows, so a caller never sees
  // part of the prompts.
  EXPECT_FALSE(stock.BlockTradePrompt(ids, 20240101, 20241231, out));
  EXPECT_EQ(g_firings, 4);
  EXPECT_EQ(out.GetColCount(), 5u);
  EXPECT_EQ(out.GetRowCount(), 0u);
  Table_Indicator next;
  ASSERT_TRUE(stock.BlockTradePrompt(ids, 20240101, 20241231, next)) << "the next run is not cancelled";
  EXPECT_EQ(next.GetRowCount(), 11u);
}

}  // namespace
