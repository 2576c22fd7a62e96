#pragma once
// Cell drawers: small value objects a grid adapter hands a DC, a cell
// rectangle and a text. TextDrawer paints the background and one line of
// text; VertTextDrawer paints it vertically. Fonts belong to the font cache
// (a null font means its key 0), so copying a drawer never frees one.
#include <vector>

#include "platform/mfc/CDC.h"

class TextDrawer {
 public:
  TextDrawer();
  TextDrawer(COLORREF background, COLORREF text, UINT format, CFont* font);
  virtual ~TextDrawer() = default;
  TextDrawer(const TextDrawer&) = default;
  TextDrawer& operator=(const TextDrawer&) = default;

  COLORREF GetBkColor() const { return m_background; }
  void SetBkColor(COLORREF color) { m_background = color; }
  COLORREF GetTextColor() const { return m_text; }
  void SetTextColor(COLORREF color) { m_text = color; }
  UINT GetFormat() const { return m_format; }
  void SetFormat(UINT format) { m_format = format; }
  CFont* GetFont() const { return m_font; }
  void SetFont(CFont* font);

  // Fills the rectangle, then draws the text 6 pixels in from each side.
  virtual void Draw(CDC* dc, const CRect& rect, const CString& text);

 protected:
  COLORREF m_background = RGB(255, 255, 255);
  COLORREF m_text = RGB(0, 0, 0);
  UINT m_format = DT_VCENTER | DT_SINGLELINE;
  CFont* m_font = nullptr;
};

// The format is the vertical alignment of MemDC::DrawTextVertically (0 top,
// 1 centre, 2 bottom, 3 spread; above 3 stored as 1). With a split string
// (any text: only a switch) the text is cut at "\n" into lines, empty ones
// dropped; without one, one character a line.
class VertTextDrawer : public TextDrawer {
 public:
  VertTextDrawer();
  VertTextDrawer(COLORREF background, COLORREF text, UINT align, CFont* font, int space);

  void SetFormat(UINT align) { m_format = align > 3 ? 1 : align; }
  int GetSpace() const { return m_space; }
  void SetSpace(int space) { m_space = space < 0 ? 0 : space; }
  const CString& GetSplitString() const { return m_split; }
  void SetSplitString(const CString& split) { m_split = split; }

  void Draw(CDC* dc, const CRect& rect, const CString& text) override;
  void Draw(CDC* dc, const CRect& rect, const std::vector<CString>& parts);

 private:
  int32_t m_space = 3;
  CString m_split;
};
