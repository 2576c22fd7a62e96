#include "updater/core/ManifestUpdater.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "app/common/TransferStatistics.h"
#include "app/common/WholeFile.h"
#include "platform/base/Clock.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "updater/core/InstallFiles.h"
#include "updater/core/ListMerge.h"
#include "updater/core/ManifestDocument.h"
#include "updater/core/ServiceAddress.h"
#include "updater/core/SignedList.h"
#include "updater/core/UnzipArchive.h"

namespace Qn::Updater {

namespace {

constexpr int kListCount = 3;
constexpr size_t kMaxListFile = 64 * 1024 * 1024;

// One list as it came, before it is trusted.
struct FetchedList {
  std::string list;
  std::string digests;
  std::string signature;
};

HRESULT FromErrno(int error) { return HRESULT_FROM_WIN32(static_cast<uint32_t>(error)); }

}  // namespace

ManifestUpdater::ManifestUpdater(App::IObserver* observer) {
  Attach(observer);
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  m_address = UpdateServiceAddress(*settings);
  m_cacheFolder = settings->GetProgramFolder() + settings->ReadDeployment().cacheFolder;
}

void ManifestUpdater::EnsureManifest() {
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  const CString path = settings->GetManifestPath();
  if (FileExists(path)) {
    const ManifestDocument existing(path);
    if (existing.IsValid())
      return;
    // Never lose it silently: it is kept for a look, and the versions come
    // again from the installed lists.
    const CString aside = path + u".bad";
    std::error_code error;
    std::filesystem::rename(ToLinuxPath(path.View()), ToLinuxPath(aside.View()), error);
    App::Logger::GetInstance()->Error(u"清单文件 %s 无法读取（%s，第 %d 行），已另存为 %s 并重建。", path.GetString(),
                                      existing.LoadError().reason.GetString(), existing.LoadError().line,
                                      aside.GetString());
  }
  ManifestDocument manifest(path);
  std::string bytes;
  for (const char16_t* name : kUpdateListNames)
    if (App::ReadWholeFile(settings->GetProgramFolder() + name + u".dat", bytes, kMaxListFile) == 0)
      MergeInstalledList(bytes, manifest);
  manifest.Save();
}

void ManifestUpdater::ReportProgress(int index, int count, uint32_t bytes, uint32_t speed) {
  if (App::IObserver* observer = GetObserver())
    observer->SetStatus(FormatString(u"正在更新升级清单文件，已完成 %s ，平均 %s/秒", App::FormatByteSize(bytes).GetString(),
                                     App::FormatByteSize(speed).GetString()),
                        FormatString(u"正在下载清单文件，第 %d 个，共 %d 个。", index, count), index);
}

HRESULT ManifestUpdater::Update(App::CFileDownloader* downloader) {
  if (!downloader)
    return E_INVALIDARG;
  App::IObserver* observer = GetObserver();
  if (observer)
    observer->SetRange(0, 6);
  downloader->ResetCounters();
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  const CString updateFolder = settings->GetUpdateFolder();

  std::array<FetchedList, kListCount> fetched;
  uint32_t received = 0;
  for (int i = 0; i < kListCount; ++i) {
    const CString name = kUpdateListNames[i];
    ReportProgress(i + 1, kListCount, received, downloader->GetAverageSpeed());
    const CString url = FormatString(u"%s/%s/%s.zip", m_address.GetString(), u"Vantor", name.GetString());
    const CString archive = m_cacheFolder + u"\\" + name + u".zip";
    App::NavigateData data;
    downloader->SetConnectionHeaders("GET", data);
    if (const HRESULT result = downloader->Request(url, data); FAILED(result)) {
      SetErrorText(u"%s", downloader->GetErrorText().GetString());
      return result;
    }
    if (const HRESULT result = App::WriteWholeFile(archive, downloader->GetReplyBody()); FAILED(result)) {
      SetErrorText(u"%s", downloader->GetErrorText().GetString());
      return result;
    }
    received += static_cast<uint32_t>(downloader->GetReplyBody().size());
    ReportProgress(i + 1, kListCount, received, downloader->GetAverageSpeed());
    // Only the list's own three files leave the archive.
    const auto isListFile = [&](const CString& entry) {
      return entry == name + u".dat" || entry == name + u".digest" || entry == name + u".sig";
    };
    if (!UnzipArchive(archive, updateFolder, isListFile))
      return HRESULT_FROM_WIN32(ERROR_BAD_FORMAT);
    const CString stem = updateFolder + u"\\" + name;
    for (const auto& [suffix, bytes] : {std::pair{u".dat", &fetched[i].list}, std::pair{u".digest", &fetched[i].digests},
                                        std::pair{u".sig", &fetched[i].signature}})
      if (const int error = App::ReadWholeFile(stem + suffix, *bytes, kMaxListFile); error != 0)
        return FromErrno(error);
  }
  const App::TransferCounters& counters = downloader->GetCounters();
  App::LogTransferStatistics(u"下载清单文件", counters.bytesSent, counters.sendingMs, counters.bytesReceived,
                             counters.receivingMs);
  const uint32_t mergeStart = GetTickCount();
  if (observer && !observer->DisableCancel(false))
    return E_ABORT;

  // All three are trusted before any is merged.
  CString error;
  const std::optional<UpdateKey> key = UpdateKey::Load(settings->GetProgramFolder() + kUpdateKeyFile, error);
  std::array<ArchiveDigests, kListCount> digests;
  for (int i = 0; key && i < kListCount; ++i) {
    const std::string name = ToUtf8(std::u16string_view(kUpdateListNames[i]));
    std::optional<ArchiveDigests> verified =
        VerifyList(*key, name, fetched[i].list, fetched[i].digests, fetched[i].signature, error);
    if (!verified)
      break;
    digests[i] = std::move(*verified);
  }
  if (!error.IsEmpty()) {
    App::Logger::GetInstance()->Error(u"%s", error.GetString());
    SetErrorText(u"%s", error.GetString());
    return key ? HRESULT_FROM_WIN32(ERROR_INVALID_DATA) : HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  }

  ManifestDocument manifest(settings->GetManifestPath());
  for (int i = 0; i < kListCount; ++i) {
    if (observer)
      observer->SetStatus(u"正在更新清单文件，请稍后 . . .", CString(), 5 + i);
    if (const HRESULT result = MergeServerList(fetched[i].list, manifest, digests[i]); FAILED(result)) {
      SetErrorText(u"升级清单 %s 无效。", kUpdateListNames[i]);
      App::Logger::GetInstance()->Error(u"%s", GetErrorText().GetString());
      return result;
    }
  }
  const HRESULT saved = manifest.Save();
  App::Logger::GetInstance()->Info(u"升级清单文件:用时 %d 毫秒.", static_cast<int>(GetTickCount() - mergeStart));
  return saved;
}

}  // namespace Qn::Updater
