#include "data/datafile/GlobalDataSources.h"

#include "data/datafile/GlobalDataFiles.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

int32_t Number(const char16_t* key, int32_t fixed) {
  return key ? DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), key) : fixed;
}

}  // namespace

const GlobalDataSource* GlobalDataSourceOf(tag_GlobalData_type kind) {
  for (const GlobalDataSource& source : kGlobalDataSources)
    if (source.kind == kind)
      return &source;
  return nullptr;
}

CString SystemDataFile(const char16_t* name) {
  return Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\" + name;
}

void LoadGlobalDataFile(void* object, tag_GlobalData_type kind) {
  const GlobalDataSource* source = GlobalDataSourceOf(kind);
  if (!object || !source || !DataStatus::GetInstance()->GetGlobalDataLoadStatus(kind, kGlobalDataMarket))
    return;
  ForSlotKind(kind, [object, source](auto slotKind) {
    using File = typename GlobalDataFileOf<decltype(slotKind)::value>::type;
    // Every kind with a source holds a data file.
    if constexpr (requires(File& file) { file.Load(CString{}, true); }) {
      auto* file = static_cast<File*>(object);
      if (source->systemFile)
        file->Load(SystemDataFile(source->systemFile), source->hasHead);
      else
        file->Load(true, true, Number(source->fileKey, source->file), Number(source->folderKey, source->folder));
    }
  });
}

}  // namespace Qn::Data
