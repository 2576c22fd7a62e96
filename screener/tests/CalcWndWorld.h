#pragma once
// The world of the work windows' tests: the screening or export window on a
// host window of the demo universe (its samples and its indicator
// dictionary), with a scripted request in place of the calculation service:
// a run only marks the window busy and counts itself, and Deliver writes the
// values a test gives per column and sample, then answers 1130 as the
// request does (from this thread or another); a test may let the runs go to
// the stand-in's calculation service instead. Message boxes are answered
// from a script and recorded; file dialogs get the path a test gives.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "formula/expr/ExprValue.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "formula/table/TColInfo.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/MessageBox.h"
#include "screener/calc/CalcWndBase.h"
#include "screener/tests/ScreenerWorld.h"

namespace calcwndworld {

inline std::string Utf8(const CString& text) { return ToUtf8(text.View()); }

// Message boxes: each text kept (UTF-8); answered from `answers` in order,
// then Yes to a question and OK to the rest.
class BoxScript {
 public:
  BoxScript()
      : m_previous(SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
          texts.push_back(Utf8(text));
          if (!answers.empty()) {
            const int answer = answers.front();
            answers.pop_front();
            return answer;
          }
          return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        })) {}
  ~BoxScript() { SetMessageBoxHook(m_previous); }
  BoxScript(const BoxScript&) = delete;
  BoxScript& operator=(const BoxScript&) = delete;

  // The texts shown since the last call.
  std::vector<std::string> Take() { return std::exchange(texts, {}); }

  std::vector<std::string> texts;
  std::deque<int> answers;

 private:
  MessageBoxHook m_previous;
};

// File dialogs answer `path` (cancelled while it is empty) and keep the request.
class FileScript {
 public:
  FileScript()
      : m_previous(SetFileDialogHook([this](const FileDialogRequest& request, CString& chosen) {
          requests.push_back(request);
          chosen = path;
          return !path.IsEmpty();
        })) {}
  ~FileScript() { SetFileDialogHook(m_previous); }
  FileScript(const FileScript&) = delete;
  FileScript& operator=(const FileScript&) = delete;

  CString path;
  std::vector<FileDialogRequest> requests;

 private:
  FileDialogHook m_previous;
};

// A value per (column, sample id); none: the service has no value there.
using Values = std::function<std::optional<double>(int column, int sampleId)>;

// The work window with its request scripted and its template tip answered.
template <class Wnd>
class Scripted : public Wnd {
 public:
  using Wnd::m_block;
  using Wnd::m_current;
  using Wnd::m_request;

  // The samples become the block's and the rows, as a sample choice does.
  void Choose(const std::vector<int>& ids) {
    m_block.Clear();
    m_block.LoadBlock(ids);
    this->ResetRow();
  }
  // Fills every valid column from `values` (on this thread) and answers 1130
  // from `sender`'s thread: the caller's, or a thread of its own that waits
  // until this window's thread has handled it.
  void Deliver(const Values& values, bool fromAnotherThread = false) {
    IndSampleTable& table = this->GetTable();
    for (int row = 0; row < table.GetRowCount(); ++row) {
      const auto* sample = reinterpret_cast<const IndSample*>(table.GetRowData(row));
      for (int col = 0; col < table.GetColCount(); ++col) {
        const std::optional<double> value = sample ? values(col, sample->GetId()) : std::nullopt;
        if (!value) continue;
        if (table.GetColDataType(col) == kTypeInteger)
          table.SetCell(row, col, static_cast<int>(*value));
        else
          table.SetCell(row, col, *value);
        delete table.SetCellInfo(row, col, new TCellInfo(true, CString()));
      }
    }
    m_request.isBusy = false;
    CalcIndicatorEvnironment::SetFinished();
    const HWND self = this->m_hWnd;
    if (!fromAnotherThread) {
      ::SendMessage(self, WM_CALC_DATA_ARRIVED, 0, 0);
      return;
    }
    std::atomic<bool> done{false};
    std::thread network([self, &done] {
      ::SendMessage(self, WM_CALC_DATA_ARRIVED, 0, 0);
      done = true;
    });
    while (!done) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
      std::this_thread::yield();
    }
    network.join();
  }

  // False: runs go to the calculation service of config.ini.
  bool scripted = true;
  int starts = 0;
  int tips = 0;
  CString tipPath;

 protected:
  void StartCalculation() override {
    ++starts;
    if (!scripted) {
      Wnd::StartCalculation();
      return;
    }
    m_request.isBusy = true;
  }
  CString AskTemplateTip() override {
    ++tips;
    return tipPath;
  }
};

// The demo universe's first `count` samples by row.
inline std::vector<int> DemoSampleIds(int count) {
  std::vector<int> ids;
  const IndSampleManager& samples = *IndSampleManager::GetInstance();
  for (int row = 0; static_cast<int>(ids.size()) < count && row < samples.GetCount() * 2 + 16; ++row)
    if (const IndSample* sample = samples.GetSecurity(row)) ids.push_back(sample->GetId());
  return ids;
}

// A real-valued indicator of the dictionary; with `condition` one that can
// serve as a screening condition, else one that cannot (null when none).
inline IndicatorInfo* DemoIndicator(bool condition, int dataType = kTypeReal) {
  for (const auto& entry : IndInfoManager::GetInstance()->GetIndicators()) {
    IndicatorInfo* indicator = &*entry.second;
    if (indicator->GetDataType() == dataType && (indicator->GetFilterLogic() != 0) == condition) return indicator;
  }
  return nullptr;
}

}  // namespace calcwndworld

// A work window of the given kind, 900 x 700 in the host, with eight demo samples chosen.
template <class Wnd>
class CalcWndTest : public ScreenerWorldTest {
 protected:
  void SetUp() override {
    ScreenerWorldTest::SetUp();
    if (HasFatalFailure()) return;
    host.MoveWindow(0, 0, 1000, 800);
    ids = calcwndworld::DemoSampleIds(8);
    ASSERT_EQ(ids.size(), 8u);
    cond = calcwndworld::DemoIndicator(true);
    ASSERT_NE(cond, nullptr) << "a real-valued condition indicator in the demo dictionary";
    Open();
  }
  void Open() {
    ASSERT_TRUE(wnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 900, 700), &host,
                           16386));
    pumptest::PumpUpToRoot();
    wnd.Choose(ids);
    boxes.Take();
  }

  IndSampleTable& Table() { return wnd.GetTable(); }
  int Cols() { return wnd.GetTable().GetColCount(); }

  // Pumps until the condition holds, as a reply from the stand-in arrives;
  // false after thirty seconds.
  static bool PumpUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  calcwndworld::BoxScript boxes;
  calcwndworld::FileScript files;
  calcwndworld::Scripted<Wnd> wnd;
  std::vector<int> ids;
  IndicatorInfo* cond = nullptr;
};
