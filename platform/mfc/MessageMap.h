/*
 * Builds, for each class with a map, a static table of entries and a link to the table of its base
 * class. An entry holds a message, a notification code, an id range and a captureless lambda that
 * fits a plain function pointer. The ON_ macros differ mainly in how they split wParam and lParam
 * and in whether the member's return value becomes the message's result or is replaced by a fixed
 * one. BEGIN_MESSAGE_MAP opens a function and an array that END_MESSAGE_MAP closes, so entries can
 * stand only between the two.
 */
#pragma once
// Message maps: tables from messages to member functions, written with the
// usual BEGIN_MESSAGE_MAP / ON_... / END_MESSAGE_MAP macros. Each entry's
// thunk casts the target to the class of the map and unpacks the message's
// parameters for the member, so a wrong signature does not compile.
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CCmdTarget.h"
#include "platform/mfc/CPoint.h"

// GetMessageMap is virtual and yields the map of the object's actual class; the static
// GetThisMessageMap names the map of one given class, which the link to the base needs. The macro
// leaves the access at protected for whatever is declared after it.
#define DECLARE_MESSAGE_MAP()                      \
 protected:                                        \
  static const AFX_MSGMAP* GetThisMessageMap();    \
  const AFX_MSGMAP* GetMessageMap() const override;

// The entry macros rely on the alias ThisClass, and END_MESSAGE_MAP relies on TheBaseClass, so
// both names must stay as they are. The assertion holds for any two classes; it mentions both
// aliases even in a map without entries.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                              \
    using ThisClass = theClass;                                                  \
    using TheBaseClass = baseClass;                                              \
    static_assert(sizeof(ThisClass*) && sizeof(TheBaseClass*));                  \
    static const AFX_MSGMAP_ENTRY entries[] = {

// The entry with the null thunk marks the end of the table, which carries no count. The base is
// linked by the address of its static function, not by the virtual one, which would lead back to
// the map of the object's own class.
#define END_MESSAGE_MAP()                                                          \
  {0, 0, 0, 0, nullptr}};                                                          \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, &entries[0]}; \
    return &map;                                                                   \
  }

// An entry for a message whose thunk body uses `self`, `wParam` and `lParam`.
#define QN_ON_MESSAGE(message, code, id, lastId, ...)                        \
  {message, code, id, lastId, [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT { \
     ThisClass* self = static_cast<ThisClass*>(target);                      \
     (void)self;                                                             \
     (void)wParam;                                                           \
     (void)lParam;                                                           \
     __VA_ARGS__                                                             \
   }},

// The member receives both parameters raw and its return value is the message's result. memberFxn
// is applied with ->*, so it has to be a pointer to member such as &CMyWnd::OnFoo.
#define ON_MESSAGE(message, memberFxn) QN_ON_MESSAGE(message, 0, 0, 0, return (self->*(memberFxn))(wParam, lParam);)
// Whatever the member returns is dropped, so a void member fits here but not in ON_MESSAGE.
#define ON_THREAD_MESSAGE(message, memberFxn) \
  QN_ON_MESSAGE(message, 0, 0, 0, (self->*(memberFxn))(wParam, lParam); return 0;)
// The id fills both ends of the range, so the entry covers exactly one command, and the member
// takes no arguments.
#define ON_COMMAND(id, memberFxn) QN_ON_MESSAGE(WM_COMMAND, 0, id, id, (self->*(memberFxn))(); return 0;)
// One member serves the whole range and tells the commands apart by its argument. That is wParam
// cast to UINT, not its low word alone: 0x0065 arrives as 101, but anything in the high word would
// arrive with it.
#define ON_COMMAND_RANGE(id, lastId, memberFxn) \
  QN_ON_MESSAGE(WM_COMMAND, 0, id, lastId, (self->*(memberFxn))(static_cast<UINT>(wParam)); return 0;)
// Unlike ON_COMMAND, the entry names a notification code, so one control can have a separate
// member for each of its notifications.
#define ON_CONTROL(code, id, memberFxn) QN_ON_MESSAGE(WM_COMMAND, code, id, id, (self->*(memberFxn))(); return 0;)
// BN_CLICKED is 0 in Win32, so this makes the same entry as ON_COMMAND with that id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
// The result starts at 0, so a member that never writes through its second argument answers 0.
// Notification codes are often negative; the cast stores -2 as 0xFFFFFFFE, the form that the
// unsigned code field of NMHDR has.
#define ON_NOTIFY(code, id, memberFxn)                                                                   \
  QN_ON_MESSAGE(WM_NOTIFY, static_cast<UINT>(code), id, id, LRESULT result = 0;                          \
                (self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result); return result;)

// Reflection: a parent offers a control's WM_COMMAND notifications and its
// WM_CTLCOLOR* requests to the control's own object first, which maps them
// under WM_REFLECT_BASE + the message (all colour requests as WM_CTLCOLOR,
// with the CTLCOLOR_* kind). A reflected notification the control handles
// does not reach the parent's map; a colour request that the control answers
// with a null brush goes on to the parent's default.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// Never arrives as such from a Win32 window; it stands for the seven separate colour messages once
// they are reflected, as WM_REFLECT_BASE + 0x0019 = 0xBC19.
constexpr UINT WM_CTLCOLOR = 0x0019;
// The kinds follow the order of the WM_CTLCOLOR* messages, because QN_ON_CTLCOLOR gets the kind by
// subtraction: WM_CTLCOLORSTATIC 0x0138 minus WM_CTLCOLORMSGBOX 0x0132 is 6, CTLCOLOR_STATIC.
constexpr UINT CTLCOLOR_MSGBOX = 0;
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_LISTBOX = 2;
constexpr UINT CTLCOLOR_BTN = 3;
constexpr UINT CTLCOLOR_DLG = 4;
constexpr UINT CTLCOLOR_SCROLLBAR = 5;
constexpr UINT CTLCOLOR_STATIC = 6;
// void OnNotify(NMHDR*, LRESULT*), for a WM_NOTIFY code of the control itself.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                              \
  QN_ON_MESSAGE(WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, LRESULT result = 0;        \
                (self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result); return result;)
// BOOL OnNotify(NMHDR*, LRESULT*): FALSE lets the parent's own map have the
// notification too, TRUE keeps it (with the control's result).
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                                          \
  QN_ON_MESSAGE(WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 1, 1,                             \
                return (self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), reinterpret_cast<LRESULT*>(wParam));)
