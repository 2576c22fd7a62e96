// The fund-portfolio alerts: the configuration file, the result files and
// the check on the started data layer with the stand-in's NAV growth
// service. Portfolio returns are recomputed by business/tests/golden_fund_warn.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "business/alerts/CFundWarn_Cfg.h"
#include "business/alerts/FundWarnXml.h"
#include "app/MainMessages.h"
#include "business/tests/StatWorld.h"
#include "core/table/Table.h"
#include "data/securities/Security.h"
#include "data/tests/Utf8Text.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PathConvert.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CWnd.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoFundNavs.h"
#include "services/DemoServerList.h"
#include "services/FundCalcService.h"

namespace {

using Qn::Business::CFundWarn_Cfg;

// An instance of its own per test; the process-wide one stays untouched.
class FreshFundWarn : public CFundWarn_Cfg {};

// The user's warning folder, emptied.
std::string WarningFolder() {
  // The order counts: the user name is set before the user's path is created, and the folder must
  // exist before it is walked, because directory_iterator throws on a missing one.
  EngineHome();
  auto* paths = Qn::Core::SystemPath::GetInstance();
  paths->SetUserName(u"fundwarn");
  paths->CreateUserPath();
  const std::string folder = ToLinuxPath(paths->GetWarningPath().GetString());
  // Files of an earlier test would otherwise be read as this test's configuration or as hits
  // already found today.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  return folder;
}

// A file that cannot be opened yields an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
// The stream is a temporary, closed at the end of the statement; the text is therefore on disk
// before the next call reads it.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives the cells row by row as UTF-8 so that whole tables can be compared at once. The table's
// own accessors take the column first.
std::vector<std::vector<std::string>> RowTexts(const Qn::Core::Table& table) {
  std::vector<std::vector<std::string>> rows;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    rows.emplace_back();
    for (uint32_t col = 0; col < table.GetColCount(); ++col) {
      CString text;
      table.GetCellString(col, row, text);
      rows.back().push_back(Utf8(text));
    }
  }
  return rows;
}

// For tests of the files alone: it needs the warning folder but neither the data layer nor the
// server.
class FundWarnFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = WarningFolder(); }
  std::string Config() const { return folder + "/Fund_warncfg.xml"; }
  std::string folder;
};

