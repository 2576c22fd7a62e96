// The column chooser on the holdings view's groups, run modally on the
// headless screen by a scripted person: the locked rows, the buttons that
// tick and move rows, the lists it gives back and the keys it ignores.
#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/windows/CAM_SelectColItems.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::ColumnChooserTest {
namespace {

using dialogtest::Step;
using Chooser = CAM_SelectColItems;

CAM_ColGroupSet HoldingsGroups() {
  CAM_ColGroupSet groups;
  const char16_t* names[] = {u"代码", u"名称", u"保留", u"数量", u"现价"};
  for (int column = 0; column < 5; ++column) groups.Add(CAM_ColGroup(names[column], {column}));
  groups.Add(CAM_ColGroup(u"最近交易日", {5, 6, 7}));
  groups.Add(CAM_ColGroup(u"移动平均成本", {8, 9}));
  groups.Add(CAM_ColGroup(u"摊薄成本", {10, 11}));
  groups.Add(CAM_ColGroup(u"市值", {12}));
  groups.Add(CAM_ColGroup(u"已实现盈亏", {13, 14}));
  groups.Add(CAM_ColGroup(u"浮动盈亏", {15, 16, 17, 18}));
  groups.Add(CAM_ColGroup(u"集中度", {19, 20, 21}));
  return groups;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> ids;
  for (int id = from; id <= to; ++id) ids.push_back(id);
  return ids;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

CCheckListBox& ListOf(HWND dialog) {
  return *dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, Chooser::kListId)));
}

// The rows as "name" with "-" when unticked and "*" when selected, joined by spaces.
std::string Rows(HWND dialog) {
  const CCheckListBox& list = ListOf(dialog);
  std::string rows;
  for (int row = 0; row < list.GetCount(); ++row) {
    CString text;
    list.GetText(row, text);
    rows += (row ? " " : "") + ToUtf8(text.GetString()) + (list.GetCheck(row) ? "" : "-") +
            (list.GetCurSel() == row ? "*" : "");
  }
  return rows;
}

