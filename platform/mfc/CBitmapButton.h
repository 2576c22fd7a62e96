#pragma once
// CBitmapButton: an owner-drawn button (BS_OWNERDRAW) that shows one of its
// bitmaps instead of a drawn face: the pressed image while it is held down,
// the disabled image while it is disabled, the normal image otherwise (and
// in place of an image it lacks). It has no focus image and draws no focus
// mark. It draws through the owner-draw request its parent reflects to it,
// so its parent must be a CWnd whose WM_DRAWITEM reaches CWnd's handling;
// its click reaches the parent as WM_COMMAND with BN_CLICKED like any
// button's.
#include "platform/mfc/CButton.h"
#include "platform/mfc/CGdiObject.h"

class CBitmapButton : public CButton {
  DECLARE_DYNAMIC(CBitmapButton)

 public:
  // Loads the images by id from the bitmap resources of every module,
  // replacing those loaded before; an id of 0 means no such image. FALSE
  // when the normal image, or a pressed or disabled image asked for, is
  // missing; the images that were found are kept.
  BOOL LoadBitmaps(UINT normal, UINT pressed = 0, UINT disabled = 0);
  // Sizes the window to the normal image, keeping its place; nothing
  // without a normal image or a window.
  void SizeToContent();
  // Copies the image for the item's state to the item's rectangle from its
  // top left corner; nothing without a normal image.
  void DrawItem(LPDRAWITEMSTRUCT dis) override;

 protected:
  CBitmap m_bitmap;
  CBitmap m_bitmapSel;
  CBitmap m_bitmapDisabled;
};