TEST_F(FundWarnFileTest, AMissingConfigurationGivesEmptyNodesAndIsWrittenWhole) {
  FreshFundWarn cfg;
  // LoadExt returns the text of the Warn section, empty here, yet both nodes are made and named so
  // that callers can insert into them at once.
  EXPECT_EQ(cfg.LoadExt(), u"");
  EXPECT_EQ(cfg.m_warnNode.Name(), u"Warn");
  EXPECT_EQ(cfg.m_subNode.Name(), u"WarnSub");
  EXPECT_EQ(cfg.m_warnNode.NumNodes(), 0);
  EXPECT_FALSE(cfg.Alert()) << "nothing to check";

  // The dialog fills the nodes in place; a file that does not exist is made from them.
  Qn::Data::CXmlNodeWrapper fund(cfg.m_warnNode.InsertNode(0, u"Fund"));
  fund.SetValue(u"id", u"7"), fund.SetValue(u"name", u"组合一"), fund.SetValue(u"stop", u"0");
  fund.SetValue(u"extra", u"dropped");
  Qn::Data::CXmlNodeWrapper bound(fund.InsertNode(0, u"Item"));
  bound.SetValue(u"id", u"2"), bound.SetValue(u"limit", u"1.5");
  Qn::Data::CXmlNodeWrapper holding(
      Qn::Data::CXmlNodeWrapper(cfg.m_subNode.InsertNode(0, u"Fund")).InsertNode(0, u"Item"));
  holding.SetValue(u"id", u"2000001"), holding.SetValue(u"date", u"20200102"), holding.SetValue(u"value", u"100");
  cfg.m_nLast = 20;
  // Cleared by hand, so that the true found after saving can only come from SaveExt.
  cfg.m_bChanged = false;
  ASSERT_TRUE(cfg.SaveExt());
  EXPECT_TRUE(cfg.m_bChanged);
  // The writer has a fixed set of attributes: "extra" is gone, and the Fund under WarnSub gets an
  // empty id although none was set.
  EXPECT_EQ(ReadText(Config()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n  <Config last=\"20\" pause=\"0\"/>\n  <Warn>\n"
            "    <Fund id=\"7\" name=\"组合一\" stop=\"0\">\n      <Item id=\"2\" limit=\"1.5\"/>\n    </Fund>\n  </Warn>\n"
            "  <WarnSub>\n    <Fund id=\"\">\n      <Item id=\"2000001\" date=\"20200102\" value=\"100\"/>\n"
            "    </Fund>\n  </WarnSub>\n</Data>\n");

  // A second instance proves the round trip through the file. The returned text covers Warn alone,
  // without Config or WarnSub, and loading leaves the changed flag off.
  FreshFundWarn again;
  EXPECT_EQ(Utf8(again.LoadExt()), "<Warn><Fund id=\"7\" name=\"组合一\" stop=\"0\"><Item id=\"2\" limit=\"1.5\"/></Fund></Warn>");
  EXPECT_EQ(again.m_nLast, 20);
  EXPECT_FALSE(again.m_bChanged);
}

// Edits are kept whatever sections the existing file lacks.
TEST_F(FundWarnFileTest, SavingIntoAFileAddsTheMissingSections) {
  // Each file lacks something different. The third also has settings and a portfolio of its own,
  // so there saving must replace 60 and 1 by 5 and 0.
  const std::pair<const char*, const char*> files[] = {
      {"no sections", "<Data/>"},
      {"no Config", "<Data><Warn/><WarnSub/></Data>"},
      {"no WarnSub", "<Data><Config last=\"60\" pause=\"1\"/><Warn><Fund id=\"1\"/></Warn></Data>"},
  };
  for (const auto& [what, text] : files) {
    SCOPED_TRACE(what);
    WriteText(Config(), text);
    FreshFundWarn cfg;
    cfg.LoadExt();
    // Position 0 puts the new portfolio ahead of the one the third file already holds, which is
    // where GetNode(0) looks for it after reloading.
    Qn::Data::CXmlNodeWrapper(cfg.m_warnNode.InsertNode(0, u"Fund")).SetValue(u"name", u"新");
    cfg.m_nLast = 5, cfg.m_nPause = 0;
    ASSERT_TRUE(cfg.SaveExt());
    FreshFundWarn again;
    // 9 appears in none of the files, so the 0 expected below must have been read by LoadExt.
    again.m_nPause = 9;
    again.LoadExt();
    EXPECT_EQ(again.m_nLast, 5);
    EXPECT_EQ(again.m_nPause, 0);
    EXPECT_EQ(Utf8(Qn::Data::CXmlNodeWrapper(again.m_warnNode.GetNode(0)).GetValue(u"name")), "新");
    EXPECT_EQ(again.m_subNode.Name(), u"WarnSub");
  }
}

TEST_F(FundWarnFileTest, ResultFilesTakeNewRecordsFirstAndOnlyDayNames) {
  FreshFundWarn cfg;
  Qn::Core::Table hits;
  // Hits have six columns, but LoadRes gives five; the texts ending in c5 are absent from the
  // expected rows below.
  for (int col = 0; col < 6; ++col)
    hits.AddCol(Qn::Core::dtype_val_string, false);
  hits.AddRow(3);
  for (uint32_t row = 0; row < 3; ++row)
    for (uint32_t col = 0; col < 6; ++col)
      hits.SetCell(col, row, FormatString(u"r%dc%d", row, col));

  // In turn: a path that climbs out of the folder, seven digits instead of eight, a wrong
  // extension, and a letter among the digits. LoadRes refuses them too but still sets up its five
  // columns.
  for (const char16_t* bad : {u"..\\..\\evil.xml", u"\\2024010.xml", u"\\20240102.txt", u"\\2024010x.xml"}) {
    EXPECT_FALSE(cfg.SaveResult(hits, 0, bad)) << Utf8(bad);
    Qn::Core::Table table;
    EXPECT_FALSE(cfg.LoadRes(table, bad));
    EXPECT_EQ(table.GetColCount(), 5u);
  }
  // A refused save must leave the hits where they are, since a successful one takes the saved rows
  // out of the table.
  EXPECT_EQ(hits.GetRowCount(), 3u);

  // The second argument is the number of rows to save from the top, and 0 means all. The first
  // call writes r0 and r1, each ahead of the one before, giving r1, r0; the second puts the
  // remaining r2 in front.
  ASSERT_TRUE(cfg.SaveResult(hits, 2, u"\\20240102.xml"));
  ASSERT_EQ(hits.GetRowCount(), 1u);
  ASSERT_TRUE(cfg.SaveResult(hits, 0, u"\\20240102.xml"));
  EXPECT_EQ(hits.GetRowCount(), 0u);
  Qn::Core::Table table;
  // The name is accepted without the leading backslash as well.
  ASSERT_TRUE(cfg.LoadRes(table, u"20240102.xml"));
  EXPECT_EQ(RowTexts(table), (std::vector<std::vector<std::string>>{{"r2c0", "r2c1", "r2c2", "r2c3", "r2c4"},
                                                                 {"r1c0", "r1c1", "r1c2", "r1c3", "r1c4"},
                                                                 {"r0c0", "r0c1", "r0c2", "r0c3", "r0c4"}}));

  // A broken file is kept aside, and the day starts anew.
  WriteText(folder + "/20240103.xml", "<Data><Record");
  hits.AddRow(1);
  hits.SetCell(0, 0, CString(u"新"));
  ASSERT_TRUE(cfg.SaveResult(hits, 0, u"\\20240103.xml"));
  EXPECT_EQ(ReadText(folder + "/20240103.xml.bad"), "<Data><Record");
  ASSERT_TRUE(cfg.LoadRes(table, u"\\20240103.xml"));
  ASSERT_EQ(table.GetRowCount(), 1u);
}

// The check on the data layer, the growth set per test on the stand-in.
class FundWarnCheckTest : public StatWorldTest {
 protected:
  static constexpr int kFund = 2000001;        // open-end
  static constexpr int kPlainFund = 2000002;   // open-end
  static constexpr int kMoneyFund = 2000004;   // money market
  static constexpr int kClosedFund = 2000009;  // closed-end, weekly NAV

  // The server list carries the port of this test's server and is written before UserInfo loads.
  // The two days come from FundWarnXml, so the keys and growth periods built here use the same day
  // arithmetic as the alerts.
  void SetUp() override {
    StatWorldTest::SetUp();
    EngineHome().WriteFile("ServerList0.ini",
                           Qn::Services::DemoServerList("http://127.0.0.1:" + std::to_string(server.Port())));
    Qn::Core::UserInfo::SysInfo()->Load();
    folder = WarningFolder();
    today = Qn::Business::FundWarnXml::Today();
    yesterday = Qn::Business::FundWarnXml::DayBefore(today);
  }
  // Removes the file from the shared home so that the next test does not start with it;
  // std::filesystem::remove accepts a file that is not there.
  void TearDown() override {
    std::filesystem::remove(EngineHome().Linux("config.ini"));
    StatWorldTest::TearDown();
  }
  int Day(size_t k) const { return universe.tradeDates.at(k); }
  // The demo's unit NAV in force on a date.
  double NavOn(int fund, int date) const {
    double nav = 0;
    for (const auto& point : Qn::Services::DemoFundNavSeries(universe, fund))
      if (point.date <= date)
        nav = point.nav;
    return nav;
  }
  // The units stay text because they go into the XML attribute as they are.
  struct Holding {
    int fund;
    int date;
    const char* units;
  };
  // A stop of "1" takes the portfolio out of the check. Bounds of kind 1 report a return below the
  // limit, those of kind 2 one above it, with limits in percent.
  struct Portfolio {
    const char* name;
    const char* stop;
    std::vector<std::pair<int, const char*>> bounds;  // (kind, limit text)
    std::vector<Holding> holdings;
  };
  // Portfolios are numbered from 1 by position, and the same id goes into Warn and WarnSub, which
  // ties the bounds to their holdings. Texts are written unescaped, so they must not contain XML
  // special characters.
  void WriteConfig(const std::vector<Portfolio>& portfolios, const char* pause = "0") {
    std::string warn, sub;
    for (size_t n = 0; n < portfolios.size(); ++n) {
      const Portfolio& p = portfolios[n];
      warn += "<Fund id=\"" + std::to_string(n + 1) + "\" name=\"" + p.name + "\" stop=\"" + p.stop + "\">";
      for (const auto& [kind, limit] : p.bounds)
        warn += "<Item id=\"" + std::to_string(kind) + "\" limit=\"" + limit + "\"/>";
      // Comments and line breaks between the elements make sure that the reader copes with nodes
      // that are not portfolios.
      warn += "</Fund>\n  <!-- between the portfolios -->\n  ";
      sub += "<Fund id=\"" + std::to_string(n + 1) + "\">\n";
      for (const Holding& h : p.holdings)
        sub += "    <Item id=\"" + std::to_string(h.fund) + "\" date=\"" + std::to_string(h.date) + "\" value=\"" +
               h.units + "\"/>\n";
      sub += "  </Fund>\n  ";
    }
    WriteText(folder + "/Fund_warncfg.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Data>\n  <Config last=\"20\" pause=\"" +
                                                 std::string(pause) + "\"/>\n  <Warn>\n  " + warn + "</Warn>\n  <WarnSub>\n  " +
                                                 sub + "</WarnSub>\n</Data>\n");
  }
  // Sets the growth from a start date to yesterday as a fraction: 0.125 is 12.5 percent. The rates
  // used here are sums of powers of two and therefore exact as floats.
  void Grow(int fund, int start, float rate) { server.FundCalc().SetGrowth(fund, start, yesterday, rate); }
  // Name, day and message together mark a hit as known, so the same message counts again on
  // another day.
  std::string Key(const std::string& name, const std::string& message) const {
    return name + "|" + std::to_string(today) + "|" + message;
  }

  std::string folder;
  int today = 0;
  int yesterday = 0;
};

// Returns recomputed by golden_fund_warn.py from the units, the demo's unit
// NAVs on the start dates and the rates set here. A portfolio without data
// (an unknown fund, a fund first disclosed after yesterday) is skipped and
// the later ones are still checked.
TEST_F(FundWarnCheckTest, PortfolioReturnsAreCheckedInPercent) {
  const int day100 = Day(100), day300 = Day(300);
  Grow(kFund, day100, 0.125f);
  Grow(kPlainFund, day300, -0.0390625f);
  Grow(kMoneyFund, day100, 0.015625f);
  // 乙, 丁 and 庚 have a lower bound of 99, which an ordinary return would break, so their absence
  // from the hits shows that they were skipped. 丙 has growth data, but neither "abc" nor "0" works
  // as a limit: 12.5 percent above 0 is not reported.
  WriteConfig({
      {"甲", "0", {{1, "-1"}, {2, "1"}}, {{kFund, day100, "1000"}, {kPlainFund, day300, "2000"}, {kMoneyFund, day100, "600"}}},
      {"乙", "1", {{1, "99"}}, {{kFund, day100, "1"}}},
      {"丙", "0", {{1, "abc"}, {2, "0"}}, {{kFund, day100, "1"}}},
      {"丁", "0", {{1, "99"}}, {{2999999, day100, "1"}}},
      {"戊", "0", {{1, "20"}}, {{kFund, day100, "1"}}},
      {"庚", "0", {{1, "99"}}, {{kClosedFund, day100, "1"}}},
      {"己", "0", {{2, "-4"}}, {{kPlainFund, day100, "5"}}},
  });
  FreshFundWarn cfg;
  // 99991231 lies after any yesterday, which leaves 庚 without a period to value.
  cfg.m_disclosureStarts = {{kPlainFund, day300}, {kClosedFund, 99991231}};
  // 己 is valued from the disclosure date: its growth is asked from there.
  ASSERT_TRUE(cfg.Alert());
  const std::string date = Utf8(Qn::Business::FundWarnXml::TodayText());
  auto name = [](int id) { return Utf8(GetSecurity(id)->GetName()); };
  // Messages show two decimals: a growth of -0.0390625 becomes -3.91%, which is above -4.00%. For
  // 甲, 1.03% breaks the upper bound of 1 but not the lower bound of -1, hence one hit from two
  // bounds.
  const std::string first = "最新组合收益率:1.03%,收益率高于:1.00%";
  const std::string alone = "最新组合收益率:12.50%,收益率低于:20.00%";
  const std::string disclosed = "最新组合收益率:-3.91%,收益率高于:-4.00%";
  // The columns are name, message, limit as configured, fund names joined by 、, date and key.
  const std::vector<std::vector<std::string>> hits = {
      {"甲", first, "1", name(kFund) + "、" + name(kPlainFund) + "、" + name(kMoneyFund), date, Key("甲", first)},
      {"戊", alone, "20", name(kFund), date, Key("戊", alone)},
      {"己", disclosed, "-4", name(kPlainFund), date, Key("己", disclosed)},
  };
  EXPECT_EQ(RowTexts(cfg.m_curHits), hits);
  EXPECT_EQ(RowTexts(cfg.m_dayHits), hits);
  // The three holdings of 甲 go out in one request, and portfolios without data ask nothing.
  EXPECT_EQ(RequestsFor(Qn::Services::kFundCalcPath).size(), 4u) << "one question per valued portfolio";

  // The same day again: nothing new.
  EXPECT_FALSE(cfg.Alert());
  // m_curHits holds the finds of the latest check only, while m_dayHits keeps collecting until it
  // is saved.
  EXPECT_EQ(cfg.m_curHits.GetRowCount(), 0u);
  EXPECT_EQ(cfg.m_dayHits.GetRowCount(), 3u);

  // The main window saves; a restart restores the day's keys from the file.
  ASSERT_TRUE(cfg.SaveResult());
  EXPECT_EQ(cfg.m_dayHits.GetRowCount(), 0u);
  FreshFundWarn restarted;
  // Handed over so that 己 is again valued from Day(300), the start its growth was set for.
  restarted.m_disclosureStarts = cfg.m_disclosureStarts;
  // Tested before any call to Alert: the keys are already restored when the object is constructed.
  EXPECT_EQ(restarted.m_keys.size(), 3u);
  EXPECT_FALSE(restarted.Alert());

  // A new day: what is left goes into the previous day's file, and the keys start anew.
  restarted.m_nDay = 20240102;
  restarted.m_dayHits.AddRow(1);
  restarted.m_dayHits.SetCell(0, 0, CString(u"昨日"));
  ASSERT_TRUE(restarted.Alert());
  EXPECT_EQ(restarted.m_nDay, today);
  // The same three hits count as new again because the change of day emptied the keys.
  EXPECT_EQ(restarted.m_curHits.GetRowCount(), 3u);
  Qn::Core::Table previous;
  ASSERT_TRUE(restarted.LoadRes(previous, u"20240102.xml"));
  ASSERT_EQ(previous.GetRowCount(), 1u);
  EXPECT_EQ(RowTexts(previous)[0][0], "昨日");

  // Paused: no check at all.
  WriteConfig({{"甲", "0", {{2, "1"}}, {{kFund, day100, "1"}}}}, "1");
  // NotifyChange makes the next check read the rewritten configuration. With the keys cleared too,
  // 12.5 percent against an upper bound of 1 would be a new hit, so the false below is due to the
  // pause alone.
  restarted.NotifyChange();
  restarted.m_keys.clear();
  EXPECT_FALSE(restarted.Alert());
  EXPECT_EQ(restarted.m_nPause, 1);
}

// The main window's message: a small window that checks and saves as the
// main frame does when WM_CHECK_FUND_WARNINGS arrives.
class CheckingWindow : public CWnd {
 public:
  // A real window is created at once, since a posted message needs a handle to go to. The
  // configuration is only referenced and has to outlive the window.
  explicit CheckingWindow(CFundWarn_Cfg& cfg) : m_cfg(cfg) {
    CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
  }
  ~CheckingWindow() override { DestroyWindow(); }
  std::vector<std::vector<std::string>> shown;
  int checks = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != Qn::App::WM_CHECK_FUND_WARNINGS)
      return CWnd::WindowProc(message, wParam, lParam);
    ++checks;
    // `shown` changes only when something new is found, so a later check without hits leaves the
    // earlier rows for the test to inspect.
    if (m_cfg.Alert()) {
      shown = RowTexts(m_cfg.m_curHits);
      m_cfg.SaveResult();
    }
    return 0;
  }

 private:
  CFundWarn_Cfg& m_cfg;
};

