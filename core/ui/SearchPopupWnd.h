#pragma once
// What the search pop-ups share: an edit line over a list of a dictionary's
// matches, shown over the field the user types in and kept inside the work
// area, prefixes stripped before each search, the keys, and a choice that
// hides the pop-up and posts the entry's value (never a pointer) to the
// notify window. A derived pop-up searches its own kind of dictionary.
#include <cstdint>
#include <vector>

#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CSize.h"

namespace Qn::Core {

class SearchPopupWnd : public CWnd {
  DECLARE_DYNAMIC(SearchPopupWnd)

 public:
  static constexpr UINT kEditId = 4097;
  static constexpr UINT kListId = 4098;
  static constexpr UINT kDefaultNotifyMsg = 1027;

  ~SearchPopupWnd() override = default;

  // Shows the pop-up with a first text; nothing while it is showing.
  void Show(const CString& text);
  bool IsDoing() const { return m_doing; }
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
  // What sets a kind of pop-up apart: its first size, the frame style, the
  // list's own styles and its line height (0: the list's).
  struct Look {
    CSize size;
    DWORD frameStyle;
    DWORD listStyle;
    int itemHeight;
  };
  explicit SearchPopupWnd(const Look& look);

  virtual bool HasDict() const = 0;
  // Fills List() with the matches of the typed text.
  virtual void SearchDict(const CString& typed) = 0;
  // Show without a text: the next change of the edit is not searched, and
  // the kind may put a prompt into the edit (that change).
  virtual void ShowEmptyText() {}

  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnNcActivate(BOOL active);
  void OnEditChange();
  DECLARE_MESSAGE_MAP()

 private:
  bool CreatePopup();
  CRect Placement() const;

  Look m_look;
  CFont m_font;
  CEdit m_edit;
  CListBox m_list;
  CWnd* m_alignWnd = nullptr;
  CWnd* m_notifyWnd = nullptr;
  UINT m_notifyMsg = kDefaultNotifyMsg;
  CSize m_windowSize;
  std::vector<CString> m_ignoreStrings;
  int32_t m_ignoreIndex = -1;
  bool m_searching = false;
  bool m_doing = false;
  bool m_skipNextChange = false;
};

}  // namespace Qn::Core
