/*
 * Lays panes out along one axis, paints the bars between them and lets the user drag a bar.
 * Fractions of kWhole hold the proportions, and RecalcLayout turns them into pixel positions,
 * which painting, pane rectangles and hit testing read. WM_SIZE and SetPaneSizes go from fractions
 * to positions to windows; a finished drag goes the other way, storing one position and deriving
 * two fractions from it. Pane i starts at m_positions[i] and ends one bar width before
 * m_positions[i + 1].
 */
#include "widgets/layout/SimpleSplitter.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "platform/mfc/CDC.h"
#include "widgets/layout/SplitCursors.h"
#include "widgets/layout/Tracker.h"

IMPLEMENT_DYNAMIC(CSimpleSplitter, CWnd)

namespace {

constexpr COLORREF kBarColor = RGB(0, 0, 255);

}  // namespace

CSimpleSplitter::CSimpleSplitter(int nPanes, unsigned orientation, int minPaneSize, int barWidth)
    : m_count(std::max(nPanes, 0)),
      m_orientation(orientation),
      m_minPane(minPaneSize),
      m_barWidth(barWidth) {
  m_fractions.assign(m_count, 0);
  m_positions.assign(m_count + 1, 0);
  m_panes.assign(m_count, nullptr);
  if (m_count == 0) return;
  int given = 0;
  // Each share is rounded and the last pane takes the remainder, so the sum is exactly kWhole:
  // three panes get 10923, 10923 and 10922.
  for (int i = 0; i + 1 < m_count; ++i) given += m_fractions[i] = (m_count / 2 + kWhole) / m_count;
  m_fractions[m_count - 1] = kWhole - given;
}

CSimpleSplitter::~CSimpleSplitter() {
  // Destroying the window sends messages, so it happens here, while this class's WindowProc and
  // members still exist.
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CSimpleSplitter::Create(CWnd* parent, UINT id) {
  if (!parent) return FALSE;
  HCURSOR cursor = ::LoadCursor(Qn::UI::LayoutResourceHandle(),
                                MAKEINTRESOURCE(Horizontal() ? Qn::UI::kCursorSideBySide : Qn::UI::kCursorStacked));
  if (!cursor) cursor = ::LoadCursor(nullptr, Horizontal() ? IDC_SIZEWE : IDC_SIZENS);
  CRect client;
  parent->GetClientRect(&client);
  return CWnd::Create(AfxRegisterWndClass(CS_DBLCLKS, cursor, nullptr, nullptr), nullptr, WS_CHILD | WS_VISIBLE,
                      client, parent, id);
}

BOOL CSimpleSplitter::CreatePane(int index, CWnd* pane, DWORD style, DWORD exStyle, LPCWSTR className) {
  if (!Valid(index) || !pane) return FALSE;
  // The pane is recorded first and stays recorded if CreateEx fails; ResizePanes skips panes
  // without a window. Its rectangle comes from m_positions, so the splitter must have been created
  // and sized before.
  m_panes[index] = pane;
  CRect rect;
  GetPaneRect(index, rect);
  return pane->CreateEx(exStyle, className, nullptr, style | WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                        rect.Width(), rect.Height(), m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kFirstPaneId + index)));
}

void CSimpleSplitter::SetPane(int index, CWnd* pane) {
  if (!Valid(index)) return;
  m_panes[index] = pane;
  if (!pane || !::IsWindow(pane->m_hWnd)) return;
  CRect rect;
  GetPaneRect(index, rect);
  pane->MoveWindow(&rect, FALSE);
}

CWnd* CSimpleSplitter::GetPane(int index) const { return Valid(index) ? m_panes[index] : nullptr; }

void CSimpleSplitter::SetActivePane(int index) {
  CWnd* pane = GetPane(index);
  if (pane && ::IsWindow(pane->m_hWnd)) pane->SetFocus();
}

CWnd* CSimpleSplitter::GetActivePane(int* index) const {
  // Only the pane's own window counts: focus in a child of a pane gives null, and index is then
  // left unwritten.
  const HWND focus = ::GetFocus();
  for (int i = 0; i < m_count; ++i) {
    if (!m_panes[i] || !focus || m_panes[i]->m_hWnd != focus) continue;
    if (index) *index = i;
    return m_panes[i];
  }
  return nullptr;
}

