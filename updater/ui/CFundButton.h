#pragma once
// CFundButton: the updater dialog's push button. It takes over a "Button"
// control of the dialog (SubclassDlgItem or SubclassWindow; a button it
// creates is set up the same way) and paints it itself: a framed gradient in
// the colours of its state, with its text centred in its own font. A press
// with the mouse clicks only when it is released over the button, which then
// sends WM_COMMAND (its id, BN_CLICKED, its window) to its parent; the space
// key does not click it. It keeps a tooltip window that it relays its mouse
// messages to; the updater gives it no text, so it never shows.
#include "platform/mfc/CWnd.h"
#include "updater/ui/DialogDrawing.h"

namespace Qn::Updater {

// What a button shows; the first of disabled, pressed, hover and focus that
// holds wins.
enum class FundButtonState { kNormal, kHover, kPressed, kDisabled, kFocus };

struct FundButtonColors {
  COLORREF text;
  FramedGradientColors face;
};

const FundButtonColors& FundButtonColorsOf(FundButtonState state);

class CFundButton : public CWnd {
 public:
  // The state flags.
  static constexpr UINT kHover = 1;
  static constexpr UINT kFocus = 2;
  static constexpr UINT kPressed = 4;

  static FundButtonState StateOf(UINT flags, bool enabled);

  // Destroys the window while this class still handles its messages.
  ~CFundButton() override;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  UINT m_flags = 0;
  HWND m_toolTip = nullptr;

 private:
  void SetFlag(UINT flag, bool on);
  // Invalidates the window with erasing and paints it at once.
  void Repaint();
  void Paint(HDC dc);
  void OnMouseMove(LPARAM lParam);
  void OnLButtonUp();
};

}  // namespace Qn::Updater
