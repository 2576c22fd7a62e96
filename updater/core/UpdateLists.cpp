/*
 * Holds the offered updates in two lists, each with a running byte total and a selection flag; Add
 * ignores a wrong index, while the accessors go through At, which asserts it.
 */
#include "updater/core/UpdateLists.h"

#include <cassert>

namespace Qn::Updater {

void UpdateLists::Clear(bool selectedOnly) {
  for (List& list : m_lists) {
    if (selectedOnly && !list.selected)
      continue;
    // The fresh List is also unselected, so a second Clear(true) passes over it.
    list = List{};
  }
}

void UpdateLists::Add(int index, const FileEntry& entry) {
  if (index != kImportant && index != kOptional)
    return;
  List& list = m_lists[static_cast<size_t>(index)];
  list.entries.push_back(entry);
  list.totalBytes += static_cast<uint32_t>(entry.updateSize);
}

std::vector<FileEntry>& UpdateLists::Entries(int index) { return At(index).entries; }
const std::vector<FileEntry>& UpdateLists::Entries(int index) const { return At(index).entries; }
uint32_t UpdateLists::TotalBytes(int index) const { return At(index).totalBytes; }
bool UpdateLists::IsSelected(int index) const { return At(index).selected; }
void UpdateLists::Select(int index, bool selected) { At(index).selected = selected; }

UpdateLists::List& UpdateLists::At(int index) {
  // The assert is gone in builds with NDEBUG, so the caller must guarantee the range itself.
  assert(index >= 0 && index < kCount && "an update list index other than 0 or 1");
  return m_lists[static_cast<size_t>(index)];
}

const UpdateLists::List& UpdateLists::At(int index) const {
  assert(index >= 0 && index < kCount && "an update list index other than 0 or 1");
  return m_lists[static_cast<size_t>(index)];
}

}  // namespace Qn::Updater
