#pragma once
// A static that paints its own text member, not its window text, on its
// own background: the information strip's total fields and the net-value
// view's figures.
#include "platform/base/CString.h"
#include "platform/mfc/CStatic.h"

class CFont;

namespace Qn::AM::UI {

class CDrawtext : public CStatic {
 public:
  // The text a field shows until its owner first sets one.
  static constexpr const WCHAR* kInitialText = u"600132";

  CString text = kInitialText;
  COLORREF backColor = RGB(237, 237, 237);
  COLORREF textColor = 0;
  CFont* font = nullptr;  // null: the DC's font
  UINT format = 0;        // DrawText flags; single line and vertical centring are added

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
};

}  // namespace Qn::AM::UI
