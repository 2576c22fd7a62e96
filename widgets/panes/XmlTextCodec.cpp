// XmlTextDoc's codecs: entities, CDATA, UTF-8 and whole-file reading and writing.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/PathConvert.h"
#include "widgets/panes/XmlTextDoc.h"

namespace {

bool IsAsciiLetter(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z'); }
bool IsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// Length of a complete reference ("&name;", "&#65;") at `at`, or 0.
size_t ReferenceLength(std::u16string_view text, size_t at) {
  // The unit after "&" must be able to begin a name or be "#", so "& b;" and "&1;" give 0. Only
  // the shape is checked, not whether the name is known: "&foo;" counts as a reference of length
  // 5.
  size_t i = at + 1;
  if (i >= text.size()) return 0;
  const char16_t first = text[i];
  if (!IsAsciiLetter(first) && first != u'#' && first != u'_' && first != u':' && first <= 127) return 0;
  for (++i; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch == u';') return i + 1 - at;
    if (!IsAsciiLetter(ch) && !IsDigit(ch) && ch != u'-' && ch != u'.' && ch != u':' && ch != u'_' && ch <= 127) return 0;
  }
  // The text ended before a ";" was found, so the "&" is an ordinary character.
  return 0;
}

// The numeric reference at `at` ("&#65;", "&#x41;"): its length and value, or 0.
size_t NumericReference(const char16_t* text, size_t length, size_t at, uint32_t& value) {
  // The caller has already seen "&#" at `at`. For "&#x41;" the digits start at 3, the loop stops
  // on the ";" at 5 and the length is 6, with 0x41 in `value`.
  size_t i = at + 2;
  const bool hex = i < length && text[i] == u'x';
  if (hex) ++i;
  const size_t digitsStart = i;
  value = 0;
  // Seven digits at most keep the sum far below the 32-bit limit, in decimal as in hex. An eighth
  // digit leaves `i` on a digit instead of ";", which rejects the reference.
  while (i < length && i - digitsStart < 7) {
    const char16_t ch = text[i];
    int digit = -1;
    if (IsDigit(ch)) digit = ch - u'0';
    else if (hex && ch >= u'a' && ch <= u'f') digit = ch - u'a' + 10;
    else if (hex && ch >= u'A' && ch <= u'F') digit = ch - u'A' + 10;
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    ++i;
  }
  if (i == digitsStart || i >= length || text[i] != u';' || value == 0 || value > 0x10FFFF) return 0;
  return i + 1 - at;
}

CString ErrorText(int error) {
  std::string text = std::strerror(error);
  // Only the first line of the system's message is kept; each byte then becomes one UTF-16 unit.
  const size_t cut = text.find_first_of("\r\n");
  if (cut != std::string::npos) text.resize(cut);
  return CString(std::u16string(text.begin(), text.end()));
}

}  // namespace

CString XmlTextDoc::EncodeEntities(std::u16string_view text, int flags) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    switch (ch) {
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'&': {
        // With kKeepReferences "&amp;" is copied as it stands; without it the same text becomes
        // "&amp;amp;".
        const size_t keep = (flags & kKeepReferences) ? ReferenceLength(text, i) : 0;
        if (keep) {
          out.append(text.substr(i, keep));
          // One less than the length, because the loop's own step adds the last unit.
          i += keep - 1;
        } else {
          out += u"&amp;";
        }
        break;
      }
      // Quotes matter only inside a quoted attribute value, so SetAttributeOf asks for them to be
      // escaped and element text keeps them.
      case u'\'':
        if (flags & kEscapeQuotes) out += u"&apos;";
        else out += ch;
        break;
      case u'"':
        if (flags & kEscapeQuotes) out += u"&quot;";
        else out += ch;
        break;
      default:
        out += ch;
    }
  }
  return CString(std::move(out));
}

