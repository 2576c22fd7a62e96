/*
 * Shows the account's charge rates in a list, lets single cells be edited and writes all four
 * lines back together. LoadRates fills the list and m_shownRows in step, so that line n of the
 * list belongs to entry n. The in-place editor writes into the list and reports a changed text,
 * which marks the page as changed. SaveRates then reads the cells, using m_shownRows to recognise
 * the untouched ones.
 */
#include "portfolio/windows/settings/CChargeRateDlg.h"

#include <iterator>

#include "platform/base/NumberParse.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDataExchange.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace chargeratedlg {

using Row = GL::CChargeRateTabRow;

// The eight figures of a row in the order of the list's columns 1 to 8.
constexpr float Row::*kFigures[] = {&Row::rateOfCommission,  &Row::lowLimitCommission, &Row::rateOfTransfer,
                                    &Row::lowLimitTransfer,  &Row::highLimitTransfer,  &Row::rateOfStampTax,
                                    &Row::rateOfHandling,    &Row::lowLimitHandling};
constexpr int kFigureCount = static_cast<int>(std::size(kFigures));
constexpr const char16_t* kColumnTitles[] = {u"类型",       u"佣金比率", u"最低佣金", u"过户费", u"最低过户费",
                                             u"最高过户费", u"印花税",   u"手续费",   u"最低手续费"};

// SaveRates compares cells with this same text, so the format must be one for showing and
// comparing.
CString FigureText(float figure) { return FormatString(u"%.4f", static_cast<double>(figure)); }

DialogTemplateBuilder ChargeRateDlgTemplate() {
  constexpr DWORD kButton = kPortfolioControlStyle | WS_TABSTOP;
  DialogTemplateBuilder builder(WS_CHILD, 370, 190, u"", 10, u"宋体");
  builder
      .AddControl(kPortfolioControlStyle | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                  7, 7, 356, 150, CChargeRateDlg::kListId, WC_LISTVIEW, u"")
      .AddControl(kButton | BS_PUSHBUTTON, 199, 166, 50, 14, CChargeRateDlg::kSaveId, kButtonClassAtom, u"保存")
      .AddControl(kButton | BS_PUSHBUTTON, 256, 166, 50, 14, CChargeRateDlg::kResetId, kButtonClassAtom, u"重置")
      .AddControl(kButton | BS_DEFPUSHBUTTON, 313, 166, 50, 14, CChargeRateDlg::kDefaultsId, kButtonClassAtom,
                  u"恢复默认");
  return builder;
}

const bool kChargeRateDlgRegistered = RegisterPortfolioDialog(CChargeRateDlg::IDD, ChargeRateDlgTemplate());

}  // namespace chargeratedlg

using namespace chargeratedlg;

BEGIN_MESSAGE_MAP(CChargeRateDlg, CSettingsPage)
  ON_COMMAND(CChargeRateDlg::kSaveId, &CChargeRateDlg::OnSave)
  ON_COMMAND(CChargeRateDlg::kResetId, &CChargeRateDlg::OnReset)
  ON_COMMAND(CChargeRateDlg::kDefaultsId, &CChargeRateDlg::OnDefaults)
  ON_NOTIFY(NM_DBLCLK, CChargeRateDlg::kListId, &CChargeRateDlg::OnListDblClk)
  ON_MESSAGE(WM_AM_CELL_EDITED, &CChargeRateDlg::OnCellEdited)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CChargeRateDlg::CChargeRateDlg() : CSettingsPage(IDD, kSaveId, kResetId) {}

// Ties m_list to the list control of the template; the code below works on the list through this
// member.
void CChargeRateDlg::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, kListId, m_list); }

BOOL CChargeRateDlg::OnInitDialog() {
  CSettingsPage::OnInitDialog();
  CListCtrlWrapper list(m_list.m_hWnd ? &m_list : nullptr);
  list.DeleteAllColumns();
  m_list.DeleteAllItems();
  for (const char16_t* title : kColumnTitles) list.AddColumn(title);
  // With these two settings the editor takes digits and a single decimal point.
  m_editor.m_anyChar = 0;
  m_editor.m_decimal = 1;
  m_editor.m_controlId = kEditorId;
  m_editor.m_notify = this;
  m_editor.m_list = &m_list;
  // The link in the other direction: the list passes its scrolls on to the editor.
  m_list.m_editor = &m_editor;
  SetChanged(false);
  LoadRates();
  return TRUE;
}

// Adds to the list and to m_shownRows at once, which keeps their indexes equal. The figures start
// at column 1 because column 0 holds the name.
void CChargeRateDlg::ShowLine(int line, const CString& name, const Row& row) {
  m_list.InsertItem(line, name);
  for (int i = 0; i < kFigureCount; ++i) m_list.SetItemText(line, i + 1, FigureText(row.*kFigures[i]));
  m_shownRows.push_back(row);
}

