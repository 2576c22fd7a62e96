// A calculation reply for 10,000 funds x 60 columns of the demo catalogue
// from the loopback stand-in: the body is computed once and scripted as the
// service's answer, so a run measures the client alone (post, unpack, store,
// fill) until the status window gets the data-arrived message, with a fresh
// result store each run. Beside it the bare MemUnZip and XML load of the
// same body, and the same calculation on a store that holds every column.
// Goals: body to filled table under 1 s with a heap peak under 3 times the
// unpacked reply; the all-cached calculation under 100 ms without a request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeapCount.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CZipWrapper.h"
#include "driver/mem/GLMem.h"
#include "formula/calc/CalcReply.h"
#include "formula/calc/ReqSend.h"
#include "formula/calc/ResultStore.h"
#include "formula/calc/Utf16LeText.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/IndSampleTable.h"
#include "formula/tests/CalcFolderDictionaries.h"
#include "formula/tests/LocalCalcStore.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "services/CalcConfigFiles.h"
#include "services/CalcReply.h"
#include "services/CalcRequest.h"
#include "services/DemoCalcValues.h"
#include "services/QueryAnswer.h"
#include "services/StandInServer.h"

namespace {

// The constructor refuses to go on unless both the table and the parsed request have exactly this
// many columns, so the scripted reply and the values-per-run figure can rely on it.
constexpr int kColumns = 60;

class CalcBenchRequest : public ReqSend {
 public:
  CalcBenchRequest(const CalParamManager& dictionary, ResultStore& store) : ReqSend(dictionary, store) {}
};

// Globals, because the window procedure and the message box hook carry no state of their own. They
// are never reset: callers compare against earlier totals, and one failure or message box makes
// each later Calculate return false.
int g_calcBenchArrived = 0;
int g_calcBenchFailed = 0;
int g_calcBenchBoxes = 0;

// Counting is what ends the wait in Calculate; each message, counted or not, still goes on to
// DefWindowProc.
LRESULT CalcBenchStatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CALC_DATA_ARRIVED) ++g_calcBenchArrived;
  if (message == WM_CALC_FAILED) ++g_calcBenchFailed;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// A zero-sized popup without WS_VISIBLE, there only to receive the status messages. The class has