CString XmlTextDoc::DecodeEntities(const char16_t* text, int length) {
  static constexpr struct { std::u16string_view name; char16_t ch; } kNamed[] = {
      {u"&lt;", u'<'}, {u"&amp;", u'&'}, {u"&gt;", u'>'}, {u"&apos;", u'\''}, {u"&quot;", u'"'}};
  // A negative length counts as empty.
  const size_t size = length > 0 ? static_cast<size_t>(length) : 0;
  const std::u16string_view view(text, size);
  std::u16string out;
  out.reserve(size);
  for (size_t i = 0; i < size; ++i) {
    if (text[i] != u'&') {
      out += text[i];
      continue;
    }
    bool done = false;
    for (const auto& named : kNamed) {
      // Near the end of the text substr gives a shorter piece, which simply compares unequal.
      // Decoding is a single pass: "&amp;lt;" yields "&lt;", because the scan goes on after the
      // first ";".
      if (view.substr(i, named.name.size()) == named.name) {
        out += named.ch;
        i += named.name.size() - 1;
        done = true;
        break;
      }
    }
    uint32_t value = 0;
    const size_t numeric = !done && i + 1 < size && text[i + 1] == u'#' ? NumericReference(text, size, i, value) : 0;
    if (numeric) {
      // A value above 0xFFFF takes two units. For "&#x1F600;" the remainder is 0xF600, which gives
      // 0xD83D and 0xDE00.
      if (value > 0xFFFF) {
        value -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (value >> 10));
        out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
      } else {
        out += static_cast<char16_t>(value);
      }
      i += numeric - 1;
    } else if (!done) {
      // An unknown or malformed reference stays in the output literally: the "&" is copied here
      // and the rest follows unit by unit.
      out += u'&';
    }
  }
  return CString(std::move(out));
}

CString XmlTextDoc::EncodeCData(std::u16string_view text) {
  std::u16string out = u"<![CDATA[";
  for (size_t at = 0;;) {
    // A "]]>" in the text would end the section early, so it is split over two sections. "a]]>b"
    // becomes "<![CDATA[a]]]]><![CDATA[>b]]>", and TextOf joins the two insides again.
    const size_t close = text.find(u"]]>", at);
    if (close == std::u16string_view::npos) {
      out.append(text.substr(at));
      break;
    }
    out.append(text.substr(at, close - at));
    out += u"]]]]><![CDATA[>";
    at = close + 3;
  }
  out += u"]]>";
  return CString(std::move(out));
}

int XmlTextDoc::Utf8ToUtf16(const char* source, char16_t* target, int length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(source);
  int count = 0;
  // Counting and writing share this one path, so the count from a pass with a null target matches
  // what the writing pass stores.
  const auto put = [&](char16_t unit) {
    if (target) target[count] = unit;
    ++count;
  };
  // Conversion ends at `length` or at the first zero byte, whichever comes first.
  for (int i = 0; i < length && bytes[i];) {
    const unsigned char lead = bytes[i++];
    int more = 0;
    uint32_t value = lead;
    if (lead < 0x80) more = 0;
    else if ((lead & 0xE0) == 0xC0) more = 1, value = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) more = 2, value = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) more = 3, value = lead & 0x07;
    else {
      // A continuation byte without a lead, or a byte from 0xF8 up, becomes one "?".
      put(u'?');
      continue;
    }
    bool broken = false;
    for (; more > 0 && i < length; --more, ++i) {
      // The offending byte is not consumed, so the outer loop reads it again as a lead: C3 41
      // gives "?A".
      if ((bytes[i] & 0xC0) != 0x80) {
        broken = true;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      value = (value << 6) | (bytes[i] & 0x3F);
    }
    if (broken || value > 0x10FFFF) {
      put(u'?');
    } else if (value > 0xFFFF) {
      value -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (value >> 10)));
      put(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    } else {
      put(static_cast<char16_t>(value));
    }
  }
  return count;
}

