/*
 * Runs a row of bitmap buttons from a table of faces. The constructor makes the button objects,
 * WM_CREATE gives them windows and WM_SIZE places them; a click goes on to the parent window.
 * Faces and buttons share their index, which is how a command finds its button.
 */
#include "screener/calc/CalcToolbarWnd.h"

#include "parampanel/common/CalcGDI.h"
#include "screener/frames/CalcPanel.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(CalcToolbarWnd, CWnd)

CalcToolbarWnd::CalcToolbarWnd(std::span<const ToolButton> buttons) : m_faces(buttons) {
  // The span only refers to the faces, so the caller's table must outlive the bar. Each button has
  // its own allocation, so its address stays fixed when the vector grows.
  for (size_t i = 0; i < m_faces.size(); ++i) m_buttons.push_back(std::make_unique<CBitmapButton>());
}

CalcToolbarWnd::~CalcToolbarWnd() {
  // The buttons go with the bar's window, before their objects.
  if (m_hWnd) DestroyWindow();
}

CBitmapButton* CalcToolbarWnd::Button(UINT command) const {
  for (size_t i = 0; i < m_faces.size(); ++i)
    if (m_faces[i].command == command) return m_buttons[i].get();
  return nullptr;
}

void CalcToolbarWnd::EnableButton(UINT command, bool enable) {
  // Does nothing for an unknown command or before the button's window exists.
  CBitmapButton* button = Button(command);
  if (button && ::IsWindow(button->m_hWnd)) button->EnableWindow(enable);
}

void CalcToolbarWnd::OnCreateButtons() {
  for (size_t i = 0; i < m_faces.size(); ++i) {
    const ToolButton& face = m_faces[i];
    CBitmapButton& button = *m_buttons[i];
    // The rectangle is empty because Layout sets the real one. A button that fails to be created
    // is skipped and the others still appear.
    if (!button.Create(face.caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), this, face.command)) continue;
    button.LoadBitmaps(face.bitmaps.normal, face.bitmaps.pressed, face.bitmaps.disabled);
    button.SetFont(CalcGDI::Font());
  }
}

void CalcToolbarWnd::Layout() {
  CRect client;
  GetClientRect(&client);
  int x = client.left;
  for (const auto& button : m_buttons) {
    if (::IsWindow(button->m_hWnd)) button->MoveWindow(x, client.top, kButtonBitmapWidth, kButtonBitmapHeight);
    // Advances past a button without a window too, so the others keep their places: 0, 86, 172
    // with a width of 80 and a gap of 6.
    x += kButtonBitmapWidth + kButtonGap;
  }
}

LRESULT CalcToolbarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // -1 means that creation was refused, so no children are made.
      if (result != -1) OnCreateButtons();
      return result;
    }
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return 0;
    case WM_PAINT:
      PaintCalcPanel(*this);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased; WM_PAINT draws the panel, which avoids a flicker between
      // the two.
      return 1;
    case WM_COMMAND:
      // A high word of 0 is BN_CLICKED; other notifications and unknown commands go to the base
      // class.
      if (HIWORD(wParam) == 0 && Button(LOWORD(wParam))) {
        const HWND parent = ::GetParent(m_hWnd);
        return parent ? ::SendMessage(parent, WM_COMMAND, LOWORD(wParam), 0) : 0;
      }
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
