#include "core/ui/KBWizardDictionary.h"

#include <string_view>

#include "platform/mfc/CListBox.h"

namespace Qn::Core {

IMPLEMENT_DYNAMIC(KBWizardDictionary, CObject)

int KBWizardDictionary::GetCount(const CString&) { return 0; }
bool KBWizardDictionary::GetItem(int, CString&, ULONG&, const CString&) { return false; }
CString KBWizardDictionary::GetDisplayText(ULONG) { return CString(); }
void KBWizardDictionary::AddItem(const CString&, ULONG) {}
int KBWizardDictionary::RemoveItem(ULONG) { return 0; }
int KBWizardDictionary::RemoveItem(const CString&) { return 0; }
void KBWizardDictionary::Clear() {}
void KBWizardDictionary::Init() {}

namespace {

bool IsWildcard(char16_t ch) { return ch == u'*' || ch == u'?'; }

}  // namespace

bool KBWizardDictionary::CheckWord(const CString& candidate, const CString& typed) const {
  if (candidate.IsEmpty()) return false;
  CString pattern = typed;
  while (pattern.Replace(u"**", u"*") > 0) {
  }
  if (pattern.IsEmpty()) return false;
  if (leadingWildcard && !IsWildcard(pattern[0])) pattern = CString(u"*") + pattern;
  if (trailingWildcard && !IsWildcard(pattern[pattern.GetLength() - 1])) pattern += u'*';
  const std::u16string_view text(candidate, static_cast<size_t>(candidate.GetLength()));
  const std::u16string_view p(pattern, static_cast<size_t>(pattern.GetLength()));
  // Each segment is a run of wildcards, then a run of ordinary characters.
  size_t t = 0;
  size_t i = 0;
  while (i < p.size()) {
    bool star = false;
    for (; i < p.size() && IsWildcard(p[i]); ++i) {
      if (p[i] == u'?') ++t;
      else star = true;
    }
    if (t > text.size()) return false;
    if (i == p.size()) return true;
    size_t j = i;
    while (j < p.size() && !IsWildcard(p[j])) ++j;
    const size_t found = text.find(p.substr(i, j - i), t);
    if (found == std::u16string_view::npos || (found > t && !star)) return false;
    t = found + (j - i);
    i = j;
  }
  return true;
}

void KBWizardDictionary::DoSearch(const CString& typed, CListBox* list) {
  if (!list || !::IsWindow(list->m_hWnd)) return;
  list->ResetContent();
  for (int i = 0; i < GetCount(typed); ++i) {
    CString candidate;
    ULONG id = 0;
    if (!GetItem(i, candidate, id, typed) || !CheckWord(candidate, typed)) continue;
    const int line = list->AddString(GetDisplayText(id));
    list->SetItemData(line, id);
    list->SetItemHeight(line, 14);
  }
  if (list->GetCount() > 0) list->SetCurSel(0);
}

}  // namespace Qn::Core
