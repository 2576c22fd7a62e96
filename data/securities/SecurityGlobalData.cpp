#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/securities/Security.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

// A folder or file number: the key's value in "data_exfile.ini", or the fixed number without a key.
int32_t ExFileNumber(const char16_t* key, int32_t fixed) {
  return key ? DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), key) : fixed;
}

}  // namespace

void Security::LoadGlobalData(void* object, tag_GlobalData_type kind) {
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
        file->Load(true, true, ExFileNumber(source->fileKey, source->file),
                   ExFileNumber(source->folderKey, source->folder));
    }
  });
}

}  // namespace Qn::Data