// The id range is 0 to 0, as the control needs no id to recognise itself. The member takes no
// arguments and the result is 0.
#define ON_CONTROL_REFLECT(code, memberFxn) \
  QN_ON_MESSAGE(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0, (self->*(memberFxn))(); return 0;)
// HBRUSH CtlColor(CDC* dc, UINT ctlColor)
#define ON_WM_CTLCOLOR_REFLECT()                                                                             \
  QN_ON_MESSAGE(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                      \
                return reinterpret_cast<LRESULT>(                                                             \
                    self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), static_cast<UINT>(lParam)));)
// HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT ctlColor), for every WM_CTLCOLOR* message.
#define QN_ON_CTLCOLOR(message)                                                                                 \
  QN_ON_MESSAGE(message, 0, 0, 0,                                                                               \
                return reinterpret_cast<LRESULT>(self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),  \
                                                                  CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), \
                                                                  (message) - WM_CTLCOLORMSGBOX));)
// Expands to seven entries that share one OnCtlColor; each thunk has its own kind fixed at compile
// time. The brush the member returns is the message's result.
#define ON_WM_CTLCOLOR()                                                                               \
  QN_ON_CTLCOLOR(WM_CTLCOLORMSGBOX) QN_ON_CTLCOLOR(WM_CTLCOLOREDIT) QN_ON_CTLCOLOR(WM_CTLCOLORLISTBOX) \
  QN_ON_CTLCOLOR(WM_CTLCOLORBTN) QN_ON_CTLCOLOR(WM_CTLCOLORDLG) QN_ON_CTLCOLOR(WM_CTLCOLORSCROLLBAR)   \
  QN_ON_CTLCOLOR(WM_CTLCOLORSTATIC)
// TRUE tells the sender that the item was drawn. The first argument is the control id, which is 0
// when a menu sends the message.
#define ON_WM_DRAWITEM()                                                                               \
  QN_ON_MESSAGE(WM_DRAWITEM, 0, 0, 0,                                                                  \
                self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); \
                return TRUE;)
// The member gets the sender's own structure, so the sizes it writes there are the answer; TRUE
// only says that the message was processed.
#define ON_WM_MEASUREITEM()                                                                                  \
  QN_ON_MESSAGE(WM_MEASUREITEM, 0, 0, 0,                                                                     \
                self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); \
                return TRUE;)

// The member's value goes back unchanged: in Win32, -1 makes the window creation fail and 0 lets
// it continue.
#define ON_WM_CREATE() \
  QN_ON_MESSAGE(WM_CREATE, 0, 0, 0, return self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));)
