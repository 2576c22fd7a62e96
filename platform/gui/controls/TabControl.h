#pragma once
// "SysTabControl32": one row of text tabs along the top of a framed body,
// one of them selected. The tabs are as wide as their text in the control's
// font (WM_SETFONT) plus padding; the selected one stands higher and joins
// the body. A left click on another tab asks the parent with WM_NOTIFY
// TCN_SELCHANGING (a nonzero answer refuses), selects it and tells the parent
// TCN_SELCHANGE; TCM_SETCURSEL selects without a word. Off the tabs the
// control is transparent to the mouse (HTTRANSPARENT), so that pages laid
// over its body as its siblings take their own clicks. The first tab put
// into an empty control is selected; deleting the selected tab leaves none.
#include "platform/gui/Messages.h"
#include "platform/gui/controls/CommonNotify.h"

inline constexpr const char16_t* WC_TABCONTROL = u"SysTabControl32";

// A tab's fields: only the text (TCIF_TEXT) is kept.
constexpr UINT TCIF_TEXT = 0x0001;

struct TCITEM {
  UINT mask = 0;
  DWORD dwState = 0;
  DWORD dwStateMask = 0;
  LPTSTR pszText = nullptr;
  int cchTextMax = 0;
  int iImage = -1;
  LPARAM lParam = 0;
};

constexpr UINT TCM_FIRST = 0x1300;
constexpr UINT TCM_GETITEMCOUNT = TCM_FIRST + 4;
// wParam the index; FALSE when there is no such tab.
constexpr UINT TCM_DELETEITEM = TCM_FIRST + 8;
constexpr UINT TCM_DELETEALLITEMS = TCM_FIRST + 9;
// wParam the index, lParam a RECT* for the tab's rectangle in client
// coordinates (as unselected); FALSE when there is no such tab.
constexpr UINT TCM_GETITEMRECT = TCM_FIRST + 10;
// -1 when no tab is selected.
constexpr UINT TCM_GETCURSEL = TCM_FIRST + 11;
// wParam the index; answers the previous selection, or -1 (then nothing
// changes) when there is no such tab.
constexpr UINT TCM_SETCURSEL = TCM_FIRST + 12;
// wParam FALSE turns the control's rectangle in lParam (a RECT*) into its
// display area, the body inside its frame; TRUE does the reverse.
constexpr UINT TCM_ADJUSTRECT = TCM_FIRST + 40;
// wParam the index (beyond the end appends), lParam a TCITEM*; answers the
// new tab's index, or -1 for a negative index or no item.
constexpr UINT TCM_INSERTITEM = TCM_FIRST + 62;

constexpr UINT TCN_FIRST = 0U - 550U;
constexpr UINT TCN_SELCHANGE = TCN_FIRST - 1;
constexpr UINT TCN_SELCHANGING = TCN_FIRST - 2;
