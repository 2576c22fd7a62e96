#include "widgets/panes/DecimalText.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Qn::UI {

namespace {

// The leading decimal number after blanks and a sign, saturated at 64 bits; 0 when none.
int64_t DecimalPrefix(const CString& text) {
  const std::u16string_view t = text.View();
  size_t i = 0;
  while (i < t.size() && (t[i] == u' ' || t[i] == u'\t' || t[i] == u'\r' || t[i] == u'\n')) ++i;
  const bool negative = i < t.size() && t[i] == u'-';
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  uint64_t value = 0;
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
    // Past the limit the value stays just above it, so a long run of digits cannot wrap around.
    const uint64_t digit = static_cast<uint64_t>(t[i] - u'0');
    value = value > kLimit / 10 ? kLimit + 1 : std::min(value * 10 + digit, kLimit + 1);
  }
  if (negative) return value > kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(value);
  return static_cast<int64_t>(std::min(value, kLimit));
}

}  // namespace

int32_t DecimalInt(const CString& text) {
  const int64_t value = DecimalPrefix(text);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

uint32_t DecimalBits(const CString& text) { return static_cast<uint32_t>(DecimalPrefix(text)); }

}  // namespace Qn::UI
