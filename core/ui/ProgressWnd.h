#pragma once
// Qn::Core::ProgressWnd: the floating window that long computations on the
// user-interface thread show and update. Each update of a fraction or text
// lets the thread's pending messages through, so that the window repaints
// and its cancel button can be pressed while the computation runs.
#include <cstdint>
#include <mutex>

#include "core/ui/ProgressItems.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CGdiObject.h"

namespace Qn::Core {

class ProgressWnd : public CWnd {
  DECLARE_DYNAMIC(ProgressWnd)

 public:
  using ProgressItem = ProgressItems::Item;

  // Creates the window, hidden.
  ProgressWnd();
  // Terminate; the window goes with the object.
  ~ProgressWnd() override;

  // The id the item was stored under (see ProgressItems::Add).
  unsigned AddItem(unsigned id, const CString& text, double fraction);
  void SetPercent(unsigned id, double fraction);
  void SetText(unsigned id, const CString& text);
  // Shows the window; a period above 0 (milliseconds) also starts the
  // auto-hide check, which hides the window once every item is complete.
  void Show(unsigned period);
  void Hide();
  void Terminate();
  void ClearComplete();
  // 1 large, 2 small; a negative state toggles the two.
  void SetWndState(int32_t state);
  void EnableCancelButton(bool enable);
  bool IsCanceled() const { return m_cancelEnabled && m_cancelled; }

 protected:
  void OnCancelProgress();
  void _Refresh();
  // Lets the thread's pending messages through (see ProgressPump.h): input
  // for the thread's other windows is dropped so that nothing closes the
  // computation's owner under it.
  void _PeekMessage();
  void _DrawItem(CDC* dc, const CRect& client, const ProgressItem& item);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

 private:
  void Paint();
  void PlaceCancelButton(const CRect& bar);

  ProgressItems m_items;
  CFont m_normalFont;
  CFont m_boldFont;
  int32_t m_state = 1;
  int32_t m_angle = 0;
  std::recursive_mutex m_lock;  // a Windows mutex may be taken again by its owner
  bool m_cancelEnabled = false;
  bool m_cancelled = false;
  CButton m_cancelButton;
};

}  // namespace Qn::Core
