#pragma once
// The keyboard-search dictionaries of the Control component: funds, indices,
// stocks, and funds with indices. Each entry is one security; its candidate
// text is the code without suffix and the pinyin initials of the name, so a
// typed code or typed initials find it. An entry's id is the security id
// (the pop-up's 32-bit item data cannot carry an object pointer); the caller
// takes the object with GetSecurity. The dictionaries are filled by the
// Control component's loader and read by the user-interface thread, under
// one lock each.
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/ui/KBWizardDictionary.h"

namespace Qn::Data {
class Security;
}

class SecurityKBDict : public Qn::Core::KBWizardDictionary {
 public:
  int GetCount(const CString& typed) override;
  bool GetItem(int index, CString& candidate, ULONG& id, const CString& typed) override;
  // "code name"; empty for an id the dictionary does not hold.
  CString GetDisplayText(ULONG id) override;
  void AddItem(const CString& text, ULONG id) override;
  int RemoveItem(ULONG id) override;
  int RemoveItem(const CString& text) override;
  void Clear() override;
  // Refills from the data layer's securities that this dictionary takes.
  void Init() override;

 protected:
  virtual bool Takes(Qn::Data::Security& security) const = 0;

 private:
  struct Entry {
    CString candidate;
    CString display;
    ULONG id = 0;
  };
  // Rebuilds m_byId; the lock is held.
  void IndexById();

  std::mutex m_lock;
  std::vector<Entry> m_entries;
  // The index of each id's first entry: a search asks the display line of every match.
  std::unordered_map<ULONG, size_t> m_byId;
};

class FundKBDict : public SecurityKBDict {
 public:
  static FundKBDict* GetInstance();

 protected:
  bool Takes(Qn::Data::Security& security) const override;
};

class IndexKBDict : public SecurityKBDict {
 public:
  static IndexKBDict* GetInstance();

 protected:
  bool Takes(Qn::Data::Security& security) const override;
};

// Every security that is neither a fund, an index nor a bond.
class StockKBDict : public SecurityKBDict {
 public:
  static StockKBDict* GetInstance();

 protected:
  bool Takes(Qn::Data::Security& security) const override;
};

class FundIndexKBDict : public SecurityKBDict {
 public:
  static FundIndexKBDict* GetInstance();

 protected:
  bool Takes(Qn::Data::Security& security) const override;
};

// Refills, or empties, all four.
void FillKBDicts();
void ClearKBDicts();
