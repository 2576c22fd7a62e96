#pragma once
// "SysTreeView32": a tree of items with text, an image and a selected image
// from an image list, and item data. Items expand and collapse, one is
// selected, the control scrolls vertically and follows the mouse and keys.
// It tells its parent NM_CLICK, TVN_SELCHANGING and TVN_ITEMEXPANDING (which
// the parent may refuse by answering TRUE), TVN_SELCHANGED, TVN_ITEMEXPANDED
// and NM_CUSTOMDRAW in WM_NOTIFY. As with the system's control, TVM_EXPAND
// itself sends no notification.
// State images (the state bits' TVIS_STATEIMAGEMASK index, 0 for none) come
// from a second image list and stand left of the normal image; with
// TVS_CHECKBOXES the control makes that list itself (1 unchecked, 2 checked),
// gives new items index 1, and a click on the image or the space key cycles it.
// A label is edited in an "Edit" child (TVM_EDITLABEL, TVN_BEGINLABELEDIT and
// TVN_ENDLABELEDIT); with TVS_INFOTIP a tip shows the text the parent gives in
// TVN_GETINFOTIP for the item under the pointer. The insert mark is a line
// above or below an item's label in the insert-mark colour.
#include "platform/base/CString.h"
#include "platform/gui/Messages.h"
#include "platform/gui/controls/CommonNotify.h"
#include "platform/gui/controls/CustomDraw.h"
#include "platform/gui/controls/ImageList.h"

QN_DECLARE_HANDLE(HTREEITEM);

inline const HTREEITEM TVI_ROOT = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x10000));
inline const HTREEITEM TVI_FIRST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFF));
inline const HTREEITEM TVI_LAST = reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(-0x0FFFE));

constexpr DWORD TVS_HASBUTTONS = 0x0001;
constexpr DWORD TVS_HASLINES = 0x0002;
constexpr DWORD TVS_LINESATROOT = 0x0004;
constexpr DWORD TVS_EDITLABELS = 0x0008;
constexpr DWORD TVS_DISABLEDRAGDROP = 0x0010;
constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
constexpr DWORD TVS_NOTOOLTIPS = 0x0080;
constexpr DWORD TVS_CHECKBOXES = 0x0100;
constexpr DWORD TVS_INFOTIP = 0x0800;
constexpr DWORD TVS_FULLROWSELECT = 0x1000;

constexpr UINT TVIF_TEXT = 0x0001;
constexpr UINT TVIF_IMAGE = 0x0002;
constexpr UINT TVIF_PARAM = 0x0004;
constexpr UINT TVIF_STATE = 0x0008;
constexpr UINT TVIF_HANDLE = 0x0010;
constexpr UINT TVIF_SELECTEDIMAGE = 0x0020;
constexpr UINT TVIF_CHILDREN = 0x0040;
constexpr UINT TVIS_SELECTED = 0x0002;
constexpr UINT TVIS_DROPHILITED = 0x0008;
constexpr UINT TVIS_BOLD = 0x0010;
constexpr UINT TVIS_EXPANDED = 0x0020;
constexpr UINT TVIS_STATEIMAGEMASK = 0xF000;
constexpr UINT INDEXTOSTATEIMAGEMASK(UINT index) { return index << 12; }

constexpr UINT TVE_COLLAPSE = 0x0001;
constexpr UINT TVE_EXPAND = 0x0002;
constexpr UINT TVE_TOGGLE = 0x0003;

constexpr UINT TVGN_ROOT = 0x0000;
constexpr UINT TVGN_NEXT = 0x0001;
constexpr UINT TVGN_PREVIOUS = 0x0002;
constexpr UINT TVGN_PARENT = 0x0003;
constexpr UINT TVGN_CHILD = 0x0004;
constexpr UINT TVGN_FIRSTVISIBLE = 0x0005;
constexpr UINT TVGN_NEXTVISIBLE = 0x0006;
constexpr UINT TVGN_PREVIOUSVISIBLE = 0x0007;
constexpr UINT TVGN_CARET = 0x0009;

constexpr UINT TVHT_NOWHERE = 0x0001;
constexpr UINT TVHT_ONITEMICON = 0x0002;
constexpr UINT TVHT_ONITEMLABEL = 0x0004;
constexpr UINT TVHT_ONITEMINDENT = 0x0008;
constexpr UINT TVHT_ONITEMBUTTON = 0x0010;
constexpr UINT TVHT_ONITEMRIGHT = 0x0020;
constexpr UINT TVHT_ONITEMSTATEICON = 0x0040;
constexpr UINT TVHT_ONITEM = TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON;
constexpr UINT TVHT_ABOVE = 0x0100;
constexpr UINT TVHT_BELOW = 0x0200;
constexpr UINT TVHT_TORIGHT = 0x0400;
constexpr UINT TVHT_TOLEFT = 0x0800;

constexpr UINT TVSIL_NORMAL = 0;
constexpr UINT TVSIL_STATE = 2;

