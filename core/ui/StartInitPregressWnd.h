#pragma once
// Qn::Core::StartInitPregressWnd: the process-wide start-up window, the
// start-up picture with one line of progress text and a bar. It keeps its
// items like the progress window but repaints at once on every update
// instead of letting the thread's messages through.
#include <cstdint>
#include <mutex>

#include "core/ui/ProgressItems.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CWnd.h"

namespace Qn::Core {

class StartInitPregressWnd : public CWnd {
  DECLARE_DYNAMIC(StartInitPregressWnd)

 public:
  using ProgressItem = ProgressItems::Item;

  // The one instance, made on the first call; its window is (re)created
  // whenever it has none.
  static StartInitPregressWnd* GetInstance();
  // Hides the window and removes every item; the last id stays.
  static void Terminate();

  ~StartInitPregressWnd() override;

  unsigned AddItem(unsigned id, const CString& text, double fraction);
  void SetPercent(unsigned id, double fraction);
  void SetText(unsigned id, const CString& text);
  void Show(unsigned period);
  void Hide();
  void ClearComplete();

 protected:
  StartInitPregressWnd();
  void _Refresh();
  void _DrawItem(CDC* dc, const CRect& area, const ProgressItem& item);
  // Lets the application's pump handle what is waiting; the quit request is
  // posted again with exit code 0. Nothing calls it.
  void _PeekMessage();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

 private:
  void Paint();

  ProgressItems m_items;
  CFont m_normalFont;
  CFont m_boldFont;
  std::recursive_mutex m_lock;  // a Windows mutex may be taken again by its owner
  CBitmap m_picture;
};

}  // namespace Qn::Core
