// A 50 MB archive of 2,000 entries: adding the files with Zip::AddFile, and
// extracting it whole with Unzip::ExTractWholeZip against Debian's `unzip -q
// -o` on the same archive. Both extract into a fresh folder each time; the
// library call is timed against the whole unzip process, whose start costs
// about a millisecond of its run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "core/zip/Unzip.h"
#include "core/zip/Zip.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

extern char** environ;

using MorLib::Compress::Unzip;
using MorLib::Compress::Zip;

namespace {

constexpr int kEntries = 2000;
constexpr size_t kEntrySize = 25 * 1000;

// A folder of 2,000 files of 25 KB of half-compressible bytes, removed at exit.
class Workspace {
 public:
  Workspace() {
    std::mt19937 random(3);
    std::string bytes(kEntrySize, '\0');
    for (int i = 0; i < kEntries; ++i) {
      for (size_t j = 0; j < kEntrySize; ++j)
        bytes[j] = static_cast<char>(j % 2 ? random() % 256 : 'a' + j % 7);
      m_folder.WriteFile("files/" + Name(i), bytes);
    }
  }

  static std::string Name(int i) { return "entry" + std::to_string(i) + ".dat"; }
  CString Path(const std::string& relative) const { return FromUtf8(m_folder.Linux(relative)); }
  std::string Linux(const std::string& relative) const { return m_folder.Linux(relative); }

 private:
  TempFolder m_folder;
};

const Workspace& Files() {
  static const Workspace workspace;
  return workspace;
}

void AddAll(const CString& archive) {
  Zip zip;
  zip.Open(archive);
  for (int i = 0; i < kEntries; ++i)
    zip.AddFile(Files().Path("files/" + Workspace::Name(i)), FromUtf8(Workspace::Name(i)));
  zip.Close();
}

void BM_AddFiles(benchmark::State& state) {
  const CString archive = Files().Path("added.zip");
  for (auto _ : state)
    AddAll(archive);
  state.SetBytesProcessed(state.iterations() * kEntries * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_AddFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

bool RunUnzip(const std::string& archive, const std::string& folder) {
  const char* argv[] = {"unzip", "-q", "-o", archive.c_str(), "-d", folder.c_str(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "unzip", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time is the library's; the counters give unzip's and the ratio.
void BM_ExtractWholeZip(benchmark::State& state) {
  const CString archive = Files().Path("extracted.zip");
  AddAll(archive);
  double ours = 0;
  double theirs = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(Files().Linux("out"));
    std::filesystem::remove_all(Files().Linux("unzipped"));
    auto start = std::chrono::steady_clock::now();
    Unzip unzip;
    unzip.Open(archive);
    if (!unzip.ExTractWholeZip(Files().Path("out") + u"\\"))
      state.SkipWithError("extraction failed");
    const double seconds = SecondsSince(start);
    ours += seconds;
    state.SetIterationTime(seconds);

    start = std::chrono::steady_clock::now();
    if (!RunUnzip(Files().Linux("extracted.zip"), Files().Linux("unzipped")))
      state.SkipWithError("unzip failed");
    theirs += SecondsSince(start);
  }
  state.counters["unzip_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ours / theirs;
  state.SetBytesProcessed(state.iterations() * kEntries * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_ExtractWholeZip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
