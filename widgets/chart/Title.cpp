/*
 * Draws up to three texts on one line and drops those that would collide with one already drawn.
 * Draw handles the background and, for a turned line, a separate surface; both ways end in
 * DrawFlat, which measures the texts and then places them by priority. Texts, fonts, colours and
 * widths are indexed by the position enum, whose order is left, right, centre.
 */
#include "widgets/chart/Title.h"

#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/MemDC.h"

Title::Title(const CString& centre) { m_texts[TITLE_CENTER] = centre; }

Title::Title(const CString& left, const CString& right, const CString& centre) {
  m_texts[TITLE_LEFT] = left;
  m_texts[TITLE_RIGHT] = right;
  m_texts[TITLE_CENTER] = centre;
}

CString Title::GetTitle(tagTitlePositionEnum position) const {
  return ValidPosition(position) ? m_texts[position] : CString();
}

void Title::SetTitle(const CString& text, tagTitlePositionEnum position) {
  if (ValidPosition(position)) m_texts[position] = text;
}

// The centre comes second here, but last in the constructor with three texts.
void Title::SetTitle(const CString& left, const CString& centre, const CString& right) {
  m_texts[TITLE_LEFT] = left;
  m_texts[TITLE_CENTER] = centre;
  m_texts[TITLE_RIGHT] = right;
}

// The order is also the priority: an earlier text can push out a later one. One invalid position
// leaves the old order untouched, and a position not named is not drawn.
void Title::SetDrawOrder(tagTitlePositionEnum first, tagTitlePositionEnum second, tagTitlePositionEnum third) {
  if (!ValidPosition(first) || !ValidPosition(second) || !ValidPosition(third)) return;
  m_order[0] = first;
  m_order[1] = second;
  m_order[2] = third;
}

void Title::Draw(CDC* dc, const CRect& rect, COLORREF background, int rotate, CFont* leftFont, COLORREF leftColor,
                 CFont* centreFont, COLORREF centreColor, CFont* rightFont, COLORREF rightColor) const {
  if (!dc) return;
  // In enum order, which differs from the parameter order.
  CFont* const fonts[3] = {leftFont, rightFont, centreFont};
  const COLORREF colors[3] = {leftColor, rightColor, centreColor};
  if (rotate == 0) {
    if (background != kNoColor) dc->FillSolidRect(&rect, background);
    DrawFlat(dc, rect, fonts, colors);
    return;
  }
  // The turned surface starts as the picture under the rectangle unless a
  // background fills it anyway.
  Qn::UI::MemDC turned(dc, rect, background == kNoColor ? Qn::UI::MemDC::kCopyTarget : background,
                       rotate < 0 ? Qn::UI::MemDC::ROTATE_COUNTERCLOCKWISE : Qn::UI::MemDC::ROTATE_CLOCKWISE);
  // The surface is a DC of its own, so the caller's colour and font are carried over for texts
  // that come with kNoColor or a null font.
  turned.SetTextColor(dc->GetTextColor());
  turned.SelectObject(dc->GetCurrentFont());
  // Width and height change places, as the line runs along the rectangle's height.
  DrawFlat(&turned, CRect(0, 0, rect.Height(), rect.Width()), fonts, colors);
}

void Title::DrawFlat(CDC* dc, const CRect& rect, CFont* const fonts[3], const COLORREF colors[3]) const {
  const DcStateSaver saver(dc);
  dc->SetBkMode(TRANSPARENT);
  const int w = rect.Width();
  int widths[3] = {};
  bool pending[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (m_texts[i].IsEmpty()) continue;
    // Undoes the font after each measurement, so a text with a null font is measured in the DC's
    // own font.
    const DcStateSaver measuring(dc);
    if (fonts[i]) dc->SelectObject(fonts[i]);
    widths[i] = dc->GetTextExtent(m_texts[i]).cx;
    // A text wider than the whole line is never drawn and therefore pushes out no other.
    pending[i] = widths[i] <= w;
  }
  static constexpr UINT kAlign[3] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  for (const tagTitlePositionEnum position : m_order) {
    if (!pending[position]) continue;
    {
      // Restored before the next text, so one text's font and colour do not leak into another that
      // leaves them open.
      const DcStateSaver drawing(dc);
      if (fonts[position]) dc->SelectObject(fonts[position]);
      if (colors[position] != kNoColor) dc->SetTextColor(colors[position]);
      CRect box = rect;
      dc->DrawText(m_texts[position], &box, DT_SINGLELINE | DT_VCENTER | kAlign[position]);
    }
    const int l = widths[TITLE_LEFT], r = widths[TITLE_RIGHT], c = widths[TITLE_CENTER];
    switch (position) {
      case TITLE_LEFT:
        // A centred text has (w - c) / 2 on either side, so a left text fits beside it while 2 * l
        // + c <= w. With w 200, l 70 and c 80, 60 is left for the centre, which is dropped. Left
        // and right merely have to fit together. Clearing a text that is already drawn changes
        // nothing.
        if (w - 2 * l < c) pending[TITLE_CENTER] = false;
        if (w - l < r) pending[TITLE_RIGHT] = false;
        break;
      case TITLE_CENTER:
        if ((w - c) / 2 < l) pending[TITLE_LEFT] = false;
        if ((w - c) / 2 < r) pending[TITLE_RIGHT] = false;
        break;
      case TITLE_RIGHT:
        if (w - r < l) pending[TITLE_LEFT] = false;
        if (w - 2 * r < c) pending[TITLE_CENTER] = false;
        break;
    }
  }
}
