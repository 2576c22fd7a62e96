#pragma once
// A pie of the values' shares, the first slice centred on the top, with
// percentage labels and a title below.
#include <vector>

#include "platform/base/CString.h"
#include "widgets/chart/ChartObject.h"

class PieChartObject : public ChartObject {
 public:
  // Shares of the absolute values; none when they sum to (almost) nothing.
  void SetPercentArray(const std::vector<double>& values);
  void SetTitle(const CString& title);
  const std::vector<double>& GetFractions() const { return m_fractions; }
  const CString& GetTitle() const { return m_title; }

  void Draw(CDC* dc, const CRect& rect) override { Draw1(dc, rect); }
  void Draw1(CDC* dc, const CRect& rect);

 private:
  std::vector<double> m_fractions;
  CString m_title;
};
