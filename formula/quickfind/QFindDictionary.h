#pragma once
// The searchable collection behind the quick-find pop-up: a derived
// dictionary gives its entries (a search text, typically pinyin initials in
// upper case, and a value each) and the line shown for a value; the base
// matches a typed text with '*' and '?' wildcards and fills a list.
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class CListBox;

class QFindDictionary : public CObject {
  DECLARE_DYNAMIC(QFindDictionary)

 public:
  // A pattern that begins (ends) with neither '*' nor '?' gets a '*' there.
  bool wildcardAtStart = true;
  bool wildcardAtEnd = true;

  QFindDictionary() = default;
  ~QFindDictionary() override = default;

  // The number of entry positions for the pattern.
  virtual int GetCount(const CString& pattern) const;
  // The entry at an index; false skips the index.
  virtual bool GetItem(int index, CString& text, ULONG& value, const CString& pattern) const;
  virtual CString GetDisplayText(ULONG value);
  virtual void AddItem(const CString& text, ULONG value);
  virtual int RemoveItem(ULONG value);
  virtual int RemoveItem(const CString& text);
  virtual void Clear();
  virtual void Init();

  // Whether the entry's text matches the typed pattern (core/util/WildcardMatch.h).
  bool CheckWord(const CString& word, const CString& pattern) const;
  // Fills the list with the display texts of the matches, their values as
  // item data, and selects the first; nothing without a list window.
  void DoSearch(const CString& pattern, CListBox* list);
};
