// Reading and writing one setting of a server-list-sized INI file (30
// sections of 10 keys), as the profile does for each of its settings.
#include <benchmark/benchmark.h>

#include "platform/base/PrivateProfile.h"
#include "platform/base/tests/TempFolder.h"

namespace {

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

void BM_GetPrivateProfileString(benchmark::State& state) {
  const ProfileFile file;
  char16_t buffer[1024];
  for (auto _ : state)
    benchmark::DoNotOptimize(GetPrivateProfileString(u"section29", u"key9", u"", buffer, 1024, file.path));
}
BENCHMARK(BM_GetPrivateProfileString);

void BM_WritePrivateProfileString(benchmark::State& state) {
  const ProfileFile file;
  int value = 0;
  for (auto _ : state)
    WritePrivateProfileString(u"Section15", u"Key5", FormatString(u"%d", ++value), file.path);
}
BENCHMARK(BM_WritePrivateProfileString);

}  // namespace
