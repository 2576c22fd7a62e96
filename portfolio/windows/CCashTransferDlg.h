#pragma once
// What the deposit and withdrawal dialogs share: a cash entry typed as a
// date, a time, an amount and a remark, checked, compared with the current
// account's modify time and handed to the ledger as one composite of a
// `LC::CCashInOutEvent` (kind 0), new or in place of the entry being
// modified. Input refusals keep the dialog open; once the ledger was called
// the dialog ends with IDOK whatever it answered, a refusal shown first.
//
//   CDepositFundDlg dialog(this);
//   PresetCashEdit(dialog, entry);  // only to modify a recorded entry
//   if (dialog.DoModal() == IDOK) RefreshAll();
#include "platform/gui/DialogTemplate.h"
#include "platform/mfc/CDialog.h"
#include "portfolio/ledger/datamanage/CCashEntry.h"

namespace Qn::AM::UI::DLG {

class CCashTransferDlg : public CDialog {
 public:
  BOOL OnInitDialog() override;

  // Where the two dialogs part.
  struct Variant {
    int type;  // LC::CCashInOutEvent::kCashIn or kCashOut
    UINT dateId;
    UINT timeId;
    UINT amountId;
    UINT remarkId;
    const WCHAR* tooLargeText;
    const WCHAR* tooSmallText;
    const WCHAR* missingAmountText;  // shown when the amount box is missing
    const WCHAR* confirmFormat;      // %.2f the amount
    // An entry before the account's modify time is refused with this text,
    // unless `earlierWhileUnmodified` and the account is still unmodified.
    const WCHAR* earlierText;
    bool earlierWhileUnmodified;
    // A missing remark box: logged with this line; a required one ends OK.
    const WCHAR* missingRemarkLog;
    bool remarkBoxRequired;
  };

  // The template of either dialog: `verb` is "转入" or "转出".
  static DialogTemplateBuilder MakeTemplate(const WCHAR* caption, const WCHAR* verb, const Variant& variant);

  // Puts the dialog into modify mode with a copy of the recorded entry.
  friend void PresetCashEdit(CCashTransferDlg& dialog, const CCashEntry& entry);

 protected:
  CCashTransferDlg(UINT idTemplate, const Variant& variant, CWnd* parent);

  // Reads, checks and stores the entry; see the header comment.
  void OnOK() override;
  // The typed entry in `entry`; false, after the message or log line, when
  // OK is to end without storing anything.
  bool ReadEntry(CCashEntry& entry);

 private:
  bool ReadDateTime(CCashEntry& entry);
  bool ReadAmount(CCashEntry& entry);
  bool ReadRemark(CCashEntry& entry);
  // False, after the message, when the account's history forbids the date.
  bool FitsAccountTime(const CCashEntry& entry) const;
  void AddEntry(const CCashEntry& entry);
  void ReplaceEntry(const CCashEntry& entry);

  const Variant& m_variant;
  int m_edit = 0;  // 0 new transfer, 1 modification of m_entry
  CCashEntry m_entry;
};

void PresetCashEdit(CCashTransferDlg& dialog, const CCashEntry& entry);

}  // namespace Qn::AM::UI::DLG
