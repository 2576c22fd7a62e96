/*
 * Works out the scale of a chart's value axis and the tick labels of value and series axes.
 * CalcScale turns the data range into a bottom, a top and a step, either through SearchStep or
 * from the tick count of a linked axis. Labels, label sizes and pixel positions are then read from
 * those results, so CalcScale has to run first, and on the linked axis before the one that follows
 * it.
 */
#include "widgets/chart/ChartAxis.h"

#include <algorithm>
#include <cmath>

#include "widgets/chart/ChartData.h"
#include "widgets/chart/ChartPixel.h"
#include "widgets/chart/Title.h"
#include "widgets/draw/MemDC.h"

namespace {

constexpr double kFlat = 0.0001;  // ranges narrower than this have no scale
constexpr int kWidestLabel = 150;

// Narrows or widens the caller's running limits, so the caller sets their starting values. The cap
// applies to widths alone.
void FoldLabelSize(const CString& label, CFont* font, int& minWidth, int& maxWidth, int& maxHeight) {
  const CSize size = Qn::UI::MemDC::GetTextSize(label, font);
  const int width = std::min<int>(size.cx, kWidestLabel);
  minWidth = std::min(minWidth, width);
  maxWidth = std::max(maxWidth, width);
  maxHeight = std::max<int>(maxHeight, size.cy);
}

}  // namespace

void ChartAxis::CalcSizeLimits(int& minWidth, int& maxWidth, int& maxHeight, CFont* font) const {
  for (int i = 0; i < m_tickCount; ++i) FoldLabelSize(GetTickLabel(i), font, minWidth, maxWidth, maxHeight);
}

CString SeriesAxis::GetTickLabel(int index) const {
  if (!m_data) return CString();
  const int item = m_firstItem + index;
  if (item < 0 || item >= m_data->GetDataCount()) return CString();
  return m_data->GetDataString(item, -1).Left(12);
}

struct ValueAxis::StepSearch {
  double unit;
  int multiplier;
  int intervals;
  double bottom;
  double top;
};

// Needs low below high. For 0 to 47 the raw step is 9.4, so the unit is 1 and the multiplier 5;
// that gives 10 intervals, too many, and the step grows to 10 with 5 intervals up to 50.
ValueAxis::StepSearch ValueAxis::SearchStep(double low, double high) {
  StepSearch s{};
  const double raw = (high - low) / 5;
  s.unit = std::pow(10.0, std::floor(std::log10(raw)));
  const double m = std::floor(raw / s.unit);
  s.multiplier = m > 4 ? 5 : m > 1 ? 2 : 1;
  for (;;) {
    const double step = s.multiplier * s.unit;
    s.top = std::ceil(high / step) * step;
    s.bottom = std::floor(low / step) * step;
    s.intervals = static_cast<int>(std::lround((s.top - s.bottom) / step));
    if (s.intervals < 10) return s;
    // Next in 1, 2, 5, 10, 20, 50, ... times the unit.
    if (s.multiplier == 5) {
      s.multiplier = 1;
      s.unit *= 10;
    } else {
      s.multiplier = s.multiplier == 1 ? 2 : 5;
    }
  }
}

void ValueAxis::CalcScale(double a, double b) {
  double low = std::min(a, b);
  double high = std::max(a, b);
  if (high - low < kFlat) {
    // A single value is stretched to zero: 7 and 7 become 0 to 7.
    if (high > 0) low = 0;
    else if (high < 0) high = 0;
  }
  m_dataHigh = high;
  m_dataLow = low;
  const auto degenerate = [this] {
    m_multiplier = 0;
    m_tickCount = 1;
    m_unit = m_tickStep = m_scaleBottom = m_scaleTop = 0;
  };
  // Values without a usable range (NaN, infinities, overflowing spans) get
  // the degenerate scale rather than a search that never ends.
  if (!std::isfinite(high - low)) return degenerate();
  // Takes over the other axis's tick count. With 6 ticks and data from 3 to 28 the unit is 5, the
  // scale 0 to 30 and the step 6.
  if (m_linked) {
    const int n = m_linked->m_tickCount;
    const double u = n > 1 ? (high - low) / (n - 1) : 0;
    if (!(u > 0)) return degenerate();
    m_tickCount = n;
    m_unit = u;
    m_scaleBottom = std::floor(low / u) * u;
    m_scaleTop = std::ceil(high / u) * u;
    m_multiplier = 0;
    m_tickStep = (m_scaleTop - m_scaleBottom) / (n - 1);
    return;
  }
  if (std::fabs(m_dataHigh - m_dataLow) < kFlat) return degenerate();
  const double e = (high - low) * 0.5;
  StepSearch s;
  if (low > 0) {
    // 50 to 100 starts at zero. 100 to 110 is a ratio of 1.1, so the search starts at 95 and the
    // scale runs from 94 to 110 in steps of 2.
    if (high / low > 1.2) low = 0;
    else low = std::max(0.0, low - e);
    s = SearchStep(low, high);
    m_scaleBottom = s.bottom;
    m_scaleTop = s.top;
    m_zeroTick = 0;
  } else if (high < 0) {
    if (low / high > 1.2) {
      // Negative ranges are searched as their mirror image and negated, which makes zero, or the
      // end nearest to it, the last tick.
      s = SearchStep(0, -low);
      m_scaleBottom = -s.top;
      m_scaleTop = 0;
    } else {
      s = SearchStep(std::max(0.0, -high - e), -low);
      m_scaleBottom = -s.top;
      m_scaleTop = -s.bottom;
    }
    m_zeroTick = s.intervals;
  } else {
    s = SearchStep(low, high);
    m_scaleBottom = s.bottom;
    m_scaleTop = s.top;
    // A hair of tolerance keeps 1.9999999 from landing on tick 1.
    m_zeroTick = static_cast<int>((0 - s.bottom) / (s.multiplier * s.unit) + 1e-9);
  }
  m_unit = s.unit;
  m_multiplier = s.multiplier;
  m_tickStep = s.multiplier * s.unit;
  m_tickCount = s.intervals + 1;
  // A step of 0.05 has a logarithm of about -1.3, rounded down to -2, hence 2 decimals.
  if (m_autoDecimals) m_decimals = m_tickStep >= 1 ? 0 : static_cast<int>(-std::floor(std::log10(m_tickStep)));
}

CString ValueAxis::GetTickLabel(int index) const {
  CString format;
  format.Format(u"%%.%df", std::clamp(m_decimals, 0, 20));
  CString text;
  text.Format(format, (index * m_tickStep + m_scaleBottom) * m_labelFactor);
  return text;
}

int ValueAxis::DataToScreen(double value) const {
  int pixels = 0;
  return ChartPixel((value - m_scaleBottom) * m_pixelsPerValue, &pixels) ? pixels : 0;
}

void ValueAxis::CalcSizeLimits(int& minWidth, int& maxWidth, int& maxHeight, CFont* font) const {
  for (int i = 0; i < m_tickCount; ++i) FoldLabelSize(GetTickLabel(i), font, minWidth, maxWidth, maxHeight);
}

ValueAxis::~ValueAxis() { delete m_title; }

void ValueAxis::SetTitle(Title* title) {
  // The axis owns its title, so setting the same one again must not delete it.
  if (title == m_title) return;
  delete m_title;
  m_title = title;
}
