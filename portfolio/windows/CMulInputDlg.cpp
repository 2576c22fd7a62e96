/*
 * Gathers several fund trades as lines of a list and records them together on OK. An entry travels
 * from the fields into the working row m_row, through ReadEntry and CheckEntry, and then into a
 * line; a click on a line takes the reverse way. The list itself holds the batch: OnOK turns its
 * lines back into rows and hands them to RecordTrades in one call. The dialog closes with IDOK
 * only when that call succeeds, and otherwise the lines stay for correction.
 */
#include "portfolio/windows/CMulInputDlg.h"

#include <optional>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/FundTradeRules.h"
#include "portfolio/windows/LeftOutTradeRows.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/TradeEntryChecks.h"
#include "portfolio/windows/import/CImportRecordDlg.h"

namespace Qn::AM::UI::DLG {

namespace mulinput {

// The kinds offered: buy, sale, subscription, purchase, redemption; the
// money-market redemption in full (5) is not.
constexpr int kOfferedKinds = 5;
// A trade kind's number, which is also its position in the kind list; UpdateFee uses it to tell
// the fee calculation the direction.
constexpr int kSale = 1;

DialogTemplateBuilder MakeTemplate() {
  using D = CMulInputDlg;
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kLabel = kChild | SS_LEFT;
  constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
  const auto id = [](UINT value) { return static_cast<WORD>(value); };
  DialogTemplateBuilder builder(kPortfolioDialogStyle, 330, 250, u"批量输入", 9, u"宋体");
  builder
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 10, 10, 310, 110, id(D::kListId),
                  u"SysListView32", u"")
      .AddControl(kLabel, 10, 132, 30, 9, kPortfolioStaticId, kStaticClassAtom, u"类型")
      .AddControl(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 44, 130, 110, 80, id(D::kKindId),
                  kComboBoxClassAtom, u"")
      .AddControl(kLabel, 170, 132, 30, 9, kPortfolioStaticId, kStaticClassAtom, u"股票")
      .AddControl(kEdit, 204, 130, 116, 13, id(D::kCodeId), kEditClassAtom, u"")
      .AddControl(kLabel, 10, 150, 30, 9, kPortfolioStaticId, kStaticClassAtom, u"日期")
      .AddControl(kChild | WS_TABSTOP | DTS_SHORTDATEFORMAT, 44, 148, 110, 13, id(D::kDateId), DATETIMEPICK_CLASS, u"")
      .AddControl(kLabel, 170, 150, 30, 9, kPortfolioStaticId, kStaticClassAtom, u"时间")
      .AddControl(kChild | WS_TABSTOP | DTS_TIMEFORMAT, 204, 148, 116, 13, id(D::kTimeId), DATETIMEPICK_CLASS, u"")
      .AddControl(kLabel, 10, 168, 30, 9, id(D::kPriceLabelId), kStaticClassAtom, u"价格")
      .AddControl(kEdit, 44, 166, 110, 13, id(D::kPriceId), kEditClassAtom, u"")
      .AddControl(kLabel, 170, 168, 30, 9, kPortfolioStaticId, kStaticClassAtom, u"数量")
      .AddControl(kEdit, 204, 166, 116, 13, id(D::kQuantityId), kEditClassAtom, u"")
      .AddControl(kLabel, 10, 186, 30, 9, kPortfolioStaticId, kStaticClassAtom, u"费用")
      .AddControl(kEdit, 44, 184, 110, 13, id(D::kFeeId), kEditClassAtom, u"")
      .AddControl(kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 204, 184, 116, 13, id(D::kAutoFeeId), kButtonClassAtom,
                  u"自动计算费用")
      .AddControl(kButton, 10, 206, 48, 14, id(D::kAddId), kButtonClassAtom, u"添加")
      .AddControl(kButton, 62, 206, 48, 14, id(D::kModifyId), kButtonClassAtom, u"修改")
      .AddControl(kButton, 114, 206, 48, 14, id(D::kDeleteId), kButtonClassAtom, u"删除")
      .AddControl(kButton, 166, 206, 48, 14, id(D::kResetId), kButtonClassAtom, u"重置")
      .AddControl(kButton, 218, 206, 48, 14, id(D::kClearId), kButtonClassAtom, u"清除")
      .AddControl(kButton, 270, 206, 50, 14, id(D::kImportId), kButtonClassAtom, u"外部导入")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 218, 228, 48, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kButton, 272, 228, 48, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return builder;
}

// Registers the template during static initialization; the value itself serves no other purpose.
const bool kMulInputDlgRegistered = RegisterPortfolioDialog(CMulInputDlg::IDD, MakeTemplate());

// The hold lasts until the function returns, so the account pointer is fetched and compared under
// it and is not passed out.
bool HasCurrentAccount() {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  return session->GetCurrentAccount() != nullptr;
}

// A fund the batch trades: a listed fund, or an ordinary open-end fund
// outside the money market.
bool IsBatchFund(int securityId) {
  return IsListedFund(securityId) || IsOpenNonCurrencyFund(::GetSecurity(securityId));
}

}  // namespace mulinput

