// A 50 MB archive of 2,000 entries: adding the files with Zip::AddFile against
// Debian's `zip -q -r -j` on the same folder, each into a new archive, and
// extracting it whole with Unzip::ExTractWholeZip against `unzip -q -o` on the
// same archive, each into a fresh folder. The library calls are timed against
// the whole zip and unzip processes, whose start costs about a millisecond.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

// Runs the program found on the path with its arguments; true when it exits with 0.
bool Run(std::vector<const char*> argv) {
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv.data()), environ) != 0)
    return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The time is the library's; the counters give zip's and the ratio.
void BM_AddFiles(benchmark::State& state) {
  const CString archive = Files().Path("added.zip");
  const std::string zipped = Files().Linux("zipped.zip");
  double ours = 0;
  double theirs = 0;
  for (auto _ : state) {
    std::filesystem::remove(Files().Linux("added.zip"));
    std::filesystem::remove(zipped);
    auto start = std::chrono::steady_clock::now();
    AddAll(archive);
    const double seconds = SecondsSince(start);
    ours += seconds;
    state.SetIterationTime(seconds);

    start = std::chrono::steady_clock::now();
    if (!Run({"zip", "-q", "-r", "-j", zipped.c_str(), Files().Linux("files").c_str()}))
      state.SkipWithError("zip failed");
    theirs += SecondsSince(start);
  }
  state.counters["zip_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ours / theirs;
  state.SetBytesProcessed(state.iterations() * kEntries * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_AddFiles)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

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
    if (!Run({"unzip", "-q", "-o", Files().Linux("extracted.zip").c_str(), "-d", Files().Linux("unzipped").c_str()}))
      state.SkipWithError("unzip failed");
    theirs += SecondsSince(start);
  }
  state.counters["unzip_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ours / theirs;
  state.SetBytesProcessed(state.iterations() * kEntries * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_ExtractWholeZip)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
