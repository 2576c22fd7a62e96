/*
 * Gives the answers of an empty dictionary for the storage methods, so a derived class overrides
 * just what it supports, and adds the matching and list filling on top.
 */
#include "formula/quickfind/QFindDictionary.h"

#include "core/ui/SearchListFill.h"
#include "core/util/WildcardMatch.h"

IMPLEMENT_DYNAMIC(QFindDictionary, CObject)

int QFindDictionary::GetCount(const CString&) const { return 0; }
// The output arguments stay as the caller passed them.
bool QFindDictionary::GetItem(int, CString&, ULONG&, const CString&) const { return false; }
CString QFindDictionary::GetDisplayText(ULONG) { return CString(); }
void QFindDictionary::AddItem(const CString&, ULONG) {}
int QFindDictionary::RemoveItem(ULONG) { return 0; }
int QFindDictionary::RemoveItem(const CString&) { return 0; }
void QFindDictionary::Clear() {}
void QFindDictionary::Init() {}

bool QFindDictionary::CheckWord(const CString& word, const CString& pattern) const {
  // Both flags are read on each call, so a change applies from the next match.
  return Qn::Core::MatchesWildcards(word.View(), pattern.View(), wildcardAtStart, wildcardAtEnd);
}

void QFindDictionary::DoSearch(const CString& pattern, CListBox* list) {
  Qn::Core::FillSearchList(*this, pattern, list, 0);
}
