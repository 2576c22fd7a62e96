#pragma once
// CToolTipCtrl: a tool tip of the "tooltips_class32" class; tools are whole
// windows (id 0) or rectangles of a window named by an id, and their text may
// be LPSTR_TEXTCALLBACK, asked of the window with TTN_NEEDTEXTW.
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CWnd.h"

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  BOOL Create(CWnd* parent, DWORD style = 0);
  BOOL AddTool(CWnd* wnd, LPCTSTR text = LPSTR_TEXTCALLBACK, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  void UpdateTipText(LPCTSTR text, CWnd* wnd, UINT_PTR id = 0);
  void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate)); }
  void RelayEvent(LPMSG msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  void Pop() { SendMessage(TTM_POP); }
  // Asks the current tool's text again and refits a shown tip.
  void Update() { SendMessage(TTM_UPDATE); }
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  // Text wider than this wraps; -1 keeps it on one line. Answers the previous width.
  int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
  int GetMaxTipWidth() const { return static_cast<int>(SendMessage(TTM_GETMAXTIPWIDTH)); }
  void SetDelayTime(UINT delay) { SetDelayTime(TTDT_AUTOMATIC, static_cast<int>(delay)); }
  void SetDelayTime(DWORD which, int time) {
    SendMessage(TTM_SETDELAYTIME, which, MAKELPARAM(static_cast<WORD>(time), 0));
  }

 private:
  LRESULT SendTool(UINT message, CWnd* wnd, UINT_PTR id, LPCTSTR text, LPCRECT rect);
};