void ClickSquare(HWND dialog, int row) {
  const LPARAM at = MAKELPARAM(4, row * 18 + 9);
  ::SendMessage(::GetDlgItem(dialog, Chooser::kListId), WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessage(::GetDlgItem(dialog, Chooser::kListId), WM_LBUTTONUP, 0, at);
}

Step Click(UINT id) {
  return [id](HWND dialog) { dialogtest::ClickControl(dialog, static_cast<int>(id)); };
}

Step Select(int row) {
  return [row](HWND dialog) { ListOf(dialog).SetCurSel(row); };
}

Step Expect(std::string rows) {
  return [rows](HWND dialog) { EXPECT_EQ(Rows(dialog), rows); };
}

// The chooser run by the steps: its answer, or 0 when it was still open after them (it is then cancelled).
struct ChooserRun {
  ChooserRun(std::vector<int> hiddenIn, std::vector<int> orderIn, std::deque<Step> steps)
      : hidden(std::move(hiddenIn)), order(std::move(orderIn)) {
    bool stayedOpen = false;
    steps.push_back([&stayedOpen](HWND dialog) {
      stayedOpen = true;
      dialogtest::ClickControl(dialog, Chooser::kCancelId);
    });
    dialogtest::OwnerWnd owner;
    dialogtest::DialogScript script(std::move(steps));
    result = SelectColumnItems(groups, hidden, order, &owner);
    if (stayedOpen) result = 0;
  }
  CAM_ColGroupSet groups = HoldingsGroups();
  std::vector<int> hidden;
  std::vector<int> order;
  int result = 0;
};

TEST(ColumnChooserTest, GroupsAreFoundByAnyOfTheirColumns) {
  const CAM_ColGroupSet groups = HoldingsGroups();
  EXPECT_EQ(groups.FindGroupOfColumn(0), 0);
  EXPECT_EQ(groups.FindGroupOfColumn(7), 5);
  EXPECT_EQ(groups.FindGroupOfColumn(21), 11);
  EXPECT_EQ(groups.FindGroupOfColumn(22), -1);
  EXPECT_EQ(groups.GetGroupName(9).Str(), u"已实现盈亏");
  EXPECT_EQ(groups.GetGroupName(-1).Str(), u"");
  EXPECT_EQ(groups.GetGroupName(12).Str(), u"");
}

const std::string kAllTicked = "代码 名称 数量 现价 最近交易日 移动平均成本 摊薄成本 市值 已实现盈亏 浮动盈亏 集中度";

TEST(ColumnChooserTest, OpensWithTheTitleAndSizeAndOneRowPerGroup) {
  std::string caption;
  CRect client;
  const ChooserRun run({}, {}, {[&](HWND dialog) {
                          caption = ToUtf8(::GetWindowTextString(dialog).GetString());
                          client = dialogtest::ClientRect(dialog);
                        },
                        Expect(kAllTicked)});
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(caption, "显示设置");
  EXPECT_EQ(client.Size(), CSize(240, 288));
}

TEST(ColumnChooserTest, TheFirstGroupsStayTickedAndOkGivesBothListsWithTheReservedColumnLast) {
  const ChooserRun run({}, {},
                {[](HWND dialog) {
                   for (const int row : {0, 1, 2, 4}) ClickSquare(dialog, row);
                   ListOf(dialog).SetCurSel(2);
                   ::SendMessage(::GetDlgItem(dialog, Chooser::kListId), WM_KEYDOWN, VK_SPACE, 0);
                 },
                 Expect("代码 名称 数量* 现价 最近交易日- 移动平均成本 摊薄成本 市值 已实现盈亏 浮动盈亏 集中度"),
                 Click(Chooser::kClearAllId),
                 Expect("代码 名称 数量* 现价- 最近交易日- 移动平均成本- 摊薄成本- 市值- 已实现盈亏- 浮动盈亏- 集中度-"),
                 Click(Chooser::kSelectAllId),
                 Expect("代码 名称 数量* 现价 最近交易日 移动平均成本 摊薄成本 市值 已实现盈亏 浮动盈亏 集中度"),
                 Click(Chooser::kClearAllId),
                 [](HWND dialog) { ClickSquare(dialog, 4); }, Click(Chooser::kOkId)});
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(run.hidden, Join({{4}, Range(8, 21), {2}}));
  EXPECT_EQ(run.order, Join({{0, 1}, Range(3, 21), {2}}));
}

TEST(ColumnChooserTest, RowsMoveBelowTheFixedOnesAndDefaultKeepsTheirTicks) {
  const ChooserRun run(
      {}, {},
      {Select(3), Click(Chooser::kUpId), Click(Chooser::kTopId),
       Expect("代码 名称 数量 现价* 最近交易日 移动平均成本 摊薄成本 市值 已实现盈亏 浮动盈亏 集中度"),
       Select(2), Click(Chooser::kDownId), Click(Chooser::kBottomId),
       Expect("代码 名称 数量* 现价 最近交易日 移动平均成本 摊薄成本 市值 已实现盈亏 浮动盈亏 集中度"),
       Select(6), Click(Chooser::kTopId), Click(Chooser::kDownId), Select(10), Click(Chooser::kUpId),
       Expect("代码 名称 数量 现价 摊薄成本 最近交易日 移动平均成本 市值 已实现盈亏 集中度* 浮动盈亏"),
       Click(Chooser::kDownId), Select(3), Click(Chooser::kBottomId), Click(Chooser::kDownId),
       Expect("代码 名称 数量 摊薄成本 最近交易日 移动平均成本 市值 已实现盈亏 浮动盈亏 集中度 现价*"),
       [](HWND dialog) { ClickSquare(dialog, 3); }, Click(Chooser::kOkId)});
  EXPECT_EQ(run.result, IDOK);
  EXPECT_EQ(run.hidden, Join({{10, 11}, {2}}));
  EXPECT_EQ(run.order, Join({{0, 1, 3, 10, 11}, Range(5, 9), Range(12, 14), Range(15, 21), {4, 2}}));

  const ChooserRun reset(run.hidden, run.order,
                  {Expect("代码 名称 数量 摊薄成本- 最近交易日 移动平均成本 市值 已实现盈亏 浮动盈亏 集中度 现价"),
                   [](HWND dialog) { ClickSquare(dialog, 5); }, Click(Chooser::kDefaultId),
                   Expect("代码 名称 数量 现价 最近交易日 移动平均成本- 摊薄成本- 市值 已实现盈亏 浮动盈亏 集中度"),
                   Click(Chooser::kOkId)});
  EXPECT_EQ(reset.result, IDOK);
  EXPECT_EQ(reset.hidden, Join({Range(8, 11), {2}}));
  EXPECT_EQ(reset.order, Join({{0, 1}, Range(3, 21), {2}}));
}

TEST(ColumnChooserTest, ASavedOrderIsListedWhenItHoldsEveryColumnOnce) {
  struct Case {
    const char* name;
    std::vector<int> order;
    std::string rows;
  };
  const std::vector<int> custom = Join({{0, 1, 2, 3}, Range(19, 21), Range(4, 18)});
  const std::string defaults = "代码 名称 数量 现价 最近交易日 移动平均成本 摊薄成本 市值 已实现盈亏 浮动盈亏 集中度-";
  const Case cases[] = {
      {"kept", custom, "代码 名称 数量 集中度- 现价 最近交易日 移动平均成本 摊薄成本 市值 已实现盈亏 浮动盈亏"},
      {"one missing", Join({{0, 1, 2, 3}, Range(19, 20), Range(4, 18)}), defaults},
      {"one extra", Join({custom, {22}}), defaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChooserRun run({19, 20, 21}, c.order, {Expect(c.rows)});
    EXPECT_EQ(run.result, 0);
  }
}

TEST(ColumnChooserTest, CancelAndEnterLeaveTheListsAlone) {
  const std::vector<int> hidden{9, 2, 8};
  const std::vector<int> order = Range(0, 21);
  bool openAfterEnter = false;
  const ChooserRun run(hidden, order,
                {Click(Chooser::kClearAllId), Select(5), Click(Chooser::kTopId),
                 [](HWND dialog) {
                   ::SetFocus(::GetDlgItem(dialog, Chooser::kListId));
                   dialogtest::Press(VK_RETURN);
                 },
                 [&](HWND dialog) { openAfterEnter = ::IsWindowVisible(dialog); }, Click(Chooser::kCancelId)});
  EXPECT_EQ(run.result, IDCANCEL);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(run.hidden, hidden);
  EXPECT_EQ(run.order, order);

  // A reserved column already in both lists keeps its place.
  const ChooserRun ok(hidden, order, {Click(Chooser::kOkId)});
  EXPECT_EQ(ok.result, IDOK);
  EXPECT_EQ(ok.hidden, (std::vector<int>{8, 9, 2}));
  EXPECT_EQ(ok.order, Join({{0, 1}, Range(3, 21), {2}}));
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::ColumnChooserTest
