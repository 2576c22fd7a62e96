/*
 * Composes a window from a background, a list of layers with a bitmap each, and a foreground.
 * Paint rebuilds the composed picture only when something in it is dirty, then draws the
 * foreground on a copy and sends that to the screen. Mouse messages are offered to the layers in
 * list order; the layer that takes a press receives the moves and the release until the button
 * goes up. The drawing hooks here are mere defaults: a black background and nothing else.
 */
#include "widgets/popups/LayerDrawWnd.h"

IMPLEMENT_DYNCREATE(LayerDrawWnd, CWnd)

void LayerDrawWnd::DrawBackground(CDC* dc, const CRect& rect) { dc->FillSolidRect(&rect, RGB(0, 0, 0)); }

void LayerDrawWnd::DrawLayer(int, CDC*, const CRect&) {}

void LayerDrawWnd::DrawForeground(CDC*, const CRect&) {}

void LayerDrawWnd::OnLocationChanged(int) {}

bool LayerDrawWnd::IsLayerDirty() const {
  // A window without layers counts as dirty, so its background is drawn again at every paint.
  if (m_backgroundDirty || m_layers.empty()) return true;
  for (const auto& layer : m_layers)
    if (layer->IsDirty() || layer->IsLocationChanged()) return true;
  return false;
}

void LayerDrawWnd::DrawAllLayers(bool onlyDirty) {
  for (const auto& layer : m_layers)
    if (!onlyDirty || layer->IsDirty()) DrawLayer(layer.get());
}

void LayerDrawWnd::DrawLayer(LayerInfo* layer) {
  const CSize size = layer->GetLayerSize();
  CBitmap* bitmap = layer->GetBitmap();
  // The bitmap is made anew at the layer's current size, so the old handle has to go first.
  bitmap->DeleteObject();
  CClientDC window(this);
  bitmap->CreateCompatibleBitmap(&window, size.cx, size.cy);
  bitmap->SetBitmapDimension(size.cx, size.cy);
  CDC dc;
  dc.CreateCompatibleDC(&window);
  CBitmap* old = dc.SelectObject(bitmap);
  DrawLayer(layer->GetLayerId(), &dc, CRect(0, 0, size.cx, size.cy));
  // A bitmap can be selected into only one DC at a time, so it must leave this one before the
  // layer is composed.
  dc.SelectObject(old);
  layer->SetDirty(false);
}

void LayerDrawWnd::Paint() {
  PAINTSTRUCT ps;
  CDC* dc = BeginPaint(&ps);
  CRect client;
  GetClientRect(&client);
  CDC memory;
  memory.CreateCompatibleDC(dc);
  if (!m_composed.GetSafeHandle() || IsLayerDirty()) {
    m_composed.DeleteObject();
    m_composed.CreateCompatibleBitmap(dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&m_composed);
    DrawBackground(&memory, client);
    // Taken out of the memory DC because the layers below draw on the same bitmap.
    memory.SelectObject(old);
    // List order is drawing order, so later layers cover earlier ones. A hidden layer is skipped
    // before its redraw and stays dirty until it is visible.
    for (const auto& layer : m_layers) {
      if (!layer->IsVisible()) continue;
      if (layer->IsDirty()) DrawLayer(layer.get());
      layer->DrawOnBitmap(&m_composed);
    }
    m_backgroundDirty = false;
  }
  // The foreground goes on a copy, so the composed picture stays for the next paint.
  CDC composed;
  composed.CreateCompatibleDC(dc);
  CBitmap* oldComposed = composed.SelectObject(&m_composed);
  CBitmap frame;
  frame.CreateCompatibleBitmap(dc, client.Width(), client.Height());
  CBitmap* old = memory.SelectObject(&frame);
  memory.BitBlt(0, 0, client.Width(), client.Height(), &composed, 0, 0, SRCCOPY);
  DrawForeground(&memory, client);
  // The screen gets the finished frame in one copy, so no half-drawn state shows.
  dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
  composed.SelectObject(oldComposed);
  EndPaint(&ps);
}

LayerInfo* LayerDrawWnd::Captured() const {
  // A derived window may have shortened the list since the press.
  return m_captured >= 0 && m_captured < static_cast<int>(m_layers.size()) ? m_layers[m_captured].get() : nullptr;
}

// Calls the given handler on one layer after another until one returns true; that layer ends the
// search but is not captured.
bool LayerDrawWnd::OfferToLayers(bool (LayerInfo::*handler)(CWnd*, UINT, CPoint), UINT flags, CPoint point) {
  for (const auto& layer : m_layers)
    if (((*layer).*handler)(this, flags, point)) {
      Invalidate();
      return true;
    }
  return false;
}

LRESULT LayerDrawWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts keep the sign: a low word of 0xFFF6 is -10, a point left of the window, not 65526.
  const CPoint point(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
  const auto flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      CRect client;
      GetClientRect(&client);
      // An unchanged client size keeps the composed picture; a new one marks it for rebuilding at
      // that size on the next paint.
      if (client != m_clientRect) {
        m_clientRect = client;
        m_backgroundDirty = true;
      }
      return result;
    }
    case WM_SETCURSOR: return 1;
    case kLayerLocationChanged: OnLocationChanged(static_cast<int>(wParam)); return 1;
    case WM_LBUTTONDOWN:
      // With m_captured at kMouseOff the layers get no button or move messages; these go straight
      // to the base class.
      if (m_captured == kMouseOff) break;
      for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i]->OnLButtonDown(this, flags, point)) {
          // Kept as an index, with -1 for none, which Captured checks against the list on each
          // use.
          m_captured = static_cast<int>(i);
          Invalidate();
          return 1;
        }
      m_captured = -1;
      break;
    case WM_MOUSEMOVE:
      if (m_captured == kMouseOff) break;
      if (LayerInfo* captured = Captured()) {
        // The result is ignored: while a layer is captured, no other layer is asked.
        captured->OnMouseMove(this, flags, point);
        Invalidate();
        return 1;
      }
      if (OfferToLayers(&LayerInfo::OnMouseMove, flags, point)) return 1;
      break;
    case WM_LBUTTONUP:
      if (m_captured == kMouseOff) break;
      if (LayerInfo* captured = Captured()) {
        captured->OnLButtonUp(this, flags, point);
        m_captured = -1;
        Invalidate();
        return 1;
      }
      if (OfferToLayers(&LayerInfo::OnLButtonUp, flags, point)) return 1;
      break;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
