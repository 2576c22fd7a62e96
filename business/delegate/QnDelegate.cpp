/*
 * Holds the programs as fixed-size records in memory and mirrors them to one binary file. The
 * constructor loads and the destructor saves; in between, adding, changing, removing and choosing
 * the default touch memory only, until Save is called. Indexes from callers pass IsIndex before a
 * record is reached. SetField keeps a terminator in each field it writes, while FieldText copes
 * with fields from a file that lack one.
 */
#include "business/delegate/QnDelegate.h"

#include <algorithm>
#include <cstring>

#include "platform/base/CFile.h"
#include "platform/gui/Shell.h"
#include "platform/gui/WindowStyles.h"
#include "profile/SystemPath.h"

namespace Qn::Business {

namespace {

// The text of a field up to its terminator; a field that lacks one (a
// broken file) gives the characters it may hold, units - 1.
CString FieldText(const char16_t* field, int units) {
  return CString(std::u16string(field, std::find(field, field + units - 1, u'\0')));
}

// Copies at most units - 1 characters and zero-fills the rest.
void SetField(char16_t* field, int units, const CString& text) {
  // Filling first also wipes the tail of a longer earlier text, which would otherwise be written
  // to the file.
  std::fill(field, field + units, u'\0');
  std::copy_n(text.GetString(), std::min(text.GetLength(), units - 1), field);
}

// 255 characters still leave room for the terminator. Longer paths are refused and not cut,
// because a cut path would name another file.
bool Fits(const CString& path) { return path.GetLength() < DelegateRecord::kPathUnits; }

void CutName(CString& name) {
  if (name.GetLength() > DelegateRecord::kNameUnits - 1)
    name = name.Left(DelegateRecord::kNameUnits - 1);
}

}  // namespace

QnDelegate* QnDelegate::GetInstance() {
  static QnDelegate instance;
  return &instance;
}

QnDelegate::QnDelegate() : m_strPath(Core::SystemPath::GetInstance()->GetUserPath() + u"\\QnDelegate.dat") {
  // The result can be ignored: without a readable file the list starts empty and the default is 0.
  Load(CString());
}

QnDelegate::~QnDelegate() {
  Save();
  Clear();
}

void QnDelegate::Clear() {
  m_entries.clear();
  m_nDefault = 0;
}

bool QnDelegate::Load(CString path) {
  if (!path.IsEmpty())
    m_strPath = path;
  CFile file;
  if (!file.Open(m_strPath, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
    return false;
  try {
    int32_t head[2] = {};
    if (file.Read(head, sizeof head) != sizeof head)
      return false;
    const auto [defaultIndex, count] = head;
    if (count <= 0)
      return true;
    // Dividing the file size avoids an overflow in count times 578, and the test runs before any
    // record is allocated. A file of 1164 bytes holds (1164 - 8) / 578 = 2 records, so a count of
    // 3 is refused.
    if (static_cast<ULONGLONG>(count) > (file.GetLength() - sizeof head) / sizeof(DelegateRecord))
      return false;
    // Records are gathered in a local list, so a failure halfway leaves the present entries
    // untouched.
    std::vector<std::unique_ptr<DelegateRecord>> entries;
    for (int32_t i = 0; i < count; ++i) {
      auto record = std::make_unique<DelegateRecord>();
      if (file.Read(record.get(), sizeof *record) != sizeof *record)
        return false;
      entries.push_back(std::move(record));
    }
    m_entries = std::move(entries);
    // The default is taken as stored, even outside the list; Launch and GetName test it before
    // use.
    m_nDefault = defaultIndex;
    return true;
  } catch (const CException&) {
    return false;
  }
}

bool QnDelegate::Save() {
  if (m_entries.empty()) {
    try {
      CFile::Remove(m_strPath);
    } catch (const CException&) {
      // Nothing to delete.
    }
    return false;
  }
  // Entries without a name or a path are left out; the default follows its entry.
  std::vector<const DelegateRecord*> kept;
  int32_t defaultIndex = 0;
  for (int i = 0; i < GetCount(); ++i) {
    const DelegateRecord& record = *m_entries[i];
    if (record.name[0] == u'\0' || record.path[0] == u'\0')
      continue;
    // With entries 0, 1 and 2, where 1 has no path and 2 is the default, one entry is kept when 2
    // is reached, so 1 is written. If the default entry itself is left out, 0 is written.
    if (i == m_nDefault)
      defaultIndex = static_cast<int32_t>(kept.size());
    kept.push_back(&record);
  }
  CFile file;
  if (!file.Open(m_strPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
    return false;
  try {
    const int32_t head[2] = {defaultIndex, static_cast<int32_t>(kept.size())};
    file.Write(head, sizeof head);
    for (const DelegateRecord* record : kept)
      file.Write(record, sizeof *record);
    // Closed inside the try block, so that an error on closing also answers false.
    file.Close();
    return true;
  } catch (const CException&) {
    return false;
  }
}

bool QnDelegate::Add(CString& name, CString path) {
  if (!Fits(path))
    return false;
  CutName(name);
  auto record = std::make_unique<DelegateRecord>();
  // Empty texts are accepted here; Save leaves such an entry out of the file.
  SetField(record->name, DelegateRecord::kNameUnits, name);
  SetField(record->path, DelegateRecord::kPathUnits, path);
  m_entries.push_back(std::move(record));
  return true;
}

bool QnDelegate::Modify(int index, CString& name, CString path) {
  // Both tests come before any change, so a refused call leaves the record and the caller's name
  // as they were.
  if (!Fits(path) || !IsIndex(index))
    return false;
  CutName(name);
  SetField(m_entries[index]->path, DelegateRecord::kPathUnits, path);
  SetField(m_entries[index]->name, DelegateRecord::kNameUnits, name);
  return true;
}

bool QnDelegate::Remove(int index) {
  if (!IsIndex(index))
    return false;
  std::memset(m_entries[index].get(), 0, sizeof(DelegateRecord));
  m_entries.erase(m_entries.begin() + index);
  // With default 3, removing entry 1 makes it 2, removing entry 3 makes it 0, and removing entry 4
  // leaves it at 3.
  if (index < m_nDefault)
    --m_nDefault;
  else if (index == m_nDefault)
    m_nDefault = 0;
  return true;
}

bool QnDelegate::Launch(int index) {
  if (index >= 0) {
    if (!IsIndex(index))
      return false;
    m_nDefault = index;
  }
  if (m_entries.empty())
    return false;
  if (!IsIndex(m_nDefault)) {
    m_nDefault = 0;
    return false;
  }
  ShellExecuteW(nullptr, u"open", GetName(m_nDefault, false), u"", nullptr, SW_SHOWNORMAL);
  return true;
}

CString QnDelegate::GetName(int index, bool name) {
  if (!IsIndex(index))
    return CString();
  const DelegateRecord& record = *m_entries[index];
  return name ? FieldText(record.name, DelegateRecord::kNameUnits)
              : FieldText(record.path, DelegateRecord::kPathUnits);
}

void QnDelegate::SetDefault(int index) {
  if (IsIndex(index))
    m_nDefault = index;
}

}  // namespace Qn::Business
