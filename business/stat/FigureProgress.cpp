#include "business/stat/FigureProgress.h"

#include "core/ui/ProgressWnd.h"

namespace Qn::Business {

namespace {
constexpr unsigned kItem = 1;
constexpr size_t kSteps = 1000;
}  // namespace

FigureProgress::FigureProgress(const CString& text, bool show, unsigned period) : m_text(text) {
  if (!show)
    return;
  m_pWnd = std::make_unique<Core::ProgressWnd>();
  m_pWnd->EnableCancelButton(false);
  m_pWnd->AddItem(kItem, text, 0.0);
  m_pWnd->Show(period);
}

FigureProgress::~FigureProgress() = default;

void FigureProgress::SetFraction(double fraction) {
  if (m_pWnd)
    m_pWnd->SetPercent(kItem, fraction);
}

void FigureProgress::Step(size_t done, size_t count) {
  // The window is redrawn only when the bar moves a step of its width: a
  // whole market would otherwise spend more time drawing than computing.
  const int step = count == 0 ? 0 : static_cast<int>(done * kSteps / count);
  if (step == m_step && done != 0)
    return;
  m_step = step;
  SetFraction(count == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(count));
}

void FigureProgress::SetText(const CString& text) {
  if (m_pWnd)
    m_pWnd->SetText(kItem, text);
}

void FigureProgress::Finish() {
  SetFraction(1.0);
  SetText(m_text + u",完成!");
}

}  // namespace Qn::Business