void CChargeRateDlg::LoadRates() {
  const std::unique_ptr<LC::CAccountSettingManagerProxy> proxy = MakeProxy();
  if (!proxy) return;
  std::vector<Row> rows;
  proxy->LoadChargeRates(rows);
  m_list.DeleteAllItems();
  // Emptied together with the list; the two-row case below also numbers its lines by the size of
  // this vector.
  m_shownRows.clear();
  if (rows.size() == 2) {
    // The older table: one row per market, type 0 Shanghai and 1 Shenzhen,
    // each shown as the market's purchase and sale (an unknown type gets no
    // name).
    for (const Row& row : rows) {
      for (int sale = 0; sale < 2; ++sale) {
        Row line = row;
        // ShowLine adds the row afterwards, so the size is the number of the coming line. With
        // Shanghai first, its row gives the types 0 and 1, and the Shenzhen row, type 1, gives 2
        // and 3, matching the names from type * 2 + sale.
        line.type = static_cast<int32_t>(m_shownRows.size());
        ShowLine(line.type, GL::ChargeKindName(row.type * 2 + sale), line);
      }
    }
    // By now m_shownRows holds the four rows made from the two, each pair with the same figures,
    // and these are what gets stored.
    ConvertTwoRowTable(*proxy, m_shownRows);
  } else {
    for (const Row& row : rows) ShowLine(m_list.GetItemCount(), GL::ChargeKindName(row.type), row);
  }
  CListCtrlWrapper(&m_list).AutoSizeColumns();
}

void CChargeRateDlg::ConvertTwoRowTable(LC::CAccountSettingManagerProxy& proxy, const std::vector<Row>& rows) {
  // A failed step takes the defaults back out, so the account keeps its own
  // two rows rather than the defaults in place of its rates.
  CDBConnection::CTransaction transaction;
  if (!transaction.IsActive()) return;
  proxy.RestoreDefaultChargeRates();
  std::vector<Row> defaults;
  proxy.LoadChargeRates(defaults);
  // The commit needs as many default rows as there are rows to store over them, and a successful
  // update; otherwise the transaction ends uncommitted.
  if (defaults.size() == rows.size() && proxy.UpdateChargeRates(rows)) transaction.Commit();
}

bool CChargeRateDlg::SaveRates() {
  CListCtrlWrapper list(&m_list);
  if (m_list.GetItemCount() != 4 || list.GetColumnCount() != kFigureCount + 1) {
    AfxMessageBox(u"内部错误.");
    return false;
  }
  // Guards the indexing of m_shownRows below; without a stored row for each line, every figure is
  // parsed from its cell.
  const bool known = m_shownRows.size() == 4;
  std::vector<Row> rows;
  for (int line = 0; line < 4; ++line) {
    Row row;
    // The type comes from the position, so the lines must stay in the order of the types 0 to 3.
    row.type = line;
    for (int i = 0; i < kFigureCount; ++i) {
      const CString text = m_list.GetItemText(line, i + 1);
      const float* stored = known ? &(m_shownRows[static_cast<size_t>(line)].*kFigures[i]) : nullptr;
      // A stored 0.00012 is shown as "0.0001"; while the cell still reads so, 0.00012 is written
      // back, where parsing would give 0.0001. Typing the very text that was shown counts as
      // untouched too.
      row.*kFigures[i] = stored && text == FigureText(*stored) ? *stored : static_cast<float>(ParseDouble(text.View()));
    }
    rows.push_back(row);
  }
  // The four updates commit together, so a refused line leaves no other
  // line changed.
  bool saved = false;
  if (const std::unique_ptr<LC::CAccountSettingManagerProxy> proxy = MakeProxy()) {
    CDBConnection::CTransaction transaction;
    saved = transaction.IsActive() && proxy->UpdateChargeRates(rows) && transaction.Commit();
  }
  if (!saved) {
    ShowSaveFailed();
    return false;
  }
  // The next save compares with what is now stored. The cells keep the typed text, so "0.5"
  // differs from "0.5000" and is simply parsed to the same value again.
  m_shownRows = rows;
  SetChanged(false);
  return true;
}

void CChargeRateDlg::OnSave() { SaveRates(); }

// When the user declines, the edits and the changed mark stay as they are.
void CChargeRateDlg::OnReset() {
  if (!ConfirmReload()) return;
  LoadRates();
  SetChanged(false);
}

// Works on the ledger at once, without waiting for "保存", and the reload drops unsaved edits as
// well.
void CChargeRateDlg::OnDefaults() {
  if (AfxMessageBox(u"确定恢复默认的费率表?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (const std::unique_ptr<LC::CAccountSettingManagerProxy> proxy = MakeProxy())
    proxy->RestoreDefaultChargeRates();
  LoadRates();
  SetChanged(false);
}

void CChargeRateDlg::OnListDblClk(NMHDR* header, LRESULT* result) {
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
  // A double click beside the rows gives the item -1, for which BeginEdit opens no cell.
  m_editor.BeginEdit(activate->iItem, activate->iSubItem);
  *result = 0;
}

LRESULT CChargeRateDlg::OnCellEdited(WPARAM, LPARAM) {
  // The editor sends this only when the cell's text differs from what it was when editing began.
  SetChanged(true);
  return 0;
}

void CChargeRateDlg::OnDestroy() {
  // Must come before the base call and while the list window still exists, since SaveRates reads
  // the figures from its cells. Windows sends WM_DESTROY to a parent before its children are
  // destroyed.
  if (IsChanged() && AfxMessageBox(u"是否保存修改?", MB_YESNO | MB_ICONQUESTION) == IDYES) SaveRates();
  CSettingsPage::OnDestroy();
}

}  // namespace Qn::AM::UI::DLG
