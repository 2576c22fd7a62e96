// The import definition dialog run modally on the headless screen by a
// scripted person: the lists of each role, the refusals of "添加", moving and
// deleting columns, and what OK hands back.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/base/TextConvert.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ListView.h"
#include "platform/mfc/CListCtrl.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/import/CDefineTradeImportDlg.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::DefineImportDlgTest {
namespace {

using Dlg = CDefineTradeImportDlg;
using dialogtest::RunModal;
using dialogtest::Step;
using Testing::MessageAnswerer;

// Sends what a control would send its parent: the id in the low word, the notification code in the
// high word, and the control's handle. SendMessage returns only after the dialog has handled it,
// so the next line sees the outcome.
void Command(HWND dialog, UINT id, UINT code) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

void Choose(HWND dialog, UINT list, int index) {
  ::SendMessage(::GetDlgItem(dialog, list), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // CB_SETCURSEL does not notify the parent. Without this message the dialog would not learn of
  // the choice, and the type and format lists would stay those of the role before.
  Command(dialog, list, CBN_SELCHANGE);
}

// Works only while the dialog is open and its list is attached to a CListCtrl: the permanent map
// returns null for other handles, and the result is dereferenced unchecked.
CListCtrl& Columns(HWND dialog) {
  return *static_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, Dlg::kColumnListId)));
}