// Starts with the security id of a blank row, the same state to which OnReset returns m_row.
CMulInputDlg::CMulInputDlg(CWnd* parent) : CTradeEntryDlg(IDD, GL::CTradeTabRow{}.securityId, parent) {}

BEGIN_MESSAGE_MAP(CMulInputDlg, CTradeEntryDlg)
  ON_BN_CLICKED(CMulInputDlg::kAddId, &CMulInputDlg::OnAdd)
  ON_BN_CLICKED(CMulInputDlg::kModifyId, &CMulInputDlg::OnModify)
  ON_BN_CLICKED(CMulInputDlg::kDeleteId, &CMulInputDlg::OnDelete)
  ON_BN_CLICKED(CMulInputDlg::kResetId, &CMulInputDlg::OnReset)
  ON_BN_CLICKED(CMulInputDlg::kClearId, &CMulInputDlg::OnClear)
  ON_BN_CLICKED(CMulInputDlg::kImportId, &CMulInputDlg::OnImport)
  ON_BN_CLICKED(CMulInputDlg::kAutoFeeId, &CMulInputDlg::OnAutoFee)
  ON_NOTIFY(NM_CLICK, CMulInputDlg::kListId, &CMulInputDlg::OnListClick)
  ON_NOTIFY(NM_DBLCLK, CMulInputDlg::kListId, &CMulInputDlg::OnListDoubleClick)
  ON_EN_CHANGE(CMulInputDlg::kCodeId, &CMulInputDlg::OnCodeChange)
  ON_EN_SETFOCUS(CMulInputDlg::kCodeId, &CMulInputDlg::OnCodeFocus)
  ON_EN_CHANGE(CMulInputDlg::kPriceId, &CMulInputDlg::UpdateFee)
  ON_EN_CHANGE(CMulInputDlg::kQuantityId, &CMulInputDlg::UpdateFee)
  ON_MESSAGE(FundCodeSearch::kChosenMessage, &CMulInputDlg::OnFundChosen)
END_MESSAGE_MAP()

BOOL CMulInputDlg::OnInitDialog() {
  CTradeEntryDlg::OnInitDialog();
  // If the control cannot be attached, m_lines stays unbound and its operations answer as for no
  // list.
  if (m_list.SubclassDlgItem(kListId, this)) {
    m_lines.Bind(&m_list);
    m_list.DeleteAllItems();
    m_lines.DeleteAllColumns();
    // The order of the titles fixes the column indexes; OnOK reads a line's shown number back by
    // such an index, so a column moved here must be moved there too.
    for (const WCHAR* title : {u"序号", u"类型", u"日期", u"时间", u"代码", u"名称", u"价格", u"数量", u"费用"})
      m_lines.AddColumn(title);
    m_lines.AutoSizeColumns();
  }
  // Kinds are added in ascending order to an unsorted list, so position and kind are equal.
  // ReadEntry takes GetCurSel as the kind and OnListClick selects by kind; sorting the list or
  // leaving out a kind in the middle would break both.
  if (m_kinds.SubclassDlgItem(kKindId, this)) {
    for (int kind = 0; kind < mulinput::kOfferedKinds; ++kind)
      m_kinds.SetItemData(m_kinds.AddString(TradeKindNames[kind]), static_cast<DWORD_PTR>(kind));
    m_kinds.SetCurSel(0);
  }
  OnAutoFee();
  m_search.Attach(*this, kCodeId);
  m_search.Disarm();
  if (HWND code = Item(kCodeId)) ::SetFocus(code);
  // The focus was set on the code field by hand, and FALSE keeps the dialog manager from moving
  // it.
  return FALSE;
}

