/*
 * Splits a profile's content into lines and parses those lines again for each question, so an edit
 * leaves no index to update. FindSection and FindKey turn names into line indexes, and the editing
 * methods change, insert or erase lines there. A line from an 8-bit file holds both decoded text
 * and its original bytes; an edit clears the bytes, which makes Content encode that line anew.
 * Sections returns views into the stored lines, so its result must be used before the next edit.
 */
#include "platform/base/ProfileText.h"

#include <algorithm>

#include "platform/base/CaseMap.h"
#include "platform/base/TextConvert.h"

namespace {

constexpr std::u16string_view kBlanks = u" \t";
constexpr std::u16string_view kNewLine = u"\r\n";

std::u16string_view Trim(std::u16string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  // Text of blanks alone gives an empty view; past this check a non-blank unit exists, so the
  // second search cannot fail.
  if (first == std::u16string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           return ToLowerUnit(x) == ToLowerUnit(y);
         });
}

// The name of a section header line: "[name]", blanks around either part.
std::optional<std::u16string_view> HeaderName(std::u16string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != u'[')
    return std::nullopt;
  line.remove_prefix(1);
  // Without a closing bracket the rest of the line is the name, so "[abc" gives "abc". "[]" is
  // still a header, with an empty name.
  return Trim(line.substr(0, line.find(u']')));
}

// The key of a "key=value" line; comments (';') and lines without '=' have none.
std::optional<std::u16string_view> KeyName(std::u16string_view line) {
  line = Trim(line);
  const size_t equals = line.find(u'=');
  // A line starting with '[' is a header even when it holds '=', so "[a=b]" is never taken for a
  // key.
  if (line.empty() || line.front() == u';' || line.front() == u'[' || equals == std::u16string_view::npos)
    return std::nullopt;
  const std::u16string_view key = Trim(line.substr(0, equals));
  if (key.empty())
    return std::nullopt;
  return key;
}

// The value of a key line, without the blanks around it and without one pair
// of enclosing quotes.
std::u16string_view KeyValue(std::u16string_view line) {
  // The first '=' splits the line, so "a=b=c" has the value "b=c". Call this just for lines where
  // KeyName found a key.
  std::u16string_view value = Trim(line.substr(line.find(u'=') + 1));
  // The size check keeps a lone quote as the value, since it would otherwise match itself as both
  // ends.
  if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

// Calls add(line, lineBreak) for each line of the text. Files made by the
// program's settings writer hold zero units between their parts; a zero
// unit ends a line like a line break.
template <class Char, class Add>
void SplitLines(std::basic_string_view<Char> text, Add add) {
  constexpr Char kBreaks[] = {'\r', '\n', '\0'};
  size_t start = 0;
  while (start < text.size()) {
    // The length 3 is given because the set contains a zero unit, where a length found by scanning
    // would stop.
    const size_t stop = text.find_first_of(std::basic_string_view<Char>(kBreaks, 3), start);
    if (stop == std::basic_string_view<Char>::npos) {
      add(text.substr(start), std::basic_string_view<Char>());
      return;
    }
    // "\r\n" counts as one break, so "a\r\nb" gives two lines and no empty one between them.
    const size_t breakLength = text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1;
    add(text.substr(start, stop - start), text.substr(stop, breakLength));
    start = stop + breakLength;
  }
}

}  // namespace

