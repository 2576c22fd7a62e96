#include "core/ui/KBWizardWnd.h"

#include "core/ui/CoreResource.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"

namespace Qn::Core {

IMPLEMENT_DYNCREATE(KBWizardWnd, SearchPopupWnd)

BEGIN_MESSAGE_MAP(KBWizardWnd, SearchPopupWnd)
  ON_WM_NCCALCSIZE()
  ON_WM_NCPAINT()
END_MESSAGE_MAP()

KBWizardWnd::KBWizardWnd() : SearchPopupWnd(Look{CSize(320, 234), 0, 0, 0}) {
  m_strip.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(IDB_KBWIZARD_STRIP)));
}

// The prompt, all selected so that the first key replaces it; setting it is
// the change that goes unsearched.
void KBWizardWnd::ShowEmptyText() {
  Edit().SetWindowText(u"请输入...");
  Edit().SetSel(0, -1);
}

void KBWizardWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) { params->rgrc[0].left += kKBWizardStripWidth; }

void KBWizardWnd::OnNcPaint() {
  CWindowDC dc(this);
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap* old = memory.SelectObject(&m_strip);
  dc.BitBlt(0, 0, kKBWizardStripWidth, kKBWizardStripHeight, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old);
}

}  // namespace Qn::Core
