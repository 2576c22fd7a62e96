// The check-box tree's look: its colours, the check-box images, and each
// item's text drawn over the control's own painting in the item's colours
// and font style.
#include <algorithm>

#include "platform/gui/SystemMetrics.h"
#include "platform/gui/VisualStyles.h"
#include "platform/gui/gdi/FrameControl.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

// Resolves the tree's colours, builds the strip of check-box images and paints each item's text in
// place of the control's. A colour left at kNoColor falls back to the system one, so the custom
// settings are kept apart from the colours in use. During custom draw the control first paints its
// own parts with its text hidden, then PostPaintItem chooses the item's colours and DrawItemText
// draws. The right edge that drawing stores in the record is what GetItemRect later reports, so
// text rectangles follow the last painting.
constexpr COLORREF kNoColor = static_cast<COLORREF>(-1);
// Four groups of four marks plus a closing blank: 4 * 4 + 1.
constexpr int kCheckImages = 17;
constexpr COLORREF kMask = RGB(255, 0, 255);

// The classic frame-control flags of each check image; 0 for the blank ones.
constexpr UINT kCheckFlags[kCheckImages] = {
    0,      0x4000, 0x4400, 0x4408,  // blank, unchecked, checked, partly checked
    0,      0x4100, 0x4500, 0x4508,  // disabled
    0,      0x4000, 0x4400, 0x4408,  // hot
    0,      0x4100, 0x4500, 0x4508,  // disabled and hot
    0};

COLORREF Or(COLORREF color, COLORREF otherwise) { return color == kNoColor ? otherwise : color; }

}  // namespace

void CXHtmlTree::SetColors() {
  m_crWindow = Or(m_crCustomWindow, GetSysColor(COLOR_WINDOW));
  m_crWindowText = Or(m_crCustomWindowText, GetSysColor(COLOR_WINDOWTEXT));
  m_crGrayText = GetSysColor(COLOR_GRAYTEXT);
  m_crHighlight = GetSysColor(COLOR_HIGHLIGHT);
  m_crHighlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  m_crInsertMark = GetSysColor(COLOR_HIGHLIGHT);
}

// Returns the colour that was in use, even if that was the system's. Passing kNoColor drops the
// custom colour.
COLORREF CXHtmlTree::SetBkColor(COLORREF color) {
  const COLORREF old = m_crWindow;
  m_crCustomWindow = color;
  m_crWindow = Or(color, GetSysColor(COLOR_WINDOW));
  return old;
}

COLORREF CXHtmlTree::SetTextColor(COLORREF color) {
  const COLORREF old = m_crWindowText;
  m_crCustomWindowText = color;
  m_crWindowText = Or(color, GetSysColor(COLOR_WINDOWTEXT));
  return old;
}

COLORREF CXHtmlTree::SetInsertMarkColor(COLORREF color) {
  m_crInsertMark = Or(color, GetSysColor(COLOR_HIGHLIGHT));
  return CTreeCtrl::SetInsertMarkColor(m_crInsertMark);
}

// Darkens each channel by 10 and leaves channels under 10 alone, as a BYTE would wrap round: 255
// becomes 245, 5 stays 5.
COLORREF CXHtmlTree::GetDisabledColor(COLORREF color) {
  const auto lower = [](BYTE c) { return static_cast<BYTE>(c >= 10 ? c - 10 : c); };
  return RGB(lower(GetRValue(color)), lower(GetGValue(color)), lower(GetBValue(color)));
}

BOOL CXHtmlTree::EnableWindow(BOOL enable) {
  // Read before the base call changes it. The result is nonzero for a window that was enabled, the
  // reverse of Win32's EnableWindow.
  const BOOL wasEnabled = IsWindowEnabled();
  CTreeCtrl::EnableWindow(enable);
  if (enable) {
    m_crWindow = Or(m_crCustomWindow, GetSysColor(COLOR_WINDOW));
    m_crWindowText = Or(m_crCustomWindowText, GetSysColor(COLOR_WINDOWTEXT));
  } else {
    m_crWindow = GetDisabledColor(GetSysColor(COLOR_WINDOW));
    m_crWindowText = GetSysColor(COLOR_GRAYTEXT);
  }
  Invalidate();
  return wasEnabled;
}

