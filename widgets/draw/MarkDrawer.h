#pragma once
// Small cell marks: MarkDrawer fills the cell; CornerMarkDrawer draws a
// filled corner triangle (cells with a bookmark or a comment);
// SortMarkDrawer the stepped sort mark of a column title.
#include "platform/mfc/CDC.h"

class MarkDrawer {
 public:
  MarkDrawer() = default;
  virtual ~MarkDrawer() = default;
  MarkDrawer(const MarkDrawer&) = default;
  MarkDrawer& operator=(const MarkDrawer&) = default;

  COLORREF GetMarkColor() const { return m_color; }
  // Answers the previous colour.
  COLORREF SetMarkColor(COLORREF color);
  // Fills the whole rectangle; the code is not used.
  virtual void Draw(CDC* dc, const CRect& rect, unsigned long code);

 protected:
  COLORREF m_color = RGB(170, 0, 0);
};

// Width: the length of the triangle's legs. Corner 0 top left, 1 top right,
// 2 bottom right, 3 bottom left (others draw nothing); the right corners
// leave the last column free and the bottom ones the last row.
class CornerMarkDrawer : public MarkDrawer {
 public:
  int GetWidth() const { return m_width; }
  // Any value is stored; answers the previous width.
  int SetWidth(int width);
  void Draw(CDC* dc, const CRect& rect, unsigned long corner) override;

 private:
  int32_t m_width = 7;
};

// Width: the number of steps, one every other scan line, right-aligned 3
// pixels from the cell's right edge; direction 1 widens downward, others
// narrow. A width of 0 or less draws nothing.
class SortMarkDrawer : public MarkDrawer {
 public:
  int GetWidth() const { return m_width; }
  int SetWidth(int width);
  void Draw(CDC* dc, const CRect& rect, unsigned long direction) override;

 private:
  int32_t m_width = 6;
};
