/*
 * Draws an animated strip of frames beside a text. DoWork advances the frame, has Draw paint it
 * and sleeps 100 ms, holding m_lock for the whole loop. Draw loads the strip into a memory DC on
 * its first call and reuses it until the destructor releases both.
 */
#include "core/ui/HourglassWnd.h"

#include "core/ui/CoreResource.h"
#include "core/ui/ProgressFrame.h"
#include "platform/base/Thread.h"
#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"

namespace Qn::Core {

IMPLEMENT_DYNAMIC(HourglassWnd, CWnd)

BEGIN_MESSAGE_MAP(HourglassWnd, CWnd)
END_MESSAGE_MAP()

namespace {

constexpr int kFrames = 15;
constexpr int kFrameSize = 32;

}  // namespace

HourglassWnd::HourglassWnd() {
  CreateProgressFont(m_font, false);
  m_images.Create(kFrameSize, kFrameSize, ILC_COLOR16 | ILC_MASK, kFrames, 1);
}

HourglassWnd::~HourglassWnd() {
  m_images.DeleteImageList();
  m_font.DeleteObject();
  // The strip can go only once the memory DC no longer holds it.
  if (m_memoryDC.m_hDC && m_previousBitmap) m_memoryDC.SelectObject(m_previousBitmap);
  m_frames.DeleteObject();
  m_memoryDC.DeleteDC();
}

void HourglassWnd::Show(const CString&) {}

void HourglassWnd::Hide() {}

void HourglassWnd::AddIndex() {
  // Frame 14 steps to 15, which wraps to 0.
  if (++m_frame >= kFrames) m_frame = 0;
}

void HourglassWnd::DoWork() {
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  m_active = true;
  while (::IsWindow(m_hWnd) && !m_stop) {
    AddIndex();
    Draw();
    ::Sleep(100);
  }
  // The loop also ends when the window is gone, so it is checked again before hiding.
  if (::IsWindow(m_hWnd)) ShowWindow(SW_HIDE);
  m_active = false;
}

void HourglassWnd::Draw() {
  if (!::IsWindow(m_hWnd)) return;
  CClientDC dc(this);
  if (!m_memoryDC.m_hDC) {
    m_frames.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(IDB_HOURGLASS_FRAMES)));
    m_memoryDC.CreateCompatibleDC(&dc);
    // The DC's own bitmap is kept so that the destructor can put it back.
    m_previousBitmap = m_memoryDC.SelectObject(&m_frames);
  }
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  // The hourglass is centred in a square as wide as the client area is high: at height 40 it sits
  // 4 pixels in and the text starts at 40.
  const int side = client.Height();
  const int offset = (side - kFrameSize) / 2;
  // Frames lie side by side, so frame 3 is copied from x = 96.
  dc.BitBlt(client.left + offset, client.top + offset, kFrameSize, kFrameSize, &m_memoryDC, m_frame * kFrameSize, 0,
            SRCCOPY);
  CFont* old = dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  CRect textRect(client.left + side, client.top, client.right, client.bottom);
  dc.DrawText(m_text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  dc.SelectObject(old);
}

LRESULT HourglassWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Core