int XmlTextDoc::Utf16ToUtf8(const char16_t* source, char* target, int length, int targetSize) {
  int count = 0;
  for (int i = 0; i < length; ++i) {
    uint32_t value = source[i];
    if (value >= 0xD800 && value <= 0xDFFF) {
      // A high surrogate counts only with a low one right after it; any other surrogate is written
      // as "?". The pair D83D DE00 gives 0x1F600, and the increment below consumes its second
      // half.
      const bool paired = value < 0xDC00 && i + 1 < length && source[i + 1] >= 0xDC00 && source[i + 1] <= 0xDFFF;
      if (paired) value = 0x10000 + ((value - 0xD800) << 10) + (source[++i] - 0xDC00);
      else value = u'?';
    }
    char bytes[4];
    int n = 0;
    if (value < 0x80) {
      bytes[n++] = static_cast<char>(value);
    } else if (value < 0x800) {
      bytes[n++] = static_cast<char>(0xC0 | (value >> 6));
      bytes[n++] = static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
      bytes[n++] = static_cast<char>(0xE0 | (value >> 12));
      bytes[n++] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      bytes[n++] = static_cast<char>(0x80 | (value & 0x3F));
    } else {
      bytes[n++] = static_cast<char>(0xF0 | (value >> 18));
      bytes[n++] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
      bytes[n++] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
      bytes[n++] = static_cast<char>(0x80 | (value & 0x3F));
    }
    if (target) {
      // The character's bytes are gathered first so that it is stored whole or not at all. When
      // only counting, `targetSize` plays no part.
      if (count + n > targetSize) break;
      std::memcpy(target + count, bytes, static_cast<size_t>(n));
    }
    count += n;
  }
  // The closing NUL is not included in the returned count.
  if (target && count < targetSize) target[count] = '\0';
  return count;
}

bool XmlTextDoc::ReadUtf8File(const CString& path, std::u16string& text, CString& result) {
  std::FILE* file = std::fopen(ToLinuxPath(path.View()).c_str(), "rb");
  if (!file) {
    result = ErrorText(errno);
    return false;
  }
  std::string bytes;
  char buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
  // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
  const bool failed = std::ferror(file);
  // Saved before fclose, which may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed) {
    result = ErrorText(error);
    return false;
  }
  const int size = static_cast<int>(bytes.size());
  // The first pass sizes the string and the second fills it. `text` is not touched before this
  // point, so a failed read leaves it as it was.
  text.resize(static_cast<size_t>(Utf8ToUtf16(bytes.data(), nullptr, size)));
  Utf8ToUtf16(bytes.data(), text.data(), size);
  result.Format(u"%s%d bytes to %d wide chars", u"", size, static_cast<int>(text.size()));
  return true;
}

bool XmlTextDoc::WriteUtf8File(const CString& path, std::u16string_view text, CString& result) {
  // Opening for writing empties an existing file at once, before anything is converted.
  std::FILE* file = std::fopen(ToLinuxPath(path.View()).c_str(), "wb");
  if (!file) {
    result = ErrorText(errno);
    return false;
  }
  const int units = static_cast<int>(text.size());
  // The buffer has exactly the counted size, so the encoder finds no room for a NUL and none
  // reaches the file.
  std::string bytes(static_cast<size_t>(Utf16ToUtf8(text.data(), nullptr, units)), '\0');
  Utf16ToUtf8(text.data(), bytes.data(), units, static_cast<int>(bytes.size()));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int error = errno;
  // fclose flushes what is still buffered, so a write error may show only here. A failed fwrite
  // reports the errno saved before the close, a failed close the one it has just set.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    result = ErrorText(written ? errno : error);
    return false;
  }
  result.Format(u"%d wide chars to %s%d bytes", units, u"", static_cast<int>(bytes.size()));
  return true;
}

bool XmlTextDoc::LoadFile(const CString& path) {
  // Reading into a local string keeps the old text and index when the read fails. On success the
  // byte counts in m_result are kept by ParseText, which appends its own report.
  std::u16string text;
  if (!ReadUtf8File(path, text, m_result)) return false;
  m_text = std::move(text);
  return ParseText();
}

bool XmlTextDoc::SaveFile(const CString& path) { return WriteUtf8File(path, m_text, m_result); }
