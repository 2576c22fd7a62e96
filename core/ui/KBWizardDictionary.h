#pragma once
// The searchable dictionary behind the keyboard search pop-up. Derived
// dictionaries give candidate texts (codes, pinyin initials in upper case)
// with their ids and the line shown for an id; the base matches a typed
// text with "*" and "?" wildcards against the candidates.
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class CListBox;

namespace Qn::Core {

class KBWizardDictionary : public CObject {
  DECLARE_DYNAMIC(KBWizardDictionary)

 public:
  bool leadingWildcard = true;
  bool trailingWildcard = true;

  ~KBWizardDictionary() override = default;

  // The number of candidate positions for the typed text.
  virtual int GetCount(const CString& typed);
  // The candidate at an index and its id; false skips the index.
  virtual bool GetItem(int index, CString& candidate, ULONG& id, const CString& typed);
  virtual CString GetDisplayText(ULONG id);
  virtual void AddItem(const CString& text, ULONG id);
  virtual int RemoveItem(ULONG id);
  virtual int RemoveItem(const CString& text);
  virtual void Clear();
  virtual void Init();

  // Whether the candidate matches the typed text (see the class comment).
  bool CheckWord(const CString& candidate, const CString& typed) const;
  // Fills the list with the display lines of the matches, their ids as item
  // data, 14 pixels a line, and selects the first.
  void DoSearch(const CString& typed, CListBox* list);
};

}  // namespace Qn::Core
