#pragma once
// The lines of one private-profile (INI) file, read and changed in memory.
// Lines that are not touched are written back exactly as they were read.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Types.h"

class ProfileText {
 public:
  // Content with the mark FF FE is UTF-16LE, other content 8-bit CP936; an
  // empty content is a new file, which is written as UTF-16LE with the mark.
  explicit ProfileText(const std::vector<BYTE>& content);
  // The content in the encoding it was read in.
  std::vector<BYTE> Content() const;

  // A section or key name as names are matched: without the blanks around
  // it, in lower case.
  static std::u16string MatchName(std::u16string_view name);

  // Each section header in file order with the names and values of its key
  // lines, as written less the blanks around them and one pair of quotes
  // around a value. Key lines before the first header belong to no section.
  struct Section {
    std::u16string_view name;
    std::vector<std::pair<std::u16string_view, std::u16string_view>> settings;
  };
  std::vector<Section> Sections() const;
  std::vector<std::u16string> SectionNames() const;
  // Names match ignoring case; the first matching section counts.
  std::vector<std::u16string> KeyNames(std::u16string_view section) const;

  // Replaces the value, or adds the key (and its section) when missing.
  void SetValue(std::u16string_view section, std::u16string_view key, std::u16string_view value);
  // Each returns whether something was removed.
  bool RemoveKey(std::u16string_view section, std::u16string_view key);
  bool RemoveSection(std::u16string_view section);

 private:
  struct Line {
    std::u16string text;
    std::u16string end;  // the line break as read: "\r\n", "\n", "\r", a zero unit, or none at the end
    // The line and its break as read from an 8-bit file, empty once the line
    // changes. Bytes CP936 cannot decode survive only here.
    std::string bytes;
  };
  // Line indexes of a section: its header and one past its last line.
  struct Range {
    size_t header;
    size_t end;
  };

  std::optional<Range> FindSection(std::u16string_view section) const;
  std::optional<size_t> FindKey(const Range& range, std::u16string_view key) const;

  bool m_utf16 = true;
  std::vector<Line> m_lines;
};
