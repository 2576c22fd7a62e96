#pragma once
// The keyboard search pop-up: an edit line over a list of the dictionary's
// matches, a picture band on the left. A choice hides it and posts the
// entry's id (a value, never a pointer) to the notify window.
#include <vector>

#include "core/ui/KBWizardDictionary.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CSize.h"

namespace Qn::Core {

class KBWizardWnd : public CWnd {
  DECLARE_DYNCREATE(KBWizardWnd)

 public:
  static constexpr UINT kEditId = 4097;
  static constexpr UINT kListId = 4098;
  static constexpr UINT kDefaultNotifyMsg = 1027;

  KBWizardWnd();
  ~KBWizardWnd() override = default;

  void Show(const CString& text);
  bool IsDoing() const { return m_doing; }
  void SetDict(KBWizardDictionary* dict) { m_dict = dict; }
  KBWizardDictionary* GetDict() const { return m_dict; }
  void SetNotifyWnd(CWnd* wnd) { m_notifyWnd = wnd; }
  CWnd* GetNotifyWnd() const { return m_notifyWnd; }
  void SetNotifyMsgId(UINT message) { m_notifyMsg = message; }
  UINT GetNotifyMsgId() const { return m_notifyMsg; }
  void SetAlignWnd(CWnd* wnd) { m_alignWnd = wnd; }
  void SetWidnowSize(const CSize& size) { m_windowSize = size; }
  CSize GetWindowSize() const { return m_windowSize; }
  void AddIgnoreString(const CString& prefix);
  void RemoveIgnoreString(const CString& prefix);
  void ClearIgnoreString();
  CString GetCurrentIgnoreString() const;

  virtual void OnSelectOk();
  virtual void OnSpecialSearch() {}
  virtual void OnSelectCancel();
  BOOL PreTranslateMessage(MSG* msg) override;

  // The controls, for the owner's tests and layout checks.
  CEdit& Edit() { return m_edit; }
  CListBox& List() { return m_list; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  void OnNcPaint();
  BOOL OnNcActivate(BOOL active);
  void OnEditChange();
  DECLARE_MESSAGE_MAP()

 private:
  bool CreatePopup();
  CRect Placement() const;

  CFont m_font;
  CEdit m_edit;
  CListBox m_list;
  CBitmap m_strip;
  CWnd* m_alignWnd = nullptr;
  CWnd* m_notifyWnd = nullptr;
  UINT m_notifyMsg = kDefaultNotifyMsg;
  KBWizardDictionary* m_dict = nullptr;
  CSize m_windowSize{320, 234};
  std::vector<CString> m_ignoreStrings;
  int32_t m_ignoreIndex = -1;
  bool m_searching = false;
  bool m_doing = false;
  bool m_promptShown = false;
};

}  // namespace Qn::Core
