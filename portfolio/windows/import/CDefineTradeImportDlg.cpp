/*
 * Edits the definition of a record import: an ordered list of columns, each with a role, a data
 * type and a sample format, plus a separator and an automatic-fee option. Choosing a role refills
 * the type list, choosing a type refills the format list, and adding copies the three choices into
 * a row. The list control is the working copy, holding the role number as item data and the rest
 * as text. OnOK reads the rows back and replaces m_def only when CheckImportDef accepts them.
 * m_mode decides between the cash and the trade variants of roles and samples throughout.
 */
#include "portfolio/windows/import/CDefineTradeImportDlg.h"

#include <iterator>
#include <utility>

#include "platform/gui/controls/CommonNotify.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ListView.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace defineimport {

constexpr const WCHAR* kColumnTitles[] = {u"序号", u"描述", u"数据类型", u"格式及单位"};
constexpr const WCHAR* kTradeKindsSample = u"买入/卖出/认购/申购/赎回";
constexpr const WCHAR* kTransferSample = u"转入/转出";

// Positions and sizes are dialog units. The heights of 120 and 80 for the drop-down lists include
// the opened list, not just the closed box.
DialogTemplateBuilder DefineImportTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
  constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
  using Dlg = CDefineTradeImportDlg;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 340, 186, u"自定义记录导入格式", 9, u"宋体");
  b.AddControl(kChild, 7, 8, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"可选项")
      .AddControl(kList, 50, 6, 60, 120, Dlg::kRoleListId, kComboBoxClassAtom, u"")
      .AddControl(kChild, 7, 26, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"类型")
      .AddControl(kList, 50, 24, 60, 80, Dlg::kTypeListId, kComboBoxClassAtom, u"")
      .AddControl(kChild, 7, 44, 42, 9, kPortfolioStaticId, kStaticClassAtom, u"单位及格式")
      .AddControl(kList, 50, 42, 60, 80, Dlg::kFormatListId, kComboBoxClassAtom, u"")
      .AddControl(kChild, 7, 62, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"分隔符")
      .AddControl(kList, 50, 60, 60, 80, Dlg::kSeparatorListId, kComboBoxClassAtom, u"")
      .AddControl(kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 80, 100, 10, Dlg::kAutoFeeId, kButtonClassAtom,
                  u"自动计算费用")
      .AddControl(kButton, 116, 6, 40, 14, Dlg::kAddId, kButtonClassAtom, u"添加")
      .AddControl(kButton, 116, 24, 40, 14, Dlg::kDeleteId, kButtonClassAtom, u"删除")
      .AddControl(kButton, 116, 42, 40, 14, Dlg::kClearId, kButtonClassAtom, u"清除")
      .AddControl(kButton, 116, 60, 40, 14, Dlg::kUpId, kButtonClassAtom, u"上移")
      .AddControl(kButton, 116, 78, 40, 14, Dlg::kDownId, kButtonClassAtom, u"下移")
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 162, 6, 170, 150,
                  Dlg::kColumnListId, u"SysListView32", u"")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 230, 164, 48, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kButton, 284, 164, 48, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return b;
}

// Registers the template during static initialisation, so it is in place under IDD before a dialog
// is opened by that id.
const bool kDefineImportRegistered = RegisterPortfolioDialog(CDefineTradeImportDlg::IDD, DefineImportTemplate());

// The index found is the data type itself, so the order of kDataTypeNames must follow the type
// constants. An unknown name counts as type 0.
int DataTypeOf(const CString& name) {
  for (int i = 0; i < static_cast<int>(std::size(kDataTypeNames)); ++i)
    if (name == kDataTypeNames[i]) return i;
  return 0;
}

}  // namespace defineimport