TEST_F(FundWarnCheckTest, ThePostedCheckShowsAndSavesTheHits) {
  Grow(kFund, Day(100), 0.125f);
  WriteConfig({{"戊", "0", {{1, "20"}}, {{kFund, Day(100), "1"}}}});
  // Declared before the window and therefore destroyed after it, which keeps the window's
  // reference valid.
  FreshFundWarn cfg;
  CheckingWindow main(cfg);
  // Both messages are queued before either is handled; the second check thus runs after the first
  // has saved its hits and emptied m_dayHits.
  for (int post = 0; post < 2; ++post)
    main.PostMessage(Qn::App::WM_CHECK_FUND_WARNINGS);
  MSG msg;
  // PeekMessage returns false once the queue is empty, which ends the loop; GetMessage would wait
  // for another message.
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    ::DispatchMessage(&msg);
  EXPECT_EQ(main.checks, 2);
  ASSERT_EQ(main.shown.size(), 1u) << "the second check finds nothing new";
  EXPECT_EQ(main.shown[0][1], "最新组合收益率:12.50%,收益率低于:20.00%");
  EXPECT_EQ(cfg.m_dayHits.GetRowCount(), 0u);
  Qn::Core::Table saved;
  // Without a name, LoadRes reads today's file. The row comes back with five columns, the key not
  // among them.
  ASSERT_TRUE(cfg.LoadRes(saved, CString()));
  EXPECT_EQ(RowTexts(saved), (std::vector<std::vector<std::string>>{
                             {"戊", main.shown[0][1], "20", main.shown[0][3], main.shown[0][4]}}));
}

}  // namespace
