#pragma once
// The charts' palette of 56 colours, one per process.
#include <vector>

#include "platform/mfc/CDC.h"

class ChartColors {
 public:
  virtual ~ChartColors() = default;
  ChartColors(const ChartColors&) = delete;
  ChartColors& operator=(const ChartColors&) = delete;

  static constexpr int kColorCount = 56;
  // Black for an index outside the palette.
  static COLORREF Color(int index);
  // The palette as a sheet of swatches, eight to a row.
  static void Draw(CDC* dc, const CRect& rect);

 protected:
  ChartColors();
  static ChartColors* _GetInstance();

 private:
  std::vector<COLORREF> m_colors;
};
