#pragma once
// Draws into a DC turned a quarter about a rectangle: clockwise maps (0, 0)
// to the rectangle's top-right corner, counter-clockwise to its bottom-left,
// so a picture rect.Height() wide and rect.Width() high fills the rectangle.
// The graphics mode and world transform come back when the scope ends.
#include "platform/mfc/CDC.h"

class QuarterTurn {
 public:
  QuarterTurn(CDC* dc, const CRect& rect, bool clockwise) : m_dc(dc), m_mode(dc->SetGraphicsMode(GM_ADVANCED)) {
    ::GetWorldTransform(dc->m_hAttribDC ? dc->m_hAttribDC : dc->m_hDC, &m_saved);
    const auto f = [](LONG v) { return static_cast<float>(v); };
    const XFORM turn = clockwise ? XFORM{0, 1, -1, 0, f(rect.right), f(rect.top)}
                                 : XFORM{0, -1, 1, 0, f(rect.left), f(rect.bottom)};
    dc->SetWorldTransform(&turn);
  }
  ~QuarterTurn() {
    m_dc->SetWorldTransform(&m_saved);
    if (m_mode) m_dc->SetGraphicsMode(m_mode);
  }
  QuarterTurn(const QuarterTurn&) = delete;
  QuarterTurn& operator=(const QuarterTurn&) = delete;

 private:
  CDC* m_dc;
  int m_mode;
  XFORM m_saved = kIdentityTransform;
};