bool CMulInputDlg::ReadEntry() {
  // The fund comes from m_row, where choosing a fund or clicking a line put it; the text in the
  // code field is not parsed here.
  if (m_row.securityId < 0) {
    AfxMessageBox(u"基金代码不正确.");
    return false;
  }
  if (!m_kinds.m_hWnd) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框控件指针失败.");
    return false;
  }
  const int kind = m_kinds.GetCurSel();
  ReadPickerDateTime(m_hWnd, kDateId, kTimeId, m_row.date, m_row.time);
  // The numbers are read into locals and copied only when all three are good, so a refused number
  // leaves the row's kind, price, volume and fee as they were. The date and time have already been
  // replaced by then.
  double price = 0;
  double quantity = 0;
  double fee = 0;
  if (!ReadNumber({kPriceId, u"获取价格失败.", u"请填写成交价格", u"输入的(价格)金额格式不正确."}, price) ||
      !ReadNumber({kQuantityId, u"获取成交数量失败.", u"请填写成交数量.", u"成交数量格式不正确.", true}, quantity) ||
      !ReadNumber({kFeeId, u"获取成交费用失败.", u"请填写成交费用", u"输入的(费用)金额格式不正确."}, fee))
    return false;
  m_row.kind = kind;
  m_row.price = price;
  m_row.volume = quantity;
  m_row.charge = fee;
  m_row.type = m_row.GetTradeTypeCode(kind);
  // The working row may have come from a clicked line, so its remark is emptied for the new entry.
  m_row.remark.Empty();
  return true;
}

// Buy and sale (0 and 1) depend on exchange trading, the three fund orders (2 to 4) on what the
// account supports. An empty selection gives kind -1, which ends in the default case and is
// refused.
bool CMulInputDlg::IsKindAllowed(const GL::CTradeTabRow& row, int fundTradeMode) {
  switch (row.kind) {
    case 0:
    case 1: return CanTradeOnExchange(row.securityId, fundTradeMode);
    case 2:
    case 3:
    case 4: return IsFundSupportedByAccount(row.securityId, fundTradeMode);
    default: return false;  // not offered by the kind list
  }
}

// Judges m_row as ReadEntry left it, so it must run after it. The argument is the line about to be
// overwritten, or -1 for a new one, and is passed on when the fund trade mode of the lines is
// worked out.
bool CMulInputDlg::CheckEntry(int replacedLine) {
  const auto refuse = [](const WCHAR* text) {
    AfxMessageBox(text);
    return false;
  };
  if (!IsKindAllowed(m_row, FundTradeModeOfLines(replacedLine))) {
    // Puts the last accepted code back into the field before the message appears.
    m_search.Write(m_codeText);
    return refuse(u"当前账户不支持该类型的交易！");
  }
  // Funds are ordered on the exchange's days, whether or not the fund has data for the day.
  const bool order = m_row.kind >= 2 && m_row.kind <= 4;
  // A buy or sale needs a trading day of the fund itself, while kinds 2 to 4 are tested against
  // the reference security's days.
  if (!CanTradeOnDate(m_row.date, order ? kReferenceSecurityId : m_row.securityId))
    return refuse(u"该日不能完成此交易！");
  if (IsBeforeTodaysOpening(m_row)) return refuse(u"当天9点30分前不允许交易！！");
  if (m_row.kind != 0) {
    if (!mulinput::HasCurrentAccount()) return false;
    if (IsAboveDayHigh(m_row)) return refuse(u"卖出价高于当日最高价！");
  } else if (IsBelowDayLow(m_row)) {
    return refuse(u"买入价低于当日最低价！");
  }
  return true;
}

// The shared path of adding and modifying: -1 appends a line, any other value overwrites that
// line. The fields are reset only after success, so a refused entry stays there to be corrected.
void CMulInputDlg::EnterLine(int line) {
  if (!HasList() || !ReadEntry() || !CheckEntry(line)) return;
  WriteRow(m_row, line >= 0 ? line : m_lines.AddRow(CString()));
  OnReset();
}

void CMulInputDlg::OnAdd() { EnterLine(-1); }

void CMulInputDlg::OnModify() {
  // With several lines selected only the first is replaced; with none the button does nothing.
  const int line = m_lines.GetFirstSelected();
  if (line >= 0) EnterLine(line);
}

void CMulInputDlg::OnDelete() {
  std::vector<int> lines;
  m_lines.GetSelectedItems(lines);
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) m_list.DeleteItem(*line);
}

void CMulInputDlg::OnClear() {
  if (HasList()) m_list.DeleteAllItems();
}

void CMulInputDlg::OnReset() {
  // The fee comes last because emptying the price or quantity raises EN_CHANGE, which runs
  // UpdateFee and may write the fee. The row is blanked only after the fields, so that no
  // notification works on a half-new row.
  for (UINT id : {kCodeId, kPriceId, kQuantityId, kFeeId}) SetItemText(id, CString());
  if (HWND code = Item(kCodeId)) ::SetFocus(code);
  m_row = GL::CTradeTabRow{};
}

void CMulInputDlg::OnImport() {
  CImportRecordDlg dialog(kImportTrade, this);
  if (dialog.DoModal() == IDOK) AppendRows(dialog.m_tradeRows);
}

