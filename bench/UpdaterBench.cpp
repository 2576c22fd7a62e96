// The updater's check over a manifest of 1,000 files beside libxml2 parsing
// the same file alone, and a log line written into a 30-day "LOG.TXT" of
// 10 MB beside appending the line to a plain file.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "bench/AnchorPair.h"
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
      entry.availableVersion = id % 3 == 0 ? 101 : 100;
      entry.requiredVersion = id % 6 == 0 ? 101 : 100;
      entry.updateSize = 20480;
      entry.digestValue = CString(64, u'a');
      manifest.WriteFile(entry);
    }
    if (FAILED(manifest.Save()))
      state.SkipWithError("the manifest was not written");
  }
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
    const Measured project = Measure([&] { logger->Info(u"下载数据文件 %d 失败：连接被拒绝。", ++line); });
    const Measured anchor = Measure([&] {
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
