/*
 * Carries a purchase or sale of a listed fund from the input fields to the ledger; the derived
 * dialog's Variant supplies the direction, control ids and texts. WindowProc reacts to changes in
 * the fields, refreshing the automatic fee and, after a new date, the price. On OK, ReadEntry
 * moves the fields into m_row and PassesChecks tests that row. CommitNew then asks for
 * confirmation with the projected effect and records, while CommitChange replaces the trade that
 * PresetTradeEdit stored. m_row is the state shared by all these steps, so it must be complete
 * before the checks, the question and the recording use it.
 */
#include "portfolio/windows/CStockTradeDlg.h"

#include <optional>

#include "data/securities/DataLayer.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Window.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManager.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/FundTradeRules.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/TradeEntryChecks.h"

namespace Qn::AM::UI::DLG {

namespace stocktrade {

// Compared with the variant's kind; every other kind is handled as a sale in this class.
constexpr int kBuy = 0;
// A sale leaving less than this, either way, sells the whole holding.
constexpr double kWholeHolding = 0.0001;


// What the account would hold of the security after the trade.
struct Projection {
  double shares = 0;  // all shares after a buy, saleable ones after a sale
  // A sale leaves it as it was, so the cost shown after a sale is the old average times the
  // remaining shares.
  double averageBuyPrice = 0;
  double costPrice = 0;
  // Set for sales only: proceeds less fee, less the sold shares at their average buy price.
  double realised = 0;
};

// A copy of what Question needs, so the projection can be calculated after the session's hold has
// ended. Without an account or a holding the defaults stay: no cash, not held.
struct AccountView {
  double usableCash = 0;
  bool held = false;
  LC::CInvestItemRow holding;
};

AccountView ReadAccount(int securityId) {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  AccountView view;
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  LC::CAssetDetails* details = account ? account->GetDetails() : nullptr;
  if (!details) return view;
  view.usableCash = details->F_USEABLECASH;
  const int index = details->FindHolding(securityId);
  if (index >= 0) {
    view.held = true;
    view.holding = *details->GetHolding(index);
  }
  return view;
}

// The account's last asset-state time; the server's now when it has none.
CQnAMDateTime LastStateTime() {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  CString stamp;
  // A result other than 0 means that no stamp was obtained, and the server's time stands in for
  // it.
  if (LC::CAssetEventManager::GetLastStateTime(stamp, session->GetCurrentAccount()) != 0) stamp = GetServerNowText();
  return CQnAMDateTime(stamp);
}

}  // namespace stocktrade

// The caller chooses the class and style of the code field, and a combo box gets height 120
// instead of 13 because that height includes its drop-down list. The order in which controls are
// added is also the tab order that FocusNextAfter follows, so moving an entry changes where Enter
// leads.
DialogTemplateBuilder CStockTradeDlg::MakeTemplate(const WCHAR* caption, const Variant& variant, DWORD codeStyle,
                                                   WORD codeClass) {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kLabel = kChild | SS_LEFT;
  constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  const auto id = [](UINT value) { return static_cast<WORD>(value); };
  DialogTemplateBuilder builder(kPortfolioPlacedDialogStyle, 206, 196, caption, 9, u"宋体");
  builder.AddControl(kLabel, 10, 12, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"代码")
      .AddControl(kChild | WS_TABSTOP | codeStyle, 54, 10, 90, codeClass == kComboBoxClassAtom ? 120 : 13,
                  id(variant.codeId), codeClass, u"")
      .AddControl(kLabel, 10, 30, 40, 9, id(kPriceLabelId), kStaticClassAtom, u"价格")
      .AddControl(kEdit, 54, 28, 90, 13, id(variant.priceId), kEditClassAtom, u"")
      .AddControl(kLabel, 10, 48, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"数量")
      .AddControl(kEdit, 54, 46, 90, 13, id(variant.quantityId), kEditClassAtom, u"")
      .AddControl(kLabel, 10, 66, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"费用")
      .AddControl(kEdit, 54, 64, 90, 13, id(variant.feeId), kEditClassAtom, u"")
      .AddControl(kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 148, 64, 54, 13, id(variant.autoFeeId), kButtonClassAtom,
                  u"自动计算费用")
      .AddControl(kLabel, 10, 84, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"日期")
      .AddControl(kChild | WS_TABSTOP | DTS_SHORTDATEFORMAT, 54, 82, 90, 13, id(variant.dateId), DATETIMEPICK_CLASS,
                  u"")
      .AddControl(kLabel, 10, 102, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"时间")
      .AddControl(kChild | WS_TABSTOP | DTS_TIMEFORMAT, 54, 100, 90, 13, id(variant.timeId), DATETIMEPICK_CLASS, u"")
      .AddControl(kLabel, 10, 120, 40, 9, kPortfolioStaticId, kStaticClassAtom, u"备注")
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 54, 118,
                  142, 44, id(variant.remarkId), RICHEDIT_CLASS, u"")
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 10, 172, 48, 14, id(kResetId), kButtonClassAtom, u"重置")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 94, 172, 48, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 148, 172, 48, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return builder;
}

