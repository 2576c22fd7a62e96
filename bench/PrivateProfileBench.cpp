// Reading and writing one setting of a server-list-sized INI file (30
// sections of 10 keys), as the profile does for each of its settings. The
// read is timed against the plainest read of the same file: opening it with
// std::ifstream and reading its first line; "ratio" is read time / that time.
// Reads are measured on a file written more than a timestamp tick before and
// on one just written (see ProfileCache.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/base/PrivateProfile.h"
#include "platform/base/ProfileCache.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

struct ProfileFile {
  TempFolder folder;
  CString path = folder.Windows(u"bench.ini");
  ProfileFile() {
    for (int section = 0; section < 30; ++section)
      for (int key = 0; key < 10; ++key)
        WritePrivateProfileString(FormatString(u"Section%d", section), FormatString(u"Key%d", key),
                                  u"http://server.example/path?m=40030115", path);
  }
};

// Times one setting's read and the anchor's in turn, on the same file.
void ReadAgainstAnchor(benchmark::State& state, const ProfileFile& file) {
  const std::string linuxPath = file.folder.Linux("bench.ini");
  char16_t buffer[1024];
  std::string line;
  Clock::duration project{}, anchor{};
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(GetPrivateProfileString(u"section29", u"key9", u"", buffer, 1024, file.path));
    const auto middle = Clock::now();
    std::ifstream in(linuxPath, std::ios::binary);
    std::getline(in, line);
    benchmark::DoNotOptimize(line.data());
    project += middle - start;
    anchor += Clock::now() - middle;
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["read_ns"] = std::chrono::duration<double, std::nano>(project).count() / iterations;
  state.counters["anchor_ns"] = std::chrono::duration<double, std::nano>(anchor).count() / iterations;
  state.counters["ratio"] = static_cast<double>(project.count()) / static_cast<double>(anchor.count());
}

// The usual case: a file last changed before the program started.
void BM_GetPrivateProfileString(benchmark::State& state) {
  static const ProfileFile file;
  static const bool settled = (std::this_thread::sleep_for(std::chrono::nanoseconds(
                                   ProfileCache::kTimestampTickNs + 100'000'000)),
                               true);
  benchmark::DoNotOptimize(settled);
  ReadAgainstAnchor(state, file);
}
BENCHMARK(BM_GetPrivateProfileString);

// A file changed within a timestamp tick, whose content is compared on each read.
void BM_GetPrivateProfileStringJustWritten(benchmark::State& state) { ReadAgainstAnchor(state, ProfileFile()); }
BENCHMARK(BM_GetPrivateProfileStringJustWritten);

void BM_WritePrivateProfileString(benchmark::State& state) {
  const ProfileFile file;
  int value = 0;
  for (auto _ : state)
    WritePrivateProfileString(u"Section15", u"Key5", FormatString(u"%d", ++value), file.path);
}
BENCHMARK(BM_WritePrivateProfileString);

}  // namespace
