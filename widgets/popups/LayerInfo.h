#pragma once
// One layer of a LayerDrawWnd: a bitmap of its own at a place in the
// window, composited opaquely, through a colour key or at a constant alpha.
// A layer may be moved by dragging its inside and resized by its edges and
// corners; it sets the matching cursors and tells the window of moves
// (LayerDrawWnd::kLayerLocationChanged) and hovers (kLayerHover).
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CRect.h"
#include "platform/mfc/CWnd.h"

class LayerInfo {
 public:
  enum tagEnumLayerTransparentMode : int32_t { kOpaque = 0, kColorKey = 1, kConstantAlpha = 2 };
  // Hit codes: edges (corners combine two) and the inside.
  static constexpr int kHitLeft = 1;
  static constexpr int kHitTop = 2;
  static constexpr int kHitRight = 4;
  static constexpr int kHitBottom = 8;
  static constexpr int kHitInside = 16;
  // The band around the border, on each side of it, that resizes.
  static constexpr int kEdgeBand = 2;

  LayerInfo() = default;
  virtual ~LayerInfo() = default;
  // A copy takes the id, a copy of the bitmap's pixels, the place, size,
  // visibility, mode, dirty flag, colour key and alpha; the mouse state
  // and the location flag start afresh.
  LayerInfo(const LayerInfo& other);
  LayerInfo& operator=(const LayerInfo& other);

  // Each answers true when the layer took the event; wnd gets the messages.
  virtual bool OnLButtonDown(CWnd* wnd, UINT flags, CPoint point);
  virtual bool OnMouseMove(CWnd* wnd, UINT flags, CPoint point);
  virtual bool OnLButtonUp(CWnd* wnd, UINT flags, CPoint point);

  int GetLayerId() const { return m_id; }
  void SetLayerId(int id) { m_id = id; }
  CPoint GetLocation() const { return CPoint(m_x, m_y); }
  CSize GetLayerSize() const { return CSize(m_width, m_height); }
  bool IsVisible() const { return m_visible; }
  tagEnumLayerTransparentMode GetTransMode() const { return m_mode; }
  COLORREF GetTransColor() const { return m_transColor; }
  BYTE GetAlpha() const { return m_alpha; }
  bool IsDirty() const { return m_dirty; }
  bool IsLocationChanged() const { return m_locationChanged; }
  bool IsDragging() const { return m_dragging; }
  int IsInSizing() const { return m_sizingEdges; }
  CBitmap* GetBitmap() { return &m_bitmap; }

  // Each setter below marks the change only when the value differs.
  void SetLocation(CPoint location) { SetLocation(location.x, location.y); }
  void SetLocation(int x, int y);
  void SetSize(CSize size);
  void SetTransMode(tagEnumLayerTransparentMode mode);
  void SetAlpha(BYTE alpha);
  void SetMaskColor(COLORREF color) { m_transColor = color; }
  // The colour key becomes the bitmap's pixel at the point; nothing without a bitmap.
  void SetMaskColor(CPoint point);
  void SetDirty(bool dirty) { m_dirty = dirty; }
  // Clears the location flag.
  void SetLocationFlag() { m_locationChanged = false; }
  void SetInSizing(const int& edges) { m_sizingEdges = edges; }
  void SetVisible(bool visible) { m_visible = visible; }
  // Bit 0 allows horizontal moves, bit 1 vertical ones; any bit makes the inside a move area.
  void SetDragable(int draggable) { m_draggable = draggable; }
  // The edges that may be dragged (kHitLeft | kHitTop | kHitRight | kHitBottom).
  void SetResize(int edges) { m_resizeEdges = edges & 0xF; }

  // The hit code of a client point, limited to what the layer allows.
  int HitTest(CPoint point) const;
  // Copies the bitmap, at its recorded dimension, onto target at the
  // layer's place by the layer's mode and clears the location flag; false
  // when either has no bitmap.
  bool DrawOnBitmap(CBitmap* target);

 private:
  int m_id = 0;
  CBitmap m_bitmap;
  int m_x = 0;
  int m_y = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_visible = true;
  tagEnumLayerTransparentMode m_mode = kOpaque;
  bool m_dirty = true;
  bool m_locationChanged = true;
  COLORREF m_transColor = RGB(255, 255, 255);
  BYTE m_alpha = 255;
  int m_resizeEdges = 0;
  int m_draggable = 0;
  CPoint m_last{0, 0};
  bool m_dragging = false;
  int m_sizingEdges = 0;
  int m_lastHit = kHitInside;
  bool m_horizontalEdgePressed = false;
};