CStockTradeDlg::CStockTradeDlg(UINT idTemplate, const Variant& variant, CWnd* parent)
    : CTradeEntryDlg(idTemplate, kDefaultSecurityId, parent), m_variant(variant) {}

BOOL CStockTradeDlg::OnInitDialog() {
  CTradeEntryDlg::OnInitDialog();
  // The base has run, but a derived dialog copies m_stored into m_row only after this method
  // returns, so for a change the security has to come from m_stored.
  PlaceNearSecurityRow(m_edit == 0 ? m_row.securityId : m_stored.securityId);
  return TRUE;
}

// Must be called before the dialog is opened, because OnInitDialog already depends on m_edit. The
// row is copied and later serves both as the starting values and as the record to be replaced.
void PresetTradeEdit(CStockTradeDlg& dialog, const GL::CTradeTabRow& row) {
  dialog.m_edit = 1;
  dialog.m_stored = row;
}

double GetDefaultPrice(const CTradeEntryDlg& dialog) {
  const GL::CTradeTabRow& row = dialog.GetRow();
  // A negative price stands for "none": ShowPrice never displays it and clears the box of a sale
  // instead.
  if (row.securityId < 1) return -0.0001;
  // With a date and an event type in the row the close of that day is used, otherwise the latest
  // price. Changing m_row.date or m_row.type therefore changes what this returns.
  if (row.date != 0 && row.type != 0) return GetClosePriceOnDate(GetExRateLoadDates(), row.date, row.securityId);
  return GetLatestPriceInYuan(row.securityId, GetExRateLoadDates());
}

// The control ids come from m_variant and differ between dialogs, so they are compared here at run
// time; a static message map needs constants.
LRESULT CStockTradeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Text that the program writes into these edit boxes raises EN_CHANGE as well, so presetting a
    // price or quantity also refreshes an automatic fee.
    if (code == EN_CHANGE && (id == m_variant.priceId || id == m_variant.quantityId)) {
      UpdateFee();
      return 0;
    }
    if (code == EN_SETFOCUS && (id == m_variant.priceId || id == m_variant.quantityId)) {
      SelectAllText(id);
      return 0;
    }
    if (code == BN_CLICKED && id == m_variant.autoFeeId) {
      OnAutoFee();
      return 0;
    }
    if (code == BN_CLICKED && id == kResetId) {
      ResetFields({m_variant.codeId, m_variant.priceId, m_variant.quantityId, m_variant.feeId, m_variant.remarkId},
                  m_variant.codeId);
      return 0;
    }
  } else if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == m_variant.dateId) {
      // While the calendar is dropped down, each day the user browses to raises
      // DTN_DATETIMECHANGE. Those are held back until DTN_CLOSEUP, otherwise the refusal message
      // of OnDateChange could appear in the middle of browsing. Dates typed with the calendar
      // closed are handled at once.
      if (header->code == DTN_DROPDOWN) m_calendarOpen = true;
      if (header->code == DTN_CLOSEUP) m_calendarOpen = false;
      if (header->code == DTN_CLOSEUP || (header->code == DTN_DATETIMECHANGE && !m_calendarOpen)) OnDateChange();
      return 0;
    }
  }
  return CTradeEntryDlg::WindowProc(message, wParam, lParam);
}

void CStockTradeDlg::StartNewTrade() {
  m_row.date = GetServerDate();
  m_row.time = GetServerTime();
  m_row.price = GetDefaultPrice(*this);
  if (HWND box = Item(m_variant.autoFeeId)) ::SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  // BM_SETCHECK sends no BN_CLICKED, so the effect of the tick, a disabled fee box and a
  // calculated fee, has to be brought about by this call.
  OnAutoFee();
}

void CStockTradeDlg::ShowPrice(double price) {
  if (price > 0.0000001)
    SetItemText(m_variant.priceId, FormatString(u"%.3f", price));
  else if (m_variant.kind != stocktrade::kBuy)
    SetItemText(m_variant.priceId, CString());
}

