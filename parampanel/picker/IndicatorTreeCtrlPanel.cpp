// The indicator picker panel: its children, layout and painting, the search
// edit and the quick find. The text search is in IndicatorTreeFind.cpp.
#include "parampanel/picker/IndicatorTreeCtrlPanel.h"

#include "formula/indicator/IndDict.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/indicator/IndicatorInfo.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/picker/PickerPanel.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

IMPLEMENT_DYNAMIC(IndicatorTreeCtrlPanel, CWnd)

BEGIN_MESSAGE_MAP(IndicatorTreeCtrlPanel::FindEdit, CEdit)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kFindEditBack = RGB(0, 0, 160);
constexpr int kPickerEditHeight = 21;
// Six pixels more than the edit's height, which leaves a gap between the tree's bottom and the
// edit.
constexpr int kPickerEditSpace = 27;  // below the tree

}  // namespace

IndicatorTreeCtrlPanel::FindEdit::FindEdit() { m_brush.CreateSolidBrush(kFindEditBack); }

// An edit control sends EN_CHANGE to its parent while SetWindowText is still running, so the flag
// is up when the panel's WM_COMMAND handler asks IsSettingText. Without it the hint itself would
// open the quick-find pop-up.
void IndicatorTreeCtrlPanel::FindEdit::SetTextQuietly(const CString& text) {
  m_settingText = true;
  SetWindowText(text);
  m_settingText = false;
}

// The system does not free the brush returned here and uses it after the call, so it has to be a
// member rather than a local.
HBRUSH IndicatorTreeCtrlPanel::FindEdit::CtlColor(CDC* dc, UINT) {
  dc->SetTextColor(RGB(255, 255, 255));
  dc->SetBkColor(kFindEditBack);
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

LRESULT IndicatorTreeCtrlPanel::FindEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The edit handles the focus change first; the clearing is posted, so it runs from the message
    // queue once the change is over. Text left from an earlier search is dropped as well.
    case WM_SETFOCUS: {
      const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
      PostMessage(kClearText);
      return result;
    }
    case WM_KILLFOCUS: PostMessage(kShowHint); break;
    case kClearText: SetTextQuietly(u""); return 0;
    case kShowHint: ShowHint(); return 0;
    default: break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}

IndicatorTreeCtrlPanel::IndicatorTreeCtrlPanel() {
  m_tab.SetCurTab(m_tab.AddTab(u"可选指标"));
  m_tree.SetHasHeader(false);
  m_quickFind.SetNotifyWnd(this);
  m_quickFind.SetDict(IndDict::GetInstance());
  m_quickFind.SetNotifyMsgId(WM_INDICATOR_QUICKFIND);
}

void IndicatorTreeCtrlPanel::OnCreateChildren() {
  const CRect none(0, 0, 0, 0);
  m_tab.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, kTabId);
  // The items live in the tree's window, so the dictionary is loaded only once that window has
  // been created.
  if (m_tree.CreateEx(WS_EX_CLIENTEDGE, u"SysTreeView32", nullptr,
                      WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, none,
                      this, kTreeId))
    m_tree.Fill(*IndInfoManager::GetInstance());
  if (m_edit.CreateEx(WS_EX_CLIENTEDGE, u"Edit", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, none, this, kEditId)) {
    m_quickFind.SetAlignWnd(&m_edit);
    m_edit.ShowHint();
  }
  if (m_findButton.Create(u"查找", WS_CHILD | BS_PUSHBUTTON, none, this, kFindButtonId))
    m_findButton.SetFont(CalcGDI::Font());
}

void IndicatorTreeCtrlPanel::Layout() {
  // Nothing is placed unless the tree, the edit and the button all have windows; the tab strip
  // alone may be missing.
  if (!m_tree.m_hWnd || !m_edit.m_hWnd || !m_findButton.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  if (m_tab.m_hWnd)
    m_tab.MoveWindow(client.left, client.top + kPickerTabTop, client.Width(), kPickerTabHeight);
  // With a client height of 400 the tree ends at 373 and the edit runs from 379 to 400.
  m_tree.MoveWindow(client.left, client.top + kPickerTabTop + kPickerTabHeight, client.Width(),
                    client.Height() - kPickerTabTop - kPickerTabHeight - kPickerEditSpace);
  m_edit.MoveWindow(client.left, client.bottom - kPickerEditHeight, client.Width(), kPickerEditHeight);
}

void IndicatorTreeCtrlPanel::Paint() { PaintPickerPanel(*this, u"可选指标"); }

// The hint comes back first, so it also returns after a cancel (id 0). An id that the dictionary
// or the tree does not know leaves the selection as it was, and the message then goes on to CWnd.
bool IndicatorTreeCtrlPanel::OnQuickFind(WPARAM id) {
  if (m_edit.m_hWnd) m_edit.ShowHint();
  if (!id) return false;
  const IndicatorInfo* info = IndInfoManager::GetInstance()->GetIndicatorInfo(static_cast<int>(id));
  if (!info) return false;
  const HTREEITEM item = m_tree.FindNode(static_cast<int>(info->GetId()));
  if (!item) return false;
  m_tree.SelectItem(item);
  m_tree.EnsureVisible(item);
  m_tree.SetFocus();
  return true;
}

// Called from PreTranslateMessage, before the key is dispatched: a key consumed here never reaches
// the edit, and false lets it be typed as usual. Bit 0x8000 of GetKeyState means that the key is
// down.
bool IndicatorTreeCtrlPanel::OnEditKey(WPARAM vk) {
  if (vk == VK_RETURN) {
    FindItem();
    return true;
  }
  if (!(GetKeyState(VK_CONTROL) & 0x8000)) return false;
  switch (vk) {
    case 'A':
      m_edit.SetSel(0, -1);
      m_edit.SendMessage(EM_SCROLLCARET);
      return true;
    case 'C': m_edit.Copy(); return true;
    case 'V': m_edit.Paste(); return true;
    case 'X': m_edit.Cut(); return true;
    case 'Z': m_edit.Undo(); return true;
    default: return false;
  }
}

BOOL IndicatorTreeCtrlPanel::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && m_edit.m_hWnd && msg->hwnd == m_edit.m_hWnd && OnEditKey(msg->wParam)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

LRESULT IndicatorTreeCtrlPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // A result of -1 makes the window's creation fail, so no children are made for it.
      if (result != -1) OnCreateChildren();
      return result;
    }
    case WM_SIZE: Layout(); break;
    case WM_PAINT: Paint(); return 0;
    // Claims the background as erased and leaves all drawing to Paint, which avoids a flash of the
    // background before each repaint.
    case WM_ERASEBKGND: return TRUE;
    case WM_COMMAND:
      // Only changes made by the user or by the edit's own commands get here; those of
      // SetTextQuietly fall through to CWnd. Emptying the edit opens no pop-up.
      if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE && m_edit.m_hWnd && !m_edit.IsSettingText()) {
        const CString text = m_edit.GetWindowTextString();
        if (!text.IsEmpty()) m_quickFind.Show(text);
        return 0;
      }
      if (LOWORD(wParam) == kFindButtonId && HIWORD(wParam) == BN_CLICKED) {
        FindItem();
        return 0;
      }
      break;
    case WM_INDICATOR_QUICKFIND:
      if (OnQuickFind(wParam)) return 1;
      break;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
