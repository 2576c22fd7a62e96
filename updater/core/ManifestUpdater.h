#pragma once
// Bringing the manifest up to date with the update service: the three signed
// update lists are fetched, unpacked and verified, and only when all three
// are trusted are they merged. At start-up the manifest is first made from
// the installed lists beside the program when there is none.
#include <cstdint>

#include "app/common/FileDownloader.h"
#include "app/common/Observer.h"
#include "platform/base/CString.h"

namespace Qn::Updater {

// The three lists, in the order they are fetched and merged.
inline constexpr const char16_t* kUpdateListNames[] = {u"20021", u"20022", u"20024"};

class ManifestUpdater : public App::IObservable<App::CFileDownloader> {
 public:
  // Takes the service's address and the download cache from the settings.
  explicit ManifestUpdater(App::IObserver* observer = nullptr);
  ~ManifestUpdater() override { Detach(GetObserver()); }

  // Makes the manifest from the installed lists when there is none. One that
  // does not load is kept aside as "DeploymentManifest.XML.bad" and made anew.
  void EnsureManifest();
  // Fetches the lists into the cache, unpacks them into the update folder,
  // verifies all three and merges them. A failure leaves the manifest as it
  // was, with the reason as the error text where there is one.
  HRESULT Update(App::CFileDownloader* downloader) override;
  void ReportProgress(int index, int count, uint32_t bytes, uint32_t speed);

  const CString& GetServiceAddress() const { return m_address; }

 private:
  CString m_address;
  CString m_cacheFolder;
};

}  // namespace Qn::Updater
