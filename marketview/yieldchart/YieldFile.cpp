#include "marketview/yieldchart/YieldFile.h"

#include <string>

#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/RecordBytes.h"

namespace Qn::MarketView {

std::vector<YieldPoint> ParseYieldFile(std::string_view bytes) {
  std::vector<YieldPoint> points;
  const size_t records = WholeRecordCount(bytes, kYieldRecordSize);
  points.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    const size_t at = kExFileHeadSize + i * kYieldRecordSize;
    points.push_back({ReadRecordField<int32_t>(bytes, at + 4),
                      {ReadRecordField<double>(bytes, at + 8), ReadRecordField<double>(bytes, at + 16)}});
  }
  return points;
}

std::vector<YieldPoint> LoadYieldFile(int32_t fundId) {
  std::string bytes;
  if (!ReadWholeFile(AskExFilePath(kYieldFileKind, fundId), bytes)) return {};
  return ParseYieldFile(bytes);
}

}  // namespace Qn::MarketView
