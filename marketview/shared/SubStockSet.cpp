/*
 * Keeps each fund's overlay securities as one text value in an ini file. Reading and writing pass
 * every id through the same IsOverlaySecurity test, so an id that fails it is dropped silently in
 * both directions. Order and duplicates stay as they come.
 */
#include "marketview/shared/SubStockSet.h"

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/base/CString.h"
#include "platform/base/NumberParse.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemPath.h"

namespace Qn::MarketView {

namespace {

constexpr const char16_t* kSubStockSection = u"SUB_STOCK_SET";
constexpr DWORD kSubStockBuffer = 400;
constexpr int kShortestSubStockList = 6;  // one id

CString SubStockFile() { return Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\Klinesubstock.ini"; }

CString SubStockKey(int32_t fundId) { return FormatString(u"SUB_%06ld", fundId); }

CString ReadSubStockValue(const CString& key, const CString& file) {
  // The size includes the closing null, so 399 characters fit: fifty 7-digit ids with their
  // dashes.
  char16_t buffer[kSubStockBuffer] = {};
  GetPrivateProfileString(kSubStockSection, key.GetString(), u"", buffer, kSubStockBuffer, file.GetString());
  return CString(buffer);
}

// An overlay must name a security that trades or has traded.
bool IsOverlaySecurity(int32_t id) {
  Qn::Data::Security* security = GetSecurity(id);
  return security && !security->IsIssued();
}

}  // namespace

void ReadSubStockSet(std::vector<int32_t>& ids, int32_t fundId) {
  ids.clear();
  CString value = ReadSubStockValue(SubStockKey(fundId), SubStockFile());
  // Any list the buffer holds is read: six overlays of 7-digit ids need 47 characters.
  if (value.GetLength() < kShortestSubStockList)
    return;
  // Trimming must come before the view is taken, because text points into value's own buffer.
  value.Trim();
  const std::u16string_view text(value.GetString(), static_cast<size_t>(value.GetLength()));
  size_t start = 0;
  // For "1000001-1000002" the pieces start at 0 and 8; then start becomes 16, past the size of 15,
  // and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find(u'-', start);
    if (end == std::u16string_view::npos)
      end = text.size();
    const int32_t id = ParseDecimalLong(text.substr(start, end - start));
    if (IsOverlaySecurity(id))
      ids.push_back(id);
    start = end + 1;
  }
}

void WriteSubStockSet(const std::vector<int32_t>& ids, int32_t fundId) {
  const CString file = SubStockFile();
  const CString key = SubStockKey(fundId);
  if (ids.empty()) {
    // A stored value of two characters or fewer is left alone, since ReadSubStockSet takes it for
    // an empty list anyway.
    if (ReadSubStockValue(key, file).GetLength() > 2)
      WritePrivateProfileString(kSubStockSection, key.GetString(), u"", file.GetString());
    return;
  }
  CString value;
  for (const int32_t id : ids) {
    if (!IsOverlaySecurity(id))
      continue;
    if (!value.IsEmpty())
      value += u"-";
    value += FormatString(u"%06ld", id);
  }
  // When every id was dropped this stores an empty value, which reads back as no overlays.
  WritePrivateProfileString(kSubStockSection, key.GetString(), value.GetString(), file.GetString());
}

}  // namespace Qn::MarketView
