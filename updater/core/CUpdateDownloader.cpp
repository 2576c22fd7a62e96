/*
 * Fetches update archives from the service one after another. Download first lets CollectPending
 * set aside what the cache already holds; it hands back pointers to the list entries still needed
 * and adds up their number and bytes for the progress display. DownloadOne then requests an
 * archive, piece by piece if the replies are partial, and ends in Verify. Finished entries are
 * written to the manifest, which is saved after collecting and again at the end.
 */
#include "updater/core/CUpdateDownloader.h"

#include <filesystem>

#include "app/common/DataFileList.h"
#include "app/common/INI4AllUsers.h"
#include "app/common/TransferStatistics.h"
#include "platform/base/PathConvert.h"
#include "updater/core/ArchiveDigest.h"
#include "updater/core/InstallFiles.h"
#include "updater/core/ManifestDocument.h"
#include "updater/core/ServiceAddress.h"

namespace Qn::Updater {

namespace {

constexpr HRESULT kWrongArchive = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

void Remove(const CString& path) {
  // The error code overload does not throw, so a file that is missing or cannot be deleted leaves
  // the caller's result as it is.
  std::error_code error;
  std::filesystem::remove(ToLinuxPath(path.View()), error);
}

}  // namespace

CUpdateDownloader::CUpdateDownloader(App::IObserver* observer) {
  Attach(observer);
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  m_address = FormatString(u"%s/Service.asmx", UpdateServiceAddress(*settings).GetString());
  const CString cache = settings->ReadDeployment().cacheFolder;
  // The cache is written and deleted: it must lie inside the program folder.
  m_cacheInside = App::IsSafeRelativeName(cache);
  m_cacheFolder = settings->GetProgramFolder() + cache;
}

CString CUpdateDownloader::ArchivePath(const FileEntry& entry) const {
  // Version 7 of id 12 is "<cache>\7\12.zip". CUpdateInstaller::InstallOne builds the same path
  // itself, so both must change together.
  return FormatString(u"%s\\%d\\%d.zip", m_cacheFolder.GetString(), entry.availableVersion, entry.id);
}

void CUpdateDownloader::ReportProgress(int index, const FileEntry& entry, uint32_t speed) {
  if (App::IObserver* observer = GetObserver())
    observer->SetStatus(FormatString(u"正在下载更新，已完成 %s ，共 %s ，平均 %s/秒", App::FormatByteSize(m_bytesDone).GetString(),
                                     App::FormatByteSize(m_bytesTotal).GetString(), App::FormatByteSize(speed).GetString()),
                        FormatString(u"第 %d 个，共 %d 个 . . . %s", index, m_pending, FileNamePart(entry.name).GetString()),
                        index);
}

void CUpdateDownloader::CollectPending(ManifestDocument& manifest, UpdateLists& lists, std::vector<FileEntry*>& pending) {
  for (const int list : {UpdateLists::kImportant, UpdateLists::kOptional}) {
    if (!lists.IsSelected(list))
      continue;
    for (FileEntry& entry : lists.Entries(list)) {
      const CString archive = ArchivePath(entry);
      // The size is compared first, so HasDigest runs only on a file of the announced length.
      if (GetFileSizeOf(archive) == entry.updateSize && HasDigest(archive, entry.digestValue)) {
        if (entry.updatedVersion != entry.availableVersion) {
          entry.updatedVersion = entry.availableVersion;
          manifest.WriteFile(entry);
        }
        continue;
      }
      // The pointers lead into the lists' own entries, so the lists must not change while pending
      // is in use.
      pending.push_back(&entry);
      ++m_pending;
      m_bytesTotal += entry.updateSize;
    }
  }
  manifest.Save();
}

HRESULT CUpdateDownloader::DownloadOne(int index, App::CFileDownloader& downloader, FileEntry& entry) {
  const CString archive = ArchivePath(entry);
  // A missing archive has size 0 and is requested whole; a partial one is continued from its
  // length.
  int32_t size = GetFileSizeOf(archive);
  if (size == entry.updateSize) {
    m_bytesDone += size;
    ReportProgress(index, entry, downloader.GetAverageSpeed());
    return Verify(archive, entry);
  }
  do {
    // With 300 of 1000 bytes present the request asks for offset 300; if 400 bytes arrive, size
    // becomes 700 and the next round asks for offset 700. A failed request returns without
    // deleting the archive, so a later run can resume it.
    const CString url = size > 0 ? FormatString(u"%s/GetFileEx?iSeq=%d&iOffset=%d", m_address.GetString(), entry.id, size)
                                 : FormatString(u"%s/GetFile?iSeq=%d", m_address.GetString(), entry.id);
    size_t written = 0;
    if (const HRESULT result = downloader.GetFile(url, archive, true, &written); FAILED(result)) {
      SetErrorText(u"%s", downloader.GetErrorText().GetString());
      return result;
    }
    // A reply without data would repeat the same request forever; the size check after the loop
    // decides what it means.
    if (written == 0)
      break;
    size += static_cast<int32_t>(written);
    m_bytesDone += static_cast<int32_t>(written);
    ReportProgress(index, entry, downloader.GetAverageSpeed());
  } while (size < entry.updateSize);
  // Too short and too long both end here. Deleting the archive makes the next attempt start from
  // the first byte instead of continuing a file that does not fit.
  if (size != entry.updateSize) {
    Remove(archive);
    SetErrorText(u"文件（%d）的大小已更改。", entry.id);
    return kWrongArchive;
  }
  return Verify(archive, entry);
}

HRESULT CUpdateDownloader::Verify(const CString& archive, const FileEntry& entry) {
  if (HasDigest(archive, entry.digestValue))
    return S_OK;
  Remove(archive);
  SetErrorText(u"文件（%d）的校验值不符。", entry.id);
  return kWrongArchive;
}

HRESULT CUpdateDownloader::Download(UpdateLists* lists, App::CFileDownloader* downloader) {
  if (!lists || !downloader || !m_cacheInside)
    return E_INVALIDARG;
  App::IObserver* observer = GetObserver();
  if (observer) {
    observer->SetStatus(u"正在准备下载更新", CString(), -1);
    if (!observer->DisableCancel(false))
      return E_ABORT;
  }
  ManifestDocument manifest(App::INI4AllUsers::GetInstance()->GetManifestPath());
  std::vector<FileEntry*> pending;
  CollectPending(manifest, *lists, pending);
  if (observer)
    observer->EnableCancel();
  if (pending.empty())
    return S_OK;
  if (observer)
    observer->SetRange(0, m_pending);
  downloader->ResetCounters();
  for (FileEntry* entry : pending) {
    if (IsCancelled())
      return E_ABORT;
    const int index = m_current + 1;
    ReportProgress(index, *entry, downloader->GetAverageSpeed());
    if (const HRESULT result = DownloadOne(index, *downloader, *entry); FAILED(result)) {
      // Only a wrong archive empties the lists; a transfer failure keeps them. Clearing
      // invalidates the pointers in pending, so the return must follow at once.
      if (result == kWrongArchive)
        lists->Clear(false);
      return result;
    }
    // InstallSelected compares this field with the installed version. An early return skips the
    // Save at the end, but finished archives stay in the cache and the next CollectPending
    // recognises them by size and digest.
    entry->updatedVersion = entry->availableVersion;
    if (const HRESULT result = manifest.WriteFile(*entry); FAILED(result))
      return result;
    m_current = index;
  }
  const App::TransferCounters& counters = downloader->GetCounters();
  App::LogTransferStatistics(u"文件更新下载", counters.bytesSent, counters.sendingMs, counters.bytesReceived,
                             counters.receivingMs);
  if (observer && !observer->DisableCancel(false))
    return E_ABORT;
  return manifest.Save();
}

}  // namespace Qn::Updater
