#pragma once
// The updates the check offers, in two lists: list 0 the important ones,
// list 1 the optional ones, each in manifest order with the sum of its
// archives' sizes and a flag telling whether the user keeps it selected. The
// download records the versions it fetched in these entries, so that the
// installation that follows sees them; a reference to an entry stays valid
// until the next Add or Clear of its list.
#include <array>
#include <cstdint>
#include <vector>

#include "updater/core/FileEntry.h"

namespace Qn::Updater {

class UpdateLists {
 public:
  static constexpr int kImportant = 0;
  static constexpr int kOptional = 1;
  static constexpr int kCount = 2;

  // Empties each list (entries, byte total and selection); with
  // `selectedOnly` only the lists that are selected.
  void Clear(bool selectedOnly);
  // Appends a copy of the entry to list `index` and adds its updateSize to
  // the list's total (modulo 2^32); any index but 0 and 1 adds nothing.
  void Add(int index, const FileEntry& entry);

  // The accessors take an index of 0 or 1.
  std::vector<FileEntry>& Entries(int index);
  const std::vector<FileEntry>& Entries(int index) const;
  uint32_t TotalBytes(int index) const;
  bool IsSelected(int index) const;
  void Select(int index, bool selected);

 private:
  struct List {
    std::vector<FileEntry> entries;
    uint32_t totalBytes = 0;
    bool selected = false;
  };

  List& At(int index);
  const List& At(int index) const;

  std::array<List, kCount> m_lists;
};

}  // namespace Qn::Updater
