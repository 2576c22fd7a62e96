#pragma once
// Dialogs from in-memory templates: a DLGTEMPLATE header with its menu,
// class, caption and (with DS_SETFONT) font, followed by DWORD-aligned
// DLGITEMTEMPLATE items with their class, text and creation data. Sizes are
// dialog units of the dialog's font. The dialog manager's keys: Enter clicks
// the focused push button or the default one (IDOK unless set), Escape sends
// IDCANCEL, Tab moves between WS_TABSTOP controls.
#include "platform/gui/MessageQueue.h"

constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CENTER = 0x0800;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers the dialog manager reads besides the controls' own.
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;

// The dialog's window class ("#32770", WC_DIALOG). A dialog of another class
// needs these extra bytes and DefDlgProc as its procedure.
constexpr int DLGWINDOWEXTRA = sizeof(void*);
inline constexpr const char16_t* WC_DIALOG = u"#32770";

#pragma pack(push, 2)
struct DLGTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  WORD cdit;
  short x;
  short y;
  short cx;
  short cy;
};
struct DLGITEMTEMPLATE {
  DWORD style;
  DWORD dwExtendedStyle;
  short x;
  short y;
  short cx;
  short cy;
  WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18);
using LPCDLGTEMPLATE = const DLGTEMPLATE*;

// Answers TRUE for a message it handled; its answer to WM_INITDIALOG says
// whether the manager gives the focus to the control in wParam.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Creates the dialog and its controls, sends WM_SETFONT (DS_SETFONT) and
// WM_INITDIALOG (lParam = param), and shows it when the template has
// WS_VISIBLE. A template point size below 0 is a pixel height; above, points
// at 96 pixels an inch. The dialog sits at the template's x, y from the
// owner's client origin (the screen's with DS_ABSALIGN or no owner); the
// template's cx, cy are its client size. Null when the template is bad, a
// control cannot be made, or the dialog destroyed itself while starting.
HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param);
// The dialog class's procedure: the font, the default button, WM_CLOSE as
// IDCANCEL, and the focus kept across deactivation.
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The dialog manager's handling of a key for the dialog or its controls;
// other messages for them are translated and dispatched. FALSE for messages
// of other windows.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
// The next (or previous) visible, enabled WS_TABSTOP control after control,
// wrapping; the first one for a null control.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font into pixels, in place.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
