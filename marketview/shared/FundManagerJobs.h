#pragma once
// The tenures of a fund's managers (data file kind 30363, id the fund), drawn
// on the NAV chart as coloured bands: a bar over the tenure, its start and
// end labels and the manager's annualised return in office.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/CString.h"
#include "platform/mfc/CRect.h"

class CDC;

namespace Qn::MarketView {

inline constexpr int32_t kTenureFileKind = 30363;
inline constexpr int32_t kOpenTenureEnd = 20501221;  // a negative date in the file

struct ManagerTenure {
  CString name;
  int32_t start = 0;
  int32_t startLabel[2] = {0, 0};
  int32_t end = 0;
  int32_t endLabel[2] = {0, 0};
  double annualReturn = 0;  // percent; the sentinel when the file has none
};

// The 48-byte records after the 20-byte head; an incomplete last record is dropped.
std::vector<ManagerTenure> ParseTenureFile(std::string_view bytes);

class FundManagerJobs {
 public:
  virtual ~FundManagerJobs() = default;

  void Load(int32_t fundId);
  void Clear();
  // The bands of the tenures within the visible dates (ascending), over the
  // plot; the lowest band may lie below the plot when they do not fit.
  void Draw(const CRect& plot, double pixelsPerPoint, const std::vector<int32_t>& visibleDates, CDC* dc) const;

  int32_t GetFundId() const { return m_fundId; }
  const std::vector<ManagerTenure>& GetTenures() const { return m_tenures; }

 protected:
  // Writes one label or return text of a band, in the DC's current font and
  // colour; a test derives to see which texts go where.
  virtual void DrawBandText(CDC* dc, const CString& text, const CRect& rect, UINT format) const;

  int32_t m_fundId = 0;
  std::vector<ManagerTenure> m_tenures;
};

}  // namespace Qn::MarketView
