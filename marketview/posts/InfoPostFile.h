#pragma once
// A fund's information posts (data file kind 30375, id = the fund): a 20-byte
// head followed by 248-byte little-endian records. The byte form takes the
// whole file and never reads past its end: an incomplete last record is
// dropped. The two texts are GBK, read up to their first zero or, when they
// fill their field, as the whole field (a character cut by the field's end
// is dropped).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::MarketView {

inline constexpr int32_t kInfoPostFileKind = 30375;
inline constexpr size_t kInfoPostRecordSize = 248;
inline constexpr size_t kInfoPostTitleSize = 200;
inline constexpr size_t kInfoPostCorrespondentSize = 20;

struct InfoPost {
  int32_t postId = 0;
  int32_t date = 0;  // yyyymmdd
  int32_t time = 0;  // hhmmss
  CString title;
  int32_t infoValue = 0;
  int32_t infoValueScore = 0;
  int32_t marketingValue = 0;
  int32_t marketingValueScore = 0;
  CString correspondent;
};

// Every whole record, in file order.
std::vector<InfoPost> ParseInfoPostFile(std::string_view bytes);
// The fund's posts through the data engine; none when the file cannot be opened.
std::vector<InfoPost> LoadInfoPostFile(int32_t fundId);

// "yyyy-mm-dd hh:mm:ss" of a yyyymmdd date and an hhmmss time.
CString InfoPostTimeText(int32_t date, int32_t time);

// The post's page under the information web service's base address:
// "<base>/FundInteractiveSystem/information.htm?postid=<id>&userid=<user>",
// the user name percent-encoded as UTF-8. Empty without a base address, so
// that nothing is loaded from a relative address.
CString InfoPostPageUrl(const CString& base, int32_t postId, const CString& userName);

}  // namespace Qn::MarketView
