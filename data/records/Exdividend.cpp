#include "data/records/Exdividend.h"

#include <cstring>

#include "data/datafile/DataFileNormal.h"

namespace Qn::Data {

bool FillExdividendData(ExdividendEvents& events, const void* block, int32_t count, int32_t bytes) {
  if (!block || count < 1 || static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(ExdividendDataFile)) != bytes)
    return false;
  // A second block replaces the first whole: no event or key of it is kept.
  events.Clear();
  events.Resize(count);
  if (!events.records) return false;
  const auto* delivered = static_cast<const unsigned char*>(block);
  for (int32_t i = 0; i < count; ++i) {
    ExdividendDataFile in;
    std::memcpy(&in, delivered + static_cast<size_t>(i) * sizeof in, sizeof in);
    ExdividendData& out = events.records[i];
    std::memset(&out, 0, sizeof out);
    out.date = in.date;
    out.priceBefore = in.priceBefore;
    out.referencePrice = in.referencePrice;
  }
  events.loaded = true;
  events.CreateMap();
  return true;
}

bool CopyExdividendData(const ExdividendEvents& from, ExdividendEvents& to) {
  if (!from.loaded)
    return false;
  to.Clear();
  if (from.count > 0) {
    to.Resize(from.count);
    if (!to.records)
      return false;
    std::memcpy(static_cast<void*>(to.records), from.records, static_cast<size_t>(from.count) * sizeof *from.records);
  }
  to.count = from.count;
  to.loaded = true;
  if (to.count > 0)
    to.CreateMap();
  return true;
}

int32_t ApplyExdividendHints(ExdividendEvents& events, ExdividendHints& hints) {
  for (int32_t i = 0; i < hints.count; ++i) {
    const ExdividendDataHint& hint = hints.records[i];
    const int32_t index = events.GetIndexByID(hint.date);
    if (index < 0 || index >= events.count) continue;
    events.records[index].mark = hint.mark;
    std::memcpy(events.records[index].description, hint.description, sizeof hint.description);
  }
  return hints.count;
}

bool MergeExdividendHints(ExdividendEvents& events, int32_t securityId) {
  DataFileNormal<blk_QnExFile_FileHead, ExdividendDataHint> hints;
  hints.Load(true, true, securityId, kExdividendHintFolder);
  return ApplyExdividendHints(events, hints) > 0;
}

double ExdividendFactor(const ExdividendData& event, bool forward) {
  if (!(event.priceBefore > 0) || !(event.referencePrice > 0)) return 1.0;
  return forward ? event.referencePrice / event.priceBefore : event.priceBefore / event.referencePrice;
}

}  // namespace Qn::Data
