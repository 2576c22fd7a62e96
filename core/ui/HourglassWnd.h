#pragma once
// Qn::Core::HourglassWnd: the library's busy window, an animated hourglass
// beside a waiting text. Show and Hide have no effect: the window is never
// created, and a computation runs without it.
#include <cstdint>
#include <mutex>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CImageList.h"
#include "platform/mfc/CWnd.h"

namespace Qn::Core {

class HourglassWnd : public CWnd {
  DECLARE_DYNAMIC(HourglassWnd)

 public:
  HourglassWnd();
  ~HourglassWnd() override;

  void Show(const CString& text);
  void Hide();
  // The next of the fifteen frames, back to the first after the last.
  void AddIndex();
  bool IsStop() const { return m_stop; }
  void SetActive(bool active) { m_active = active; }
  // Animates while the window exists and nothing asks it to stop; the loop
  // does not run without a window.
  void DoWork();
  // The current frame and the text, on a created window.
  void Draw();

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  DECLARE_MESSAGE_MAP()

  std::recursive_mutex m_lock;  // serialises DoWork; a Windows mutex may be taken again by its owner
  CString m_text = u"正在计算, 请稍候...";
  CBitmap m_frames;  // loaded on first drawing
  CFont m_font;
  CImageList m_images;
  CDC m_memoryDC;  // made on first drawing
  CBitmap* m_previousBitmap = nullptr;
  int32_t m_frame = 0;
  bool m_stop = false;
  bool m_active = false;
};

}  // namespace Qn::Core
