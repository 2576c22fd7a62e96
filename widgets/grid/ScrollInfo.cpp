/*
 * Keeps a scroll bar's logical range, page and position beside a SCROLLINFO that holds them
 * divided down when the range is large. Set the range first, since page and position are scaled by
 * it.
 */
#include "widgets/grid/ScrollInfo.h"

#include <algorithm>

ScrollInfo::ScrollInfo() : m_info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0} {}

void ScrollInfo::ComputeDivisor() {
  // For a range of 50000, d starts at 2, gives 25000, and steps to 3, giving 16666.
  int d = std::max(1, m_range / kUnscaledLimit);
  while (m_range / d > kUnscaledLimit) ++d;
  m_divisor = d;
}

void ScrollInfo::SetRange(int n) {
  if (n < 1) return;
  m_range = n;
  if (Scaled()) {
    ComputeDivisor();
    m_info.nMax = n / m_divisor - 1;
  } else {
    m_divisor = 0;
    m_info.nMax = n - 1;
  }
}

void ScrollInfo::SetPage(int p) {
  m_page = p;
  if (!Scaled()) {
    m_info.nPage = static_cast<UINT>(std::max(0, p));
    return;
  }
  if (m_divisor == 0) ComputeDivisor();
  m_info.nPage = static_cast<UINT>(std::max(0, (p + m_divisor - 1) / m_divisor));
}

void ScrollInfo::SetPosition(int p) {
  m_position = std::clamp(p, 0, m_range - 1);
  m_info.nPos = Scaled() ? m_position / m_divisor : m_position;
}

int ScrollInfo::ThumbToLogical(int thumb) const {
  if (m_divisor == 0) return thumb;
  return std::min(thumb * m_divisor, m_range - m_page);
}