void CSimpleSplitter::SetPaneSizes(const int* sizes) {
  if (!sizes || m_count == 0) return;
  long long sum = 0;
  for (int i = 0; i < m_count; ++i) sum += sizes[i];
  if (sum <= 0) return;
  int given = 0;
  // Sizes 1 and 3 become (32768 + 2) / 4 = 8192 and the remainder, 24576.
  for (int i = 0; i + 1 < m_count; ++i)
    given += m_fractions[i] = static_cast<int>((sizes[i] * static_cast<long long>(kWhole) + sum / 2) / sum);
  m_fractions[m_count - 1] = kWhole - given;
  RecalcLayout();
  ResizePanes();
}

void CSimpleSplitter::GetPaneRect(int index, CRect& rect) const {
  rect.SetRectEmpty();
  if (!Valid(index) || !::IsWindow(m_hWnd)) return;
  GetClientRect(&rect);
  const int from = m_positions[index];
  const int to = m_positions[index + 1] - m_barWidth;
  if (Horizontal()) {
    rect.left = from;
    rect.right = to;
  } else {
    rect.top = from;
    rect.bottom = to;
  }
}

int CSimpleSplitter::Available() const {
  CRect client;
  if (::IsWindow(m_hWnd)) GetClientRect(&client);
  const int extent = Horizontal() ? client.Width() : client.Height();
  return std::max(extent - (m_count - 1) * m_barWidth, 0);
}

int CSimpleSplitter::Rounded(int fraction, int available) const {
  // The product is 64-bit because 32768 times a length of 65536 no longer fits an int; adding half
  // of kWhole rounds to the nearest pixel.
  return static_cast<int>((static_cast<long long>(fraction) * available + kWhole / 2) / kWhole);
}

void CSimpleSplitter::RecalcLayout() {
  if (m_count == 0) return;
  const int a = Available();
  const auto minimumFraction = [&] {
    return a == 0 ? 0 : static_cast<int>((static_cast<long long>(m_minPane) * kWhole + a / 2) / a);
  };
  bool changed = true;
  // Repeats because shrinking the larger panes can push one of them under the minimum. With 1000
  // pixels, a minimum of 100 and fractions 1638, 15565 and 15565, the first pane (50 pixels) rises
  // to 3277 and the others shrink by 29491 / 31130 to 14746, about 450 pixels each.
  while (changed) {
    changed = false;
    int restNew = kWhole;
    int restOld = kWhole;
    for (int& f : m_fractions) {
      if (Rounded(f, a) > m_minPane) continue;
      // Panes at or under the minimum leave the pool: restOld is what the other panes held,
      // restNew what they may hold now.
      restOld -= f;
      if (Rounded(f, a) < m_minPane) {
        f = m_minPane > a ? kWhole : minimumFraction();
        changed = true;
      }
      restNew -= f;
    }
    if (restNew <= 0) {
      // The minimums do not fit: they are given in order while the length lasts.
      int remaining = kWhole;
      for (int& f : m_fractions) {
        f = std::min(minimumFraction(), remaining);
        remaining -= f;
      }
      break;
    }
    if (restNew != kWhole && restOld != 0)
      for (int& f : m_fractions)
        if (Rounded(f, a) != m_minPane)
          f = static_cast<int>((static_cast<long long>(f) * restNew + restOld / 2) / restOld);
  }
  m_positions[0] = 0;
  for (int i = 0; i + 1 < m_count; ++i) m_positions[i + 1] = m_positions[i] + Rounded(m_fractions[i], a) + m_barWidth;
  // The last end comes from the available length, not from a fraction, so rounding leftovers land
  // in the last pane. It lies one bar width past the last pane's edge because GetPaneRect takes a
  // bar width off every end.
  m_positions[m_count] = a + m_count * m_barWidth;
}

void CSimpleSplitter::ResizePanes() {
  for (int i = 0; i < m_count; ++i) {
    if (!m_panes[i] || !::IsWindow(m_panes[i]->m_hWnd)) continue;
    CRect rect;
    GetPaneRect(i, rect);
    m_panes[i]->MoveWindow(&rect, TRUE);
  }
}

