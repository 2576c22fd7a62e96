// The updater's check over a manifest of 1,000 files beside libxml2 parsing
// the same file alone; a log line written into a 30-day "LOG.TXT" of 10 MB
// beside appending the line to a plain file; a 50 MB archive downloaded from
// a stand-in in a child process, and a cancel during a download; 100 files of
// 1 MB installed.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <minizip/zip.h>
#include <openssl/sha.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/common/Base64.h"
#include "app/common/FileDownloader.h"
#include "services/StandInServer.h"
#include "updater/core/ArchiveDigest.h"
#include "updater/core/CUpdateInstaller.h"

#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "bench/AnchorPair.h"
#include "bench/ForkedStandIn.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/ManifestDocument.h"

namespace {

using namespace Qn::Updater;

// The program folder of this run: the settings object takes it once.
const TempFolder& Home() {
  static const TempFolder home;
  // Runs once, after the folder exists. Each benchmark calls Home() before it asks for the
  // settings instance, because a folder named after that instance was made would come too late.
  static const bool named = setenv("QN_HOME", home.Linux("").c_str(), 1) == 0;
  (void)named;
  return home;
}

void BM_UpdateCheckOverAThousandFiles(benchmark::State& state) {
  Home();
  const CString path = Qn::App::INI4AllUsers::GetInstance()->GetManifestPath();
  {
    ManifestDocument manifest(path);
    for (int32_t id = 1; id <= 1000; ++id) {
      FileEntry entry;
      entry.id = id;
      entry.name = FormatString(u"Data\\文件%d.dat", id);
      entry.version = 100;
      entry.size = 40960;
      // Every third file has a newer version on offer and every sixth also requires it. Id 6 gets
      // 101 for both, id 3 has 101 available but only 100 required, and id 1 has nothing new.
      entry.availableVersion = id % 3 == 0 ? 101 : 100;
      entry.requiredVersion = id % 6 == 0 ? 101 : 100;
      entry.updateSize = 20480;
      entry.digestValue = CString(64, u'a');
      manifest.WriteFile(entry);
    }
    if (FAILED(manifest.Save()))
      state.SkipWithError("the manifest was not written");
  }
  // Must name the same file as GetManifestPath, or the anchor would time a failed open instead of
  // a parse.
  const std::string linuxPath = Home().Linux("Update/DeploymentManifest.XML");
  Pair pair;
  UpdateLists lists;
  for (auto _ : state) {
    const Measured project = Measure([&] {
      CUpdateChecker checker;
      benchmark::DoNotOptimize(checker.Execute(&lists));
    });
    const Measured anchor = Measure([&] {
      xmlDocPtr document = xmlReadFile(linuxPath.c_str(), nullptr, XML_PARSE_NONET);
      benchmark::DoNotOptimize(document);
      xmlFreeDoc(document);
    });
    pair.Add(state, project, anchor);
  }
  // 333 ids up to 1000 divide by 3, and 166 of them also by 6: 166 required updates are important
  // and the other 167 optional. The lists are shared by all iterations, so the counts would also
  // be wrong if Execute added to them instead of refilling them.
  if (lists.Entries(UpdateLists::kImportant).size() != 166 || lists.Entries(UpdateLists::kOptional).size() != 167)
    state.SkipWithError("the check sorted the offers wrongly");
  pair.Report(state);
}
BENCHMARK(BM_UpdateCheckOverAThousandFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LogLineIntoThirtyDays(benchmark::State& state) {
  Home();
  const CString log = FromUtf8(Home().Linux("LOG.TXT"));
  // 30 days of about 340 KB each, written once as the profile functions would.
  if (!std::filesystem::exists(Home().Linux("LOG.TXT"))) {
    // The text is written as raw 16-bit units behind a byte order mark, hence the doubled size in
    // the write below.
    std::u16string text = u"\uFEFF";
    for (int day = 1; day <= 30; ++day) {
      text += FormatString(u"\r\n[2026-11-%.2d]\r\n", day).View();
      for (int line = 0; line < 3750; ++line)
        text += FormatString(u"%.2d:%.2d:%.2d:%.3d<信息>=下载数据文件 %d 失败：连接被拒绝，稍后重试。\r\n", line / 3600,
                             line / 60 % 60, line % 60, line % 1000, line)
                    .View();
    }
    std::ofstream(Home().Linux("LOG.TXT"), std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size() * 2));
  }
  Qn::App::Logger* logger = Qn::App::Logger::GetInstance();
  const std::string plain = Home().Linux("plain.log");
  Pair pair;
  int line = 0;
  for (auto _ : state) {
    // The counter is raised here and only read by the anchor, so both write the same number; the
    // project side has to be measured first.
    const Measured project = Measure([&] { logger->Info(u"下载数据文件 %d 失败：连接被拒绝。", ++line); });
    const Measured anchor = Measure([&] {
      // Opened and closed for every line, so the anchor includes the cost of reaching the file and
      // not just the write.
      std::ofstream file(plain, std::ios::binary | std::ios::app);
      const CString entry = FormatString(u"00:00:00:000<信息>=下载数据文件 %d 失败：连接被拒绝。\r\n", line);
      file.write(reinterpret_cast<const char*>(entry.GetString()), static_cast<std::streamsize>(entry.GetLength()) * 2);
    });
    pair.Add(state, project, anchor);
  }
  state.counters["log_MB"] = static_cast<double>(std::filesystem::file_size(Home().Linux("LOG.TXT"))) / 1e6;
  pair.Report(state);
}
BENCHMARK(BM_LogLineIntoThirtyDays)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A 50 MB archive fetched from the loopback stand-in and written to the
// cache. The stand-in serves from a child process, so that the heap peak is
// the downloader's own.
void BM_DownloadFiftyMegabytes(benchmark::State& state) {
  Home();
  constexpr size_t kArchiveBytes = 50u << 20;
  const ForkedStandIn server("/GetFile", [] {
    Qn::Services::ScriptedAnswer answer;
    // Base64 turns the 52,428,800 bytes into 69,905,068 characters, a third more than the archive
    // that GetFile must report as written.
    answer.body = "<?xml version=\"1.0\"?><base64Binary>" + Qn::App::EncodeBase64(std::string(kArchiveBytes, '\x5A')) +
                  "</base64Binary>";
    return answer;
  });
  if (server.Port() == 0) {
    state.SkipWithError(("no stand-in: " + server.Failure()).c_str());
    return;
  }
  Qn::App::CFileDownloader downloader;
  downloader.SetConfiguration(Qn::App::INI4AllUsers::GetInstance()->ReadNetwork(), {});
  const CString url = FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + "/GetFile");
  const CString path = FromUtf8(Home().Linux("Update/UpdateCache/big.zip"));
  size_t peak = 0;
  for (auto _ : state) {
    const Measured fetched = Measure([&] {
      size_t written = 0;
      if (downloader.GetFile(url, path, false, &written) != S_OK || written != kArchiveBytes)
        state.SkipWithError("the archive did not come whole");
    });
    state.SetIterationTime(fetched.seconds);
    peak = std::max(peak, fetched.peakHeap);
  }
  // Highest heap peak of the runs as a share of the decoded archive. Holding the whole encoded
  // answer in memory would already give 1.33 or more.
  state.counters["peak_per_archive"] = static_cast<double>(peak) / static_cast<double>(kArchiveBytes);
}
BENCHMARK(BM_DownloadFiftyMegabytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A cancel while the archive comes slowly: the time until the request ends.
void BM_CancelDuringADownload(benchmark::State& state) {
  Home();
  Qn::Services::StandInServer server;
  if (server.Start() == 0) {
    state.SkipWithError("no stand-in");
    return;
  }
  Qn::Services::ScriptedAnswer slow;
  slow.body = std::string(1 << 20, 'A');
  // 256 pieces of 4096 bytes, 20 ms apart, take about 5 s, so a cancel after 100 ms falls well
  // inside the transfer.
  slow.pieceSize = 4096;
  slow.pieceDelayMs = 20;
  server.Answer("/slow", slow);
  Qn::App::CFileDownloader downloader;
  downloader.SetConfiguration(Qn::App::INI4AllUsers::GetInstance()->ReadNetwork(), {});
  Qn::App::IObserver observer;
  downloader.Attach(&observer);
  const CString url = FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + "/slow");
  for (auto _ : state) {
    // The observer serves every iteration; without the reset the next request would start out
    // already cancelled.
    observer.SetCancelled(false);
    std::chrono::steady_clock::time_point cancelled;
    std::thread user([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // Stamped before the flag is raised, so the whole reaction to the cancel is counted.
      cancelled = std::chrono::steady_clock::now();
      observer.SetCancelled(true);
    });
    const HRESULT result = downloader.GetFile(url, FromUtf8(Home().Linux("slow.bin")));
    // Taken before the join, so waiting for the thread is not counted. The join then makes it
    // sound to read the time the thread stored.
    const auto ended = std::chrono::steady_clock::now();
    user.join();
    if (result != E_ABORT)
      state.SkipWithError("the cancel did not end the request");
    state.SetIterationTime(std::chrono::duration<double>(ended - cancelled).count());
  }
  server.Stop();
}
BENCHMARK(BM_CancelDuringADownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// 100 archives of 1 MB installed over 100 installed files, beside OpenSSL
// hashing the same archives in memory.
void BM_InstallAHundredFiles(benchmark::State& state) {
  Home();
  const Qn::App::INI4AllUsers* settings = Qn::App::INI4AllUsers::GetInstance();
  std::vector<std::string> archives;
  std::vector<FileEntry> entries;
  for (int32_t id = 1; id <= 100; ++id) {
    std::string content(1 << 20, static_cast<char>('a' + id % 26));
    // Every 97th byte depends on the id, so archives with the same fill letter still differ: ids 1
    // and 27 both fill with 'b', but byte 97 is 97 in one and 59 in the other.
    for (size_t i = 0; i < content.size(); i += 97)
      content[i] = static_cast<char>(i * id);
    const std::string zipPath = Home().Linux("zip.tmp");
    zipFile zip = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    zip_fileinfo info{};
    const std::string name = "f" + std::to_string(id) + ".dat";
    zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0);  // stored
    zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
    zipCloseFileInZip(zip);
    // Closing writes the archive's directory, so the file can be read back and digested only after
    // this. The next id overwrites the same zip.tmp.
    zipClose(zip, nullptr);
    archives.push_back(Home().ReadFile("zip.tmp"));
    FileEntry entry;
    entry.id = id;
    entry.name = FormatString(u"Data\\f%d.dat", id);
    entry.version = 1;
    entry.availableVersion = entry.requiredVersion = entry.updatedVersion = 2;
    // Size and digest are those of the zip, not of the content inside it.
    entry.updateSize = static_cast<int32_t>(archives.back().size());
    entry.digestValue = *FileDigest(FromUtf8(zipPath));
    entries.push_back(entry);
  }
  const auto hashInMemory = [&] {
    for (const std::string& archive : archives) {
      unsigned char digest[32];
      SHA256(reinterpret_cast<const unsigned char*>(archive.data()), archive.size(), digest);
      benchmark::DoNotOptimize(digest);
    }
  };
  Pair pair;
  for (auto _ : state) {
    // Lists, cached archives and old files are laid out afresh for each run, outside the measured
    // part, so every installation replaces 100 old files.
    UpdateLists lists;
    for (size_t i = 0; i < entries.size(); ++i) {
      Home().WriteFile("Update/UpdateCache/2/" + std::to_string(entries[i].id) + ".zip", archives[i]);
      Home().WriteFile("Data/f" + std::to_string(entries[i].id) + ".dat", "old");
      lists.Add(UpdateLists::kImportant, entries[i]);
    }
    lists.Select(UpdateLists::kImportant, true);
    const Measured project = Measure([&] {
      if (CUpdateInstaller().Execute(&lists) != S_OK)
        state.SkipWithError("the installation failed");
    });
    pair.Add(state, project, Measure(hashInMemory));
  }
  // The hashing alone, as the installation reads the archives from the cache.
  for (size_t i = 0; i < entries.size(); ++i)
    Home().WriteFile("Update/UpdateCache/2/" + std::to_string(entries[i].id) + ".zip", archives[i]);
  const Measured hashing = Measure([&] {
    for (const FileEntry& entry : entries)
      benchmark::DoNotOptimize(FileDigest(settings->GetProgramFolder() + u"Update\\UpdateCache\\2\\" +
                                          FormatString(u"%d.zip", entry.id)));
  });
  // Digesting the cached files against hashing the same bytes in memory: near 1 means that reading
  // them adds little.
  state.counters["hashing_ratio"] = hashing.seconds / Measure(hashInMemory).seconds;
  pair.Report(state);
}
BENCHMARK(BM_InstallAHundredFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
