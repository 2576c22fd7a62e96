#pragma once
// What the fund purchase, subscription and redemption dialogs share beyond
// the trade entry base: their form, built into a template; the title; the
// last step, which hands the row to the ledger and ends the dialog with IDOK
// whatever the ledger answered. The purchase and subscription dialogs also
// share the fund code box with its search (CFundOrderDlg).
#include "platform/gui/DialogTemplate.h"
#include "portfolio/windows/CTradeEntryDlg.h"
#include "portfolio/windows/FundCodeSearch.h"

namespace Qn::AM::UI::DLG {

// The fund the dialogs start with when none is given or it is refused.
inline constexpr int kDefaultFundId = 2000084;
inline constexpr UINT kFundResetId = 22103;

// One dialog's controls; a second amount or check box of id 0 is left out.
struct FundEntryForm {
  const WCHAR* caption;  // the template's; the title follows the fund
  const WCHAR* titlePrefix;
  const WCHAR* bareTitle;  // without a fund or its name
  UINT codeId;
  bool codeList;  // a drop-down list of the held funds, else an edit
  UINT dateId;
  UINT timeId;
  UINT firstId;
  const WCHAR* firstLabel;
  UINT secondId;
  const WCHAR* secondLabel;
  UINT feeId;
  UINT remarkId;
  UINT wholeId;  // "全部赎回"
};

DialogTemplateBuilder MakeFundEntryTemplate(const FundEntryForm& form);

enum class FundTrade { kPurchase, kSubscription, kRedemption };
// The ledger's event type of the row: an ordinary open-end money-market
// fund's own code (a redemption in full apart), else the code for a net
// value already out at the row's date and time or for one still to come.
int FundEventType(FundTrade trade, const GL::CTradeTabRow& row, bool wholeRedemption = false);

class CFundEntryDlg : public CTradeEntryDlg {
 public:
  BOOL OnInitDialog() override;

 protected:
  CFundEntryDlg(UINT idTemplate, const FundEntryForm& form, CWnd* parent);

  // Beside the current fund's row of the owner data window, that row
  // selected; centred on the desktop without an owner.
  void PlaceFirst();
  void SetTitle() { SetTitleFor(m_form.titlePrefix, m_form.bareTitle); }
  // False after "基金代码不正确." when no fund can be current.
  bool CheckFundId() const;
  // Records the row stamped with its own date and time, shows a refusal and
  // ends with IDOK.
  void RecordAndClose();
  // "重置": asks, then empties the dialog's boxes.
  virtual void OnReset() = 0;

  const FundEntryForm& m_form;

  DECLARE_MESSAGE_MAP()
};

// The purchase and subscription dialogs: the fund typed into a code box,
// searched and chosen from the fund dictionary.
class CFundOrderDlg : public CFundEntryDlg {
 public:
  BOOL OnInitDialog() override;

 protected:
  // `refusedText`: shown when the account refuses the chosen fund.
  CFundOrderDlg(UINT idTemplate, const FundEntryForm& form, const WCHAR* refusedText, CWnd* parent);

  // The dialog's part once a fund is current: the subscription's price.
  virtual void OnFundShown() {}
  // The code box's EN_CHANGE and EN_SETFOCUS, mapped by each dialog.
  void OnCodeChange() { m_search.OnChange(); }
  void OnCodeFocus();
  // The search's choice, the security id in wParam.
  LRESULT OnFundChosen(WPARAM wParam, LPARAM lParam);
  // False after the refusal message when the account refuses the fund.
  bool CheckFundSupported() const;

  FundCodeSearch m_search;
  const WCHAR* m_refusedText;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
