/*
 * Compares each manifest file's installed version with the offered one, sorts the offers into an
 * important and an optional list, then records the time of the check.
 */
#include "updater/core/CUpdateChecker.h"

#include <cstdint>
#include <vector>

#include "app/common/INI4AllUsers.h"
#include "platform/base/Clock.h"
#include "updater/core/ManifestDocument.h"

namespace Qn::Updater {

HRESULT CUpdateChecker::Execute(UpdateLists* lists) {
  if (!lists)
    return E_INVALIDARG;
  lists->Clear(false);
  App::IObserver* observer = GetObserver();
  if (observer && !observer->DisableCancel(false))
    return E_ABORT;
  if (observer)
    observer->SetStatus(u"正在检查更新 . . .", CString(), -1);

  ManifestDocument manifest(App::INI4AllUsers::GetInstance()->GetManifestPath());
  std::vector<FileEntry> files;
  if (const HRESULT read = manifest.ReadFiles(files); FAILED(read))
    return read;
  for (const FileEntry& file : files) {
    const auto installed = static_cast<uint32_t>(file.version);
    const auto available = static_cast<uint32_t>(file.availableVersion);
    // Versions compare as unsigned numbers. Installed 5 with 7 offered is an offer: important when
    // 6 is required, optional when 5 is. Installed 7 with 7 offered is skipped.
    if (available == 0 || installed >= available || file.digestValue.IsEmpty())
      continue;
    lists->Add(installed >= static_cast<uint32_t>(file.requiredVersion) ? UpdateLists::kOptional
                                                                         : UpdateLists::kImportant,
               file);
  }
  if (!lists->Entries(UpdateLists::kImportant).empty())
    lists->Select(UpdateLists::kImportant, true);

  SYSTEMTIME now{};
  GetLocalTime(&now);
  HRESULT result = manifest.SetUpdateCheckTime(now);
  if (SUCCEEDED(result))
    result = manifest.Save();
  // A check whose time could not be stored makes no offers either, so a failed result comes with
  // empty lists.
  if (FAILED(result))
    lists->Clear(false);
  return result;
}

}  // namespace Qn::Updater
