/*
 * Finds data files through the data engine, reads them whole into memory and cuts them into
 * records. Control runs from AskExFilePath through ReadWholeFile to a parser, and a failure on the
 * way ends in an empty result. NAV files are read anew on each load, while the post dates live in
 * one map for the whole process.
 */
#include "marketview/shared/FundDataFiles.h"

#include <cstring>
#include <new>

#include "data/datafile/DataFileIO.h"
#include "driver/engine/CheckStatus.h"
#include "driver/engine/ClientDataEngine.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/RecordBytes.h"
#include "platform/base/CFile.h"

namespace Qn::MarketView {

namespace {

constexpr int kExFilePathQuestions = 3;
constexpr size_t kNavRecordSize = 24;

}  // namespace

// The path is returned whatever the last status was, so it can be empty; ReadWholeFile refuses an
// empty path.
CString AskExFilePath(int32_t kind, int32_t id) {
  CString path;
  for (int question = 0; question < kExFilePathQuestions; ++question) {
    int status = 0;
    CQnClientDataEngine::GetInstance()->GetExFilePath(kind, id, path, &status);
    if (status != Qn::Drive::Engine::kRetry)
      break;
  }
  return path;
}

bool ReadWholeFile(const CString& path, std::string& bytes) {
  bytes.clear();
  CFile file;
  if (path.IsEmpty() || !Qn::Data::OpenShared(file, path))
    return false;
  const int64_t length = Qn::Data::FileLength(file);
  if (length < 0 || length > Qn::Data::kLargestDataFile)
    return false;
  try {
    bytes.resize(static_cast<size_t>(length));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A file that shrinks while it is read keeps the bytes it gave.
  const int64_t read = Qn::Data::ReadBytes(file, bytes.data(), length);
  bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
  // A file that gave no bytes still counts as read here; LoadFundNavFile tells it apart by its
  // size.
  return true;
}

void ParseNavFile(std::string_view bytes, std::vector<NavPoint>& unit, std::vector<NavPoint>& accumulated) {
  unit.clear();
  accumulated.clear();
  // A file of 78 bytes holds (78 - 20) / 24 = 2 records; the 10 bytes left over are ignored.
  const size_t records = WholeRecordCount(bytes, kNavRecordSize);
  unit.reserve(records);
  accumulated.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    const size_t at = kExFileHeadSize + i * kNavRecordSize;
    const auto date = ReadRecordField<int32_t>(bytes, at);
    // The doubles follow the date without padding, and the record's last 4 bytes are not read.
    const auto unitValue = ReadRecordField<double>(bytes, at + 4);
    const auto accumulatedValue = ReadRecordField<double>(bytes, at + 12);
    // Each value is filtered by itself, so the two lists can differ in length and must be matched
    // by date, not by index.
    if (!IsNoValue(unitValue))
      unit.push_back({date, unitValue});
    if (!IsNoValue(accumulatedValue))
      accumulated.push_back({date, accumulatedValue});
  }
}

NavFileState LoadFundNavFile(int32_t fundId, std::vector<NavPoint>& unit, std::vector<NavPoint>& accumulated) {
  unit.clear();
  accumulated.clear();
  std::string bytes;
  if (!ReadWholeFile(AskExFilePath(kNavFileKind, fundId), bytes))
    return NavFileState::kMissing;
  if (bytes.size() <= kExFileHeadSize)
    return NavFileState::kEmpty;
  ParseNavFile(bytes, unit, accumulated);
  return NavFileState::kRead;
}

void LoadFundNavSeries(std::vector<NavPoint>& points, int32_t fundId) {
  std::vector<NavPoint> accumulated;
  LoadFundNavFile(fundId, points, accumulated);
}

PostDateMap ParsePostDateFile(std::string_view bytes) {
  PostDateMap map;
  size_t at = kExFileHeadSize;
  // Each record is a fund id, a count and that many dates; one the file
  // cuts short ends the reading, whatever its count says.
  while (at <= bytes.size() && bytes.size() - at >= 8) {
    const auto fundId = ReadRecordField<int32_t>(bytes, at);
    const auto count = ReadRecordField<int32_t>(bytes, at + 4);
    at += 8;
    const size_t dates = count > 0 ? static_cast<size_t>(count) : 0;
    // Dividing the bytes left avoids multiplying a count taken from the file: with 10 bytes left,
    // a count of 3 exceeds 10 / 4 = 2 and ends the reading.
    if (dates > (bytes.size() - at) / 4)
      break;
    std::vector<int32_t> kept;
    kept.reserve(dates);
    for (size_t i = 0; i < dates; ++i) {
      const auto date = ReadRecordField<int32_t>(bytes, at + i * 4);
      if (date > 0)
        kept.push_back(date);
    }
    // Moves past every date the record declares, dropped ones included, or the next record would
    // be read from the wrong place.
    at += dates * 4;
    map.emplace(fundId, std::move(kept));
  }
  return map;
}

bool GetPostDates(int32_t fundId, std::vector<int32_t>& dates) {
  // Built once, on the first question of the process, and never read again.
  static const PostDateMap map = [] {
    std::string bytes;
    ReadWholeFile(AskExFilePath(kSharedFileKind, kPostDateFileId), bytes);
    return ParsePostDateFile(bytes);
  }();
  const auto found = map.find(fundId);
  // The caller's list keeps its old content here. A fund whose record has no usable date returns
  // true with an empty list.
  if (found == map.end())
    return false;
  dates = found->second;
  return true;
}

}  // namespace Qn::MarketView
