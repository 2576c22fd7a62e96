#pragma once
// A window that composes its picture from a background and a stack of
// layers (LayerInfo). A derived window fills the layer list and draws the
// background, each layer's content and a foreground; the window keeps the
// composed picture and draws a layer's bitmap again only when the layer is
// dirty. Mouse presses, moves and releases go to the layers in list order,
// the first that takes a press keeping the following ones until release.
#include <memory>
#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"
#include "widgets/popups/LayerInfo.h"

class LayerDrawWnd : public CWnd {
  DECLARE_DYNCREATE(LayerDrawWnd)

 public:
  // wParam the layer id; lParam 0 during a move, 1 when a move or resize ends.
  static constexpr UINT kLayerLocationChanged = 0xC401;
  // wParam the layer id; lParam -1 left edge, 1 right edge, -2 inside (after
  // a press on a side edge: -2 either edge, 0 inside).
  static constexpr UINT kLayerHover = 1443;
  // The captured layer when mouse handling is off.
  static constexpr int kMouseOff = -2;

  LayerDrawWnd() = default;
  ~LayerDrawWnd() override = default;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Black.
  virtual void DrawBackground(CDC* dc, const CRect& rect);
  virtual void DrawLayer(int layerId, CDC* dc, const CRect& rect);
  virtual void DrawForeground(CDC* dc, const CRect& rect);
  virtual void OnLocationChanged(int layerId);

 protected:
  bool IsLayerDirty() const;
  void DrawAllLayers(bool onlyDirty);
  // Makes the layer's bitmap anew at its size and lets DrawLayer fill it.
  void DrawLayer(LayerInfo* layer);

  std::vector<std::unique_ptr<LayerInfo>> m_layers;
  CBitmap m_composed;  // the background with every visible layer
  CRect m_clientRect;
  bool m_backgroundDirty = true;
  int m_captured = -1;  // the index of the layer that took the last press

 private:
  void Paint();
  LayerInfo* Captured() const;
  // The first layer in order whose handler takes the event.
  bool OfferToLayers(bool (LayerInfo::*handler)(CWnd*, UINT, CPoint), UINT flags, CPoint point);
};
