// Log lines queued by callers and written by the writer thread; the file's
// size is checked against the lines written.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "driver/io/CLog.h"
#include "driver/io/File.h"
#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

using Qn::Drive::IO::CLog;

namespace {

class LogProbe : public CLog {
 public:
  using CLog::Dump;
};

void BM_LogLines(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "qn-log-bench.log";
  std::filesystem::remove(file);
  const CString path = FromUtf8(file.string());
  CLog::Init(INT32_MAX, path);
  constexpr const char16_t* kFormat = u"(No.%d), fail to get: %s.(%u)";
  constexpr const char16_t* kUrl = u"http://data.example.com/file/get.aspx";
  for (auto _ : state)
    CLog::Write(kFormat, 123456, kUrl, 404u);
  LogProbe::Dump();

  // Byte-order mark, then per line the time stamp, the message and CR LF.
  const uint64_t line = 20 + FormatString(kFormat, 123456, kUrl, 404u).GetLength() + 2;
  const uint64_t expected = 2 + static_cast<uint64_t>(state.iterations()) * line * 2;
  if (Qn::Drive::IO::File::GetSize(path) != expected)
    state.SkipWithError("the log file does not hold every line");
  CLog::Init(-1, u"");
  std::filesystem::remove(file);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogLines)->UseRealTime();

}  // namespace
