#pragma once
// The user's external order-entry programs ("委托"): a display name and an
// executable path each, one of them the default, kept in "\QnDelegate.dat"
// of the user's folder (never the system data folder, which downloads fill:
// the list names programs the terminal starts).
//
// "QnDelegate.dat": int32 default index, int32 count, then `count` records
// of 578 bytes (DelegateRecord), little-endian; a plain file, no archive.
// Reading is all or nothing: a file shorter than its count promises changes
// nothing and allocates nothing for the count.
//
// The delegate dialogs use the process-wide instance on the UI thread; it is
// saved when the process ends. Bad indexes and over-long paths answer false
// (or an empty text). The default stays on its entry when entries before it
// are removed or left out of the file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Business {

#pragma pack(push, 1)
// One program as stored: UTF-16 texts, zero-terminated within their fields;
// units after the terminator are not significant.
struct DelegateRecord {
  static constexpr int kNameUnits = 33;   // at most 32 characters
  static constexpr int kPathUnits = 256;  // at most 255 characters
  char16_t name[kNameUnits];
  char16_t path[kPathUnits];
};
#pragma pack(pop)
static_assert(sizeof(DelegateRecord) == 578);
static_assert(offsetof(DelegateRecord, path) == 66);

class QnDelegate {
 public:
  // Made (and loaded) on the first call; saved and freed at process exit.
  static QnDelegate* GetInstance();

  QnDelegate(const QnDelegate&) = delete;
  QnDelegate& operator=(const QnDelegate&) = delete;
  // Save(), then Clear().
  virtual ~QnDelegate();

  // A non-empty path replaces the stored one; then reads the file. False
  // when it cannot be opened or is broken. A count of 0 or less keeps the
  // list and the default as they are.
  bool Load(CString path);
  // Writes the default and every entry whose name and path are both set;
  // deletes the file (and answers false) when the list is empty.
  bool Save();
  // A path of 256 or more characters is refused; the name is cut to its
  // first 32 characters (the caller's string too).
  bool Add(CString& name, CString path);
  bool Modify(int index, CString& name, CString path);
  bool Remove(int index);
  // Starts an entry (a negative index: the default), which becomes the
  // default. False for an index outside the list (nothing changes), an empty
  // list, or a stored default outside it (which goes back to 0). True once
  // the program was handed to the shell, whatever the shell answers.
  bool Launch(int index);
  // The name (true) or the path (false); empty outside the list.
  CString GetName(int index, bool name);
  // Nothing for an index outside the list.
  void SetDefault(int index);
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  int GetDefault() const { return m_nDefault; }
  CString GetPath() const { return m_strPath; }

 protected:
  // The user's folder + "\QnDelegate.dat", then Load. Protected so that a
  // test can make instances of its own.
  QnDelegate();

 private:
  bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }
  void Clear();

  CString m_strPath;
  int32_t m_nDefault = 0;
  std::vector<std::unique_ptr<DelegateRecord>> m_entries;
};

}  // namespace Qn::Business
