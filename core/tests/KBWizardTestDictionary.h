/*
 * Serves a settable vector as the candidates of a KBWizardDictionary, so a test picks the texts to
 * be matched and reads each list line back as an entry's id in decimal.
 */
#pragma once
// A small dictionary of candidate texts for the keyboard search tests.
#include <vector>

#include "core/ui/KBWizardDictionary.h"

namespace Qn::Core::test {

struct Entry {
  const char16_t* candidate;
  ULONG id;
};

class ListDictionary : public KBWizardDictionary {
 public:
  std::vector<Entry> entries;
  // While true, GetItem refuses each index although GetCount still reports the full size.
  bool skipAll = false;
  int GetCount(const CString&) override { return static_cast<int>(entries.size()); }
  bool GetItem(int index, CString& candidate, ULONG& id, const CString&) override {
    if (skipAll) return false;
    candidate = entries[static_cast<size_t>(index)].candidate;
    id = entries[static_cast<size_t>(index)].id;
    return true;
  }
  CString GetDisplayText(ULONG id) override {
    CString line;
    line.Format(u"%lu", id);
    return line;
  }
};

}  // namespace Qn::Core::test
