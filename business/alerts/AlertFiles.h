#pragma once
// The record files of the price alerts: an archive of an int32 count, the
// alert settings (the alert file only) and the records in their 113-byte
// form. Reading is all or nothing: a file that cannot be opened, a negative
// count, a count the file is too short for (checked before anything is
// allocated) or a read past the end gives false and leaves the outputs alone.
#include <vector>

#include "business/alerts/CWarn_Cfg.h"

namespace Qn::Business::AlertFiles {

// `settings` null: a file without the settings record.
bool Read(const CString& path, CWarn_Cfg::Settings* settings, std::vector<CStockWarn>& records);
// Creates or truncates the file; false when it cannot be written.
bool Write(const CString& path, const CWarn_Cfg::Settings* settings, const std::vector<CStockWarn>& records);

}  // namespace Qn::Business::AlertFiles
