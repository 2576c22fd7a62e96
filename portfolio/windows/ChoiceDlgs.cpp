/*
 * Builds the template and fills the list for dialogs that ask for one name out of several.
 */
#include "portfolio/windows/ChoiceDlgs.h"

#include "platform/gui/MessageBox.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

DialogTemplateBuilder ChoiceDlgTemplate(const WCHAR* caption, const WCHAR* text, const WCHAR* label, WORD listId) {
  constexpr DWORD kChild = kPortfolioControlStyle;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 200, 76, caption, 9, u"宋体");
  b.AddControl(kChild, 10, 8, 180, 10, kPortfolioStaticId, kStaticClassAtom, text);
  b.AddControl(kChild, 10, 28, 34, 10, kPortfolioStaticId, kStaticClassAtom, label);
  // The height of 80 includes the dropped-down part of the list, not just the closed box.
  b.AddControl(kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 48, 26, 140, 80, listId, kComboBoxClassAtom, u"");
  b.AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 84, 52, 50, 14, IDOK, kButtonClassAtom, u"确定");
  b.AddControl(kChild | WS_TABSTOP, 140, 52, 50, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return b;
}

void FillChoices(CComboBox& list, const std::vector<CString>& names, const CString& current) {
  list.ResetContent();
  for (const CString& name : names)
    if (name != current) list.AddString(name);
  // With no name left to add, nothing gets selected and the list's text stays empty, which the
  // calling dialog has to expect.
  list.SetCurSel(0);
}

}  // namespace Qn::AM::UI::DLG