ProfileText::ProfileText(const std::vector<BYTE>& content) {
  if (content.empty() || (content.size() >= 2 && content[0] == 0xFF && content[1] == 0xFE)) {
    // Leaves out the two mark bytes and drops an odd last byte: 7 bytes of content give (7 - 2) /
    // 2 = 2 units.
    std::u16string text(content.size() < 2 ? 0 : (content.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
      text[i] = static_cast<char16_t>(content[2 + 2 * i] | content[3 + 2 * i] << 8);
    SplitLines(std::u16string_view(text), [this](std::u16string_view line, std::u16string_view end) {
      m_lines.push_back({std::u16string(line), std::u16string(end), {}});
    });
    return;
  }
  // Line breaks are never part of a CP936 character, so the bytes split
  // into lines before they are decoded, and each line keeps its bytes.
  m_utf16 = false;
  const std::string_view bytes(reinterpret_cast<const char*>(content.data()), content.size());
  SplitLines(bytes, [this](std::string_view line, std::string_view end) {
    m_lines.push_back({FromAnsi(line).Str(), std::u16string(end.begin(), end.end()), std::string(line) += end});
  });
}

std::vector<BYTE> ProfileText::Content() const {
  std::vector<BYTE> content;
  if (!m_utf16) {
    for (const Line& line : m_lines) {
      // Each line read from an 8-bit file has at least one byte, of text or of its break, so empty
      // bytes mark a changed or added line.
      const std::string bytes = line.bytes.empty() ? ToAnsi(line.text + line.end) : line.bytes;
      content.insert(content.end(), bytes.begin(), bytes.end());
    }
    return content;
  }
  std::u16string text;
  for (const Line& line : m_lines)
    (text += line.text) += line.end;
  content.reserve(2 + 2 * text.size());
  content.insert(content.end(), {0xFF, 0xFE});
  for (char16_t unit : text) {
    content.push_back(static_cast<BYTE>(unit & 0xFF));
    content.push_back(static_cast<BYTE>(unit >> 8));
  }
  return content;
}

std::optional<ProfileText::Range> ProfileText::FindSection(std::u16string_view section) const {
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const auto name = HeaderName(m_lines[i].text);
    if (!name || !EqualNoCase(*name, Trim(section)))
      continue;
    size_t end = i + 1;
    while (end < m_lines.size() && !HeaderName(m_lines[end].text))
      ++end;
    return Range{i, end};
  }
  return std::nullopt;
}

std::optional<size_t> ProfileText::FindKey(const Range& range, std::u16string_view key) const {
  for (size_t i = range.header + 1; i < range.end; ++i) {
    const auto name = KeyName(m_lines[i].text);
    if (name && EqualNoCase(*name, Trim(key)))
      return i;
  }
  return std::nullopt;
}

// Folds with the same Trim and ToLowerUnit that FindSection and FindKey compare with. Keep them in
// step, or a map keyed by these names would disagree with the searches here.
std::u16string ProfileText::MatchName(std::u16string_view name) {
  std::u16string lower(Trim(name));
  for (char16_t& unit : lower)
    unit = ToLowerUnit(unit);
  return lower;
}

std::vector<ProfileText::Section> ProfileText::Sections() const {
  std::vector<Section> sections;
  for (const Line& line : m_lines) {
    // The name is a view into the stored line, not a copy.
    if (const auto name = HeaderName(line.text))
      sections.push_back({*name, {}});
    else if (const auto key = KeyName(line.text); key && !sections.empty())
      sections.back().settings.emplace_back(*key, KeyValue(line.text));
  }
  return sections;
}

std::vector<std::u16string> ProfileText::SectionNames() const {
  std::vector<std::u16string> names;
  for (const Line& line : m_lines)
    if (const auto name = HeaderName(line.text))
      names.emplace_back(*name);
  return names;
}

std::vector<std::u16string> ProfileText::KeyNames(std::u16string_view section) const {
  std::vector<std::u16string> names;
  if (const auto range = FindSection(section))
    for (size_t i = range->header + 1; i < range->end; ++i)
      if (const auto name = KeyName(m_lines[i].text))
        names.emplace_back(*name);
  return names;
}

void ProfileText::SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  auto range = FindSection(section);
  if (range) {
    if (const auto line = FindKey(*range, key)) {
      Line& changed = m_lines[*line];
      // Keeps the key's spelling from the file but not the blanks: "Name = old" becomes
      // "Name=new". FindKey returns only lines that have a key, so value() holds one, and the key
      // is copied before the text it points into is replaced.
      changed.text = std::u16string(KeyName(changed.text).value()) + u'=' + std::u16string(value);
      // Without this Content would write the old bytes and lose the change. The line break in end
      // stays as it was read.
      changed.bytes.clear();
      return;
    }
  }
  // A new line goes after the last setting of its section (blank lines and
  // comments before the next section stay there), a new section at the end.
  size_t at = m_lines.size();
  std::vector<Line> added;
  if (range) {
    at = range->header + 1;
    for (size_t i = at; i < range->end; ++i)
      if (KeyName(m_lines[i].text))
        at = i + 1;
  } else {
    added.push_back({u'[' + std::u16string(Trim(section)) + u']', std::u16string(kNewLine), {}});
  }
  added.push_back({std::u16string(Trim(key)) + u'=' + std::u16string(value), std::u16string(kNewLine), {}});
  // Only a file's last line can lack a break, and the new line would run on from it. The bytes
  // need the break as well, because Content prefers them to the text; empty bytes stay empty so
  // that the line is still encoded from its text.
  if (at > 0 && m_lines[at - 1].end.empty()) {
    m_lines[at - 1].end = kNewLine;
    if (!m_lines[at - 1].bytes.empty())
      m_lines[at - 1].bytes += "\r\n";
  }
  m_lines.insert(m_lines.begin() + static_cast<ptrdiff_t>(at), added.begin(), added.end());
}

bool ProfileText::RemoveKey(std::u16string_view section, std::u16string_view key) {
  const auto range = FindSection(section);
  const auto line = range ? FindKey(*range, key) : std::nullopt;
  if (!line)
    return false;
  // Removes the first match alone; a later line with the same key in this section is then the one
  // FindKey returns.
  m_lines.erase(m_lines.begin() + static_cast<ptrdiff_t>(*line));
  return true;
}

bool ProfileText::RemoveSection(std::u16string_view section) {
  const auto range = FindSection(section);
  if (!range)
    return false;
  // The header goes together with everything up to the next header, comments and blank lines
  // included.
  m_lines.erase(m_lines.begin() + static_cast<ptrdiff_t>(range->header),
                m_lines.begin() + static_cast<ptrdiff_t>(range->end));
  return true;
}
