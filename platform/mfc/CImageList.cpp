/*
 * Creates, fills, draws and destroys an image list through the ImageList functions. Create and
 * Attach give the object its list, and the other methods work on that handle.
 */
#include "platform/mfc/CImageList.h"

IMPLEMENT_DYNCREATE(CImageList, CObject)

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
  // Releases the list held before, so Create can be called again.
  DeleteImageList();
  m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
  return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  const BOOL done = ImageList_Destroy(m_hImageList);
  // Cleared so that a second call, or the destructor, does not destroy the list twice.
  m_hImageList = nullptr;
  return done;
}

int CImageList::Add(CBitmap* image, CBitmap* mask) {
  return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                       mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF maskColor) {
  return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, maskColor);
}

BOOL CImageList::Draw(CDC* dc, int image, POINT pt, UINT style) {
  return dc && ImageList_Draw(m_hImageList, image, dc->m_hDC, pt.x, pt.y, style);
}

BOOL CImageList::Attach(HIMAGELIST list) {
  // Refusing when a list is held keeps that list from being lost.
  if (m_hImageList || !list) return FALSE;
  m_hImageList = list;
  return TRUE;
}
