#pragma once
// CWnd: a C++ object attached to a window. Its procedure runs the class's
// message map (through the virtual WindowProc), and what the map leaves goes
// to the window's original procedure.
#include "platform/base/CString.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/Timer.h"
#include "platform/gui/Window.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/EventSinkMap.h"
#include "platform/mfc/MessageMap.h"

class CDataExchange;
class CDC;
class CFile;
class CFont;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  HWND m_hWnd = nullptr;

  CWnd();
  // Destroys the window if it still exists.
  ~CWnd() override;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }

  // The attached object, or a temporary one that lives until the thread is idle.
  static CWnd* FromHandle(HWND hwnd);
  // The attached object or null.
  static CWnd* FromHandlePermanent(HWND hwnd);
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();

  // Creation: the object is attached before the first message arrives.
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                        int height, HWND parent, HMENU idOrMenu, LPVOID param = nullptr);
  virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, LPVOID param = nullptr);
  // A child window.
  virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                      void* context = nullptr);
  virtual BOOL DestroyWindow();
  virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
  virtual void PreSubclassWindow();
  // Called after WM_NCDESTROY, when the object no longer has a window.
  virtual void PostNcDestroy();

  // Messages.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Runs DoDataExchange in the direction given (TRUE: controls to members).
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  // Offers a child's message to the child's object; TRUE when it handled it.
  static BOOL ReflectToChild(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Offers msg to PreTranslateMessage of each window from msg's own up to stop.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  // The current message, left to the default processing.
  LRESULT Default();
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
  static const MSG* GetCurrentMessage();

  // State and geometry.
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
  BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT swpFlags = 0);
  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  CWnd* GetOwner() const;
  CWnd* GetTopLevelParent() const;
  CWnd* SetParent(CWnd* parent);
  CWnd* GetWindow(UINT cmd) const;
  void GetWindowRect(LPRECT rect) const;
  void GetClientRect(LPRECT rect) const;
  void ClientToScreen(LPPOINT pt) const;
  void ClientToScreen(LPRECT rect) const;
  void ScreenToClient(LPPOINT pt) const;
  void ScreenToClient(LPRECT rect) const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
  BOOL ShowWindow(int cmd);
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  void BringWindowToTop();
  void CenterWindow(CWnd* alternateOwner = nullptr);
  // Grows a client rectangle to the window rectangle of this window's styles.
  void CalcWindowRect(LPRECT clientRect) const;
  // The owner a modal window gets: the top-level window of parent, or the
  // main window without one.
  static HWND GetSafeOwner_(HWND parent);
  void SetWindowText(LPCTSTR text);
  CString GetWindowTextString() const;
  void GetWindowText(CString& text) const;
  int GetWindowTextLength() const;
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  BOOL SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags);
  // WM_SETICON: the window shows the icon without owning it; answers the
  // previous icon of that size.
  HICON SetIcon(HICON icon, BOOL bigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
  }
  HICON GetIcon(BOOL bigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL));
  }

  // Focus, activation, capture.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  // Whether this window's top-level window is the thread's active one.
  BOOL IsTopParentActive() const;
  BOOL SetForegroundWindow();
  CWnd* SetCapture();
  static CWnd* GetCapture();

  // Painting.
  void Invalidate(BOOL erase = TRUE);
  void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
  void ValidateRect(LPCRECT rect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN rgn = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* dc);
  CDC* BeginPaint(LPPAINTSTRUCT ps);
  void EndPaint(LPPAINTSTRUCT ps);

  // Scroll bars: SB_HORZ and SB_VERT of the frame, or SB_CTL of a scroll bar control.
  BOOL SetScrollInfo(int bar, LPSCROLLINFO info, BOOL redraw = TRUE);
  // Reads the values the mask names (info's own mask is replaced).
  BOOL GetScrollInfo(int bar, LPSCROLLINFO info, UINT mask = SIF_ALL);
  int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
  int GetScrollPos(int bar) const;
  void SetScrollRange(int bar, int min, int max, BOOL redraw = TRUE);
  void ShowScrollBar(UINT bar, BOOL show = TRUE);

  // Timers.
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  int MessageBox(LPCTSTR text, LPCTSTR caption = nullptr, UINT type = 0);

  // Controls made by class id (platform/mfc/CWndControl.cpp, DispatchControl.h).
  // The object holds the control's window without owning its procedure;
  // its destruction destroys the control. FALSE when the class id is not
  // registered or the control could not be made; the persistence arguments
  // are accepted for the callers' sake and not used.
  BOOL CreateControl(REFCLSID clsid, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                     CFile* persist = nullptr, BOOL storage = FALSE, LPCTSTR licenceKey = nullptr);
  // Calls the control's member: the arguments follow paramInfo (VTS_I4 an
  // int, VTS_BOOL a BOOL, VTS_BSTR an LPCTSTR, VTS_PVARIANT a VARIANT*);
  // the result goes to pvRet by vtRet (VT_I4 and VT_ERROR an int32_t,
  // VT_BOOL a BOOL, VT_BSTR a CString, VT_VARIANT a VARIANT, VT_DISPATCH a
  // void* set to null; VT_EMPTY none). Throws COleDispatchException when the
  // control refuses the call or there is no control.
  void InvokeHelper(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet, const BYTE* paramInfo, ...);
  // An event of the child control with the id: runs its event sink map entry; FALSE when none.
  virtual BOOL OnControlEvent(UINT controlId, DISPID event, const DispatchArgs& args);

  // Modal runs of any window (platform/mfc/CWndModal.cpp): the thread's
  // messages are pumped, through its pre-translation, until EndModalLoop;
  // with MLF_SHOWONIDLE the window is shown once the queue is first empty.
  // Answers the EndModalLoop result, or -1 when the window went away or the
  // quit request came first.
  int RunModalLoop(DWORD flags = 0);
  // Ends the running loop with the result.
  virtual void EndModalLoop(int result);
  BOOL ContinueModal() const { return m_continueModal; }

 protected:
  // The default handlers: each leaves its message to Default().
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  // Detaches the object and calls PostNcDestroy.
  void OnNcDestroy();
  void OnClose();
  void OnPaint();
  void OnNcPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnShowWindow(BOOL show, UINT status);
  void OnEnable(BOOL enable);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMButtonDown(UINT flags, CPoint point);
  void OnMButtonUp(UINT flags, CPoint point);
  void OnMouseHover(UINT flags, CPoint point);
  void OnMouseLeave();
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnNcMouseMove(UINT hitTest, CPoint point);
  void OnNcLButtonDown(UINT hitTest, CPoint point);
  void OnNcLButtonUp(UINT hitTest, CPoint point);
  void OnNcLButtonDblClk(UINT hitTest, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  int OnMouseActivate(CWnd* topLevel, UINT hitTest, UINT message);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnCaptureChanged(CWnd* wnd);
  LRESULT OnNcHitTest(CPoint point);
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  BOOL OnNcActivate(BOOL active);
  void OnWindowPosChanging(WINDOWPOS* pos);
  void OnWindowPosChanged(WINDOWPOS* pos);
  void OnContextMenu(CWnd* wnd, CPoint point);
  void OnSysCommand(UINT id, LPARAM lParam);
  UINT OnGetDlgCode();
  // Each offers its message to the control it concerns, then to Default().
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor);
  void OnDrawItem(int id, LPDRAWITEMSTRUCT dis);
  void OnMeasureItem(int id, LPMEASUREITEMSTRUCT mis);
  // A message the parent reflects to this control (WM_COMMAND, WM_CTLCOLOR*,
  // WM_DRAWITEM, WM_MEASUREITEM): TRUE when the control handled it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // Runs the reflected entries of the map: notifications and colour requests.
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

  // The window's DDX_ calls; none by default.
  virtual void DoDataExchange(CDataExchange* dx);

  WNDPROC m_pfnSuper = nullptr;  // the procedure the window had before the object took it
  int m_nModalResult = -1;       // of the last modal run
  bool m_continueModal = false;  // a modal loop runs, or is about to

  DECLARE_MESSAGE_MAP()

  static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
  virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const { return GetThisEventSinkMap(); }

 private:
  bool m_controlWrapper = false;  // m_hWnd is a control's window made by CreateControl

  friend LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  friend void AfxHookedWindowCreated(HWND hwnd);
};

// RunModalLoop flags.
constexpr DWORD MLF_NOIDLEMSG = 0x0001;
constexpr DWORD MLF_SHOWONIDLE = 0x0002;

// The procedure of every window with an attached object.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT AfxCallWndProc(CWnd* wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The creation hook: attaches the object being created to its new window.
void AfxHookedWindowCreated(HWND hwnd);
// Registers (once) a class of DefWindowProc with these values; answers its name.
LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);
// Frees the calling thread's temporary CWnd, CDC and CGdiObject objects.
void AfxDeleteTempMaps();
