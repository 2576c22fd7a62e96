#pragma once
// Downloading the selected updates into the download cache
// ("<cache>\<version>\<id>.zip"), resuming an archive that came in part. An
// archive counts as downloaded only at its announced size and with the
// digest of its signed list; any other is deleted. The manifest records each
// downloaded version (updatedVersion), in the update lists' entries too, so
// that the installation that follows sees it.
#include <cstdint>
#include <vector>

#include "app/common/FileDownloader.h"
#include "app/common/Observer.h"
#include "platform/base/CString.h"
#include "updater/core/UpdateLists.h"

namespace Qn::Updater {

class ManifestDocument;

class CUpdateDownloader : public App::IObservable<App::CFileDownloader> {
 public:
  // Takes the service's address and the download cache from the settings.
  explicit CUpdateDownloader(App::IObserver* observer = nullptr);
  ~CUpdateDownloader() override { Detach(GetObserver()); }

  // E_INVALIDARG without lists or downloader, or with a cache folder outside
  // the program folder; E_ABORT when the user stopped; the invalid-data
  // result, with both lists emptied and the reason as the error text, for an
  // archive of another size or digest; else the first failure.
  HRESULT Download(UpdateLists* lists, App::CFileDownloader* downloader) override;
  // Records the archives already complete and lists the others.
  void CollectPending(ManifestDocument& manifest, UpdateLists& lists, std::vector<FileEntry*>& pending);
  HRESULT DownloadOne(int index, App::CFileDownloader& downloader, FileEntry& entry);
  void ReportProgress(int index, const FileEntry& entry, uint32_t speed);

  // The archive of the entry's offered version.
  CString ArchivePath(const FileEntry& entry) const;

 private:
  // S_OK for an archive with its list's digest; another is deleted.
  HRESULT Verify(const CString& archive, const FileEntry& entry);

  int32_t m_current = 0;
  int32_t m_pending = 0;
  int32_t m_bytesDone = 0;
  int32_t m_bytesTotal = 0;
  CString m_address;  // the service, "<address>/Service.asmx"
  CString m_cacheFolder;
  bool m_cacheInside = false;
};

}  // namespace Qn::Updater
