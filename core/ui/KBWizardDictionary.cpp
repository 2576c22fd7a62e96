/*
 * Supplies an empty dictionary as the base: the virtual methods report no candidates and store
 * nothing, while CheckWord and DoSearch work on whatever a derived class returns.
 */
#include "core/ui/KBWizardDictionary.h"

#include "core/ui/SearchListFill.h"
#include "core/util/WildcardMatch.h"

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

// Both flags are read at each call, so a change to them applies from the next check.
bool KBWizardDictionary::CheckWord(const CString& candidate, const CString& typed) const {
  return MatchesWildcards(candidate.View(), typed.View(), leadingWildcard, trailingWildcard);
}

// Passes the dictionary itself, so the fill reaches the overrides of the derived class.
void KBWizardDictionary::DoSearch(const CString& typed, CListBox* list) { FillSearchList(*this, typed, list, 14); }

}  // namespace Qn::Core
