// The web control's Get_Source of a 6 MB GBK page, called through its
// dispatch member as a container calls it, on the headless backend's null
// engine, beside plain libcurl fetching the same page from a loopback
// stand-in into memory. Goals: under 300 ms, and a heap peak under 3 times
// the page (peak_per_page).
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <stdlib.h>

#include <string>

#include "bench/AnchorPair.h"
#include "bench/ForkedStandIn.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "platform/mfc/CWnd.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/QNWebBrowserULib.h"

namespace {

constexpr size_t kWebSourcePageBytes = 6u << 20;
constexpr char16_t kWebSourceUrl[] = u"http://127.0.0.1/web/source.htm";

// Numbered rows of Chinese text in GBK up to the size, as a fund page is.
std::string WebSourceGbkPage() {
  std::string page = ToAnsi(u"<!DOCTYPE html>\n<html><head><title>净值</title></head>\n<body>\n");
  const std::string close = "</body></html>\n";
  for (int row = 1;; ++row) {
    const std::string line =
        ToAnsi(FormatString(u"<p>第%d行：基金净值 1.2345 元，累计净值 2.3456 元。</p>\n", row).View());
    if (page.size() + line.size() + close.size() > kWebSourcePageBytes) break;
    page += line;
  }
  page.append(kWebSourcePageBytes - page.size() - close.size(), ' ');
  return page + close;
}

size_t WebSourceCollect(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

void BM_GetSourceOfASixMegabytePage(benchmark::State& state) {
  // The stand-in forks first, while this process runs one thread.
  const std::string page = WebSourceGbkPage();
  const ForkedStandIn server("/web/source.htm", [&page] {
    Qn::Services::ScriptedAnswer answer;
    answer.headers = {{"Content-Type", "text/html; charset=GBK"}};
    answer.body = page;
    return answer;
  });
  if (server.Port() == 0) {
    state.SkipWithError(("no stand-in: " + server.Failure()).c_str());
    return;
  }
  static const TempFolder home;
  setenv("QN_HOME", home.Linux("").c_str(), 1);
  if (QNWebBrowserULib::DllRegisterServer() != S_OK) {
    state.SkipWithError("the control did not register");
    return;
  }
  CWnd container;
  CWnd control;
  if (!container.CreateEx(0, nullptr, u"container", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600), nullptr, 0) ||
      !control.CreateControl(QNWebBrowserULib::kClsid, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &container,
                             4098)) {
    state.SkipWithError("no control");
    return;
  }
  NullWebEngine::SetDocumentBytes(kWebSourceUrl, page, u"GBK");
  const BYTE text[] = VTS_BSTR;
  SCODE navigated = -1;
  control.InvokeHelper(QNWebBrowserULib::kNavigate2, DISPATCH_METHOD, VT_ERROR, &navigated, text, kWebSourceUrl);
  NullWebEngine::ClearDocuments();
  const CString expected = FromCharset(page, "GBK");

  CURL* easy = curl_easy_init();
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/web/source.htm";
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WebSourceCollect);
  Pair pair;
  for (auto _ : state) {
    CString source;
    const Measured project = Measure(
        [&] { control.InvokeHelper(QNWebBrowserULib::kGetSource, DISPATCH_METHOD, VT_BSTR, &source, nullptr); });
    std::string fetched;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &fetched);
    const Measured anchor = Measure([&] {
      if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("the anchor's fetch failed");
    });
    if (source != expected || fetched != page) state.SkipWithError("a page did not come whole");
    pair.Add(state, project, anchor);
  }
  curl_easy_cleanup(easy);
  container.DestroyWindow();
  pair.Report(state);
  state.counters["peak_per_page"] =
      static_cast<double>(pair.project.peakHeap) / static_cast<double>(kWebSourcePageBytes);
  state.counters["page_MB"] = static_cast<double>(kWebSourcePageBytes) / 1e6;
}
BENCHMARK(BM_GetSourceOfASixMegabytePage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
