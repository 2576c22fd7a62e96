// The virtual list window with 100,000 items on the headless backend: a page
// down (as the scroll bar asks for it) to the painted frame. A frame is 8 ms.
#include <benchmark/benchmark.h>

#include "platform/gui/gdi/GdiText.h"
#include "platform/mfc/CDC.h"
#include "widgets/controls/OwnerDrawListWnd.h"
#include "widgets/draw/GDIResource.h"

namespace {

// Each row a fill and a line of text, as a fund list draws it.
class FundRows : public OwnerDrawListWnd {
 public:
  int GetCount() const override { return 100000; }
  void DrawItem(int index, CDC* dc, const CRect& rect) override {
    dc->FillSolidRect(&rect, index == GetCurrentIndex() ? RGB(51, 51, 51) : RGB(0, 0, 0));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(160, 0, 0));
    CFont* old = dc->SelectObject(GDIResource::Font());
    CString text;
    text.Format(u"%06d  基金%d", index, index);
    CRect box = rect;
    dc->DrawText(text, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(old);
  }
};

void BM_VirtualListPageDownToPaintedFrame(benchmark::State& state) {
  CWnd owner;
  owner.CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 700, nullptr, nullptr);
  FundRows list;
  list.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 700), &owner, 300);
  list.UpdateWindow();
  for (auto _ : state) {
    if (list.GetTopIndex() >= list.GetCount() - 100) {
      state.PauseTiming();
      list.SendMessage(WM_VSCROLL, SB_TOP);
      list.UpdateWindow();
      state.ResumeTiming();
    }
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    list.UpdateWindow();
  }
}
BENCHMARK(BM_VirtualListPageDownToPaintedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
