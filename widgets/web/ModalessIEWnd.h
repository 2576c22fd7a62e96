#pragma once
// The pop-up web window shown modelessly: each ShowURL opens a further
// window owned by the main window and returns at once. Closing it (close
// box, Cancel) destroys the window, and the object then deletes itself, so
// closed windows leave no running pages behind.
#include "widgets/web/PopIEWnd.h"

class ModalessIEWnd : public PopIEWnd {
  DECLARE_DYNAMIC(ModalessIEWnd)

 public:
  // Objects delete themselves: make them with new, or through ShowURL.
  ModalessIEWnd(const CString& url, bool scrollBars);
  ~ModalessIEWnd() override;

  // Opens a new window, which lives until the user closes it or its owner goes.
  static void ShowURL(const CString& url, const CString& caption, CRect rect, bool resizable, bool scrollBars);
  static void ShowURL(const CString& url, const CString& caption, int sizeKind, bool resizable, bool scrollBars);

 protected:
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
