// Text conversion of outside bytes and texts (files, replies, archive names):
// UTF-8, UTF-16 and the 8-bit code page (CP936), and the core's byte and
// split helpers. Each round trip the conversions promise holds.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/util/Op_String.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"

namespace {

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The text with each unpaired surrogate replaced by U+FFFD.
std::u16string Paired(std::u16string_view text) {
  std::u16string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsHigh(out[i]) && i + 1 < out.size() && IsLow(out[i + 1]))
      ++i;
    else if (IsHigh(out[i]) || IsLow(out[i]))
      out[i] = u'\uFFFD';
  }
  return out;
}

bool HasReplacement(const CString& text) { return text.View().find(u'\uFFFD') != std::u16string_view::npos; }

void CheckBytes(std::string_view bytes) {
  // Bytes that decode without a replacement encode back to themselves.
  const CString utf8 = FromUtf8(bytes);
  if (!HasReplacement(utf8))
    FUZZ_CHECK(ToUtf8(utf8.View()) == bytes, "valid UTF-8 does not come back");
  const CString ansi = FromAnsi(bytes);
  if (!HasReplacement(ansi))
    FUZZ_CHECK(ToAnsi(ansi.View()) == bytes, "valid CP936 does not come back");
}

void CheckText(std::u16string_view text) {
  FUZZ_CHECK(FromUtf8(ToUtf8(text)).View() == Paired(text), "UTF-16 does not come back from UTF-8");
  // What the encoder writes is valid CP936, so it decodes and encodes to itself.
  const std::string ansi = ToAnsi(text);
  const CString decoded = FromAnsi(ansi);
  FUZZ_CHECK(!HasReplacement(decoded), "the CP936 encoder wrote bytes its decoder refuses");
  FUZZ_CHECK(ToAnsi(decoded.View()) == ansi, "CP936 written by the encoder does not come back");
}

// StringToByte copies whole characters of the CP936 text, as many as fit.
void CheckStringToByte(const CString& text, size_t size) {
  const std::string whole = ToAnsi(text.View());
  std::vector<unsigned char> zeros(size + 8, 0x00);
  std::vector<unsigned char> ones(size + 8, 0xFF);
  Qn::Core::Op_String op;
  op.StringToByte(zeros.data(), size, text);
  op.StringToByte(ones.data(), size, text);
  const size_t written =
      static_cast<size_t>(std::mismatch(zeros.begin(), zeros.end(), ones.begin()).first - zeros.begin());
  FUZZ_CHECK(written <= size, "StringToByte wrote beyond its buffer");
  FUZZ_CHECK(std::all_of(zeros.begin() + written, zeros.end(), [](unsigned char c) { return c == 0; }),
             "StringToByte wrote past what it copied");
  FUZZ_CHECK(std::string(zeros.begin(), zeros.begin() + written) == whole.substr(0, written),
             "StringToByte wrote other bytes than the text's");
  if (whole.size() <= size)
    FUZZ_CHECK(written == whole.size(), "StringToByte left out characters that fit");
}

// Joining the pieces again gives the separator and the text, less a final separator.
void CheckSplit(const CString& text, const CString& separator) {
  if (text.IsEmpty() || separator.IsEmpty())
    return;
  Qn::Core::Op_String op;
  std::vector<CString> parts;
  op.Split(text, parts, separator, false);
  std::u16string expected(text.View());
  if (expected.size() >= separator.View().size() &&
      expected.compare(expected.size() - separator.View().size(), std::u16string::npos, separator.View()) == 0)
    expected.resize(expected.size() - separator.View().size());
  FUZZ_CHECK(op.Unite(parts, separator, false).View() == std::u16string(separator.View()) + expected,
             "split pieces do not join to the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckBytes(bytes);
  std::u16string text(size / 2, u'\0');
  std::memcpy(text.data(), data, text.size() * 2);
  CheckText(text);
  const CString string(text);
  CheckStringToByte(string, size == 0 ? 0 : data[0] % 64);
  if (!text.empty())
    CheckSplit(CString(std::u16string_view(text).substr(1)), CString(std::u16string_view(text).substr(0, 1)));
  return 0;
}
