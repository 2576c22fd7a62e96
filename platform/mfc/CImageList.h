#pragma once
// CImageList: an image list object that owns its list.
#include <utility>

#include "platform/base/CObject.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)

 public:
  HIMAGELIST m_hImageList = nullptr;

  CImageList() = default;
  ~CImageList() override { DeleteImageList(); }
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  operator HIMAGELIST() const { return m_hImageList; }
  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  // Takes a list this object does not own (Detach gives it back before the
  // object ends); the object must hold none.
  BOOL Attach(HIMAGELIST list);
  HIMAGELIST Detach() { return std::exchange(m_hImageList, nullptr); }
  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  int Add(CBitmap* image, CBitmap* mask);
  int Add(CBitmap* image, COLORREF maskColor);
  BOOL Draw(CDC* dc, int image, POINT pt, UINT style);

  // Dragging one of the images (see ImageList_BeginDrag); a null lock window
  // means screen coordinates.
  BOOL BeginDrag(int image, CPoint hotspot) { return ImageList_BeginDrag(m_hImageList, image, hotspot.x, hotspot.y); }
  static BOOL DragEnter(CWnd* lock, CPoint point) {
    return ImageList_DragEnter(lock ? lock->GetSafeHwnd() : nullptr, point.x, point.y);
  }
  static BOOL DragMove(CPoint point) { return ImageList_DragMove(point.x, point.y); }
  static BOOL DragShowNolock(BOOL show) { return ImageList_DragShowNolock(show); }
  static BOOL DragLeave(CWnd* lock) { return ImageList_DragLeave(lock ? lock->GetSafeHwnd() : nullptr); }
  static void EndDrag() { ImageList_EndDrag(); }
};