void SelectRow(HWND dialog, int row) {
  CListCtrl& list = Columns(dialog);
  // Goes through all the rows so that an earlier selection is taken away; exactly one row is left
  // selected if the index is in range.
  for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// The combo box's entries, the chosen one in brackets.
std::string Entries(HWND dialog, UINT id) {
  HWND box = ::GetDlgItem(dialog, id);
  // Is -1 when nothing is chosen, and then no entry gets brackets.
  const int chosen = static_cast<int>(::SendMessage(box, CB_GETCURSEL, 0, 0));
  std::string shown;
  const int count = static_cast<int>(::SendMessage(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    CString text;
    static_cast<CComboBox*>(CWnd::FromHandlePermanent(box))->GetLBText(i, text);
    const std::string entry = ToUtf8(text.View());
    shown += (i ? "," : "") + (i == chosen ? "[" + entry + "]" : entry);
  }
  return shown;
}

// Joins the four columns with spaces and the rows with "|". The first column is the position
// counted from 1, so a moved or deleted row shows up in the numbers as well.
std::string Rows(HWND dialog) {
  CListCtrl& list = Columns(dialog);
  std::string shown;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    shown += row ? "|" : "";
    for (int column = 0; column < 4; ++column)
      shown += (column ? " " : "") + ToUtf8(list.GetItemText(row, column).View());
  }
  return shown;
}

// Writes the separator's index and the fee flag, then role, data type and format per column. A
// semicolon, the flag set and a text date give "2 1|0,2,2008-01-01".
std::string Items(const CImportDef& def) {
  std::string shown = std::to_string(SeparatorIndex(def.separator)) + " " + std::to_string(def.autoCalcFee);
  for (const auto& item : def.items)
    shown += "|" + std::to_string(item.role) + "," + std::to_string(item.dataType) + "," + ToUtf8(item.format.View());
  return shown;
}

TEST(DefineImportDlgTest, OpensOnTheDefinitionAndOffersEachRolesFormats) {
  dialogtest::OwnerWnd owner;
  Dlg dialog(Dlg::kTradeMode, &owner);
  dialog.m_def.separator = u";";
  dialog.m_def.autoCalcFee = 1;
  dialog.m_def.items = {{kRoleDate, kTypeText, u"2008-01-01"}, {kRoleVolume, kTypeFloat, u"200.00(股)"}};
  std::string opened;
  std::string perRole;
  const INT_PTR result = RunModal(dialog, {[&](HWND d) {
    // Taken before anything is chosen, so it shows what the dialog made of the definition alone.
    opened = Rows(d) + "\n" + Entries(d, Dlg::kRoleListId) + "\n" + Entries(d, Dlg::kTypeListId) + "\n" +
             Entries(d, Dlg::kFormatListId) + "\n" + Entries(d, Dlg::kSeparatorListId) + "\n" +
             std::to_string(::SendMessage(::GetDlgItem(d, Dlg::kAutoFeeId), BM_GETCHECK, 0, 0));
    // Trade mode lists eight roles. Choosing one refills the type and format lists, so every line
    // starts from that role's defaults.
    for (int role = 0; role < 8; ++role) {
      Choose(d, Dlg::kRoleListId, role);
      perRole += Entries(d, Dlg::kTypeListId) + " " + Entries(d, Dlg::kFormatListId);
      // Only the date, time and type roles offer a second data type; index 1 switches them to
      // text, which changes the formats on offer.
      if (role < 3) {
        Choose(d, Dlg::kTypeListId, 1);
        perRole += " / " + Entries(d, Dlg::kFormatListId);
      }
      perRole += "\n";
    }
    Command(d, IDOK, BN_CLICKED);
  }});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(opened,
            "1 日期 字符串 2008-01-01|2 数量 浮点数 200.00(股)\n"
            "[日期],时间,类型,代码,名称,价格,数量,费用\n整数,[字符串]\n[买入/卖出/认购/申购/赎回]\n"
            "TAB键,空格,[分号],逗号\n1");
  EXPECT_EQ(perRole,
            "[整数],字符串 [20080101] / [2008-01-01]\n"
            "[整数],字符串 [90359] / [09:03:59]\n"
            "[整数],字符串 [0/1] / [买入/卖出/认购/申购/赎回]\n"
            "[字符串] [0000001],0000001.SZ\n"
            "[字符串] [深发展A]\n"
            "[浮点数] [20.100(元/股)]\n"
            "[浮点数] [200.00(股)]\n"
            "[浮点数] [20.100(元)]\n");
  // Browsing through the roles added nothing: without "添加" the two columns come back as they went
  // in.
  EXPECT_EQ(Items(dialog.m_def), "2 1|0,2,2008-01-01|6,1,200.00(股)");
}

TEST(DefineImportDlgTest, CashModeHidesTheFeeBoxAndOffersCashRoles) {
  dialogtest::OwnerWnd owner;
  Dlg dialog(Dlg::kCashMode, &owner);
  std::string shown;
  const INT_PTR result = RunModal(dialog, {[&](HWND d) {
    shown = Entries(d, Dlg::kRoleListId) + " " + Entries(d, Dlg::kFormatListId) + " " +
            std::to_string(::IsWindowVisible(::GetDlgItem(d, Dlg::kAutoFeeId)));
    // Index 2 is the type role, and index 1 its text form.
    Choose(d, Dlg::kRoleListId, 2);
    Choose(d, Dlg::kTypeListId, 1);
    shown += " " + Entries(d, Dlg::kFormatListId);
    // In cash mode the fourth role is the amount, whereas the same index means the code in trade
    // mode. A role number can only be read together with the mode.
    Choose(d, Dlg::kRoleListId, 3);
    shown += " " + Entries(d, Dlg::kTypeListId) + " " + Entries(d, Dlg::kFormatListId);
    Command(d, Dlg::kAddId, BN_CLICKED);
    Choose(d, Dlg::kSeparatorListId, 3);
    Command(d, IDOK, BN_CLICKED);
  }});
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(shown, "[日期],时间,类型,金额 [转入/转出] 0 [转入/转出] [浮点数] [2000.00(元)]");
  // Separator 3 is the comma and the fee flag is 0; then comes the one added column, with role 3,
  // data type 1 and its format.
  EXPECT_EQ(Items(dialog.m_def), "3 0|3,1,2000.00(元)");
}

// "添加" refuses a role already listed and, for trades, a code beside a name;
// it then moves on to the next role. OK refuses a code before the type.
TEST(DefineImportDlgTest, AddRefusesDuplicatesAndOkRefusesTheCodeBeforeTheType) {
  dialogtest::OwnerWnd owner;
  Dlg dialog(Dlg::kTradeMode, &owner);
  // The definition starts with a name, so adding a code is refused at the first attempt.
  dialog.m_def.items = {{kRoleName, kTypeText, u"深发展A"}};
  // Answers each message box with OK and keeps its text, so the script is not held up by a refusal
  // and the texts can be compared afterwards.
  MessageAnswerer boxes(IDOK);
  std::string rows;
  const INT_PTR refused = RunModal(dialog, {[&](HWND d) {
    // The role constant doubles as the list index, which holds because the trade list shows the
    // roles in the order of their numbers.
    Choose(d, Dlg::kRoleListId, kRoleCode);
    Command(d, Dlg::kAddId, BN_CLICKED);  // beside the name
    Command(d, Dlg::kClearId, BN_CLICKED);
    Choose(d, Dlg::kRoleListId, kRoleDate);
    Command(d, Dlg::kAddId, BN_CLICKED);
    // Has to be chosen again, because the successful add before it moved the list on to the time
    // role.
    Choose(d, Dlg::kRoleListId, kRoleDate);
    Command(d, Dlg::kAddId, BN_CLICKED);  // twice
    Choose(d, Dlg::kRoleListId, kRoleCode);
    Command(d, Dlg::kAddId, BN_CLICKED);
    rows = Entries(d, Dlg::kRoleListId);  // moved on to the next role
    Command(d, Dlg::kAddId, BN_CLICKED);  // 名称 beside the code
    // Added after the code on purpose: the column itself is accepted, and only OK objects to the
    // order.
    Choose(d, Dlg::kRoleListId, kRoleType);
    Choose(d, Dlg::kTypeListId, 0);
    Command(d, Dlg::kAddId, BN_CLICKED);
    rows += "\n" + Rows(d);
    Command(d, IDOK, BN_CLICKED);
  }});
  EXPECT_EQ(refused, 0);  // still open after OK
  EXPECT_EQ(rows, "日期,时间,类型,代码,[名称],价格,数量,费用\n1 日期 整数 20080101|2 代码 字符串 0000001|3 类型 整数 0/1");
  const std::u16string codeAndName = u"为防止二义性，交易代码和名称不能同时添加!如需修改，请先删除另一项!";
  const std::u16string twice = u"添加重复自定义项, 如格式不同可先将重复项删除再添加!";
  // One text per refusal, in script order: the code beside the name, the second date, the name
  // beside the code, and OK with the type behind the code.
  EXPECT_EQ(boxes.texts, (std::vector<std::u16string>{codeAndName, twice, codeAndName, u"类型必须排在代码前面！"}));
  EXPECT_EQ(Items(dialog.m_def), "0 0|4,2,深发展A");  // the caller's definition untouched

  // Moving the type up, deleting the date by a double click.
  const INT_PTR accepted = RunModal(dialog, {[&](HWND d) {
    // The refused run left the definition with its name column, so the list is cleared before a
    // code can be added.
    Command(d, Dlg::kClearId, BN_CLICKED);
    for (int role : {kRoleDate, kRoleCode, kRoleType}) {
      Choose(d, Dlg::kRoleListId, role);
      Command(d, Dlg::kAddId, BN_CLICKED);
    }
    // The type starts last in date, code, type. Up twice gives type, date, code, and down once
    // gives date, type, code; this works because the selection moves along with the row.
    SelectRow(d, 2);
    Command(d, Dlg::kUpId, BN_CLICKED);
    Command(d, Dlg::kUpId, BN_CLICKED);
    Command(d, Dlg::kDownId, BN_CLICKED);
    // The notification below carries a bare NMHDR without a row index, so the row to delete is
    // given by the selection.
    SelectRow(d, 0);
    NMHDR header{::GetDlgItem(d, Dlg::kColumnListId), Dlg::kColumnListId, NM_DBLCLK};
    ::SendMessage(d, WM_NOTIFY, Dlg::kColumnListId, reinterpret_cast<LPARAM>(&header));
    rows = Rows(d);
    Command(d, IDOK, BN_CLICKED);
  }});
  EXPECT_EQ(accepted, IDOK);
  EXPECT_EQ(rows, "1 类型 整数 0/1|2 代码 字符串 0000001");
  // With the type before the code OK accepts, and only now does the definition change: role 2 as a
  // number, then role 3 as text.
  EXPECT_EQ(Items(dialog.m_def), "0 0|2,0,0/1|3,2,0000001");
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::DefineImportDlgTest
