// The text of a fixed 8-bit field of a downloaded record: the conversion
// stays inside the field, ends at its first zero byte, and a field cut inside
// a double-byte character shows the whole characters before the cut.
#include <cstdint>
#include <cstring>
#include <string>

#include "data/records/FieldText.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the field's bytes, so a read past it is caught.
  const std::string field(reinterpret_cast<const char*>(data), size);
  const CString text = Qn::Data::FieldText(field.data(), field.size());
  const size_t used = strnlen(field.data(), field.size());
  FUZZ_CHECK(static_cast<size_t>(text.GetLength()) <= used, "more characters than bytes");
  if (text.View().find(u'\uFFFD') != std::u16string_view::npos)
    return 0;
  // A text without a replacement character is the field's bytes up to the
  // zero byte, less at most a dangling lead byte.
  const std::string back = ToAnsi(text.View());
  FUZZ_CHECK(field.compare(0, back.size(), back) == 0, "the text is not the field's");
  FUZZ_CHECK(back.size() == used || back.size() + 1 == used, "the text ends before the field's last character");
  return 0;
}
