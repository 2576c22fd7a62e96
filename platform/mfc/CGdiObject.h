/*
 * Wraps pens, brushes, fonts, bitmaps, palettes and regions in classes that share one handle field
 * and one ownership rule. The Create methods call the GDI function of the same purpose and give
 * the result to Attach, so they answer FALSE when GDI returns null. FromHandle goes the other way,
 * from a handle to an object: it finds the attached owner in the permanent map, or else makes a
 * temporary object kept in the thread's state. The typed conversion operators let an object stand
 * where GDI expects a handle, without giving up ownership.
 */
#pragma once
// CGdiObject and the GDI object classes: each owns its handle and deletes it
// with itself, unless the handle is detached first.
#include "platform/base/CObject.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/mfc/CSize.h"

// Base of the typed wrappers, which add no fields: the handle here is the whole state, and the
// subclass only fixes the type it is cast to.
class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)

 public:
  // Null means the object is empty. Setting it directly bypasses the permanent map, yet the
  // destructor still deletes whatever is found here; TemporaryFor relies on the first point and
  // guards against the second.
  HGDIOBJ m_hObject = nullptr;

  CGdiObject() = default;
  ~CGdiObject() override;
  // Two objects holding one handle would both delete it, so copying is ruled out.
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  // The attached object, or a temporary one that lives until the thread is idle.
  static CGdiObject* FromHandle(HGDIOBJ handle);
  BOOL Attach(HGDIOBJ handle);
  // The caller owns the returned handle from here on; null if the object was empty.
  HGDIOBJ Detach();
  BOOL DeleteObject();
  // The buffer must be the structure that fits the kind of object, as in the GetLog methods below;
  // the answer is the number of bytes stored, 0 on failure.
  int GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }
  UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
  BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

 protected:
  // A temporary object of class T for the handle, made once per thread.
  template <class T>
  static T* TemporaryFor(HGDIOBJ handle);
};

class CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)

 public:
  CPen() = default;
  // A constructor cannot report failure, so test the handle for null afterwards.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  static CPen* FromHandle(HPEN pen) { return TemporaryFor<CPen>(pen); }
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }
  BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
  // Makes an extended pen, whose colour or pattern comes from the brush. The styles array holds
  // styleCount dash and gap lengths and is used with PS_USERSTYLE; other styles keep the defaults
  // of 0 and null.
  BOOL CreatePen(int style, int width, const LOGBRUSH* brush, int styleCount = 0, const DWORD* styles = nullptr) {
    return Attach(::ExtCreatePen(static_cast<DWORD>(style), static_cast<DWORD>(width), brush,
                                 static_cast<DWORD>(styleCount), styles));
  }
  BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
  int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }
  // For pens made by the LOGBRUSH overload; GetLogPen suits the plain ones.
  int GetExtLogPen(EXTLOGPEN* pen) const { return GetObject(sizeof(EXTLOGPEN), pen); }
};

// Declared ahead because CBrush takes only a pointer to it; the body that reads the bitmap's
// handle is in the source file.
class CBitmap;

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)

 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  static CBrush* FromHandle(HBRUSH brush) { return TemporaryFor<CBrush>(brush); }
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
  BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
  // The bitmap keeps its own handle; a null pointer gives FALSE.
  BOOL CreatePatternBrush(CBitmap* bitmap);
  BOOL CreateSysColorBrush(int index);
  BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
  int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }
};

class CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)

 public:
  static CFont* FromHandle(HFONT font) { return TemporaryFor<CFont>(font); }
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
  // A negative height asks for a character height and a positive one for a cell height, which
  // includes the internal leading; width 0 lets the font choose. Escapement and orientation are in
  // tenths of a degree.
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCTSTR face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                               outPrecision, clipPrecision, quality, pitchAndFamily, face));
  }
  BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirect(font)); }
  // Tenths of a point at 96 pixels an inch.
  BOOL CreatePointFont(int pointSize, LPCTSTR face);
  int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
};

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)

 public:
  static CBitmap* FromHandle(HBITMAP bitmap) { return TemporaryFor<CBitmap>(bitmap); }
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  // From the bitmap resources of every module, searched in order.
  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCTSTR name);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
  }
  // Naming the class inside the parameter list declares it, so this header need not include CDC.h.
  BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
  int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
  // Stores a size in tenths of a millimetre beside the bitmap and answers the previous one; the
  // pixels and their count do not change.
  CSize SetBitmapDimension(int width, int height);
  CSize GetBitmapDimension() const;
};

class CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)

 public:
  static CPalette* FromHandle(HPALETTE palette) { return TemporaryFor<CPalette>(palette); }
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
  BOOL CreatePalette(const LOGPALETTE* palette) { return Attach(::CreatePalette(palette)); }
  UINT GetPaletteEntries(UINT start, UINT count, PALETTEENTRY* entries) const {
    return ::GetPaletteEntries(*this, start, count, entries);
  }
  // With a null array the function copies nothing and answers the number of entries.
  int GetEntryCount() const { return static_cast<int>(::GetPaletteEntries(*this, 0, 0, nullptr)); }
};

class CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)

 public:
  static CRgn* FromHandle(HRGN rgn) { return TemporaryFor<CRgn>(rgn); }
  operator HRGN() const { return static_cast<HRGN>(m_hObject); }
  // The right and bottom edges are left out: 0, 0, 10, 10 covers x and y from 0 to 9.
  BOOL CreateRectRgn(int left, int top, int right, int bottom) {
    return Attach(::CreateRectRgn(left, top, right, bottom));
  }
  BOOL CreateRectRgnIndirect(LPCRECT rect) { return Attach(::CreateRectRgnIndirect(rect)); }
  BOOL CreatePolygonRgn(const POINT* points, int count, int mode) {
    return Attach(::CreatePolygonRgn(points, count, mode));
  }
  BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
    return Attach(::CreateRoundRectRgn(left, top, right, bottom, width, height));
  }
  // Reshapes the region already held, so the handle stays the same and one must have been created
  // before.
  void SetRectRgn(int left, int top, int right, int bottom) { ::SetRectRgn(*this, left, top, right, bottom); }
  void SetRectRgn(LPCRECT r) { ::SetRectRgn(*this, r->left, r->top, r->right, r->bottom); }
  // The result is written into this object's existing region, so create one first, even an empty
  // one. Only b may be null, which suits RGN_COPY; a is always dereferenced. The answer is the
  // kind of region produced, or ERROR.
  int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
    return ::CombineRgn(*this, *a, b ? static_cast<HRGN>(*b) : nullptr, mode);
  }
  int CopyRgn(const CRgn* source) { return ::CombineRgn(*this, *source, nullptr, RGN_COPY); }
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn(*this, dx, dy); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
  BOOL PtInRegion(POINT p) const { return ::PtInRegion(*this, p.x, p.y); }
  // True when any part of the rectangle lies in the region, not only when all of it does.
  BOOL RectInRegion(LPCRECT rect) const { return ::RectInRegion(*this, rect); }
  int GetRgnBox(LPRECT rect) const { return ::GetRgnBox(*this, rect); }
  BOOL CreateFromData(const XFORM* transform, int size, const RGNDATA* data) {
    return Attach(::ExtCreateRegion(transform, static_cast<DWORD>(size), data));
  }
  // A null data pointer asks for the number of bytes needed, so call once for the size and again
  // with a buffer.
  int GetRegionData(RGNDATA* data, int size) const {
    return static_cast<int>(::GetRegionData(*this, static_cast<DWORD>(size), data));
  }
  BOOL EqualRgn(const CRgn* other) const { return ::EqualRgn(*this, *other); }
};

#include "platform/mfc/AfxState.h"

// T must match the kind of handle. For an attached object the cast is unchecked, so T has to be
// its class or a base of it.
template <class T>
T* CGdiObject::TemporaryFor(HGDIOBJ handle) {
  if (!handle) return nullptr;
  if (CGdiObject* permanent = AfxFindPermanent(AfxGetPermanentMaps().objects, handle))
    return static_cast<T*>(permanent);
  auto& temps = AfxGetThreadState().tempObjects;
  auto& slot = temps[handle];
  // The slot may hold another wrapper type for the same handle. After CGdiObject::FromHandle, a
  // CFont::FromHandle call finds a plain CGdiObject, fails the cast and puts a CFont in its place,
  // ending the earlier object; the other way round, the CFont already serves as a CGdiObject and
  // is kept.
  if (!slot || !dynamic_cast<T*>(slot.get())) {
    // The old temporary does not own the handle; without this its destructor would delete it when
    // the slot is replaced.
    if (slot) slot->m_hObject = nullptr;
    auto object = std::make_unique<T>();
    // Set directly rather than through Attach, which would enter the temporary in the permanent
    // map as an owner.
    object->m_hObject = handle;
    slot = std::move(object);
  }
  return static_cast<T*>(slot.get());
}