BEGIN_MESSAGE_MAP(CDefineTradeImportDlg, CDialog)
  ON_CBN_SELCHANGE(CDefineTradeImportDlg::kRoleListId, &CDefineTradeImportDlg::OnRoleChanged)
  ON_CBN_SELCHANGE(CDefineTradeImportDlg::kTypeListId, &CDefineTradeImportDlg::OnTypeChanged)
  ON_BN_CLICKED(CDefineTradeImportDlg::kAddId, &CDefineTradeImportDlg::OnAdd)
  ON_BN_CLICKED(CDefineTradeImportDlg::kDeleteId, &CDefineTradeImportDlg::OnDelete)
  ON_BN_CLICKED(CDefineTradeImportDlg::kClearId, &CDefineTradeImportDlg::OnClear)
  ON_BN_CLICKED(CDefineTradeImportDlg::kUpId, &CDefineTradeImportDlg::OnUp)
  ON_BN_CLICKED(CDefineTradeImportDlg::kDownId, &CDefineTradeImportDlg::OnDown)
  ON_NOTIFY(NM_CLICK, CDefineTradeImportDlg::kColumnListId, &CDefineTradeImportDlg::OnListClick)
  ON_NOTIFY(NM_DBLCLK, CDefineTradeImportDlg::kColumnListId, &CDefineTradeImportDlg::OnListDblClk)
END_MESSAGE_MAP()

CDefineTradeImportDlg::CDefineTradeImportDlg(int mode, CWnd* parent) : CDialog(IDD, parent), m_mode(mode) {}

