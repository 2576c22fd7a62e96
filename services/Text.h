#pragma once
// Text helpers of the stand-in services.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

namespace Qn::Services {

// Equal ignoring the case of ASCII letters.
inline bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The text with its ASCII letters in lower case.
inline std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The first line of the stand-in's UTF-8 XML files.
inline constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The text fit for an XML attribute in double quotes or for element content.
inline std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The whole text as a decimal number that fits the type; false for anything else.
template <class Number>
bool ReadInteger(const std::string& text, Number& value) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  return failure == std::errc() && end == text.data() + text.size();
}

// The whole text as a decimal number of 0 or more; false for anything else.
template <class Number>
bool ReadNumber(const std::string& text, Number& value) {
  return ReadInteger(text, value) && value >= 0;
}

}  // namespace Qn::Services