#define ON_WM_DESTROY() QN_ON_MESSAGE(WM_DESTROY, 0, 0, 0, self->OnDestroy(); return 0;)
// This is the last message a window receives. The thunk does not touch self after the call, so the
// thunk itself allows a member that deletes its object.
#define ON_WM_NCDESTROY() QN_ON_MESSAGE(WM_NCDESTROY, 0, 0, 0, self->OnNcDestroy(); return 0;)
#define ON_WM_CLOSE() QN_ON_MESSAGE(WM_CLOSE, 0, 0, 0, self->OnClose(); return 0;)
#define ON_WM_PAINT() QN_ON_MESSAGE(WM_PAINT, 0, 0, 0, self->OnPaint(); return 0;)
#define ON_WM_NCPAINT() QN_ON_MESSAGE(WM_NCPAINT, 0, 0, 0, self->OnNcPaint(); return 0;)
// A nonzero answer tells the system that the background is already erased; zero leaves it marked
// for erasing at the next paint.
#define ON_WM_ERASEBKGND() \
  QN_ON_MESSAGE(WM_ERASEBKGND, 0, 0, 0, return self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));)
// The timer id keeps its pointer width, so an id made from an address is not cut short.
#define ON_WM_TIMER() QN_ON_MESSAGE(WM_TIMER, 0, 0, 0, self->OnTimer(static_cast<UINT_PTR>(wParam)); return 0;)
// Width is the low word and height the high word of lParam: 0x00F00140 gives 320 by 240. The first
// argument is the kind of resize, such as SIZE_MINIMIZED.
#define ON_WM_SIZE()                                                                                         \
  QN_ON_MESSAGE(WM_SIZE, 0, 0, 0,                                                                           \
                self->OnSize(static_cast<UINT>(wParam), static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam))), \
                             static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam))));                 \
                return 0;)
// The coordinates are signed, as a window may lie left of or above the origin: lParam 0x0014FFF6
// gives x = -10 and y = 20.
#define ON_WM_MOVE() \
  QN_ON_MESSAGE(WM_MOVE, 0, 0, 0, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;)
#define ON_WM_SHOWWINDOW() \
  QN_ON_MESSAGE(WM_SHOWWINDOW, 0, 0, 0, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return 0;)
#define ON_WM_ENABLE() QN_ON_MESSAGE(WM_ENABLE, 0, 0, 0, self->OnEnable(static_cast<BOOL>(wParam)); return 0;)
// For client-area mouse messages wParam holds the MK_* key and button flags, and the point is
// relative to the client area.
#define QN_ON_MOUSE(message, member) \
  QN_ON_MESSAGE(message, 0, 0, 0, self->member(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_MOUSEMOVE() QN_ON_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() QN_ON_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() QN_ON_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QN_ON_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QN_ON_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() QN_ON_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_MBUTTONDOWN() QN_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() QN_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
// Windows sends hover and leave messages only after TrackMouseEvent has asked for them, and each
// request is used up by the message it brings.
#define ON_WM_MOUSEHOVER() QN_ON_MOUSE(WM_MOUSEHOVER, OnMouseHover)
// The message carries neither flags nor a position, so it does not go through QN_ON_MOUSE.
#define ON_WM_MOUSELEAVE() QN_ON_MESSAGE(WM_MOUSELEAVE, 0, 0, 0, self->OnMouseLeave(); return 0;)
// The wheel distance is the signed high word of wParam: 0xFF88 becomes -120, one notch towards the
// user. The cast to short keeps that sign. Unlike the button messages, the point is in screen
// coordinates, and the member's own value is returned.
#define ON_WM_MOUSEWHEEL()                                                                        \
  QN_ON_MESSAGE(WM_MOUSEWHEEL, 0, 0, 0,                                                           \
                return self->OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), CPoint(lParam));)
// The expansion equals that of QN_ON_MOUSE, but the arguments mean something else: wParam is a
// hit-test code such as HTCAPTION, and the point is in screen coordinates.
#define QN_ON_NCMOUSE(message, member) \
  QN_ON_MESSAGE(message, 0, 0, 0, self->member(static_cast<UINT>(wParam), CPoint(lParam)); return 0;)
#define ON_WM_NCMOUSEMOVE() QN_ON_NCMOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() QN_ON_NCMOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() QN_ON_NCMOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() QN_ON_NCMOUSE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
// The low word of lParam is the repeat count and the high word holds the scan code and key flags:
// 0x401E0001 gives count 1 and flags 0x401E, where bit 0x4000 says that the key was already down.
#define QN_ON_KEY(message, member)                                                              \
  QN_ON_MESSAGE(message, 0, 0, 0,                                                               \
                self->member(static_cast<UINT>(wParam), LOWORD(static_cast<uintptr_t>(lParam)), \
                             HIWORD(static_cast<uintptr_t>(lParam)));                           \
                return 0;)
