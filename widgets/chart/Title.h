#pragma once
// A line of up to three texts (left, right, centre) in a rectangle; a text
// that would overlap one drawn before it in the draw order is left out.
#include "platform/base/CString.h"
#include "platform/mfc/CDC.h"

class Title {
 public:
  enum tagTitlePositionEnum { TITLE_LEFT = 0, TITLE_RIGHT = 1, TITLE_CENTER = 2 };
  // Colour -1 leaves the text colour as it is, or as a background: no fill.
  static constexpr COLORREF kNoColor = 0xFFFFFFFF;

  Title() = default;
  explicit Title(const CString& centre);
  Title(const CString& left, const CString& right, const CString& centre);
  Title(const Title&) = default;
  Title& operator=(const Title&) = default;
  virtual ~Title() = default;

  CString GetTitle(tagTitlePositionEnum position) const;
  void SetTitle(const CString& text, tagTitlePositionEnum position);
  void SetTitle(const CString& left, const CString& centre, const CString& right);
  void SetDrawOrder(tagTitlePositionEnum first, tagTitlePositionEnum second, tagTitlePositionEnum third);
  // rotate not 0 draws the line on its side (negative: reading upwards).
  // A null font is the DC's current font.
  void Draw(CDC* dc, const CRect& rect, COLORREF background, int rotate, CFont* leftFont, COLORREF leftColor,
            CFont* centreFont, COLORREF centreColor, CFont* rightFont, COLORREF rightColor) const;

 private:
  static bool ValidPosition(int position) { return position >= TITLE_LEFT && position <= TITLE_CENTER; }
  void DrawFlat(CDC* dc, const CRect& rect, CFont* const fonts[3], const COLORREF colors[3]) const;

  CString m_texts[3];
  tagTitlePositionEnum m_order[3] = {TITLE_CENTER, TITLE_LEFT, TITLE_RIGHT};
};
