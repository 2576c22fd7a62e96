/*
 * Ties GDI handles to their C++ objects and creates the fonts, brushes and bitmaps that need more
 * than a one-line call. A creation method passes the new handle to Attach, which records the
 * object in the permanent map; Detach undoes both steps, and DeleteObject and the destructor go
 * through it.
 */
#include "platform/mfc/CGdiObject.h"

#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) { return TemporaryFor<CGdiObject>(handle); }

// A null handle is refused and changes nothing, which is how a failed GDI creation becomes FALSE
// in the Create methods. A handle already held is not released here, so empty the object first.
BOOL CGdiObject::Attach(HGDIOBJ handle) {
  if (!handle) return FALSE;
  m_hObject = handle;
  AfxSetPermanent(AfxGetPermanentMaps().objects, handle, this);
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ handle = m_hObject;
  if (handle) AfxErasePermanent(AfxGetPermanentMaps().objects, handle, static_cast<CGdiObject*>(this));
  m_hObject = nullptr;
  return handle;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detach runs first, so the map entry is gone and m_hObject is null before the handle dies; a
  // later call, such as the destructor's, then does nothing.
  return ::DeleteObject(Detach());
}

BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap && Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject)));
}

BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::GetSysColorBrush(index)); }

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR face) {
  // Points to pixels at 96 pixels an inch, as the character height.
  const int height = -((pointSize * 96 + 360) / 720);
  // The 360 rounds to the nearest pixel: 90 (9 points) gives (8640 + 360) / 720 = 12, passed as
  // -12.
  return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

CSize CBitmap::SetBitmapDimension(int width, int height) {
  // Zeroed so that a failed call answers 0 by 0.
  SIZE old{};
  ::SetBitmapDimensionEx(*this, width, height, &old);
  return CSize(old.cx, old.cy);
}

CSize CBitmap::GetBitmapDimension() const {
  SIZE size{};
  ::GetBitmapDimensionEx(*this, &size);
  return CSize(size.cx, size.cy);
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCE(id)); }

BOOL CBitmap::LoadBitmap(LPCTSTR name) { return Attach(::LoadBitmap(nullptr, name)); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}