void CStockTradeDlg::ShowQuantity(double quantity) {
  if (quantity > 0.00001) SetItemText(m_variant.quantityId, FormatString(m_variant.quantityFormat, quantity));
}

void CStockTradeDlg::ShowFee(double fee) {
  if (fee > 0.0001) SetItemText(m_variant.feeId, FormatString(u"%.3f", fee));
}

void CStockTradeDlg::ShowRowNumbers() {
  ShowPrice(m_row.price);
  ShowQuantity(m_row.volume);
  ShowFee(m_row.charge);
}

void CStockTradeDlg::UpdateFee() {
  HWND autoFee = Item(m_variant.autoFeeId);
  // Unticked, the fee belongs to the user and is left untouched.
  if (!autoFee || ::SendMessage(autoFee, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
  // Decimal quantities are taken, as the boxes preset them with decimals.
  const std::optional<double> fee = AutomaticFee(m_row.securityId, m_variant.kind != stocktrade::kBuy,
                                                 GetItemText(m_variant.priceId), GetItemText(m_variant.quantityId));
  // When no fee can be calculated from the two texts, an old one must not remain beside the new
  // price or quantity, so the box is emptied. ReadEntry takes the fee from the box and not from
  // m_row.charge.
  if (!fee) {
    SetItemText(m_variant.feeId, CString());
    return;
  }
  m_row.charge = *fee;
  ShowFee(m_row.charge);
}

void CStockTradeDlg::SelectAllText(UINT id) {
  if (HWND box = Item(id)) ::SendMessage(box, EM_SETSEL, 0, -1);
}

bool CStockTradeDlg::MoveOnEnter(const MSG& msg, std::initializer_list<UINT> ids) {
  for (UINT id : ids) {
    if (msg.hwnd == Item(id)) {
      FocusNextAfter(msg.hwnd);
      return true;
    }
  }
  return false;
}

void CStockTradeDlg::FocusNextAfter(HWND control) {
  // GetNextDlgTabItem passes over disabled controls and those without WS_TABSTOP. With the
  // automatic fee ticked, Enter in the quantity box therefore skips the fee box and lands on the
  // check box.
  if (HWND next = ::GetNextDlgTabItem(m_hWnd, control, FALSE)) ::SetFocus(next);
}

void CStockTradeDlg::OnAutoFee() {
  HWND autoFee = Item(m_variant.autoFeeId);
  const bool ticked = autoFee && ::SendMessage(autoFee, BM_GETCHECK, 0, 0) == BST_CHECKED;
  // A ticked box locks the fee field, so a typed fee cannot be overwritten by the next change of
  // price or quantity.
  if (HWND fee = Item(m_variant.feeId)) ::EnableWindow(fee, !ticked);
  if (ticked) UpdateFee();
}

void CStockTradeDlg::OnDateChange() {
  HWND picker = Item(m_variant.dateId);
  if (!picker) return;
  SYSTEMTIME value{};
  // A value that cannot be read or stored leaves date, time and price in m_row as they were.
  if (::SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value)) != GDT_VALID ||
      !IsStorableTime(value)) {
    Portfolio::CQnAMModule::LogMsg(u"日期范围不合理.");
    ::SetFocus(picker);
    return;
  }
  int date = PickerDate(value);
  int time = PickerTime(value);
  if (!CanTradeOnDate(date, m_row.securityId)) {
    AfxMessageBox(u"该日不能完成此交易！");
    ::SetFocus(picker);
    // A day without trading is replaced by the server's present date and time, in the picker as
    // well as in the row. That replacement is not tested here; PassesChecks tests the row's date
    // again on OK.
    const CQnAMDateTime now(GetServerNowText());
    date = now.GetDate();
    time = now.GetTime();
    const SYSTEMTIME shown = PickerValue(date, time);
    ::SendMessage(picker, DTM_SETSYSTEMTIME, static_cast<WPARAM>(GDT_VALID), reinterpret_cast<LPARAM>(&shown));
  }
  m_row.date = date;
  m_row.time = time;
  // Comes after the new date is in m_row, since GetDefaultPrice looks the price up by it. A price
  // the user typed is replaced whenever a price for the date is found.
  m_row.price = GetDefaultPrice(*this);
  ShowPrice(m_row.price);
  // The time can be chosen only for a trade of today.
  if (HWND timePicker = Item(m_variant.timeId)) ::EnableWindow(timePicker, date == GetServerDate());
}

