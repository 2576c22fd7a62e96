/*
 * Reads and rewrites keys of INI text held as UTF-16LE bytes behind a two-byte mark. Reading and
 * writing both go through LinesOf, which gives UTF-8 lines, and both judge a line by SectionOf
 * first and SetsKey second, so they agree on which line holds a key. The writer edits the lines in
 * memory and encodes them all again; it returns bytes, and storing them is left to the caller.
 */
#include "services/SettingsFile.h"

#include <fstream>
#include <iterator>

#include "services/PieceFiles.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos)
    return {};
  // The check above proves that a last character exists too. For " a b\r" first is 1 and last is
  // 3, so 3 characters, "a b", remain.
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

bool HasMark(std::string_view bytes) {
  // Without the casts a signed char 0xFF would compare as -1 and the mark would never match.
  return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE;
}

// The file's lines, without their line ends; none without the mark.
std::vector<std::string> LinesOf(std::string_view bytes) {
  std::vector<std::string> lines;
  if (!HasMark(bytes))
    return lines;
  const std::string text = Utf8Of(bytes.substr(2));
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(std::move(line));
    // When no line end was found this is size + 1, which ends the loop; text that ends in a line
    // end gives no extra empty line.
    start = end + 1;
  }
  return lines;
}

// The section a head line opens; none for another line.
std::optional<std::string> SectionOf(const std::string& line) {
  const std::string trimmed = Trimmed(line);
  if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
    return std::nullopt;
  return Trimmed(std::string_view(trimmed).substr(1, trimmed.size() - 2));
}

// Whether the line sets the key.
bool SetsKey(const std::string& line, const std::string& key) {
  const size_t equals = line.find('=');
  // Only the first "=" splits the line, so a value may hold more of them.
  return equals != std::string::npos && SameNoCase(Trimmed(std::string_view(line).substr(0, equals)), key);
}

}  // namespace

std::optional<std::string> ReadUnicodeIniValue(const std::string& file, const std::string& section,
                                               const std::string& key) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  return UnicodeIniValue(std::string(std::istreambuf_iterator<char>(in), {}), section, key);
}

std::optional<std::string> UnicodeIniValue(std::string_view bytes, const std::string& section, const std::string& key) {
  bool inSection = false;
  for (const std::string& line : LinesOf(bytes)) {
    if (const auto name = SectionOf(line)) {
      // A later section of the same name turns the search on again.
      inSection = SameNoCase(*name, section);
      continue;
    }
    if (inSection && SetsKey(line, key))
      return Trimmed(std::string_view(line).substr(line.find('=') + 1));
  }
  return std::nullopt;
}

std::string WithUnicodeIniValues(std::string_view bytes, const std::vector<IniValue>& values) {
  std::vector<std::string> lines = LinesOf(bytes);
  // Each value sees the lines the earlier ones added: keys A and B of one missing section end up
  // as head, B, A.
  for (const IniValue& value : values) {
    const std::string setting = value.key + "=" + value.value;
    std::optional<size_t> head;
    bool inSection = false, set = false;
    for (size_t i = 0; i < lines.size() && !set; ++i) {
      if (const auto name = SectionOf(lines[i])) {
        inSection = SameNoCase(*name, value.section);
        if (inSection && !head)
          head = i;
      } else if (inSection && SetsKey(lines[i], value.key)) {
        lines[i] = setting;
        set = true;
      }
    }
    if (set)
      continue;
    if (head) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*head + 1), setting);
    } else {
      lines.push_back("[" + value.section + "]");
      lines.push_back(setting);
    }
  }
  std::string text;
  for (const std::string& line : lines)
    text += line + "\r\n";
  std::string out = "\xFF\xFE";
  for (const char16_t unit : Utf16(text)) {
    out += static_cast<char>(unit & 0xFF);
    // Low byte first: U+0041 becomes 41 00.
    out += static_cast<char>(unit >> 8);
  }
  return out;
}

}  // namespace Qn::Services
