/*
 * Loads a fund's yield file whole and cuts it into chart points, reading each field at its fixed
 * offset and passing both yields through FigureAt.
 */
#include "marketview/yieldchart/YieldFile.h"

#include <cmath>
#include <string>

#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/RecordBytes.h"

namespace Qn::MarketView {

namespace yieldfile {

// A NaN or an infinity is no figure: it would spoil the chart's extremes and scales.
double FigureAt(std::string_view bytes, size_t at) {
  const double value = ReadRecordField<double>(bytes, at);
  return std::isfinite(value) ? value : kNoValue;
}

}  // namespace yieldfile

std::vector<YieldPoint> ParseYieldFile(std::string_view bytes) {
  std::vector<YieldPoint> points;
  const size_t records = WholeRecordCount(bytes, kYieldRecordSize);
  points.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    // With the 20-byte head and 24-byte records, record 2 starts at 20 + 2 * 24 = 68; its date
    // lies at 72 and its two yields at 76 and 84.
    const size_t at = kExFileHeadSize + i * kYieldRecordSize;
    points.push_back({ReadRecordField<int32_t>(bytes, at + 4),
                      {yieldfile::FigureAt(bytes, at + 8), yieldfile::FigureAt(bytes, at + 16)}});
  }
  return points;
}

std::vector<YieldPoint> LoadYieldFile(int32_t fundId) {
  std::string bytes;
  if (!ReadWholeFile(AskExFilePath(kYieldFileKind, fundId), bytes)) return {};
  return ParseYieldFile(bytes);
}

}  // namespace Qn::MarketView
