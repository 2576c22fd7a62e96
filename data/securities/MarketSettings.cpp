#include "data/securities/MarketSettings.h"

#include <algorithm>

#include "data/status/DataStatus.h"
#include "platform/base/Clock.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

constexpr char16_t kAbsent[] = u"\x1f";  // a default no INI value can have

class Section {
 public:
  explicit Section(int32_t market)
      : m_path(Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_market.ini") {
    m_name.Format(u"%d", market);
  }
  // The trimmed text, or kAbsent when the key is not there.
  CString Text(const char16_t* key) const {
    CString value;
    GetPrivateProfileString(m_name, key, kAbsent, value.GetBuffer(201), 201, m_path);
    value.ReleaseBuffer();
    value.Trim();
    return value;
  }
  int32_t Number(const char16_t* key, int32_t fallback) const {
    const CString text = Text(key);
    return text == CString(kAbsent) ? fallback : DataStatus::IniNumber(text);
  }

 private:
  CString m_path;
  CString m_name;
};

int32_t Today() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

}  // namespace

std::optional<MarketSettings> ReadMarketSettings(int32_t market, const CString& url) {
  const Section section(market);
  MarketSettings s;
  s.market = market;
  s.url = url;
  const auto time = [&](const char16_t* key, int32_t fallback) {
    const int32_t value = section.Number(key, fallback);
    return value < 0 ? fallback : value;
  };
  const auto quotation = static_cast<int16_t>(section.Number(u"quotation", 5));
  s.quotation = quotation < 0 ? int16_t{5} : quotation;
  s.dealDetail = section.Number(u"dealdetail", 1);
  s.timeoutMaxCount = std::max(section.Number(u"timeoutmaxcount", 10), 0);
  s.resetMaxCount = std::max(section.Number(u"resetmaxcount", 5), 0);
  s.internal = time(u"internal", 1);
  s.delay = std::max(section.Number(u"delay", 30), -1);
  s.open1 = time(u"open1", 93000);
  s.close1 = time(u"close1", 113000);
  s.open2 = time(u"open2", 130000);
  s.close2 = time(u"close2", 150000);
  s.before = time(u"before", 91500);
  s.before0 = time(u"before0", 92500);
  s.beforeClose = time(u"beforeclose", 145500);
  if (section.Text(u"last").IsEmpty())
    return std::nullopt;
  s.last = time(u"last", 150500);
  s.lastDate = section.Number(u"lastdate", 0);
  if (s.lastDate < 1)
    s.lastDate = Today();
  s.defence = section.Number(u"defence", 2);
  return s;
}

}  // namespace Qn::Data