// to be registered first, under the name the creation call uses.
HWND MakeCalcBenchStatusWindow() {
  WNDCLASS wc{};
  wc.lpfnWndProc = CalcBenchStatusProc;
  wc.lpszClassName = u"CalcReplyBenchStatus";
  RegisterClass(&wc);
  return CreateWindowEx(0, u"CalcReplyBenchStatus", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

// The program folder with the market's sample list and the demo catalogue,
// the stand-in answering every calculation with the reply for the table's
// 60 columns, and the table of every fund with those columns.
struct CalcWorld {
  // A step that fails sets `error` and returns early, leaving later members null or empty, so each
  // benchmark tests `error` before it touches anything else.
  CalcWorld() {
    setenv("QN_HOME", home.Linux("").c_str(), 1);
    for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"}) unsetenv(name);
    // The reply's body exceeds the engine's 16 MB, so the arena may grow.
    if (Qn::Drive::Mem::GLMem::Init(16'777'216, uint64_t{1} << 31) != 1 || server.Start() == 0 ||
        Qn::Drive::Http::NetMissionManage::GetInstance().Init() != 1) {
      error = "no arena, server or network threads";
      return;
    }
    // Answers at once, as nobody is there to press a button, but counts the box so that Calculate
    // reports the run as failed.
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) {
      ++g_calcBenchBoxes;
      return IDOK;
    });
    // The same universe feeds the configuration files and the calculator below, so the funds the
    // client loads and those in the reply agree.
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
    // The server has to be running by now, because the port it obtained goes into the service
    // address written here.
    if (!Qn::Services::WriteCalcConfigFiles(home.Linux(""), "http://127.0.0.1:" + std::to_string(server.Port()),
                                            universe, error))
      return;
    dictionary = std::make_unique<FolderParamDictionary>();
    samples = std::make_unique<FolderSampleList>();
    indicators = std::make_unique<FolderIndicators>();
    status = MakeCalcBenchStatusWindow();

    // Each row's data is the address of its sample, stored as an integer, so `samples` must
    // outlive the table's use of it.
    table.AppendRow(samples->GetCount());
    for (int row = 0; row < samples->GetCount(); ++row)
      table.SetRowData(row, reinterpret_cast<uintptr_t>(samples->GetSecurity(row)));
    // Takes the first 60 indicators in the map's own order; once the table is full the remaining
    // passes add nothing.
    for (const auto& [id, indicator] : indicators->GetIndicators())
      if (table.GetColCount() < kColumns) table.AppendCol(Set(*indicator));
    if (table.GetColCount() != kColumns) {
      error = "the catalogue has fewer than 60 indicators";
      return;
    }

    // The service's reply to the table's request, calculated once.
    LocalResultStore store(*samples);
    // This request only produces the text and is never sent; it and its store are gone when the
    // constructor ends, so no cached result reaches a benchmark.
    CalcBenchRequest request(*dictionary, store);
    std::vector<Ind_Param*> params;
    for (int col = 0; col < kColumns; ++col) params.push_back(table.GetColInd(col));
    CString text;
    request.BuildReq1(text, params, &table);
    // Reading back the client's own request text yields the columns as the service sees them, so
    // the reply answers what the client asks for this table.
    const auto columns = Qn::Services::ReadCalcRequest(ToUtf16LeBytes(text));
    if (!columns || columns->size() != static_cast<size_t>(kColumns)) {
      error = "the request does not read";
      return;
    }
    Qn::Services::DemoCalculator calculator(universe);
    std::vector<std::vector<std::string>> values = calculator.Values(*columns);
    std::vector<Qn::Services::CalcReplyColumn> reply;
    // Column c of the reply takes the id and return type of requested column c and moves its
    // values out, which leaves `values` spent.
    for (size_t c = 0; c < columns->size(); ++c)
      reply.push_back({(*columns)[c].indicator, (*columns)[c].returnType, std::move(values[c])});
    body = Qn::Services::FrameCalcReply(Qn::Services::EncodeCalcReplyXml(calculator.Funds(), reply));
    // The unpacked size comes from the head of the framed body. It sizes the buffer in
    // BM_UnzipAndXmlLoad and is the divisor of both peak ratios.
    unpacked = CalcReplyHead(Bytes(), body.size());
    // One value per fund and column: 10,000 funds by 60 columns give 600,000.
    storedValues = static_cast<double>(calculator.Funds().size()) * kColumns;
    server.Answer(Qn::Services::kCalcServicePath, Qn::Services::OctetStreamAnswer(body));
  }
  // The network threads stop here, before the members go, so the server they talk to is still
  // there while they finish.
  ~CalcWorld() {
    DestroyWindow(status);
    Qn::Drive::Http::NetMissionManage::GetInstance().UnInit();
    SetMessageBoxHook({});
  }

  // A set of the indicator with its business types' default values.
  Ind_Param* Set(IndicatorInfo& indicator) const {
    auto* param = new Ind_Param;
    param->indicator = &indicator;
    const int structId = indicator.GetParamStructType();
    // Parameters are numbered from 1. A missing type still adds an empty string, so the value at
    // index i - 1 stays the one for parameter i.
    for (int i = 1; i <= dictionary->GetParamCount(structId); ++i) {
      const CalBusinessType* type = dictionary->GetBusinessTypePtr(structId, i);
      param->paramValues.push_back(type ? type->GetDefaultValue() : CString());
    }
    return param;
  }

  const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(body.data()); }

  // The server's list covers the whole process, so a caller interested in one stretch takes the
  // difference of two counts.
  size_t CalcRequests() const {
    size_t count = 0;
    for (const auto& request : server.Requests()) count += request.target == Qn::Services::kCalcServicePath;
    return count;
  }

  // Calculates the table and pumps this thread's messages until a status
  // message came; false after a failure or a minute without one.
  bool Calculate(ReqSend& request) {
    // Taken before Calc2, so a status message handled during that call also counts as the answer.
    const int before = g_calcBenchArrived + g_calcBenchFailed;
    request.Calc2(&table);
    // The limit is a number of rounds, not a clock. The loop polls without sleeping, so no sleep
    // interval is added to the measured time.
    for (long round = 0; round < 60'000'000 && g_calcBenchArrived + g_calcBenchFailed == before; ++round) {
      MSG msg;
      while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    }
    // With no failure so far, `before` is just the earlier arrivals, so the last test holds only
    // if a new one came; running out of rounds gives false.
    return g_calcBenchFailed == 0 && g_calcBenchBoxes == 0 && g_calcBenchArrived > before;
  }

  // Members are destroyed in reverse order: the table goes before the samples its rows point at,
  // and the folder goes last.
  TempFolder home;
  Qn::Services::StandInServer server;
  std::string error;
  std::unique_ptr<FolderParamDictionary> dictionary;
  std::unique_ptr<FolderSampleList> samples;
  std::unique_ptr<FolderIndicators> indicators;
  HWND status = nullptr;
  IndSampleTable table;
  std::string body;
  uint32_t unpacked = 0;
  double storedValues = 0;
};