void CStockTradeDlg::OnOK() {
  // The order matters: PassesChecks looks only at m_row, which ReadEntry fills. A refusal in
  // either leaves the dialog open for correction.
  if (!ReadEntry() || !PassesChecks()) return;
  if (m_edit == 0)
    CommitNew();
  else
    CommitChange();
}

bool CStockTradeDlg::ReadEntry() {
  const bool buy = m_variant.kind == stocktrade::kBuy;
  if (m_row.securityId < (buy ? 1 : 0)) {
    AfxMessageBox(m_variant.badCodeText);
    return false;
  }
  if (!ReadDateTime(m_variant.dateId, m_variant.timeId)) return false;
  // Numbers and remark go into locals first and reach m_row only when all of them could be read,
  // so a refused field does not leave a mixture of old and new values there.
  double price = 0;
  double quantity = 0;
  double fee = 0;
  if (!ReadNumber(m_variant.price, price) || !ReadNumber(m_variant.quantity, quantity)) return false;
  // A sale's quantity is tested here, that of a purchase in PassesChecks.
  if (!buy && quantity < 0.00001) {
    AfxMessageBox(u"卖出数量大于0！");
    return false;
  }
  CString remark;
  if (!ReadNumber(m_variant.fee, fee) || !ReadRemark(m_variant.remarkId, remark)) return false;
  m_row.price = price;
  m_row.volume = quantity;
  m_row.charge = fee;
  m_row.kind = m_variant.kind;
  m_row.type = m_row.GetTradeTypeCode(m_variant.kind);
  m_row.remark = remark;
  return true;
}

// Tests run one after another and the first failure shows its message, so the user sees one reason
// at a time. The price is held against the day's range on one side only: a purchase against the
// low, a sale against the high. The last test needs an earlier trade of the fund and applies to
// sales only.
bool CStockTradeDlg::PassesChecks() {
  const bool buy = m_variant.kind == stocktrade::kBuy;
  const auto refuse = [](const WCHAR* text) {
    AfxMessageBox(text);
    return false;
  };
  if (buy && !CanTradeOnExchange(m_row.securityId)) return refuse(u"该类型的基金不能买卖！");
  if (!CanTradeOnDate(m_row.date, m_row.securityId)) return refuse(u"该日不能完成此交易！");
  if (IsBeforeTodaysOpening(m_row)) return refuse(u"当天9点30分前不允许交易！");
  if (buy && IsBelowDayLow(m_row)) return refuse(u"买入价低于当日最低价！");
  if (!buy && IsAboveDayHigh(m_row)) return refuse(u"卖出价高于当日最高价！");
  if (buy && m_row.volume < 0.000001) return refuse(u"买入数量必须必须大于0！");
  if (IsBeforeAccountModifyTime()) return refuse(m_variant.earlierText);
  if (!buy && !HasTradeBeforeRow()) return refuse(u"该基金持有量为零！");
  return true;
}

