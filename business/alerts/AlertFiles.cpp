/*
 * Stores and loads alert records through CArchive, Write and Read running over the same field
 * order: count, optional settings, records. Nothing in the file marks whether the settings are
 * there, so a file must be read with a settings pointer exactly when it was written with one.
 */
#include "business/alerts/AlertFiles.h"

#include "platform/base/CArchive.h"
#include "platform/base/CFile.h"

namespace Qn::Business::AlertFiles {

namespace {

constexpr ULONGLONG kSettingsSize = 4 + 4 + 1;

}  // namespace

bool Read(const CString& path, CWarn_Cfg::Settings* settings, std::vector<CStockWarn>& records) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
    return false;
  try {
    CArchive ar(&file, CArchive::load);
    int32_t count = 0;
    ar >> count;
    CWarn_Cfg::Settings read;
    if (settings)
      ar >> read.m_nInterval >> read.m_nDuration >> read.m_bSound;
    const ULONGLONG head = sizeof count + (settings ? kSettingsSize : 0);
    const ULONGLONG length = file.GetLength();
    // The length test comes before the subtraction, which is unsigned and would wrap. With
    // settings the head is 4 + 9 = 13 bytes, so a 239-byte file holds (239 - 13) / 113 = 2 records
    // and a count of 3 is refused.
    if (count < 0 || length < head || static_cast<ULONGLONG>(count) > (length - head) / CStockWarn::kArchiveSize)
      return false;
    std::vector<CStockWarn> loaded(static_cast<size_t>(count));
    for (CStockWarn& record : loaded)
      record.Serialize(ar);
    if (settings)
      *settings = read;
    records = std::move(loaded);
    return true;
  } catch (const CException&) {
    return false;
  }
}

bool Write(const CString& path, const CWarn_Cfg::Settings* settings, const std::vector<CStockWarn>& records) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
    return false;
  try {
    CArchive ar(&file, CArchive::store);
    ar << static_cast<int32_t>(records.size());
    if (settings)
      ar << settings->m_nInterval << settings->m_nDuration << settings->m_bSound;
    // Each record is copied because Serialize also loads, so it cannot run on a const one.
    for (CStockWarn record : records)
      record.Serialize(ar);
    // Closing inside the try flushes the buffer while a write error can still become false; the
    // archive goes before its file.
    ar.Close();
    file.Close();
    return true;
  } catch (const CException&) {
    return false;
  }
}

}  // namespace Qn::Business::AlertFiles