void CMulInputDlg::OnListClick(NMHDR*, LRESULT*) {
  const int line = m_lines.GetFirstSelected();
  if (line < 0) return;
  // Loads the first selected line into m_row and the fields, so OnModify can change it and
  // UpdateFee knows its direction.
  m_row = ReadRow(line);
  if (m_kinds.m_hWnd) m_kinds.SetCurSel(m_row.kind);
  GetSecurityCode(m_row.securityId, m_codeText);
  m_search.Write(m_codeText);
  ShowDateTime(kDateId, kTimeId, false);
  SetItemText(kQuantityId, FormatString(u"%.2f", m_row.volume));
  SetItemText(kPriceId, FormatString(u"%.3f", m_row.price));
  // Written after quantity and price, whose change notifications may recalculate the fee; in this
  // order the line's own fee is what remains.
  SetItemText(kFeeId, FormatString(u"%.3f", m_row.charge));
}

// The first click of the pair has already loaded the line through OnListClick, so its values are
// still in the fields after the deletion.
void CMulInputDlg::OnListDoubleClick(NMHDR*, LRESULT*) { OnDelete(); }

// While the box is ticked the fee field is disabled and filled by UpdateFee; unticking enables it
// again and keeps the last value. OnInitDialog calls this too, so that field and box agree from
// the start.
void CMulInputDlg::OnAutoFee() {
  HWND autoFee = Item(kAutoFeeId);
  const bool ticked = autoFee && ::SendMessage(autoFee, BM_GETCHECK, 0, 0) == BST_CHECKED;
  if (HWND fee = Item(kFeeId)) ::EnableWindow(fee, !ticked);
  if (ticked) UpdateFee();
}

void CMulInputDlg::OnCodeFocus() {
  if (HWND code = Item(kCodeId)) ::SendMessage(code, EM_SETSEL, 0, -1);
}

void CMulInputDlg::UpdateFee() {
  HWND autoFee = Item(kAutoFeeId);
  if (!autoFee || ::SendMessage(autoFee, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  // The direction is the working row's, which reading the fields and a
  // click on a line set; choosing another kind alone does not.
  const std::optional<double> fee =
      AutomaticFee(m_row.securityId, m_row.kind == mulinput::kSale, GetItemText(kPriceId), GetItemText(kQuantityId));
  // When no fee can be worked out, the field is emptied rather than left with a fee for earlier
  // values.
  SetItemText(kFeeId, fee ? FormatString(u"%.4f", *fee) : CString());
}

// An id below 1 means that no fund was chosen. Both refusals write the previous code back and
// leave m_row alone, so field and working row stay in step.
LRESULT CMulInputDlg::OnFundChosen(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  if (id < 1) {
    m_search.Write(m_codeText);
    return 0;
  }
  if (!mulinput::IsBatchFund(id)) {
    m_search.Write(m_codeText);
    AfxMessageBox(u"该类型的基金不能买卖！");
    return 0;
  }
  GetSecurityCode(id, m_codeText);
  m_chosenId = id;
  m_search.Write(m_codeText);
  // Must precede UpdateFee, which calculates with the row's security.
  m_row.securityId = id;
  UpdateFee();
  return 0;
}

void CMulInputDlg::OnOK() {
  const std::vector<GL::CTradeTabRow> rows = CollectRows();
  if (rows.empty()) {
    // Yes keeps the dialog open so that trades can be entered; any other answer closes it as
    // cancelled.
    if (AfxMessageBox(u"无交易记录，添加记录？", MB_YESNO | MB_ICONQUESTION) != IDYES) EndDialog(IDCANCEL);
    return;
  }
  std::vector<LC::LeftOutTradeRow> leftOut;
  // The rows go in list order, so an index in leftOut is also a line index, which the naming below
  // depends on.
  const int result = RecordTrades(rows, LC::kPlaceholderStampDate, LC::kPlaceholderStampTime, &leftOut);
  if (result == kRowsLeftOut) {
    // The list's lines are the rows in their order; each is named by the
    // number it shows, which a deletion above it leaves as it was.
    const auto lineOf = [this](size_t index) {
      return FormatString(u"第%s行交易记录", m_list.GetItemText(static_cast<int>(index), kNumber));
    };
    AfxMessageBox(LeftOutRowsText(kUnrecordableSeries, leftOut, lineOf));
    return;
  }
  // Any other failure shows the module's last error text and keeps the dialog open, so the lines
  // can be changed and OK pressed again.
  if (result != 0) {
    AfxMessageBox(
        FormatString(u"该序列操作会导致%s您可以修改后重试！", Portfolio::CQnAMModule::GetInstance()->GetLastError()));
    return;
  }
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