constexpr UINT TV_FIRST = 0x1100;
constexpr UINT TVM_DELETEITEM = TV_FIRST + 1;
constexpr UINT TVM_EXPAND = TV_FIRST + 2;
constexpr UINT TVM_GETITEMRECT = TV_FIRST + 4;
constexpr UINT TVM_GETCOUNT = TV_FIRST + 5;
constexpr UINT TVM_GETINDENT = TV_FIRST + 6;
constexpr UINT TVM_SETINDENT = TV_FIRST + 7;  // wParam: pixels, at least the button's width
constexpr UINT TVM_GETIMAGELIST = TV_FIRST + 8;
constexpr UINT TVM_SETIMAGELIST = TV_FIRST + 9;
constexpr UINT TVM_GETNEXTITEM = TV_FIRST + 10;
constexpr UINT TVM_SELECTITEM = TV_FIRST + 11;
constexpr UINT TVM_GETEDITCONTROL = TV_FIRST + 15;
constexpr UINT TVM_GETVISIBLECOUNT = TV_FIRST + 16;
constexpr UINT TVM_HITTEST = TV_FIRST + 17;
constexpr UINT TVM_ENSUREVISIBLE = TV_FIRST + 20;
constexpr UINT TVM_ENDEDITLABELNOW = TV_FIRST + 22;  // wParam: TRUE drops the edited text
constexpr UINT TVM_SETINSERTMARK = TV_FIRST + 26;  // wParam: TRUE below the item; lParam: the item, null none
constexpr UINT TVM_SETITEMHEIGHT = TV_FIRST + 27;  // wParam: pixels, -1 the font's; answers the old
constexpr UINT TVM_GETITEMHEIGHT = TV_FIRST + 28;
constexpr UINT TVM_SETINSERTMARKCOLOR = TV_FIRST + 37;  // answers the old colour
constexpr UINT TVM_GETINSERTMARKCOLOR = TV_FIRST + 38;
constexpr UINT TVM_INSERTITEM = TV_FIRST + 50;
constexpr UINT TVM_GETITEM = TV_FIRST + 62;
constexpr UINT TVM_SETITEM = TV_FIRST + 63;
constexpr UINT TVM_EDITLABEL = TV_FIRST + 65;  // lParam: the item; answers the editor or null

constexpr UINT TVN_FIRST = 0U - 400U;
constexpr UINT TVN_SELCHANGING = TVN_FIRST - 50;
constexpr UINT TVN_SELCHANGED = TVN_FIRST - 51;
constexpr UINT TVN_ITEMEXPANDING = TVN_FIRST - 54;
constexpr UINT TVN_ITEMEXPANDED = TVN_FIRST - 55;
constexpr UINT TVN_BEGINLABELEDIT = TVN_FIRST - 59;  // answer TRUE refuses the edit
constexpr UINT TVN_ENDLABELEDIT = TVN_FIRST - 60;  // pszText null: dropped; answer TRUE takes the text
constexpr UINT TVN_GETINFOTIP = TVN_FIRST - 14;
// How a selection changed (NMTREEVIEW::action).
constexpr UINT TVC_UNKNOWN = 0;
constexpr UINT TVC_BYMOUSE = 1;
constexpr UINT TVC_BYKEYBOARD = 2;

struct TVITEM {
  UINT mask = 0;
  HTREEITEM hItem = nullptr;
  UINT state = 0;
  UINT stateMask = 0;
  LPTSTR pszText = nullptr;  // TVM_GETITEM copies into cchTextMax characters
  int cchTextMax = 0;
  int iImage = 0;
  int iSelectedImage = 0;
  int cChildren = 0;
  LPARAM lParam = 0;
};

struct TVINSERTSTRUCT {
  HTREEITEM hParent = nullptr;  // null or TVI_ROOT: a top-level item
  HTREEITEM hInsertAfter = nullptr;  // TVI_FIRST, TVI_LAST or a sibling
  TVITEM item;
};

using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;

struct TVHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  HTREEITEM hItem = nullptr;
};

struct NMTREEVIEW {
  NMHDR hdr;
  UINT action;  // TVE_* for expansion, TVC_* for selection
  TVITEM itemOld;
  TVITEM itemNew;
  POINT ptDrag;
};

// NM_CUSTOMDRAW of a tree view; the item stages may change the label's colours.
struct NMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iLevel;
};

// TVN_BEGINLABELEDIT and TVN_ENDLABELEDIT: the item, with its text.
struct NMTVDISPINFO {
  NMHDR hdr;
  TVITEM item;
};

// TVN_GETINFOTIP: the parent writes the tip into pszText (cchTextMax
// characters, the item's text at first); an empty text shows no tip.
struct NMTVGETINFOTIP {
  NMHDR hdr;
  LPTSTR pszText;
  int cchTextMax;
  HTREEITEM hItem;
  LPARAM lParam;
};
