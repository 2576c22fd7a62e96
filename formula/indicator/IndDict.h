#pragma once
// The indicators offered to the quick-find pop-up: one entry per indicator
// of the dictionary, in ascending id order, searched by the pinyin initials
// of its name and shown by its name. The entries are fixed when the object
// is built; the dictionary never changes afterwards.
#include <vector>

#include "formula/quickfind/QFindDictionary.h"
#include "platform/base/CString.h"

class IndInfoManager;

class IndDict : public QFindDictionary {
  DECLARE_DYNAMIC(IndDict)

 public:
  // Built on the first call from the process's indicator dictionary.
  static IndDict* GetInstance();
  IndDict(const IndDict&) = delete;
  IndDict& operator=(const IndDict&) = delete;

  // The number of indicators; the pattern plays no part.
  int GetCount(const CString& pattern) const override;
  // The entry's initials and indicator id; false for an index outside the entries.
  bool GetItem(int index, CString& text, ULONG& value, const CString& pattern) const override;
  // The indicator's name; empty for an id the dictionary lacks.
  CString GetDisplayText(ULONG value) override;
  virtual CString GetListText(ULONG value);

 protected:
  // The manager must outlive the object.
  explicit IndDict(const IndInfoManager& manager);

 private:
  CString NameOf(ULONG id) const;

  struct Entry {
    ULONG id;
    CString initials;
  };

  const IndInfoManager* m_manager;
  std::vector<Entry> m_entries;  // ascending id
};
