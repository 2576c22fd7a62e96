#pragma once
// The lines of one private-profile (INI) file, read and changed in memory.
// Lines that are not touched are written back exactly as they were read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

class ProfileText {
 public:
  // Content with the mark FF FE is UTF-16LE, other content 8-bit CP936; an
  // empty content is a new file, which is written as UTF-16LE with the mark.
  explicit ProfileText(const std::vector<BYTE>& content);
  // The content in the encoding it was read in.
  std::vector<BYTE> Content() const;

  // Names match ignoring case; the first matching section and key count.
  std::optional<std::u16string> Value(std::u16string_view section, std::u16string_view key) const;
  std::vector<std::u16string> SectionNames() const;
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
