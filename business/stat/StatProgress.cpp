#include "business/stat/StatProgress.h"

#include "core/ui/ProgressWnd.h"

namespace Qn::Business {

namespace {
constexpr unsigned kItem = 1;
constexpr size_t kSteps = 1000;
}  // namespace

StatProgress::StatProgress(const CString& text, Cancel cancel, bool show, unsigned period) : m_text(text) {
  if (!show)
    return;
  m_pWnd = std::make_unique<Core::ProgressWnd>();
  m_pWnd->EnableCancelButton(cancel == Cancel::Offered);
  m_pWnd->AddItem(kItem, text, 0.0);
  m_pWnd->Show(period);
}

StatProgress::~StatProgress() = default;

void StatProgress::SetFraction(double fraction) {
  if (m_pWnd)
    m_pWnd->SetPercent(kItem, fraction);
}

bool StatProgress::Step(size_t done, size_t count) {
  if (!m_pWnd)
    return true;
  // The window is redrawn only when the bar moves a step of its width: a
  // whole market would otherwise spend more time drawing than computing.
  const int step = count == 0 ? 0 : static_cast<int>(done * kSteps / count);
  if (step != m_step || done == 0) {
    m_step = step;
    SetFraction(count == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(count));
  }
  return !m_pWnd->IsCanceled();
}

void StatProgress::SetText(const CString& text) {
  if (m_pWnd)
    m_pWnd->SetText(kItem, text);
}

bool StatProgress::Cancelled() const { return m_pWnd && m_pWnd->IsCanceled(); }

void StatProgress::DisableCancel() {
  if (m_pWnd)
    m_pWnd->EnableCancelButton(false);
}

void StatProgress::Hide() {
  if (m_pWnd)
    m_pWnd->Hide();
}

void StatProgress::Finish() {
  SetFraction(1.0);
  SetText(m_text + u",完成!");
}

}  // namespace Qn::Business