#define ON_WM_KEYDOWN() QN_ON_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() QN_ON_KEY(WM_KEYUP, OnKeyUp)
// Here the first argument is a character code, not a virtual key as in the key down and key up
// messages.
#define ON_WM_CHAR() QN_ON_KEY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() QN_ON_KEY(WM_SYSKEYDOWN, OnSysKeyDown)
// The argument is the window that loses the focus; its handle may be null.
#define ON_WM_SETFOCUS() \
  QN_ON_MESSAGE(WM_SETFOCUS, 0, 0, 0, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
// The argument is the window that receives the focus, again possibly from a null handle.
#define ON_WM_KILLFOCUS() \
  QN_ON_MESSAGE(WM_KILLFOCUS, 0, 0, 0, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); return 0;)
// The low word of lParam is the hit-test code, the high word the mouse message that caused the
// request. The member's value is returned, as TRUE stops further processing of the cursor.
#define ON_WM_SETCURSOR()                                                                                   \
  QN_ON_MESSAGE(WM_SETCURSOR, 0, 0, 0,                                                                      \
                return self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),                  \
                                         LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam)));)
// The window argument is the top-level parent of the window being activated. The returned MA_*
// value decides both whether to activate and whether the click is discarded.
#define ON_WM_MOUSEACTIVATE()                                                                               \
  QN_ON_MESSAGE(WM_MOUSEACTIVATE, 0, 0, 0,                                                                  \
                return self->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),              \
                                             LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam)));)
// The other window comes from lParam here, while the focus messages carry it in wParam. The low
// word of wParam is the WA_* state; the high word is nonzero when the window is minimized.
#define ON_WM_ACTIVATE()                                                                                 \
  QN_ON_MESSAGE(WM_ACTIVATE, 0, 0, 0,                                                                    \
                self->OnActivate(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam)); \
                return 0;)
// The argument is the window that gains the capture, not the one that loses it.
#define ON_WM_CAPTURECHANGED() \
  QN_ON_MESSAGE(WM_CAPTURECHANGED, 0, 0, 0, self->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); return 0;)
// The point is in screen coordinates, and the returned HT* code decides how the system treats the
// mouse at that place.
#define ON_WM_NCHITTEST() QN_ON_MESSAGE(WM_NCHITTEST, 0, 0, 0, return self->OnNcHitTest(CPoint(lParam));)
// The member answers by changing the rectangles behind lParam, since the result is fixed at 0.
// When its first argument is FALSE, lParam points to a single RECT, so only rgrc[0] may be used.
#define ON_WM_NCCALCSIZE() \
  QN_ON_MESSAGE(WM_NCCALCSIZE, 0, 0, 0, self->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return 0;)
// The member's value matters when the window turns inactive: FALSE then prevents the change.
#define ON_WM_NCACTIVATE() QN_ON_MESSAGE(WM_NCACTIVATE, 0, 0, 0, return self->OnNcActivate(static_cast<BOOL>(wParam));)
// Sent before the change takes effect, so what the member writes to the structure alters the new
// position, size or flags.
#define ON_WM_WINDOWPOSCHANGING() \
  QN_ON_MESSAGE(WM_WINDOWPOSCHANGING, 0, 0, 0, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
// Sent after the change. Win32's default processing of this message is what sends WM_SIZE and
// WM_MOVE, so a member that skips it also keeps those two from arriving.
#define ON_WM_WINDOWPOSCHANGED() \
  QN_ON_MESSAGE(WM_WINDOWPOSCHANGED, 0, 0, 0, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;)
// When the menu is requested from the keyboard, lParam is -1 and the point is no real position;
// the member has to choose one itself.
#define ON_WM_CONTEXTMENU() \
  QN_ON_MESSAGE(WM_CONTEXTMENU, 0, 0, 0, self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam)); return 0;)
// The system uses the low four bits of the command internally, and they arrive unmasked. Compare
// after masking with 0xFFF0: 0xF012 becomes 0xF010, SC_MOVE.
#define ON_WM_SYSCOMMAND() \
  QN_ON_MESSAGE(WM_SYSCOMMAND, 0, 0, 0, self->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)
// The returned DLGC_* bits tell the dialog's keyboard handling which keys the control wants for
// itself.
#define ON_WM_GETDLGCODE() QN_ON_MESSAGE(WM_GETDLGCODE, 0, 0, 0, return self->OnGetDlgCode();)
