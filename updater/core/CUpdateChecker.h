#pragma once
// The update check: which files of the manifest have a newer version on
// offer. An offer whose installed version is below its required version is
// important (list 0, selected), any other optional (list 1, not selected). An
// offer without a verified archive digest is never made.
#include "app/common/Observer.h"
#include "updater/core/UpdateLists.h"

namespace Qn::Updater {

class CUpdateChecker : public App::IObservable<unsigned long> {
 public:
  explicit CUpdateChecker(App::IObserver* observer = nullptr) { Attach(observer); }
  ~CUpdateChecker() override { Detach(GetObserver()); }

  // Fills the lists afresh and writes the check's time into the manifest.
  // E_INVALIDARG without lists, E_ABORT when the user stopped; a manifest
  // that cannot be read or saved leaves both lists empty.
  HRESULT Execute(UpdateLists* lists) override;
};

}  // namespace Qn::Updater