// Works out the position after the trade and puts it into words. If cash or shares do not suffice,
// the message has already been shown and the result is empty, which CommitNew takes as the signal
// to stop.
CString CStockTradeDlg::Question() const {
  const bool buy = m_variant.kind == stocktrade::kBuy;
  const stocktrade::AccountView account = stocktrade::ReadAccount(m_row.securityId);
  const LC::CInvestItemRow& held = account.holding;
  const double amount = m_row.volume * m_row.price;
  stocktrade::Projection after;
  const auto refuse = [](const WCHAR* text) {
    AfxMessageBox(text);
    return CString();
  };
  if (buy) {
    // The fee counts as part of the outlay: 1000 shares at 1.500 with a fee of 5 need 1505 in
    // usable cash.
    const double outlay = amount + m_row.charge;
    if (account.usableCash - outlay < 0) return refuse(u"资金不足，可先转入资金再进行买入操作!");
    after.shares = (account.held ? held.F_NUMBER : 0) + m_row.volume;
    if (after.shares < 0.0001) return refuse(u"存在逻辑错误!");
    if (account.held) {
      after.averageBuyPrice = (held.F_SALEABLE_NUMBER * held.F_AVERAGE_BUY_PRICE + outlay) / after.shares;
      after.costPrice = (held.F_SALEABLE_NUMBER * held.F_COST_PRICE + outlay) / after.shares;
    } else if (m_row.volume > 0.00001) {
      // For a first purchase the fee is spread over the shares, so 1505 paid for 1000 shares gives
      // 1.505 instead of the traded 1.500.
      after.averageBuyPrice = after.costPrice = outlay / m_row.volume;
    }
  } else {
    constexpr const WCHAR* kTooMany = u"卖出基金数大于该股票持有量！";
    if (!account.held) return refuse(kTooMany);
    after.shares = held.F_SALEABLE_NUMBER - m_row.volume;
    if (after.shares < -stocktrade::kWholeHolding) return refuse(kTooMany);
    // Rounding may leave a tiny rest of either sign. Selling 100 out of 99.99995 gives -0.00005,
    // which passes the test above and becomes exactly 0 here.
    if (after.shares < stocktrade::kWholeHolding) after.shares = 0;
    // Negative when the sale brings in more than its fee: 100 shares at 2.500 with a fee of 1 give
    // 1 - 250 = -249. With an average buy price of 2.000 the realised gain is then 249 - 200 = 49.
    const double netCost = m_row.charge - amount;
    after.averageBuyPrice = held.F_AVERAGE_BUY_PRICE;
    after.realised = -netCost - m_row.volume * held.F_AVERAGE_BUY_PRICE;
    after.costPrice =
        after.shares > 0.00001 ? (held.F_SALEABLE_NUMBER * held.F_COST_PRICE + netCost) / after.shares : 0;
    // Only a fee larger than the proceeds can lower the cash in a sale, so this refuses a sale
    // whose fee the account could not cover.
    if (account.usableCash + amount - m_row.charge < -0.00001) return refuse(u"存在逻辑错误!");
  }
  Data::Security* security = ::GetSecurity(m_row.securityId);
  const int kindIndex = security ? GetAssetKind(security) : 0;
  // An unknown security or a kind outside 0 to 4 takes the first name, which keeps the index
  // inside the five names.
  const CString kind = AssetKindNames[kindIndex >= 0 && kindIndex < 5 ? kindIndex : 0];
  CString code;
  CString name;
  GetSecurityCode(m_row.securityId, code);
  GetSecurityName(m_row.securityId, name);
  // The argument order is fixed by the placeholders in each variant's text; the kind is passed
  // twice, once before the code and once before the name.
  CString text = FormatString(m_variant.shortQuestion, kind, code, kind, name, m_row.price, m_row.volume, m_row.charge);
  // The projection starts from the account's present holding, so it is shown only for a trade
  // later than the last recorded state. An earlier trade gets the short question alone.
  if (stocktrade::LastStateTime() < CQnAMDateTime(m_row.date, m_row.time)) {
    const double cost = after.averageBuyPrice * after.shares;
    // For 900 shares with an average of 1.500 and a price of 1.600, cost is 1350, value 1440 and
    // the floating gain 90.
    const double value = GetDefaultPrice(*this) * after.shares;
    text +=
        buy ? FormatString(m_variant.longQuestionTail, after.averageBuyPrice, after.shares, cost, value, value - cost)
            : FormatString(m_variant.longQuestionTail, after.averageBuyPrice, after.shares, cost, value, value - cost,
                           after.realised);
  }
  return text;
}

void CStockTradeDlg::CommitNew() {
  const CString question = Question();
  // An empty question means that Question has already told the user why, so the dialog stays open
  // without a second message.
  if (question.IsEmpty() || AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  const bool buy = m_variant.kind == stocktrade::kBuy;
  ShowTradeResult(RecordTrade(LC::kPlaceholderStampDate, LC::kPlaceholderStampTime), buy ? 3 : 4,
                  buy ? u"资金不足，可先转入资金再进行买入操作!" : u"卖出基金数大于该股票持有量！", u"该交易会导致%s");
  EndDialog(IDOK);
}

void CStockTradeDlg::CommitChange() {
  if (AfxMessageBox(u"确定要修改此交易记录？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // This comparison does not cover the remark, which is why it is compared separately inside. A
  // row equal in both is not written again, and a change of the remark alone needs a second
  // confirmation.
  if (m_row == m_stored) {
    if (m_row.remark == m_stored.remark) {
      AfxMessageBox(u"未做任何修改！");
      return;
    }
    if (AfxMessageBox(u"只修改了注释，是否继续？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  // The old row is handed over to identify the trade being replaced, while the new values are
  // those in m_row.
  ShowTradeResult(ReplaceTrade(m_stored), 0, nullptr, u"修改该记录会导致%s");
  EndDialog(IDOK);
}

}  // namespace Qn::AM::UI::DLG