// Built once, by the first benchmark that calls it, ahead of its timing loop, and shared by the
// others.
CalcWorld& World() {
  static CalcWorld world;
  return world;
}

void SetSizeCounters(benchmark::State& state, const CalcWorld& world) {
  state.counters["unpacked_MB"] = world.unpacked / 1e6;
  state.counters["body_MB"] = world.body.size() / 1e6;
}

void BM_ReplyBodyToFilledTable(benchmark::State& state) {
  CalcWorld& world = World();
  if (!world.error.empty()) return state.SkipWithError(world.error.c_str());
  double peakRatio = 0, bytesPerValue = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const size_t empty = g_heapBytes;
    auto store = std::make_unique<LocalResultStore>(*world.samples);
    // What a store occupies before any result is in it, subtracted below so that only the values
    // are charged.
    const size_t emptyStore = g_heapBytes - empty;
    auto request = std::make_unique<CalcBenchRequest>(*world.dictionary, *store);
    HWND status = world.status;
    request->GetStatusHandle(status);
    const size_t before = g_heapBytes;
    // The peak restarts from the current level, so the ratio covers the calculation and not the
    // store and request made above.
    ResetHeapPeak();
    state.ResumeTiming();
    if (!world.Calculate(*request)) return state.SkipWithError("the calculation failed");
    state.PauseTiming();
    peakRatio = std::max(peakRatio, static_cast<double>(g_heapPeak - before) / world.unpacked);
    // The request goes first because it was built on the store, and so that `held` no longer
    // includes its memory.
    request.reset();
    const size_t held = g_heapBytes;
    store.reset();
    // Bytes freed by the store, less its empty size, per value: 31 MB freed with 1 MB empty gives
    // 30,000,000 / 600,000 = 50. The casts keep a negative difference from wrapping in size_t. The
    // counter shows the last run.
    bytesPerValue = (static_cast<double>(held) - static_cast<double>(g_heapBytes) - static_cast<double>(emptyStore)) /
                    world.storedValues;
    state.ResumeTiming();
  }
  state.counters["peak_heap_x_unpacked"] = peakRatio;
  state.counters["store_bytes_per_value"] = bytesPerValue;
  SetSizeCounters(state, world);
}
// Real time, since part of the work happens on network threads that this thread's CPU time would
// miss.
BENCHMARK(BM_ReplyBodyToFilledTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_UnzipAndXmlLoad(benchmark::State& state) {
  CalcWorld& world = World();
  if (!world.error.empty()) return state.SkipWithError(world.error.c_str());
  double peakRatio = 0;
  for (auto _ : state) {
    const size_t before = g_heapBytes;
    ResetHeapPeak();
    {
      auto text = std::make_unique<uint8_t[]>(world.unpacked);
      // Goes in as the buffer's capacity; its value after the call is taken as the length of the
      // text.
      unsigned length = world.unpacked;
      // The packed data starts after the 4-byte head, so a body of 1,000 bytes passes 996.
      if (!Qn::Drive::IO::Zip::CZipWrapper::MemUnZip(text.get(), length, world.Bytes() + 4,
                                                      static_cast<unsigned>(world.body.size() - 4)))
        return state.SkipWithError("the body does not unpack");
      Qn::Data::CXmlDocumentWrapper document;
      if (!document.LoadXML(FromUtf16LeBytes(text.get(), length).GetString()))
        return state.SkipWithError("the text does not load");
      // Frees the raw text while the document is still alive; the document itself goes at the end
      // of the block, so each run starts without it.
      text.reset();
      benchmark::DoNotOptimize(document);
    }
    peakRatio = std::max(peakRatio, static_cast<double>(g_heapPeak - before) / world.unpacked);
  }
  state.counters["peak_heap_x_unpacked"] = peakRatio;
  SetSizeCounters(state, world);
}
BENCHMARK(BM_UnzipAndXmlLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_AllCachedCalculation(benchmark::State& state) {
  CalcWorld& world = World();
  if (!world.error.empty()) return state.SkipWithError(world.error.c_str());
  LocalResultStore store(*world.samples);
  CalcBenchRequest request(*world.dictionary, store);
  HWND status = world.status;
  request.GetStatusHandle(status);
  // Untimed: this run fetches the reply and fills the store that the timed runs then read from.
  if (!world.Calculate(request)) return state.SkipWithError("the first calculation failed");
  const size_t sent = world.CalcRequests();
  for (auto _ : state)
    if (!world.Calculate(request)) return state.SkipWithError("the calculation failed");
  // Counts only requests sent after the filling run; 0 means the store answered everything.
  state.counters["requests"] = static_cast<double>(world.CalcRequests() - sent);
}
BENCHMARK(BM_AllCachedCalculation)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
