#pragma once
// The quick-find pop-up: an input line over the list of a QFindDictionary's
// matches, searched on every change of the input. A choice posts the
// entry's value (lParam 1 when an ignore prefix was stripped) to the notify
// window with the configured message; a cancel posts wParam 0, lParam 0.
#include "core/ui/SearchPopupWnd.h"
#include "formula/quickfind/QFindDictionary.h"

class QFindWnd : public Qn::Core::SearchPopupWnd {
  DECLARE_DYNCREATE(QFindWnd)

 public:
  QFindWnd();
  ~QFindWnd() override = default;

  void SetDict(QFindDictionary* dict) { m_dict = dict; }
  QFindDictionary* GetDict() const { return m_dict; }

  void OnSelectCancel() override;

 protected:
  bool HasDict() const override { return m_dict != nullptr; }
  void SearchDict(const CString& typed) override { m_dict->DoSearch(typed, &List()); }

 private:
  QFindDictionary* m_dict = nullptr;
};
