/*
 * Finds a kind's load source by a linear search of the constant table, and builds a file's path by
 * joining the system data folder, a backslash and the name.
 */
#include "data/datafile/GlobalDataSources.h"

#include "profile/SystemPath.h"

namespace Qn::Data {

const GlobalDataSource* GlobalDataSourceOf(tag_GlobalData_type kind) {
  for (const GlobalDataSource& source : kGlobalDataSources)
    if (source.kind == kind)
      return &source;
  return nullptr;
}

CString SystemDataFile(const char16_t* name) {
  return Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\" + name;
}

}  // namespace Qn::Data
