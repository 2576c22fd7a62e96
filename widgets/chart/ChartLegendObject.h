#pragma once
// One row of colour swatches with their texts; hidden when it does not fit.
#include <vector>

#include "platform/base/CString.h"
#include "widgets/chart/ChartObject.h"

class ChartLegendObject : public ChartObject {
 public:
  struct Entry {
    CString text;
    COLORREF color;
    CRect rect;
  };

  void AddLegend(const CString& text, COLORREF color) { m_entries.push_back({text, color, CRect()}); }
  void Clear() { m_entries.clear(); }
  const std::vector<Entry>& GetEntries() const { return m_entries; }
  // Lays the entries out from the rectangle's top and sets its height:
  // one row, or zero height when they do not fit.
  void ResetRect(CRect& rect);
  void Draw(CDC* dc, const CRect& rect) override;

 private:
  std::vector<Entry> m_entries;
};
