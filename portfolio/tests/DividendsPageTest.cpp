// The dividends and rights page on the headless screen over the demo ledger:
// bonus rows before rights rows, each newest first; shares and cash below
// their thresholds and every rights row left empty in those cells; register
// dates written as dates; the security id always hidden.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/table/NoValue.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CRightTab.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "portfolio/windows/views/dividends/CQnAMWnd_FSP.h"

namespace Qn::AM::Testing {
namespace dividendspage {

using Data = UI::CQnAMWnd_FSPData;

constexpr int kBonusCode = 26;
constexpr int kRightCode = 27;
constexpr int kUnknownSecurity = 1999999;
// What the table shows for no value.
const std::u16string kEmpty = Qn::Core::EMPTY_TEXT;

class DividendsPageTest : public DemoPortfolioTest {
 protected:
  void SetUp() override {
    DemoPortfolioTest::SetUp();
    ASSERT_TRUE(Bonuses().DeleteAll());
    ASSERT_TRUE(Rights().DeleteAll());
  }
  static GL::CBonusTab Bonuses() { return GL::CBonusTab(Account().GetEventTableName(kBonusCode)); }
  static GL::CRightTab Rights() { return GL::CRightTab(Account().GetEventTableName(kRightCode)); }

  // The page as the work window makes it, shown.
  Data& ShowPage() {
    page = UI::MakePortfolioPage(3004);
    EXPECT_NE(dynamic_cast<UI::CQnAMWnd_FSP*>(page.get()), nullptr);
    EXPECT_TRUE(page->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 400), &host, 3004));
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    PumpMessages();
    return static_cast<Data&>(*page->GetDataWnd());
  }
  std::u16string Text(uint32_t col, uint32_t row) const {
    CString text;
    page->GetDataWnd()->GetTable().GetCellString(col, row, text);
    return text.Str();
  }

  RecordingWnd host;
  std::unique_ptr<UI::CQnAMNormalWnd> page;
};

std::u16string Code(int id) {
  CString code;
  GetSecurityCode(id, code);
  return code.Str();
}

TEST_F(DividendsPageTest, BonusRowsComeFirstAndEmptyCellsStayEmpty) {
  // The rights record is the newest of all and still comes last.
  const GL::CBonusTabRow bonuses[] = {
      {u"2023-06-16 09:30:00", 20230615, kBonusCode, DemoPortfolio::kGrowthFund, 1000, 0, 52.5, u"现金分红"},
      {u"2023-05-10 09:30:00", 20230509, kBonusCode, DemoPortfolio::kOtherFund, 200, 40, 0, u"送股"},
      // Below both thresholds: a negative share count, and cash smaller
      // than the table's empty cash.
      {u"2023-04-01 09:30:00", 20230331, kBonusCode, DemoPortfolio::kLof, 300, -5, -0.00000009, u""},
      // The cash a row stored without one holds lies just above 1e-7 and
      // showed as 0.00 against a bound of 1e-7.
      {u"2023-03-01 09:30:00", 20230228, kBonusCode, DemoPortfolio::kOtherFund, 100, 10,
       GL::CBonusTabRow::kEmptyCash, u""},
  };
  for (const auto& row : bonuses) ASSERT_TRUE(Bonuses().Insert(row));
  ASSERT_TRUE(Rights().Insert(
      {u"2023-08-01 09:30:00", 20230731, kRightCode, kUnknownSecurity, 500, 150, 150, 3.2, u"配股"}));

  Data& data = ShowPage();
  const Qn::Core::Table_Display& table = data.GetTable();
  ASSERT_EQ(table.GetColCount(), 10u);
  ASSERT_EQ(table.GetRowCount(), 5u);
  const std::u16string bonusName = EventTypeNameOf(kBonusCode);
  const std::u16string rightName = EventTypeNameOf(kRightCode);
  const std::vector<std::vector<std::u16string>> expected = {
      {u"2023-06-15", u"2023-06-16", bonusName, Code(DemoPortfolio::kGrowthFund), u"1,000.00", kEmpty, u"52.50",
       u"现金分红"},
      {u"2023-05-09", u"2023-05-10", bonusName, Code(DemoPortfolio::kOtherFund), u"200.00", u"40.00", kEmpty, u"送股"},
      {u"2023-03-31", u"2023-04-01", bonusName, Code(DemoPortfolio::kLof), u"300.00", kEmpty, kEmpty, u""},
      {u"2023-02-28", u"2023-03-01", bonusName, Code(DemoPortfolio::kOtherFund), u"100.00", u"10.00", kEmpty, u""},
      {u"2023-07-31", u"2023-08-01", rightName, u"未知", u"500.00", kEmpty, kEmpty, u"配股"},
  };
  const uint32_t shownCols[] = {Data::kRegisterDateCol, Data::kExDateCol,       Data::kTypeCol,
                                Data::kCodeCol,         Data::kOldSharesCol,    Data::kAddedSharesCol,
                                Data::kAddedCashCol,    Data::kRemarkCol};
  for (uint32_t row = 0; row < expected.size(); ++row) {
    SCOPED_TRACE(row);
    for (size_t i = 0; i < std::size(shownCols); ++i) EXPECT_EQ(Text(shownCols[i], row), expected[row][i]) << i;
  }
  EXPECT_EQ(Text(Data::kNameCol, 4), u"未知");
  int32_t id = 0;
  table.GetCell(Data::kSecurityIdCol, 0, id);
  EXPECT_EQ(id, DemoPortfolio::kGrowthFund);
  EXPECT_EQ(data.GetGrid().GetRowCount(), 5);
}

TEST_F(DividendsPageTest, TheSecurityIdNeverShowsAndAnEmptyAccountHasNoRows) {
  Data& data = ShowPage();
  EXPECT_EQ(data.GetTable().GetColCount(), 10u);
  EXPECT_EQ(data.GetTable().GetRowCount(), 0u);
  UI::CAdapterTab_AM& adapter = data.GetAdapter();
  adapter.SetHiddenCols({Data::kRemarkCol});
  page->SendMessage(UI::WM_AM_PAGE_SHOW);
  EXPECT_EQ(adapter.GetHiddenCols(), std::vector<int>{Data::kSecurityIdCol});
  EXPECT_EQ(adapter.GetSecurityCol(), Data::kSecurityIdCol);
  EXPECT_EQ(adapter.GetVisibleColCount(), 9);
  EXPECT_EQ(data.GetGrid().GetPageKind(), UI::CQnAMGridWnd::kDividendsAndRights);
}

}  // namespace dividendspage
}  // namespace Qn::AM::Testing
