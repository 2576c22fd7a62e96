#include "platform/base/TextConvert.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// iconv works on bytes; our UTF-16 is in the machine's byte order.
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class Iconv {
 public:
  Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
    if (m_cd == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(m_cd); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Converts all of input, handing the output to put(bytes, size) piece by
  // piece. Where iconv stops at input it cannot convert, puts replacement
  // and skips badLength(at, left) bytes.
  template <class BadLength, class Put>
  void Run(std::string_view input, std::string_view replacement, BadLength badLength, Put put) {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[4096];
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t result = iconv(m_cd, &in, &inLeft, &dst, &dstLeft);
      const int error = errno;
      put(buffer, static_cast<size_t>(dst - buffer));
      if (result != static_cast<size_t>(-1) || error == E2BIG)
        continue;
      put(replacement.data(), replacement.size());
      const size_t skip = std::min(badLength(in, inLeft), inLeft);
      in += skip;
      inLeft -= skip;
    }
  }
  template <class BadLength>
  std::string Run(std::string_view input, std::string_view replacement, BadLength badLength) {
    std::string out;
    Run(input, replacement, badLength, [&out](const char* bytes, size_t size) { out.append(bytes, size); });
    return out;
  }

 private:
  iconv_t m_cd;
};

// An iconv_t carries conversion state, so a converter serves one call at a
// time. Converters are lent from a pool that is never destroyed, so that
// code running at exit (after thread-local objects are gone) still converts.
struct AnsiConverters {
  Iconv toAnsi{"CP936", kUtf16};
  Iconv fromAnsi{kUtf16, "CP936"};
};

class ConverterLease {
 public:
  ConverterLease() {
    std::lock_guard<std::mutex> lock(Mutex());
    if (!Idle().empty()) {
      m_converters = std::move(Idle().back());
      Idle().pop_back();
    }
    if (!m_converters) m_converters = std::make_unique<AnsiConverters>();
  }
  ~ConverterLease() {
    std::lock_guard<std::mutex> lock(Mutex());
    Idle().push_back(std::move(m_converters));
  }
  AnsiConverters* operator->() const { return m_converters.get(); }

 private:
  static std::mutex& Mutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
  }
  static std::vector<std::unique_ptr<AnsiConverters>>& Idle() {
    static auto* idle = new std::vector<std::unique_ptr<AnsiConverters>>;
    return *idle;
  }

  std::unique_ptr<AnsiConverters> m_converters;
};

char16_t UnitAt(const char* p) {
  char16_t unit;
  std::memcpy(&unit, p, sizeof unit);
  return unit;
}

// Bytes through a converter to our UTF-16; each byte that starts no character becomes U+FFFD.
CString DecodeWith(Iconv& toUtf16, std::string_view bytes) {
  const std::string_view replacement(reinterpret_cast<const char*>(&kReplacement), sizeof kReplacement);
  const auto skipOne = [](const char*, size_t) -> size_t { return 1; };
  // Written straight into the text, room made for one unit a byte: enough
  // for the code pages we read (a replaced byte becomes one unit, a
  // four-byte character two), so a large page is held once.
  std::u16string out;
  out.reserve(bytes.size());
  toUtf16.Run(bytes, replacement, skipOne, [&out](const char* piece, size_t length) {
    const size_t at = out.size();
    out.resize(at + length / sizeof(char16_t));
    std::memcpy(out.data() + at, piece, length);
  });
  return CString(std::move(out));
}

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

CString FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
      out.push_back(lead);
      continue;
    }
    // The second byte's range also rules out overlong forms, encoded
    // surrogates and values above U+10FFFF.
    int extra;
    char32_t c;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      c = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      c = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      out.push_back(kReplacement);
      continue;
    }
    int taken = 0;
    for (; taken < extra && i < text.size(); ++taken, ++i) {
      const auto next = static_cast<unsigned char>(text[i]);
      if (next < low || next > high)
        break;
      c = (c << 6) | (next & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
    AppendUtf16(out, taken == extra ? c : kReplacement);
  }
  return CString(std::move(out));
}

std::string ToAnsi(std::u16string_view text) {
  if (text.empty())
    return {};
  const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
  // Skip a whole surrogate pair when CP936 cannot hold the character, one unit otherwise.
  return ConverterLease()->toAnsi.Run(bytes, "?", [](const char* at, size_t left) -> size_t {
    if (left >= 4 && IsHighSurrogate(UnitAt(at)) && IsLowSurrogate(UnitAt(at + 2)))
      return 4;
    return 2;
  });
}

CString FromAnsi(std::string_view text) {
  if (text.empty())
    return {};
  // CP936 keeps ASCII as it is; codes and numbers need no converter.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return CString(std::u16string(text.begin(), text.end()));
  return DecodeWith(ConverterLease()->fromAnsi, text);
}

CString FromCharset(std::string_view bytes, std::string_view charset) {
  std::string name(charset);
  std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
  if (name == "GBK" || name == "GB2312") name = "GB18030";
  if (name.empty() || name == "UTF-8" || name == "UTF8") return FromUtf8(bytes);
  std::unique_ptr<Iconv> converter;
  try {
    converter = std::make_unique<Iconv>(kUtf16, name.c_str());
  } catch (const std::runtime_error&) {
    return FromUtf8(bytes);
  }
  return DecodeWith(*converter, bytes);
}