// The sign carries a second answer: with 16-pixel images the result is 16 for an item with an
// image, -16 for one without, and 0 when there is no image list. Callers add a negative width to
// move the text into the empty image place.
int CXHtmlTree::GetNormalImageWidth(HTREEITEM item) const {
  const auto list = reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL));
  int cx = 0;
  int cy = 0;
  if (!list || !item || !ImageList_GetIconSize(list, &cx, &cy)) return 0;
  int image = 0;
  int selected = 0;
  GetItemImage(item, image, selected);
  return image == kNoImage ? -cx : cx;
}

BOOL CXHtmlTree::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) {
  const BOOL result = CTreeCtrl::GetItemRect(item, rect, textOnly);
  if (!result || !textOnly) return result;
  const int imageWidth = GetNormalImageWidth(item);
  if (imageWidth < 0) OffsetRect(rect, imageWidth, 0);
  if (const XHTMLTREEDATA* rec = Record(item); rec && rec->ds.nRightX > rect->left) rect->right = rec->ds.nRightX;
  return result;
}

BOOL CXHtmlTree::CreateCheckboxImages() {
  const int side = m_nCheckImageSize;
  CClientDC treeDc(this);
  if (!treeDc.GetSafeHdc() || side < 1) return FALSE;
  m_checkImages.DeleteImageList();
  CDC dc;
  CBitmap bitmap;
  if (!dc.CreateCompatibleDC(&treeDc) || !bitmap.CreateCompatibleBitmap(&treeDc, kCheckImages * side, side))
    return FALSE;
  CBitmap* old = dc.SelectObject(&bitmap);
  // The window colour becomes part of the images, so they keep it until this method runs again.
  dc.FillSolidRect(0, 0, kCheckImages * side, side, m_crWindow);
  // The platform reports no active theme, so the classic boxes are drawn.
  const bool themed = IsThemeActive() && IsAppThemed();
  for (int k = 0; k < kCheckImages && !themed; ++k) {
    if (!kCheckFlags[k]) continue;
    CRect box(k * side + 1, 1, k * side + side - 1, side - 1);
    dc.DrawFrameControl(&box, DFC_BUTTON, kCheckFlags[k]);
  }
  // The bitmap must leave the DC before Add, since an image list cannot take a bitmap that is
  // still selected.
  dc.SelectObject(old);
  if (!m_checkImages.Create(side, side, ILC_COLOR32 | ILC_MASK, kCheckImages, 1)) return FALSE;
  m_checkImages.Add(&bitmap, kMask);
  CTreeCtrl::SetImageList(&m_checkImages, TVSIL_STATE);
  return TRUE;
}

