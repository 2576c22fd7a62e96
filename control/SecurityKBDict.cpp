/*
 * Keeps one sorted list of securities per dictionary and a map from id to list position. Loading
 * walks the data layer once for each dictionary, and Takes decides which securities go in. The
 * typed text is ignored by GetCount and GetItem: they offer every entry, and the caller does the
 * matching. Whatever moves entries must rebuild the map under the same lock.
 */
#include "control/SecurityKBDict.h"

#include <algorithm>
#include <array>

#include "core/util/UtilityString.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"

using Qn::Data::Security;

int SecurityKBDict::GetCount(const CString&) {
  const std::lock_guard guard(m_lock);
  return static_cast<int>(m_entries.size());
}

bool SecurityKBDict::GetItem(int index, CString& candidate, ULONG& id, const CString&) {
  const std::lock_guard guard(m_lock);
  if (index < 0 || static_cast<size_t>(index) >= m_entries.size())
    return false;
  candidate = m_entries[static_cast<size_t>(index)].candidate;
  id = m_entries[static_cast<size_t>(index)].id;
  return true;
}

CString SecurityKBDict::GetDisplayText(ULONG id) {
  const std::lock_guard guard(m_lock);
  const auto found = m_byId.find(id);
  return found == m_byId.end() ? CString() : m_entries[found->second].display;
}

void SecurityKBDict::AddItem(const CString& text, ULONG id) {
  const std::lock_guard guard(m_lock);
  // The text serves as candidate and display line alike. The entry goes to the end, outside the
  // sorted order, until the next Init drops it.
  m_entries.push_back({text, text, id});
  // If the id is already there, emplace changes nothing and the map keeps pointing to the earlier
  // entry.
  m_byId.emplace(id, m_entries.size() - 1);
}

int SecurityKBDict::RemoveItem(ULONG id) {
  const std::lock_guard guard(m_lock);
  const size_t removed = std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
  // Erasing moves the later entries forward, so their stored positions no longer hold.
  IndexById();
  return static_cast<int>(removed);
}

int SecurityKBDict::RemoveItem(const CString& text) {
  const std::lock_guard guard(m_lock);
  const size_t removed = std::erase_if(m_entries, [&text](const Entry& e) { return e.candidate == text; });
  IndexById();
  return static_cast<int>(removed);
}

void SecurityKBDict::Clear() {
  const std::lock_guard guard(m_lock);
  m_entries.clear();
  m_byId.clear();
}

void SecurityKBDict::IndexById() {
  m_byId.clear();
  for (size_t i = 0; i < m_entries.size(); ++i)
    m_byId.emplace(m_entries[i].id, i);
}

// The new list is collected and sorted without the lock, so a search can go on using the old
// entries; the lock is taken only for the exchange.
void SecurityKBDict::Init() {
  std::vector<Entry> entries;
  struct Walk {
    SecurityKBDict* dict;
    std::vector<Entry>* entries;
  } walk{this, &entries};
  // The lambda captures nothing, so it can be passed as a plain function; the dictionary and the
  // list reach it through the context pointer.
  ForEachSecurity(
      [](Security* security, void* context) {
        auto& [dict, list] = *static_cast<Walk*>(context);
        if (security && security->GetId() > 0 && !security->ShouldHidden() && dict->Takes(*security)) {
          const CString code = security->GetCode(false);
          const CString name = security->GetName();
          list->push_back({code + u" " + Qn::Core::UtilityString::GetInitialPinYin(name), code + u" " + name,
                           static_cast<ULONG>(security->GetId())});
        }
        return false;
      },
      &walk);
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.candidate < b.candidate; });
  const std::lock_guard guard(m_lock);
  m_entries = std::move(entries);
  IndexById();
}

FundKBDict* FundKBDict::GetInstance() {
  static FundKBDict instance;
  return &instance;
}
bool FundKBDict::Takes(Security& security) const { return security.IsFundByCode(); }

IndexKBDict* IndexKBDict::GetInstance() {
  static IndexKBDict instance;
  return &instance;
}
bool IndexKBDict::Takes(Security& security) const {
  return security.IsIndexByCode() || security.IsIndexCustomByCode();
}

StockKBDict* StockKBDict::GetInstance() {
  static StockKBDict instance;
  return &instance;
}
// Defined by exclusion, so a kind that none of these four tests recognises also lands here. Bonds
// are in none of the dictionaries.
bool StockKBDict::Takes(Security& security) const {
  return !security.IsFundByCode() && !security.IsIndexByCode() && !security.IsIndexCustomByCode() &&
         !security.IsBondByCode();
}

FundIndexKBDict* FundIndexKBDict::GetInstance() {
  static FundIndexKBDict instance;
  return &instance;
}
bool FundIndexKBDict::Takes(Security& security) const {
  return security.IsFundByCode() || security.IsIndexByCode() || security.IsIndexCustomByCode();
}

namespace {

std::array<SecurityKBDict*, 4> All() {
  return {FundKBDict::GetInstance(), IndexKBDict::GetInstance(), StockKBDict::GetInstance(),
          FundIndexKBDict::GetInstance()};
}

}  // namespace

void FillKBDicts() {
  for (SecurityKBDict* dict : All())
    dict->Init();
}

void ClearKBDicts() {
  for (SecurityKBDict* dict : All())
    dict->Clear();
}
