#pragma once
// The drawer of a single series (series 0) with a one-entry grey legend.
#include "portfolio/windows/charts/TechChartBase.h"

namespace Qn::AM::UI {

class Tech_1DimData : public TechChartBase {
 public:
  static constexpr COLORREF kLegendColor = 0xC0C0C0;

  // The legend becomes texts[0] alone.
  void SetLegends(const std::vector<CString>& texts) override;
};

}  // namespace Qn::AM::UI
