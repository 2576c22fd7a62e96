#pragma once
// "SysListView32" in report view: rows of items under a band of column
// headings, each column showing one sub-item's text (sub-item 0 is the item's
// own text). Items carry state bits (selected, focused) and item data. The
// control draws grid lines, selects whole rows and follows the hovering
// mouse when its extended styles ask for it, scrolls rows vertically and
// pixels horizontally, and follows the mouse and keys.
// It tells its parent in WM_NOTIFY: LVN_ITEMCHANGING (which the parent may
// refuse by answering TRUE) and LVN_ITEMCHANGED for every change of an item's
// state, LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS (answer TRUE to
// skip the LVN_DELETEITEM of each item), LVN_COLUMNCLICK for a click on a
// heading, LVN_HOTTRACK (answer TRUE to refuse) and NM_CLICK, NM_DBLCLK and
// NM_RCLICK with an NMITEMACTIVATE.
// A click on the first column selects anywhere in its cell.
// The view bits of the style choose the layout, also when they change at run
// time: report (above), icon (the normal list's large images in a grid,
// each label under its image), small icon (small images with the label to
// the right, in rows) and list (small images with labels in columns from top
// to bottom, scrolled sideways); these show no headings and take the arrow
// keys in both directions.
// Items carry an image index for the image lists the parent sets. With
// LVS_EDITLABELS the parent may start an in-place edit of an item's text
// (LVM_EDITLABELW): an "Edit" child over the label that Enter or losing the
// focus ends (LVN_ENDLABELEDITW with the text; the parent answers TRUE to take
// it) and Escape cancels (LVN_ENDLABELEDITW with no text). LVN_BEGINLABELEDITW
// comes first; the parent answers TRUE to refuse the edit.
#include "platform/base/CString.h"
#include "platform/gui/Messages.h"
#include "platform/gui/controls/CommonNotify.h"

inline constexpr const char16_t* WC_LISTVIEW = u"SysListView32";

constexpr DWORD LVS_ICON = 0x0000;
constexpr DWORD LVS_REPORT = 0x0001;
constexpr DWORD LVS_SMALLICON = 0x0002;
constexpr DWORD LVS_LIST = 0x0003;
constexpr DWORD LVS_TYPEMASK = 0x0003;
constexpr DWORD LVS_SINGLESEL = 0x0004;
constexpr DWORD LVS_SHOWSELALWAYS = 0x0008;
constexpr DWORD LVS_AUTOARRANGE = 0x0100;
constexpr DWORD LVS_EDITLABELS = 0x0200;
constexpr DWORD LVS_NOCOLUMNHEADER = 0x4000;

constexpr DWORD LVS_EX_GRIDLINES = 0x00000001;
constexpr DWORD LVS_EX_TRACKSELECT = 0x00000008;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;

constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;

constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int LVCFMT_JUSTIFYMASK = 0x0003;

// LVM_GETNEXTITEM: which items to look for after the given one (-1: from the first).
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
constexpr UINT LVNI_SELECTED = 0x0002;

// LVM_GETITEMRECT and LVM_GETSUBITEMRECT: which part, passed in the rectangle's left.
constexpr int LVIR_BOUNDS = 0;
constexpr int LVIR_ICON = 1;
constexpr int LVIR_LABEL = 2;
constexpr int LVIR_SELECTBOUNDS = 3;

constexpr UINT LVHT_NOWHERE = 0x0001;
constexpr UINT LVHT_ONITEMICON = 0x0002;
constexpr UINT LVHT_ONITEMLABEL = 0x0004;
constexpr UINT LVHT_ONITEM = 0x000E;
constexpr UINT LVHT_ABOVE = 0x0008;
constexpr UINT LVHT_BELOW = 0x0010;
constexpr UINT LVHT_TORIGHT = 0x0020;
constexpr UINT LVHT_TOLEFT = 0x0040;

constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETBKCOLOR = LVM_FIRST + 0;
constexpr UINT LVM_SETBKCOLOR = LVM_FIRST + 1;  // lParam: the colour
constexpr UINT LVM_GETIMAGELIST = LVM_FIRST + 2;  // wParam: LVSIL_*
constexpr UINT LVM_SETIMAGELIST = LVM_FIRST + 3;  // wParam: LVSIL_*, lParam: the list; answers the previous
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;  // wParam: the item or -1, lParam: LVNI_* flags
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;  // wParam: the item
constexpr UINT LVM_GETEDITCONTROL = LVM_FIRST + 24;  // the label editor, or null
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;  // wParam: the column, lParam: pixels or LVSCW_*
// LVM_SETCOLUMNWIDTH widths that fit the column's widest cell text, or its
// heading, with the cell margins.
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr UINT LVM_GETTEXTCOLOR = LVM_FIRST + 35;
constexpr UINT LVM_SETTEXTCOLOR = LVM_FIRST + 36;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;  // wParam: the item, -1 for all; lParam: LVITEM state and mask
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;  // wParam: the item, lParam: the mask
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;  // wParam: mask (0 all), lParam: bits; answers the old
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVM_GETSUBITEMRECT = LVM_FIRST + 56;  // wParam: the item; the rectangle's top the sub-item
constexpr UINT LVM_SUBITEMHITTEST = LVM_FIRST + 57;
constexpr UINT LVM_SETHOTITEM = LVM_FIRST + 60;
constexpr UINT LVM_GETHOTITEM = LVM_FIRST + 61;
constexpr UINT LVM_GETSELECTIONMARK = LVM_FIRST + 66;
constexpr UINT LVM_SETSELECTIONMARK = LVM_FIRST + 67;
constexpr UINT LVM_GETITEM = LVM_FIRST + 75;
constexpr UINT LVM_SETITEM = LVM_FIRST + 76;
constexpr UINT LVM_INSERTITEM = LVM_FIRST + 77;  // answers the new index or -1
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 95;
constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 96;
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 97;  // wParam: where; answers the new index or -1
constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 115;  // wParam: the item; answers the length copied
constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 116;
constexpr UINT LVM_EDITLABELW = LVM_FIRST + 118;  // wParam: the item, -1 ends an edit; answers the editor or null

// Which image list: the large icons, the small icons.
constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

constexpr UINT LVN_FIRST = 0U - 100U;
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT LVN_HOTTRACK = LVN_FIRST - 21;
constexpr UINT LVN_BEGINLABELEDITW = LVN_FIRST - 75;
constexpr UINT LVN_ENDLABELEDITW = LVN_FIRST - 76;

struct LVITEM {
  UINT mask = 0;
  int iItem = 0;
  int iSubItem = 0;
  UINT state = 0;
  UINT stateMask = 0;
  LPTSTR pszText = nullptr;  // LVM_GETITEM copies into cchTextMax characters
  int cchTextMax = 0;
  int iImage = 0;
  LPARAM lParam = 0;
};

struct LVCOLUMN {
  UINT mask = 0;
  int fmt = LVCFMT_LEFT;  // the first column is always left-aligned
  int cx = 0;
  LPTSTR pszText = nullptr;  // LVM_GETCOLUMN copies into cchTextMax characters
  int cchTextMax = 0;
  int iSubItem = 0;  // without LVCF_SUBITEM a new column shows the sub-item of its index
};

struct LVHITTESTINFO {
  POINT pt{};
  UINT flags = 0;
  int iItem = -1;
  int iSubItem = 0;  // the column, from LVM_SUBITEMHITTEST
};

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;  // LVIF_STATE for a state change
  POINT ptAction;
  LPARAM lParam;  // the item's data
};

// LVN_BEGINLABELEDITW and LVN_ENDLABELEDITW: item.iItem, and in pszText the
// text (null when an edit was cancelled).
struct NMLVDISPINFOW {
  NMHDR hdr;
  LVITEM item;
};

// NMITEMACTIVATE::uKeyFlags: the keys held at the click.
constexpr UINT LVKF_CONTROL = 0x0002;
constexpr UINT LVKF_SHIFT = 0x0004;

struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;  // -1 off the items
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;  // client coordinates
  LPARAM lParam;
  UINT uKeyFlags;  // LVKF_*
};
