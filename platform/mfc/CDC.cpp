/*
 * Keeps CDC objects and device context handles in step, and does the drawing that takes more than
 * one plain GDI call. Creation ends in Attach, which enters the object in the permanent map;
 * release goes through Detach, which takes it out again before GDI gets the handle back.
 * FromHandle searches that map first and then the thread's temporary objects. The subclasses
 * detach in their own destructors, so the base destructor finds no handle left to delete.
 */
#include "platform/mfc/CDC.h"

#include "platform/gui/Paint.h"
#include "platform/mfc/AfxState.h"
#include "platform/mfc/CWnd.h"

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

CDC* CDC::FromHandle(HDC hdc) {
  if (!hdc) return nullptr;
  // The object that attached the handle is preferred, so a caller gets back the very object it
  // made.
  if (CDC* permanent = AfxFindPermanent(AfxGetPermanentMaps().dcs, hdc)) return permanent;
  auto& slot = AfxGetThreadState().tempDCs[hdc];
  if (!slot) {
    slot = std::make_unique<CDC>();
    // Set directly, because Attach would enter this temporary object in the permanent map.
    slot->m_hDC = slot->m_hAttribDC = hdc;
  }
  return slot.get();
}

// Null is refused and leaves the object unchanged, so a creation call that failed inside the
// argument comes out as FALSE.
BOOL CDC::Attach(HDC hdc) {
  if (!hdc) return FALSE;
  m_hDC = m_hAttribDC = hdc;
  AfxSetPermanent(AfxGetPermanentMaps().dcs, hdc, this);
  return TRUE;
}

HDC CDC::Detach() {
  HDC hdc = m_hDC;
  // The handle is the map's key, so the entry has to go before the members are cleared.
  if (hdc) AfxErasePermanent(AfxGetPermanentMaps().dcs, hdc, static_cast<CDC*>(this));
  m_hDC = m_hAttribDC = nullptr;
  return hdc;
}

// Detaching first leaves the object empty, so the destructor does not delete the DC a second time.
BOOL CDC::DeleteDC() { return m_hDC && ::DeleteDC(Detach()); }

// Without a source DC, GDI makes a memory DC that matches the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData) {
  return Attach(::CreateDC(driver, device, output, initData));
}

CWnd* CDC::GetWindow() const { return CWnd::FromHandle(::WindowFromDC(m_hDC)); }

// A null pen leaves the selection alone and answers null; the brush, font and bitmap versions do
// the same.
CPen* CDC::SelectObject(CPen* pen) {
  return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* font) {
  return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject))) : nullptr;
}

// GDI copies the region, so there is no old object to answer, only the clip region's complexity.
int CDC::SelectObject(CRgn* rgn) { return rgn ? ::SelectClipRgn(m_hDC, *rgn) : ERROR; }

CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

namespace {

// Calls a GDI function that hands a point back through its last argument.
template <class Call>
CPoint PointFrom(Call call) {
  // Zeroed first, so a call that fails answers (0, 0) rather than stray values.
  POINT p{};
  call(&p);
  return p;
}

}  // namespace

CPoint CDC::SetBrushOrg(int x, int y) {
  return PointFrom([&](LPPOINT old) { ::SetBrushOrgEx(m_hDC, x, y, old); });
}

CPoint CDC::SetViewportOrg(int x, int y) {
  return PointFrom([&](LPPOINT old) { ::SetViewportOrgEx(m_hDC, x, y, old); });
}

CPoint CDC::GetViewportOrg() const {
  return PointFrom([&](LPPOINT p) { ::GetViewportOrgEx(m_hDC, p); });
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  return PointFrom([&](LPPOINT old) { ::OffsetViewportOrgEx(m_hDC, dx, dy, old); });
}

CPoint CDC::SetWindowOrg(int x, int y) {
  return PointFrom([&](LPPOINT old) { ::SetWindowOrgEx(m_hDC, x, y, old); });
}

CPoint CDC::GetWindowOrg() const {
  return PointFrom([&](LPPOINT p) { ::GetWindowOrgEx(m_hDC, p); });
}

CPoint CDC::MoveTo(int x, int y) {
  return PointFrom([&](LPPOINT old) { ::MoveToEx(m_hDC, x, y, old); });
}

// With ETO_OPAQUE and no text, ExtTextOut just paints the rectangle in the background colour, so
// no brush has to be made.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  ::SetBkColor(m_hDC, color);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  CRect r(x, y, x + cx, y + cy);
  // Negative extents are allowed: x 30 with cx -1 gives 30 to 29, which is swapped to 29 to 30 and
  // fills column 29.
  r.NormalizeRect();
  FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  // The first two strips stop one short, leaving the top right and bottom left corners to
  // bottomRight. For x 10 and cx 20, the top covers columns 10 to 28 and the right edge is column
  // 29.
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

void CDC::DrawDragRect(LPCRECT rect, SIZE size, LPCRECT last, SIZE lastSize, CBrush* brush, CBrush* lastBrush) {
  const auto frame = [this](LPCRECT r, SIZE s, CBrush* b) {
    // PATINVERT combines the brush with the screen by XOR, so white flips every colour bit.
    CBrush white(RGB(255, 255, 255));
    CBrush* old = SelectObject(b ? b : &white);
    const int w = r->right - r->left;
    const int h = r->bottom - r->top;
    // A frame thicker than half the rectangle fills it.
    if (w <= 2 * s.cx || h <= 2 * s.cy) {
      PatBlt(r->left, r->top, w, h, PATINVERT);
    } else {
      PatBlt(r->left, r->top, w, s.cy, PATINVERT);
      PatBlt(r->left, r->bottom - s.cy, w, s.cy, PATINVERT);
      // The sides leave out the rows the top and bottom strips have inverted, since a second
      // inversion would undo the corners. With h 50 and s.cy 2, they are 46 high.
      PatBlt(r->left, r->top + s.cy, s.cx, h - 2 * s.cy, PATINVERT);
      PatBlt(r->right - s.cx, r->top + s.cy, s.cx, h - 2 * s.cy, PATINVERT);
    }
    // Must come before the lambda returns, while the white brush still exists, as a selected brush
    // should not be destroyed.
    SelectObject(old);
  };
  if (last) frame(last, lastSize, lastBrush ? lastBrush : brush);
  if (rect) frame(rect, size, brush);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  SIZE size{};
  ::GetTextExtentPoint32(m_hAttribDC ? m_hAttribDC : m_hDC, text, count, &size);
  return size;
}

int CDC::GetTextFace(CString& face) const {
  // Without a buffer the call only answers the size the name needs.
  const int n = ::GetTextFace(m_hDC, 0, nullptr);
  const int got = ::GetTextFace(m_hDC, n, face.GetBuffer(n));
  face.ReleaseBuffer(got);
  return got;
}

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
  // Detached so that the base destructor does not call DeleteDC on a DC that EndPaint must
  // release.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

// A null window gives the DC of the whole screen.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach runs as the argument, so the handle is already out of the object when ReleaseDC gets it.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
