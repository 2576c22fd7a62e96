/*
 * Forwards drawing, state, clipping and text calls to GDI with the handle in m_hDC; the longer
 * methods are in the source file. An empty object gets its DC from Attach, CreateDC or
 * CreateCompatibleDC and must have one before it draws. Colours, mapping mode, clipping and
 * selected objects live in the DC and not in the object, so a change lasts until it is set back or
 * RestoreDC undoes it. The three subclasses take their DC from a window and give it back when they
 * are destroyed.
 */
#pragma once
// CDC: a device context object over the GDI functions. The selection
// functions answer the previously selected object as a CGdiObject (a
// temporary one when no object owns the handle).
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/Paint.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"

class CWnd;

class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)

 public:
  // Attach sets both handles to the same DC and Detach clears both. Output goes to this one.
  HDC m_hDC = nullptr;
  // GetTextExtent measures with this DC when it is set and falls back to m_hDC otherwise.
  HDC m_hAttribDC = nullptr;

  CDC() = default;
  // Deletes a DC the object created or attached.
  ~CDC() override;
  // Copying is barred because two objects would each delete the same DC.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC hdc);
  BOOL Attach(HDC hdc);
  // The caller takes over the handle and must release it; the object is empty afterwards.
  HDC Detach();
  BOOL DeleteDC();
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* initData);
  CWnd* GetWindow() const;

  // Objects.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // A null region is an error here, while SelectClipRgn takes null as a request to remove the
  // clipping.
  int SelectObject(CRgn* rgn);
  CGdiObject* SelectStockObject(int index);
  // Works on raw handles and bypasses the object maps; the previous handle comes back unwrapped.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
  CBrush* GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
  }
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CBitmap* GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
  }

  // State.
  int SaveDC() { return ::SaveDC(m_hDC); }
  // A negative level counts back from the latest save, so -1 undoes the last SaveDC; a positive
  // one is a value SaveDC answered. Saves made after that level are discarded too.
  BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }
  // Answers the previous colour, which the caller can keep to set it back.
  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int rop2) { return ::SetROP2(m_hDC, rop2); }
  int GetROP2() const { return ::GetROP2(m_hDC); }
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
  // Answers the previous origin, like the other origin setters and MoveTo.
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetMapMode() const { return ::GetMapMode(m_hDC); }
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const;
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  // Treats the RECT as two points: {10, 20, 110, 70} is converted as (10, 20) and (110, 70). A
  // mapping that flips an axis can leave top greater than bottom.
  void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
  void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  int SetGraphicsMode(int mode) { return ::SetGraphicsMode(m_hDC, mode); }
  int GetGraphicsMode() const { return ::GetGraphicsMode(m_hDC); }
  // GDI accepts a world transform only after SetGraphicsMode(GM_ADVANCED).
  BOOL SetWorldTransform(const XFORM* transform) { return ::SetWorldTransform(m_hDC, transform); }
  BOOL GetWorldTransform(XFORM* transform) const { return ::GetWorldTransform(m_hDC, transform); }
  // A selected palette takes effect only once RealizePalette maps its entries.
  CPalette* SelectPalette(CPalette* palette, BOOL forceBackground) {
    return CPalette::FromHandle(::SelectPalette(m_hDC, palette ? static_cast<HPALETTE>(*palette) : nullptr,
                                                forceBackground));
  }
  UINT RealizePalette() { return ::RealizePalette(m_hDC); }

  // Clipping.
  int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr); }
  // A null region is valid only with RGN_COPY, which resets the clipping.
  int SelectClipRgn(CRgn* rgn, int mode) {
    return ::ExtSelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr, mode);
  }
  // Can only shrink the clip region; to widen it again, select a new region or restore a saved
  // state.
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  // Answers the kind of region; NULLREGION means that nothing would be drawn.
  int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

  // Drawing.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  // Starts at the current position, leaves out the end point itself and makes it the new position.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
  // Neither uses nor moves the current position, unlike LineTo.
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  // Outlined with the current pen and filled with the current brush; the right and bottom edges
  // are excluded.
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
  // The last four values are two points that set the radial lines bounding the slice; they need
  // not lie on the ellipse.
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
    return ::Pie(m_hDC, l, t, r, b, x1, y1, x2, y2);
  }
  BOOL Pie(LPCRECT r, POINT start, POINT end) {
    return ::Pie(m_hDC, r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
  }
  void FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  // Fills with a colour by way of the background colour, which stays set.
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  // The border is one logical unit wide and drawn with the brush, not the pen.
  void FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  // Inverting the same rectangle again restores it.
  void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
  // Drawn by XOR, so a second call with the same rectangle removes it.
  void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
  // Inverts the frame of rect (size thick) through the brush with PATINVERT,
  // after inverting the frame of last when given; drawing a frame again
  // removes it. A null brush inverts plainly; lastBrush defaults to brush.
  void DrawDragRect(LPCRECT rect, SIZE size, LPCRECT last, SIZE lastSize, CBrush* brush = nullptr,
                    CBrush* lastBrush = nullptr);
  // With BF_ADJUST in flags, rect is shrunk to the area inside the edge.
  BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
  BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rect, type, state); }
  // Paints with the currently selected brush, which is why DrawDragRect selects one first.
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT p, COLORREF c) { return ::SetPixel(m_hDC, p.x, p.y, c); }
  // Answers CLR_INVALID for a point outside the clip region.
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
  // Region and brush are both dereferenced, so neither may be null.
  BOOL FillRgn(CRgn* rgn, CBrush* brush) { return ::FillRgn(m_hDC, *rgn, *brush); }
  BOOL FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) { return ::FrameRgn(m_hDC, *rgn, *brush, w, h); }
  BOOL InvertRgn(CRgn* rgn) { return ::InvertRgn(m_hDC, *rgn); }
  BOOL PaintRgn(CRgn* rgn) { return ::PaintRgn(m_hDC, *rgn); }
  // A null src suits only raster operations that use no source, such as BLACKNESS.
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  // How pixels are merged or dropped when shrinking depends on SetStretchBltMode.
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  // With AC_SRC_ALPHA in blend, the source colours must already be multiplied by their alpha.
  BOOL AlphaBlend(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, BLENDFUNCTION blend) {
    return ::AlphaBlend(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, blend);
  }
  BOOL TransparentBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, UINT transparent) {
    return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, transparent);
  }
  // The mode decides whether mesh points to GRADIENT_RECT or GRADIENT_TRIANGLE items; meshCount
  // counts those items, not bytes.
  BOOL GradientFill(TRIVERTEX* vertices, ULONG count, void* mesh, ULONG meshCount, DWORD mode) {
    return ::GradientFill(m_hDC, vertices, count, mesh, meshCount, mode);
  }

  // Text.
  BOOL TextOut(int x, int y, const CString& text) { return ::TextOut(m_hDC, x, y, text, text.GetLength()); }
  BOOL TextOut(int x, int y, LPCTSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
  // If given, dx needs one advance width for each character; null uses the font's own spacing.
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx = nullptr) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
  }
  int DrawText(const CString& text, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, text.GetLength(), rect, format);
  }
  // A count of -1 means null-terminated text. With DT_CALCRECT nothing is drawn and rect receives
  // the size needed.
  int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, count, rect, format);
  }
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(LPCTSTR text, int count) const;
  BOOL GetTextMetrics(TEXTMETRIC* metrics) const { return ::GetTextMetrics(m_hDC, metrics); }
  int GetTextFace(CString& face) const;

};

// The DC of a window's paint cycle: BeginPaint in the constructor, EndPaint
// in the destructor.
class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)

 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  // Filled by BeginPaint and needed again by EndPaint; rcPaint holds the area to repaint.
  PAINTSTRUCT m_ps{};

 protected:
  // The handle is kept because EndPaint needs it when the object is destroyed.
  HWND m_hWnd;
};

// The client area's DC, released with the object.
class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)

 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

// The whole window's DC, frame included, released with the object.
class CWindowDC : public CDC {
  DECLARE_DYNAMIC(CWindowDC)

 public:
  explicit CWindowDC(CWnd* wnd);
  ~CWindowDC() override;

 protected:
  HWND m_hWnd;
};