BOOL CDefineTradeImportDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Without the column list the dialog still opens, but the setup stops here and the other
  // controls stay unfilled.
  if (!m_list.SubclassDlgItem(kColumnListId, this)) {
    Portfolio::CQnAMModule::LogMsg(FormatString(u"找不到控件(%u)", static_cast<UINT>(kColumnListId)).GetString());
    return TRUE;
  }
  if (!m_roles.SubclassDlgItem(kRoleListId, this) || !m_types.SubclassDlgItem(kTypeListId, this) ||
      !m_formats.SubclassDlgItem(kFormatListId, this) || !m_separators.SubclassDlgItem(kSeparatorListId, this)) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框控件指针失败.");
    return TRUE;
  }
  // The helper works on m_list, so it is bound after the subclassing and before the first column
  // or row is added.
  m_rows.Bind(&m_list);
  for (const WCHAR* title : defineimport::kColumnTitles) m_rows.AddColumn(title);
  for (const CImportDefItem& item : m_def.items) {
    // Keeps the index within the three names: a stored type of 5 or -1 is shown as type 0.
    const int type = item.dataType >= 0 && item.dataType < 3 ? item.dataType : 0;
    AppendRow(item.role, kDataTypeNames[type], item.format);
  }
  m_rows.AutoSizeColumns();

  // Each entry carries its role as item data, which ChosenRole reads. Roles are added in ascending
  // order to an unsorted list, so index and role agree, and ChooseRole depends on that.
  for (int role = 0; role < RoleCount(); ++role) m_roles.SetItemData(m_roles.AddString(RoleNameOf(role)), role);
  m_roles.SetCurSel(0);
  // The first role's lists, as the dialog has always opened.
  m_types.AddString(kDataTypeNames[kTypeInteger]);
  m_types.SetCurSel(m_types.AddString(kDataTypeNames[kTypeText]));
  m_formats.SetCurSel(
      m_formats.AddString(m_mode == kCashMode ? defineimport::kTransferSample : defineimport::kTradeKindsSample));
  for (const WCHAR* name : kSeparatorNames) m_separators.AddString(name);
  const int separator = SeparatorIndex(m_def.separator);
  // A separator that isn't in the list falls back to the first entry.
  m_separators.SetCurSel(separator < 0 ? 0 : separator);
  if (HWND box = ::GetDlgItem(m_hWnd, kAutoFeeId)) {
    if (m_mode == kCashMode)
      ::ShowWindow(box, SW_HIDE);
    else
      ::SendMessage(box, BM_SETCHECK, m_def.autoCalcFee ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

int CDefineTradeImportDlg::RoleCount() const {
  return static_cast<int>(m_mode == kCashMode ? std::size(kCashRoleNames) : std::size(kTradeRoleNames));
}

int CDefineTradeImportDlg::ChosenRole() const {
  const int at = m_roles.GetCurSel();
  return at < 0 ? -1 : static_cast<int>(m_roles.GetItemData(at));
}

// Uses the role directly as list index. SetCurSel sends no CBN_SELCHANGE, so the handler that
// refills the dependent lists has to be called here.
void CDefineTradeImportDlg::ChooseRole(int role) {
  m_roles.SetCurSel(role);
  OnRoleChanged();
}

void CDefineTradeImportDlg::OnRoleChanged() {
  const int role = ChosenRole();
  m_types.ResetContent();
  // These roles offer integer first and text second. OnTypeChanged relies on this order, as it
  // takes index 1 to mean the text form.
  if (role <= kRoleType) {
    m_types.AddString(kDataTypeNames[kTypeInteger]);
    m_types.AddString(kDataTypeNames[kTypeText]);
  } else if (role == kRoleCode && m_mode == kCashMode) {
    // In a cash definition this role number stands for an amount, as its sample 2000.00(元) shows,
    // hence a number instead of a text.
    m_types.AddString(kDataTypeNames[kTypeFloat]);
  } else if (role == kRoleCode || role == kRoleName) {
    m_types.AddString(kDataTypeNames[kTypeText]);
  } else {
    m_types.AddString(kDataTypeNames[kTypeFloat]);
  }
  m_types.SetCurSel(0);
  // Called directly because setting the selection above sends no notification; otherwise the
  // formats of the previous role would remain.
  OnTypeChanged();
}

void CDefineTradeImportDlg::OnTypeChanged() {
  // Index 1 exists only for the roles with two types. For the date it picks 2008-01-01, while
  // index 0 gives 20080101.
  const bool second = m_types.GetCurSel() == 1;
  const bool cash = m_mode == kCashMode;
  m_formats.ResetContent();
  switch (ChosenRole()) {
    case kRoleDate:
      m_formats.AddString(second ? u"2008-01-01" : u"20080101");
      break;
    case kRoleTime:
      // As an integer the time loses its leading zero: 09:03:59 becomes 90359.
      m_formats.AddString(second ? u"09:03:59" : u"90359");
      break;
    case kRoleType:
      m_formats.AddString(second ? (cash ? defineimport::kTransferSample : defineimport::kTradeKindsSample) : u"0/1");
      break;
    case kRoleCode:
      if (cash) {
        m_formats.AddString(u"2000.00(元)");
      } else {
        // The one role with two formats to choose from: the bare code, or the code with a market
        // suffix.
        m_formats.AddString(u"0000001");
        m_formats.AddString(u"0000001.SZ");
      }
      break;
    case kRoleName:
      m_formats.AddString(u"深发展A");
      break;
    case kRolePrice:
      m_formats.AddString(u"20.100(元/股)");
      break;
    case kRoleVolume:
      m_formats.AddString(u"200.00(股)");
      break;
    case kRoleCharge:
      m_formats.AddString(u"20.100(元)");
      break;
    // Without a chosen role the format list stays empty, and selecting index 0 then selects
    // nothing.
    default:
      break;
  }
  m_formats.SetCurSel(0);
}

// Returns null when the role may be added. In trade mode code and name exclude each other: with
// the code listed, adding the name gets the second message, while adding the code again gets the
// first, which is tested before it. A cash definition refuses duplicates only.
const WCHAR* CDefineTradeImportDlg::RefusalOf(int role) const {
  const bool codeOrName = m_mode == kTradeMode && (role == kRoleCode || role == kRoleName);
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    const int listed = static_cast<int>(m_list.GetItemData(row));
    if (listed == role) return u"添加重复自定义项, 如格式不同可先将重复项删除再添加!";
    if (codeOrName && (listed == kRoleCode || listed == kRoleName))
      return u"为防止二义性，交易代码和名称不能同时添加!如需修改，请先删除另一项!";
  }
  return nullptr;
}

void CDefineTradeImportDlg::OnAdd() {
  const int role = ChosenRole();
  if (role < 0) return;
  if (const WCHAR* refusal = RefusalOf(role)) {
    AfxMessageBox(refusal);
    return;
  }
  CString type;
  CString format;
  // A list without a selection leaves its text empty, and the row is added all the same.
  if (m_types.GetCurSel() >= 0) m_types.GetLBText(m_types.GetCurSel(), type);
  if (m_formats.GetCurSel() >= 0) m_formats.GetLBText(m_formats.GetCurSel(), format);
  AppendRow(role, type, format);
  m_rows.AutoSizeColumns();
  // Moves on to the next role so that columns can be added one after another; after the last role
  // the remainder brings it back to 0.
  ChooseRole((m_roles.GetCurSel() + 1) % RoleCount());
}

void CDefineTradeImportDlg::AppendRow(int role, const CString& type, const CString& format) {
  // The number is formed before the row exists: with three rows present the new one becomes "4".
  const int row = m_rows.AddRow(FormatString(u"%d", m_list.GetItemCount() + 1));
  m_list.SetItemText(row, 1, RoleNameOf(role));
  m_list.SetItemText(row, 2, type);
  m_list.SetItemText(row, 3, format);
  // The duplicate check and a click on the row read the role from here, whereas OnOK goes by the
  // name in column 1.
  m_list.SetItemData(row, static_cast<DWORD_PTR>(role));
}

void CDefineTradeImportDlg::OnDelete() {
  std::vector<int> selected;
  m_rows.GetSelectedItems(selected);
  // Goes from the back, relying on ascending indexes. With rows 1 and 3 selected, deleting 1 first
  // would turn row 3 into row 2 and the wrong row would go.
  for (auto row = selected.rbegin(); row != selected.rend(); ++row) m_list.DeleteItem(*row);
  Renumber();
}

void CDefineTradeImportDlg::OnClear() { m_list.DeleteAllItems(); }

void CDefineTradeImportDlg::OnUp() {
  const int row = m_rows.GetFirstSelected();
  // The test excludes both the top row and -1, which means no selection.
  if (row > 0) SwapRows(row - 1, row, row - 1);
}

void CDefineTradeImportDlg::OnDown() {
  const int row = m_rows.GetFirstSelected();
  if (row >= 0 && row + 1 < m_list.GetItemCount()) SwapRows(row, row + 1, row + 1);
}

void CDefineTradeImportDlg::SwapRows(int first, int second, int selected) {
  // Column 0 is left out because the number belongs to the position, not to the entry.
  for (int column = 1; column < 4; ++column) {
    const CString text = m_list.GetItemText(first, column);
    m_list.SetItemText(first, column, m_list.GetItemText(second, column));
    m_list.SetItemText(second, column, text);
  }
  // The role moves with the texts; otherwise a click on a moved row would choose the other row's
  // role.
  const DWORD_PTR data = m_list.GetItemData(first);
  m_list.SetItemData(first, m_list.GetItemData(second));
  m_list.SetItemData(second, data);
  // The selection follows the moved entry, so pressing the button again moves the same one
  // further.
  m_rows.ClearSelection();
  m_rows.SelectItem(selected);
  Renumber();
}

void CDefineTradeImportDlg::Renumber() {
  for (int row = 0; row < m_list.GetItemCount(); ++row) m_list.SetItemText(row, 0, FormatString(u"%d", row + 1));
}

void CDefineTradeImportDlg::OnListClick(NMHDR*, LRESULT* result) {
  *result = 0;
  const int row = m_rows.GetFirstSelected();
  // Sets the role list to the row's role, with that role's first type and format rather than those
  // stored in the row.
  if (row >= 0) ChooseRole(static_cast<int>(m_list.GetItemData(row)));
}

void CDefineTradeImportDlg::OnListDblClk(NMHDR*, LRESULT* result) {
  *result = 0;
  OnDelete();
}

void CDefineTradeImportDlg::OnOK() {
  // Collected in a separate object, so a refused definition leaves m_def untouched.
  CImportDef edited;
  for (int row = 0; row < m_list.GetItemCount(); ++row) {
    // Searches for the role by its displayed name. A name that matches none ends as RoleCount(),
    // one past the last role.
    int role = 0;
    while (role < RoleCount() && RoleNameOf(role) != m_list.GetItemText(row, 1)) ++role;
    edited.items.emplace_back(role, defineimport::DataTypeOf(m_list.GetItemText(row, 2)), m_list.GetItemText(row, 3));
  }
  const int separator = m_separators.GetCurSel();
  // No selection (-1) counts as the first separator.
  edited.separator = kSeparators[separator >= 0 && separator < 4 ? separator : 0];
  // In cash mode the box is hidden and is not set on opening, so it reads as unchecked and gives
  // 0.
  edited.autoCalcFee = ::SendMessage(::GetDlgItem(m_hWnd, kAutoFeeId), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
  CString message;
  if (!CheckImportDef(edited, message)) {
    AfxMessageBox(message);
    // Leaving before CDialog::OnOK keeps the dialog open with its rows, so that the user can
    // correct them.
    return;
  }
  m_def = std::move(edited);
  CDialog::OnOK();
}

}  // namespace Qn::AM::UI::DLG
