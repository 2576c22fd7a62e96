#pragma once
// The System data folder (its files: SystemDataFile, data/datafile/GlobalDataSources.h).
#include "platform/base/CString.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

inline CString SystemFolder() { return Core::SystemPath::GetInstance()->GetSystemDataPath(); }

}  // namespace Qn::Data
