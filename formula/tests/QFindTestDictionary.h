#pragma once
// A small quick-find dictionary for the tests: entries of a search text, a
// display text and a value, in the order given.
#include <vector>

#include "formula/quickfind/QFindDictionary.h"

namespace qfindtest {

struct Entry {
  const char16_t* text;
  const char16_t* display;
  ULONG value;
};

class Dictionary : public QFindDictionary {
 public:
  std::vector<Entry> entries;
  // With shrinkAfter >= 0 the count drops to 0 once that many entries were read.
  int shrinkAfter = -1;

  int GetCount(const CString&) const override {
    return shrinkAfter >= 0 && m_read >= shrinkAfter ? 0 : static_cast<int>(entries.size());
  }
  bool GetItem(int index, CString& text, ULONG& value, const CString&) const override {
    ++m_read;
    text = entries[static_cast<size_t>(index)].text;
    value = entries[static_cast<size_t>(index)].value;
    return true;
  }
  CString GetDisplayText(ULONG value) override {
    for (const Entry& entry : entries) {
      if (entry.value == value) return entry.display;
    }
    return CString();
  }

 private:
  mutable int m_read = 0;
};

}  // namespace qfindtest
