/*
 * Turns a fund's post file into InfoPost records and builds the texts made from them, the time
 * shown in the grid and the page address. Loading only fetches the bytes; the parser works on
 * memory alone and takes the number of whole records as its bound.
 */
#include "marketview/posts/InfoPostFile.h"

#include <string>
#include <utility>

#include "data/records/FieldText.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/RecordBytes.h"
#include "platform/base/TextConvert.h"

namespace Qn::MarketView {

namespace infopostfile {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Works on UTF-8 bytes, not characters, so one character can give several escapes: "é" is C3 A9
// and becomes "%C3%A9".
CString PercentEncodeUtf8(const CString& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string encoded;
  for (const char byte : ToUtf8(text.View())) {
    // Where char is signed, a byte such as C3 is negative and would index outside kHex; as
    // unsigned it gives 12 and 3.
    const auto c = static_cast<unsigned char>(byte);
    if (IsUnreserved(c)) {
      encoded += static_cast<char16_t>(c);
    } else {
      encoded += u'%';
      encoded += static_cast<char16_t>(kHex[c >> 4]);
      encoded += static_cast<char16_t>(kHex[c & 15]);
    }
  }
  return CString(std::move(encoded));
}

}  // namespace infopostfile

std::vector<InfoPost> ParseInfoPostFile(std::string_view bytes) {
  std::vector<InfoPost> posts;
  const size_t records = WholeRecordCount(bytes, kInfoPostRecordSize);
  posts.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    // The second record (i = 1) starts at 20 + 248 = 268. The offsets below are fixed by the field
    // sizes: 12 + 200 = 212 and 228 + 20 = 248.
    const size_t at = kExFileHeadSize + i * kInfoPostRecordSize;
    InfoPost post;
    post.postId = ReadRecordField<int32_t>(bytes, at);
    post.date = ReadRecordField<int32_t>(bytes, at + 4);
    post.time = ReadRecordField<int32_t>(bytes, at + 8);
    post.title = Qn::Data::FieldText(bytes.data() + at + 12, kInfoPostTitleSize);
    post.infoValue = ReadRecordField<int32_t>(bytes, at + 212);
    post.infoValueScore = ReadRecordField<int32_t>(bytes, at + 216);
    post.marketingValue = ReadRecordField<int32_t>(bytes, at + 220);
    post.marketingValueScore = ReadRecordField<int32_t>(bytes, at + 224);
    post.correspondent = Qn::Data::FieldText(bytes.data() + at + 228, kInfoPostCorrespondentSize);
    posts.push_back(std::move(post));
  }
  return posts;
}

std::vector<InfoPost> LoadInfoPostFile(int32_t fundId) {
  std::string bytes;
  ReadWholeFile(AskExFilePath(kInfoPostFileKind, fundId), bytes);
  return ParseInfoPostFile(bytes);
}

// Splits the decimal digits: 20240305 and 93007 give "2024-03-05 09:30:07".
CString InfoPostTimeText(int32_t date, int32_t time) {
  return FormatString(u"%d-%02d-%02d %02d:%02d:%02d", date / 10000, date / 100 % 100, date % 100, time / 10000,
                      time / 100 % 100, time % 100);
}

CString InfoPostPageUrl(const CString& base, int32_t postId, const CString& userName) {
  if (base.IsEmpty())
    return CString();
  const CString page = FormatString(u"%s/FundInteractiveSystem/information.htm", base);
  return FormatString(u"%s?postid=%d&userid=%s", page, postId, infopostfile::PercentEncodeUtf8(userName));
}

}  // namespace Qn::MarketView