// Fills the row, draws the text in the record's font style and returns its right edge with
// padding, or 0 if no text was drawn. With rect.left 40, text 60 wide and a padding of 3, it
// stores and returns 103.
int CXHtmlTree::DrawItemText(CDC* dc, HTREEITEM item, LPCTSTR text, COLORREF crText, COLORREF crTextBk,
                             COLORREF crBackground, CRect& rect) {
  if (!dc || !item || IsBadRect(rect)) return 0;
  dc->FillSolidRect(&rect, crBackground);
  XHTMLTREEDATA* rec = Record(item);
  if (!rec || !text || !*text) return 0;
  LOGFONT lf{};
  ::GetObject(::GetCurrentObject(dc->GetSafeHdc(), OBJ_FONT), sizeof lf, &lf);
  lf.lfWeight = rec->ds.bBold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = static_cast<BYTE>(rec->ds.bItalic != 0);
  lf.lfUnderline = static_cast<BYTE>(rec->ds.bUnderline != 0);
  lf.lfStrikeOut = static_cast<BYTE>(rec->ds.bStrikeThrough != 0);
  HFONT font = ::CreateFontIndirect(&lf);
  CRect extent = rect;
  {
    // The inner block ends the saver before DeleteObject, as a font must not be deleted while
    // selected into a DC.
    DcStateSaver saver(dc);
    dc->SelectObject(font);
    dc->SetTextColor(crText);
    dc->SetBkColor(crTextBk == kNoColor ? crBackground : crTextBk);
    dc->SetBkMode(OPAQUE);
    dc->DrawText(text, -1, &extent, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // DT_CALCRECT fits the height to the text; the row's height is put back so that DT_VCENTER
    // centres in the row.
    extent.top = rect.top;
    extent.bottom = rect.bottom;
    dc->DrawText(text, -1, &extent, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  ::DeleteObject(font);
  extent.InflateRect(m_nPadding, 0);
  rec->ds.nRightX = extent.right;
  return extent.right;
}

// Each stage asks for the next: without CDRF_NOTIFYITEMDRAW no item stage arrives, and without
// CDRF_NOTIFYPOSTPAINT PostPaintItem would not run.
BOOL CXHtmlTree::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto& nm = *reinterpret_cast<NMTVCUSTOMDRAW*>(header);
  switch (nm.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT: {
      // The control's own text vanishes into its background; ours is drawn after.
      nm.clrText = nm.clrTextBk;
      CDC::FromHandle(nm.nmcd.hdc)->FillSolidRect(&nm.nmcd.rc, m_crWindow);
      *result = CDRF_NOTIFYPOSTPAINT | CDRF_NEWFONT;
      break;
    }
    case CDDS_ITEMPOSTPAINT:
      PostPaintItem(nm);
      *result = CDRF_DODEFAULT;
      break;
    default:
      *result = CDRF_DODEFAULT;
      break;
  }
  return TRUE;
}

void CXHtmlTree::PostPaintItem(NMTVCUSTOMDRAW& nm) {
  // The first item painted after a resize rebuilds the tool tip bands once for all rows.
  if (m_bToolTipsStale) {
    if (m_bToolTip) CreateToolTipsForTree();
    if (!SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL)) m_bImages = FALSE;
    m_bToolTipsStale = FALSE;
  }
  const auto item = reinterpret_cast<HTREEITEM>(nm.nmcd.dwItemSpec);
  CRect rect;
  // The base version is used because the tree's own GetItemRect would take the right edge from the
  // previous drawing.
  if (!CTreeCtrl::GetItemRect(item, &rect, TRUE)) return;
  const int imageWidth = GetNormalImageWidth(item);
  if (imageWidth < 0) rect.OffsetRect(imageWidth, 0);
  rect.right = nm.nmcd.rc.right;
  XHTMLTREEDATA* rec = Record(item);
  COLORREF text = rec ? rec->ds.crText : m_crWindowText;
  COLORREF background = rec ? rec->ds.crBackground : m_crWindow;
  COLORREF textBackground = rec ? rec->ds.crTextBackground : m_crWindow;
  const bool selected = (nm.nmcd.uItemState & CDIS_SELECTED) || (GetItemState(item, TVIS_DROPHILITED) & TVIS_DROPHILITED);
  if (selected) textBackground = m_crHighlight;
  const bool disabled = rec && !rec->bEnabled;
  // Disabled wins over selected for the text colour, though the highlight stays behind the text.
  if (disabled)
    text = m_crGrayText;
  else if (selected)
    text = m_crHighlightText;
  if (rec) rec->ds.bHighlighted = disabled || selected;
  background = Or(background, m_crWindow);
  text = Or(text, m_crWindowText);
  DrawItemText(CDC::FromHandle(nm.nmcd.hdc), item, CTreeCtrl::GetItemText(item), text, textBackground, background,
               rect);
}
