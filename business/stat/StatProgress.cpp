#include "business/stat/StatProgress.h"

#include "core/ui/ProgressWnd.h"

namespace Qn::Business {

namespace {
constexpr unsigned kItem = 1;
constexpr unsigned kAutoHidePeriod = 15;
}  // namespace

StatProgress::StatProgress(bool show, const CString& text) : m_text(text) {
  if (!show)
    return;
  m_pWnd = std::make_unique<Core::ProgressWnd>();
  m_pWnd->EnableCancelButton(true);
  m_pWnd->AddItem(kItem, text, 0.0);
  m_pWnd->Show(kAutoHidePeriod);
}

StatProgress::~StatProgress() = default;

bool StatProgress::Step(size_t done, size_t count) {
  if (!m_pWnd)
    return true;
  m_pWnd->SetPercent(kItem, count == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(count));
  return !m_pWnd->IsCanceled();
}

void StatProgress::Finish() {
  if (!m_pWnd)
    return;
  m_pWnd->SetPercent(kItem, 1.0);
  m_pWnd->SetText(kItem, m_text + u",完成!");
}

}  // namespace Qn::Business
