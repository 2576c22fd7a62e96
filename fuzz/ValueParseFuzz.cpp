// Values and dates read from outside text. The input's first line is a
// TimeParse pattern, the rest the text. A cell value of any type read from
// text and shown again reads back to the same text; a date that TimeParse
// accepts is a real date of its years; a database date-time that parses is
// written back as text that parses to the same date-time.
#include <algorithm>
#include <string_view>

#include "core/ado/DbDateTime.h"
#include "core/base/Exception.h"
#include "core/datetime/TimeParse.h"
#include "core/table/VariantData.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

CString Reread(Qn::Core::tagDataType type, const CString& text) {
  Qn::Core::VariantData value(type);
  return value.FromString(text).ToString();
}

void CheckCellValues(const CString& text) {
  for (int code = Qn::Core::dtype_bool; code <= Qn::Core::dtype_val_unic_string; ++code) {
    const auto type = static_cast<Qn::Core::tagDataType>(code);
    const CString shown = Reread(type, text);
    FUZZ_CHECK(Reread(type, shown) == shown, "a value shown as text reads back as another value");
  }
}

void CheckTimeParse(const CString& pattern, const CString& text) {
  const MorLib::TimeParse parse(pattern);
  try {
    parse.ParseTimeString(text);
  } catch (const MorLib::Exception&) {
  }
  MorLib::Date date;
  try {
    if (!parse.ParseDateString(text, date)) return;
  } catch (const MorLib::Exception&) {
    return;
  }
  const int year = date.GetYear();
  FUZZ_CHECK(year >= 0 && year <= 2100 && date.GetMonth() >= 1 && date.GetMonth() <= 12, "an accepted date is out of range");
  const int monthEnd = MorLib::Date::CalculateEndOfMonth(year * 10000 + date.GetMonth() * 100 + 1);
  FUZZ_CHECK(date.GetDay() >= 1 && date.GetDay() <= monthEnd % 100, "an accepted date does not exist");
}

void CheckDbDateTime(const CString& text) {
  COleDateTime value;
  if (!ParseDbDateTime(text.Str(), value)) return;
  const CString written = FormatDbDateTime(value);
  COleDateTime again;
  FUZZ_CHECK(ParseDbDateTime(written.Str(), again) && again == value && FormatDbDateTime(again) == written,
             "a date-time written as text reads back as another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t lineEnd = std::min(input.find('\n'), input.size());
  const CString pattern = FromUtf8(input.substr(0, lineEnd));
  const CString text = FromUtf8(input.substr(std::min(lineEnd + 1, input.size())));
  CheckCellValues(text);
  CheckTimeParse(pattern, text);
  CheckDbDateTime(text);
  return 0;
}
