// Described panes on the headless backend: a PolyPane of 200 controls from
// its file, created and bound to its table until every posted load ran; and
// one wheel step of a GroupPolyPane of 20 group sub-panes, to the painted
// frame of the container and all its children.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/table/Table.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Paint.h"
#include "platform/mfc/CWnd.h"
#include "widgets/panes/GroupPanes.h"
#include "widgets/panes/PolyPane.h"

namespace {

using Clock = std::chrono::steady_clock;
using Qn::UI::PolyPaneControl;

// A folder of the process's own for the description files; left to the system's temporary-file cleaning.
CString Folder() {
  static const CString folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "qn-pane-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return CString();
    return FromUtf8(pattern) + u"\\";
  }();
  return folder;
}

void WriteFile(const CString& name, std::vector<PolyPaneControl>& controls) {
  std::vector<PolyPaneControl*> records;
  for (PolyPaneControl& c : controls) records.push_back(&c);
  Qn::UI::PolyPaneParameter::WriteControlAttribute(Folder() + name + u".xml", records);
}

// Rows of a label, an edit, a check box and a drop-down list; every fifth row a date picker in place of the list.
void WriteWideFile(int count) {
  const int kinds[] = {2, 1, 0, 3};
  std::vector<PolyPaneControl> controls;
  for (int i = 0; i < count; ++i) {
    PolyPaneControl c;
    c.type = (i % 20 == 3) ? 6 : kinds[i % 4];
    c.id = 1000 + static_cast<uint32_t>(i);
    c.x = 10 + (i % 4) * 110;
    c.y = 10 + (i / 4) * 26;
    c.width = 100;
    c.height = c.type == 3 ? 120 : 22;
    c.funcId = (0x8000u << 16) | static_cast<uint32_t>(i);
    c.style = c.type == 0 ? 0x0003 : 0;  // BS_AUTOCHECKBOX
    c.dataType = c.type == 3 ? 2 : 0;
    if (c.type == 3) c.textValues = {u"近一月", u"近三月", u"近一年"};
    if (c.type == 1) c.intValues = {i};
    controls.push_back(c);
  }
  WriteFile(u"wide", controls);
}

Qn::Core::Table WideTable(int count) {
  Qn::Core::Table table;
  for (int i = 0; i < count; ++i) {
    const int kind = i % 20 == 3 ? 6 : (i % 4 == 0 ? 2 : i % 4 == 1 ? 1 : i % 4 == 2 ? 0 : 3);
    table.AddCol(kind == 0 ? Qn::Core::dtype_bool : Qn::Core::dtype_int4, false);
  }
  table.AddRow(1);
  return table;
}

void PumpAll() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

class Owner : public CWnd {
 public:
  Owner() { CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr); }
};

void BM_PolyPaneCreateAndBind200(benchmark::State& state) {
  constexpr int kControls = 200;
  WriteWideFile(kControls);
  Qn::Core::Table source = WideTable(kControls);
  Owner owner;
  for (auto _ : state) {
    Qn::UI::PolyPane pane;
    const auto start = Clock::now();
    pane.ReadSettingFile(Folder(), u"wide");
    pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 880, 680), &owner, 1);
    pane.SetDataSource(&source);
    PumpAll();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    int made = 0;
    for (HWND child = ::GetWindow(pane.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) ++made;
    if (made != kControls) state.SkipWithError("the pane did not make every control");
    pane.DestroyWindow();
  }
}
BENCHMARK(BM_PolyPaneCreateAndBind200)->UseManualTime()->Unit(benchmark::kMillisecond);

// Each sub-pane record makes a group over the file its WindowName names.
class Container : public Qn::UI::GroupPolyPane {
 public:
  void SetUpControl(int index, PolyPaneControl* control) override {
    GroupPolyPane::SetUpControl(index, control);
    auto group = std::make_unique<Qn::UI::GroupControlPane>();
    group->ReadSettingFile(settingFolder, control->windowName);
    if (group->Create(nullptr, control->windowName, WS_CHILD | WS_VISIBLE, ctrlRects[static_cast<size_t>(index)],
                      this, control->id))
      ctrlWnds[static_cast<size_t>(index)] = std::move(group);
  }
};

void WriteGroupFiles(int groups) {
  std::vector<PolyPaneControl> inner;
  for (int i = 0; i < 6; ++i) {
    PolyPaneControl c;
    c.type = i % 2 ? 1 : 2;
    c.id = 1000 + static_cast<uint32_t>(i);
    c.x = 10 + (i % 2) * 110;
    c.y = 6 + (i / 2) * 26;
    c.width = 100;
    c.height = 22;
    inner.push_back(c);
  }
  WriteFile(u"group", inner);
  std::vector<PolyPaneControl> subPanes;
  for (int i = 0; i < groups; ++i) {
    PolyPaneControl c;
    c.type = 8;
    c.id = 700 + static_cast<uint32_t>(i);
    c.windowName = u"group";
    c.y = i * 110;
    c.width = 400;
    c.height = 100;
    subPanes.push_back(c);
  }
  WriteFile(u"groups", subPanes);
}

void BM_GroupPolyPaneWheelStepToPaintedFrame(benchmark::State& state) {
  WriteGroupFiles(20);
  Owner owner;
  Container box;
  box.ReadSettingFile(Folder(), u"groups");
  box.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 600), &owner, 1);
  PumpAll();
  box.SetScrollDisplaySize(0, box.GetPaneHeight());
  ::RedrawWindow(box.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  // Down to the end and back up, one notch at a time.
  short delta = -120;
  for (auto _ : state) {
    const auto start = Clock::now();
    if (!box.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0)) state.SkipWithError("no bar");
    ::RedrawWindow(box.m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpAll();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    SCROLLINFO bar{sizeof bar, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(box.m_hWnd, SB_VERT, &bar);
    if (bar.nPos == 0 || bar.nPos + static_cast<int>(bar.nPage) > bar.nMax) delta = static_cast<short>(-delta);
  }
}
BENCHMARK(BM_GroupPolyPaneWheelStepToPaintedFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
