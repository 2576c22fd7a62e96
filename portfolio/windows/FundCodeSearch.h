#pragma once
// The fund code box of the buy, purchase and subscription dialogs with its
// keyboard search over the fund dictionary. A change the user makes to the
// box opens the search with the box's trimmed text; the dialog's own writes
// are not searched. The search's choice reaches the dialog as message
// `kChosenMessage` (1027) with the security id as wParam.
#include "core/ui/KBWizardWnd.h"
#include "platform/mfc/CWnd.h"

namespace Qn::AM::UI::DLG {

class FundCodeSearch {
 public:
  static constexpr UINT kChosenMessage = Qn::Core::KBWizardWnd::kDefaultNotifyMsg;

  FundCodeSearch();
  ~FundCodeSearch();
  FundCodeSearch(const FundCodeSearch&) = delete;
  FundCodeSearch& operator=(const FundCodeSearch&) = delete;

  // Binds the box of the dialog, which gets the choices; at initialisation.
  void Attach(CWnd& dialog, UINT editId);
  // Writes the code into the box, its text selected, without a search.
  void Write(const CString& code);
  // The box's next change only re-arms the search.
  void Disarm() { m_armed = false; }
  // EN_CHANGE of the box.
  void OnChange();

 private:
  Qn::Core::KBWizardWnd m_wizard;
  CWnd m_edit;
  bool m_armed = true;  // false: the next change is the dialog's own
};

}  // namespace Qn::AM::UI::DLG