// Like m_positions, m_trackerPos is the edge after the bar, so the strip lies before it. Inverting
// the same strip again removes it, which is why callers invert once before m_trackerPos changes
// and once after.
void CSimpleSplitter::InvertTracker() {
  const int from = m_trackerPos - m_barWidth;
  const CRect strip = Horizontal() ? CRect(from, 0, m_trackerPos, m_trackerLength)
                                   : CRect(0, from, m_trackerLength, m_trackerPos);
  Qn::UI::InvertTracker(this, strip);
}

void CSimpleSplitter::OnPaint() {
  CPaintDC dc(this);
  PAINTSTRUCT& ps = dc.m_ps;
  const CRect paint = ps.rcPaint;
  for (int i = 1; i < m_count; ++i) {
    const int from = m_positions[i] - m_barWidth;
    if (Horizontal())
      dc.FillSolidRect(from, paint.top, m_barWidth, paint.Height(), kBarColor);
    else
      dc.FillSolidRect(paint.left, from, paint.Width(), m_barWidth, kBarColor);
  }
}

void CSimpleSplitter::OnLButtonDown(int at) {
  int k = 1;
  while (k < m_count && m_positions[k] < at) ++k;
  // Only a press before one of the bars starts a drag, and only then is the
  // mouse captured: k indexes the boundary arrays up to N - 1.
  if (k < 1 || k > m_count - 1) return;
  m_tracked = k;
  SetCapture();
  m_trackerPos = m_positions[k];
  // Keeps the bar from jumping to the mouse: with the boundary at 104 and a press at 102 the
  // offset is -2, and a move to 150 puts the tracker at 152.
  m_pressOffset = at - m_positions[k];
  CRect client;
  GetClientRect(&client);
  m_trackerLength = Horizontal() ? client.Height() : client.Width();
  InvertTracker();
}

void CSimpleSplitter::OnMouseMove(int at) {
  InvertTracker();
  const int k = m_tracked;
  // At high, pane k is left with exactly the minimum between the tracker and the next bar; at low,
  // pane k - 1 is.
  const int high = m_positions[k + 1] - m_minPane - m_barWidth;
  const int low = m_positions[k - 1] + m_minPane + m_barWidth;
  m_trackerPos = at - m_pressOffset;
  if (m_trackerPos > high)
    m_trackerPos = high;
  else if (m_trackerPos < low)
    m_trackerPos = low;
  InvertTracker();
}

void CSimpleSplitter::OnLButtonUp() {
  const int a = Available();
  InvertTracker();
  ::ReleaseCapture();
  const int k = m_tracked;
  m_positions[k] = m_trackerPos;
  if (a > 0) {
    const auto fraction = [&](int length) {
      return static_cast<int>((static_cast<long long>(length) * kWhole + a / 2) / a);
    };
    // Only the panes beside the bar change. Their fractions must follow the new position, or the
    // next WM_SIZE would put the bar back.
    m_fractions[k - 1] = fraction(m_positions[k] - m_positions[k - 1] - m_barWidth);
    m_fractions[k] = fraction(m_positions[k + 1] - m_positions[k] - m_barWidth);
  }
  m_tracked = 0;
  ResizePanes();
}

LRESULT CSimpleSplitter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int at = Horizontal() ? GET_X_LPARAM(lParam) : GET_Y_LPARAM(lParam);
  const bool tracking = ::GetCapture() == m_hWnd && m_tracked >= 1 && m_tracked < m_count;
  switch (message) {
    case WM_NCCREATE: {
      if (!CWnd::WindowProc(message, wParam, lParam)) return FALSE;
      if (CWnd* parent = GetParent()) parent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
      return TRUE;
    }
    case WM_SIZE:
      CWnd::WindowProc(message, wParam, lParam);
      RecalcLayout();
      ResizePanes();
      return 0;
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(at);
      return 0;
    case WM_MOUSEMOVE:
      if (tracking) OnMouseMove(at);
      return 0;
    case WM_LBUTTONUP:
      if (tracking) OnLButtonUp();
      return 0;
    case WM_WINDOWPOSCHANGING:
      // Stops the system from copying old client pixels to the new place, where the bars may lie
      // elsewhere.
      reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOCOPYBITS;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
