#pragma once
// IndicatorTreeCtrlPanel: the left-hand panel of a calculation window from
// which indicators are taken: the title band "可选指标", a one-tab strip, the
// indicator tree (filled from the process's indicator dictionary when the
// panel's window is made) and a search edit. Typing in the edit opens the
// pinyin quick-find pop-up, whose choice (WM_INDICATOR_QUICKFIND) selects
// the indicator in the tree; Enter in the edit searches the item texts
// (FindItem). The owner hands the tree a DropTargetInfo and handles the
// tree's indicator messages in its notify window.
#include "formula/quickfind/QFindWnd.h"
#include "parampanel/picker/IndicatorTreeCtrl.h"
#include "parampanel/picker/SimpleTabWnd.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"

// Posted by the quick-find pop-up to the panel: wParam the chosen
// indicator's id, 0 when the pop-up was cancelled.
inline constexpr UINT WM_INDICATOR_QUICKFIND = 1549;

class IndicatorTreeCtrlPanel : public CWnd {
  DECLARE_DYNAMIC(IndicatorTreeCtrlPanel)

 public:
  static constexpr UINT kTabId = 4096;
  static constexpr UINT kTreeId = 4097;
  static constexpr UINT kEditId = 4098;
  static constexpr UINT kFindButtonId = 4099;

  // The search edit: white on dark blue, showing the hint while it has no focus.
  class FindEdit : public CEdit {
   public:
    static constexpr UINT kClearText = 1025;
    static constexpr UINT kShowHint = 1026;

    FindEdit();
    // The text, set under the guard so that the panel does not search it.
    void SetTextQuietly(const CString& text);
    void ShowHint() { SetTextQuietly(Hint()); }
    bool IsSettingText() const { return m_settingText; }
    static CString Hint() { return u"输入指标的拼音首字母查找指标"; }

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

   private:
    bool m_settingText = false;
    CBrush m_brush;
  };

  // Adds the tab, switches the tree's header off and sets up the quick-find
  // pop-up (the panel as its notify window, the indicators as its dictionary).
  IndicatorTreeCtrlPanel();
  ~IndicatorTreeCtrlPanel() override = default;

  void SetDropTarget(DropTargetInfo* target) { m_tree.SetDropTarget(target); }
  IndicatorTreeCtrl& GetTreeCtrl() { return m_tree; }
  // Selects the next item after the caret, wrapping round, whose text holds
  // the search edit's text (trimmed, any case); a message box says when the
  // text is blank or nothing holds it. Nothing without the tree or the edit.
  void FindItem();
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void OnCreateChildren();
  void Layout();
  void Paint();
  // WM_INDICATOR_QUICKFIND: true when the indicator was selected.
  bool OnQuickFind(WPARAM id);
  // Keys for the search edit; true when consumed.
  bool OnEditKey(WPARAM vk);
  // FindItem's walk (IndicatorTreeFind.cpp).
  HTREEITEM NextItemOf(HTREEITEM item) const;
  bool SearchLevel(HTREEITEM& item, const CString& text, UINT& counter, UINT total);

  SimpleTabWnd m_tab;
  IndicatorTreeCtrl m_tree;
  FindEdit m_edit;
  CButton m_findButton;
  QFindWnd m_quickFind;
};
