#pragma once
// GridFindWnd: the grid's find strip. A caption band 18 pixels high (dragging
// it moves the window), an edit box for the text, a "查找下一个" button and a
// close button. The button hides the window and sends WM_GRID_FIND_TEXT with
// a pointer to the text (valid during the call) to the parent; the close
// button and WM_CLOSE only hide it, so the text stays for the next search.
#include <memory>

#include "platform/mfc/CButton.h"
#include "platform/mfc/CWnd.h"
#include "widgets/controls/EditEx.h"

// Posted to itself after creation, so the edit takes the focus.
constexpr UINT WM_GRIDFIND_FOCUS_EDIT = 1025;

class GridFindWnd : public CWnd {
  DECLARE_DYNAMIC(GridFindWnd)

 public:
  class CloseButton : public CButton {
   public:
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
  };
  static constexpr UINT kEditId = 4097;
  static constexpr UINT kButtonId = 4098;
  static constexpr UINT kCloseId = 4099;
  static constexpr int kCaptionHeight = 18;

  GridFindWnd();
  ~GridFindWnd() override;

  EditEx* GetEdit() const { return m_edit.get(); }
  CButton* GetButton() const { return m_button.get(); }
  CloseButton* GetCloseButton() const { return m_close.get(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnCreate();
  void OnSize();
  void OnPaint();

  std::unique_ptr<EditEx> m_edit;
  std::unique_ptr<CButton> m_button;
  std::unique_ptr<CloseButton> m_close;
};
