#pragma once
// Any window run modally without a dialog template: ShowModal makes it with
// the given client rectangle, disables its owner (the parent's top-level
// window, or the main window), runs the modal loop, hands the result to
// OnGetDataFromWnd and destroys it. The close box ends the run with
// IDCANCEL; a derived window ends it with EndModalLoop and its own result.
#include "platform/mfc/CWnd.h"

class ModalWnd : public CWnd {
  DECLARE_DYNAMIC(ModalWnd)

 public:
  ~ModalWnd() override;

  // The modal result, or -1 when the window could not be made. The owner is
  // enabled again afterwards and takes the activation back when no window
  // holds it.
  int ShowModal(CWnd* parent, LPCTSTR caption, CRect& clientRect, bool centre);

 protected:
  // Called after the loop ends, while the window still exists.
  virtual void OnGetDataFromWnd() {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  bool m_inModalLoop = false;
};
