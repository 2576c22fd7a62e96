/*
 * Joins a tab strip, a category tree and an import button into one panel and keeps the list of ids
 * the user imported. The child objects exist from construction, their windows from WM_CREATE,
 * their places from WM_SIZE. A click on the button runs a modal dialog that starts from m_imported
 * and, on OK, replaces it; the parent is then told and can copy the list or merge it. The panel
 * may be destroyed during the dialog or the parent's answer, so message handling stops when
 * OnImport reports that.
 */
#include "parampanel/picker/SampleTreeCtrlPanel.h"

#include <set>
#include <unordered_set>

#include "parampanel/common/CalcGDI.h"
#include "parampanel/picker/PickerPanel.h"
#include "parampanel/picker/SimpleTabWnd.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "toolbox/SampleChooserEx.h"
#include "widgets/draw/DcStateSaver.h"

IMPLEMENT_DYNAMIC(SampleTreeCtrlPanel, CWnd)

namespace {

constexpr int kChooserTop = 50;
constexpr int kChooserBottomGap = 33;
constexpr int kImportWidth = 80;
constexpr int kImportHeight = 21;
constexpr int kImportBottomGap = 27;

}  // namespace

SampleTreeCtrlPanel::SampleTreeCtrlPanel()
    : m_tab(std::make_unique<SimpleTabWnd>()),
      m_chooser(std::make_unique<SampleCategoryChooser>(true)),
      m_import(std::make_unique<CButton>()) {
  // The strip has no window yet; both calls work without one.
  m_tab->SetCurTab(m_tab->AddTab(u"可选板块"));
}

SampleTreeCtrlPanel::~SampleTreeCtrlPanel() {
  // The children go with the panel's window, before their objects.
  if (m_hWnd) DestroyWindow();
}

void SampleTreeCtrlPanel::GetCurrentSamples(std::vector<int>& ids) { m_chooser->GetCurrentSamples(ids); }

void SampleTreeCtrlPanel::GetCurrentBlock(std::vector<int>& ids) { m_chooser->GetCurrentBlock(ids); }

void SampleTreeCtrlPanel::GeUserImportSamples(std::vector<int>& ids) const { ids = m_imported; }

// With ids {5, 7} and imports {7, 9, 9} the result is {5, 7, 9}: insert reports false for an id
// already seen, whether it came from ids or from the imports.
void SampleTreeCtrlPanel::MergeUserImport(std::vector<int>& ids) {
  std::unordered_set<int> held(ids.begin(), ids.end());
  for (const int id : m_imported)
    if (held.insert(id).second) ids.push_back(id);
  m_imported.clear();
}

void SampleTreeCtrlPanel::OnCreate() {
  // Empty for now; Layout gives the children their places.
  const CRect none(0, 0, 0, 0);
  m_tab->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, none, this, kTabId);
  if (m_chooser->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, none, this, kChooserId))
    m_chooser->Load(kCategoryFlags, SampleCategoryChooser::kAllFundsId, SampleCategoryChooser::kAllStocksId);
  if (m_import->Create(u"导入样本", WS_CHILD | WS_VISIBLE, none, this, kImportId))
    m_import->SetFont(CalcGDI::Font());
}

// In a 300 x 400 client area the strip covers rows 23 to 50, the tree 50 to 367, and the button
// sits at (220, 373), 80 x 21.
void SampleTreeCtrlPanel::Layout(int cx, int cy) {
  if (!m_chooser->m_hWnd || !m_import->m_hWnd) return;
  const CRect client(0, 0, cx, cy);
  if (m_tab->m_hWnd) m_tab->MoveWindow(client.left, client.top + kPickerTabTop, client.Width(), kPickerTabHeight);
  m_chooser->MoveWindow(CRect(client.left, client.top + kChooserTop, client.right, client.bottom - kChooserBottomGap));
  m_import->MoveWindow(client.right - kImportWidth, client.bottom - kImportBottomGap, kImportWidth, kImportHeight);
}

void SampleTreeCtrlPanel::Paint() { PaintPickerPanel(*this, u"统计样本"); }

bool SampleTreeCtrlPanel::OnImport() {
  // The chooser's template is made in memory: no resource module is switched.
  const HWND self = m_hWnd;
  // Carried out of the block so that the parent is told only after the dialog object is destroyed.
  bool confirmed = false;
  {
    SampleChooserEx dialog(nullptr, 0);
    const std::set<int> current(m_imported.begin(), m_imported.end());
    dialog.Load(kCategoryFlags, SampleCategoryChooser::kAllFundsId, SampleCategoryChooser::kAllStocksId);
    dialog.Load(current);
    const bool ok = dialog.DoModal() == IDOK;
    // The modal run may have taken the panel away with its parent.
    if (!::IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return false;
    if (ok) {
      m_imported.clear();
      dialog.GetSampleSelected(m_imported);
      confirmed = true;
    }
  }
  CWnd* parent = GetParent();
  if (confirmed && parent) parent->SendMessage(WM_SAMPLES_IMPORTED, 0, 0);
  // The parent's handler may have destroyed the panel, so the handle and its object are checked
  // again without reading a member.
  return ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this;
}

LRESULT SampleTreeCtrlPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result != -1) OnCreate();
      return result;
    }
    case WM_SIZE:
      Layout(LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_PAINT:
      Paint();
      return 1;
    case WM_ERASEBKGND:
      return 1;
    case WM_SAMPLE_CHECKED:
      if (CWnd* parent = GetParent()) parent->SendMessage(message, wParam, lParam);
      return 1;
    case WM_COMMAND:
      // False means this object may be gone, so the base WindowProc is not called on it.
      if (LOWORD(wParam) == kImportId && HIWORD(wParam) == BN_CLICKED && !OnImport()) return 0;
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
