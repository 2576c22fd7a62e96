// A 50 MB archive of 2,000 entries: adding the files with Zip::AddFile, and
// extracting it whole with Unzip::ExTractWholeZip.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "core/zip/Unzip.h"
#include "core/zip/Zip.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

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

void BM_ExtractWholeZip(benchmark::State& state) {
  const CString archive = Files().Path("extracted.zip");
  AddAll(archive);
  for (auto _ : state) {
    Unzip unzip;
    unzip.Open(archive);
    if (!unzip.ExTractWholeZip(Files().Path("out") + u"\\"))
      state.SkipWithError("extraction failed");
  }
  state.SetBytesProcessed(state.iterations() * kEntries * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_ExtractWholeZip)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
