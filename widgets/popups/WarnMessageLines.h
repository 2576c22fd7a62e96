#pragma once
// The rows of a warning pop-up's message text. The text is lines ended by
// "\r\n", each line fields separated by "\t" (as Table::TableToString writes
// them); empty lines and empty fields are dropped. Field 5 is the date, field
// 1 the name, field 2 the warning text; a line with fewer than five fields
// gives no row. The text only grows during a day, so each call reads the
// lines added since the last one and keeps the rows it made: a pop-up splits
// every message once however often it is drawn.
#include <optional>
#include <vector>

#include "platform/base/CString.h"

struct WarnRow {
  CString date;
  CString name;
  CString text;
  friend bool operator==(const WarnRow&, const WarnRow&) = default;
};

class WarnMessageLines {
 public:
  // Forgets every row; the next Follow reads its text from the start.
  void Clear();
  // Reads what text holds past the part read before, which text must begin
  // with (after Clear, nothing was read). The last line counts even without
  // its "\r\n"; when more text completes it, it is read again.
  void Follow(const CString& text);
  // The rows, oldest first.
  size_t Count() const { return m_rows.size() + (m_tail ? 1 : 0); }
  // The row `back` places before the newest (0: the newest).
  const WarnRow& FromNewest(size_t back) const;

 private:
  std::vector<WarnRow> m_rows;  // of the lines that ended with "\r\n"
  std::optional<WarnRow> m_tail;
  int m_readUpTo = 0;  // where the first line not yet ended begins
};

// The row of one line, or nothing for a line of fewer than five fields.
std::optional<WarnRow> WarnRowOf(const CString& line);
