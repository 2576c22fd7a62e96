#include "platform/mfc/CBitmapButton.h"

#include "platform/mfc/CDC.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace cbitmapbutton {

// Empties the slot and loads the image into it; TRUE when none is asked for.
BOOL LoadInto(CBitmap& slot, UINT id) {
  slot.DeleteObject();
  return id == 0 || slot.LoadBitmap(id);
}

}  // namespace cbitmapbutton

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT pressed, UINT disabled) {
  const BOOL normalFound = cbitmapbutton::LoadInto(m_bitmap, normal) && normal != 0;
  const BOOL pressedFound = cbitmapbutton::LoadInto(m_bitmapSel, pressed);
  const BOOL disabledFound = cbitmapbutton::LoadInto(m_bitmapDisabled, disabled);
  return normalFound && pressedFound && disabledFound;
}

void CBitmapButton::SizeToContent() {
  BITMAP info{};
  if (!m_hWnd || !m_bitmap.GetSafeHandle() || !m_bitmap.GetBitmap(&info)) return;
  SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!m_bitmap.GetSafeHandle()) return;
  CBitmap* image = &m_bitmap;
  if ((dis->itemState & ODS_SELECTED) && m_bitmapSel.GetSafeHandle())
    image = &m_bitmapSel;
  else if ((dis->itemState & ODS_DISABLED) && m_bitmapDisabled.GetSafeHandle())
    image = &m_bitmapDisabled;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CDC memory;
  if (!memory.CreateCompatibleDC(dc)) return;
  CBitmap* old = memory.SelectObject(image);
  const CRect item(dis->rcItem);
  dc->BitBlt(item.left, item.top, item.Width(), item.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}
