#pragma once
// The data files of the fund chart module: where the data engine keeps them,
// and the NAV and post-date readers. Each reader has a byte form, which takes
// the whole file (the 20-byte head included) and never reads past its end:
// an incomplete last record is dropped.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "marketview/shared/FundChartTypes.h"
#include "platform/base/CString.h"

namespace Qn::MarketView {

inline constexpr int32_t kNavFileKind = 30013;      // id: the fund
inline constexpr int32_t kSharedFileKind = 30007;
inline constexpr int32_t kPostDateFileId = 30374;   // of kind 30007
inline constexpr size_t kExFileHeadSize = 20;

// The whole records after the head; a record the file cuts short is not one.
inline size_t WholeRecordCount(std::string_view bytes, size_t recordSize) {
  return bytes.size() <= kExFileHeadSize ? 0 : (bytes.size() - kExFileHeadSize) / recordSize;
}

// The local path of a data file, asking again while the engine reports a
// failed download (-2), three calls at most.
CString AskExFilePath(int32_t kind, int32_t id);
// The bytes of the file at the path; false (empty bytes) when it cannot be opened.
bool ReadWholeFile(const CString& path, std::string& bytes);

// The NAV file's records: (date, unit NAV) and (date, accumulated NAV), each
// kind without its sentinel values.
void ParseNavFile(std::string_view bytes, std::vector<NavPoint>& unit, std::vector<NavPoint>& accumulated);
enum class NavFileState { kMissing, kEmpty, kRead };  // unopened; 20 bytes or fewer; read
NavFileState LoadFundNavFile(int32_t fundId, std::vector<NavPoint>& unit, std::vector<NavPoint>& accumulated);
// Unit NAV points of any fund.
void LoadFundNavSeries(std::vector<NavPoint>& points, int32_t fundId);

// The post-date file: fund id to its post dates (dates of 0 or below
// dropped). A record whose count runs past the end ends the reading; of two
// records of one fund the first is kept.
using PostDateMap = std::map<int32_t, std::vector<int32_t>>;
PostDateMap ParsePostDateFile(std::string_view bytes);
// From the process-wide map, built on first use and never reloaded; false
// when the fund has no entry.
bool GetPostDates(int32_t fundId, std::vector<int32_t>& dates);

}  // namespace Qn::MarketView
