#pragma once
// The drawer of several series. In percent mode it ranges and draws every
// series (series s in series colour s) and reads values as percentages;
// otherwise it draws series 0 alone with the value format.
#include "portfolio/windows/charts/TechChartBase.h"

namespace Qn::AM::UI {

class Tech_MultiDimData : public TechChartBase {
 public:
  // One entry per text, text i in series colour i.
  void SetLegends(const std::vector<CString>& texts) override;

  void SetPercent(bool percent) { m_percent = percent; }
  bool IsPercent() const { return m_percent; }

 protected:
  int DrawnSeriesCount() const override;
  // "%.2f%%" of the value times 100 in percent mode.
  CString ValueText(double value) const override;

 private:
  bool m_percent = false;
};

}  // namespace Qn::AM::UI
