#pragma once
// The keyboard search pop-up: an edit line over a list of the dictionary's
// matches, a picture band on the left, a prompt in the edit when shown
// without a text. A choice hides it and posts the entry's id (a value, never
// a pointer) to the notify window; a cancel posts nothing.
#include "core/ui/KBWizardDictionary.h"
#include "core/ui/SearchPopupWnd.h"

namespace Qn::Core {

class KBWizardWnd : public SearchPopupWnd {
  DECLARE_DYNCREATE(KBWizardWnd)

 public:
  KBWizardWnd();
  ~KBWizardWnd() override = default;

  void SetDict(KBWizardDictionary* dict) { m_dict = dict; }
  KBWizardDictionary* GetDict() const { return m_dict; }

 protected:
  bool HasDict() const override { return m_dict != nullptr; }
  void SearchDict(const CString& typed) override { m_dict->DoSearch(typed, &List()); }
  void ShowEmptyText() override;
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  void OnNcPaint();
  DECLARE_MESSAGE_MAP()

 private:
  CBitmap m_strip;
  KBWizardDictionary* m_dict = nullptr;
};

}  // namespace Qn::Core
