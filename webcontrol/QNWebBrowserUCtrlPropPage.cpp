/*
 * Creates the property page from the library's dialog template and registers its class. Make
 * leaves an object owned by its window, which deletes it in PostNcDestroy.
 */
#include "webcontrol/QNWebBrowserUCtrlPropPage.h"

#include "platform/base/ComRegistry.h"
#include "platform/gui/Resource.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowStyles.h"
#include "webcontrol/QNWebBrowserUResource.h"

using namespace QNWebBrowserULib;

QNWebBrowserUCtrlPropPage::QNWebBrowserUCtrlPropPageFactory::QNWebBrowserUCtrlPropPageFactory()
    : COleObjectFactory(kClsid, &QNWebBrowserUCtrlPropPage::Make) {}

BOOL QNWebBrowserUCtrlPropPage::QNWebBrowserUCtrlPropPageFactory::UpdateRegistry(BOOL bRegister) {
  if (!bRegister) {
    UnregisterClassEntry(kClsid);
    return COleObjectFactory::UpdateRegistry(FALSE);
  }
  // A refusal by the base ends here, before any class entry is written.
  if (!COleObjectFactory::UpdateRegistry(TRUE)) return FALSE;
  RegisteredClass entry;
  entry.clsid = kClsid;
  entry.typeName = kPageTypeName;
  RegisterClassEntry(entry);
  return TRUE;
}

HWND QNWebBrowserUCtrlPropPage::Make(const ControlCreateArgs& args) {
  // The library's own template: another library may have a dialog 200.
  const DLGTEMPLATE* page200 = FindDialogResource(QNWebBrowserUModule(), MAKEINTRESOURCE(kPageDialogId));
  // Tested before the object is made, so there is nothing to free.
  if (!page200) return nullptr;
  auto* page = new QNWebBrowserUCtrlPropPage;
  // On failure the window's destruction has already deleted the object.
  if (!page->CreateIndirect(page200, CWnd::FromHandle(args.parent))) return nullptr;
  ::SetWindowLongPtr(page->m_hWnd, GWLP_ID, static_cast<LONG_PTR>(args.id));
  const CRect rect(args.rect);
  // An empty rectangle from the host keeps the size and place the template gave.
  if (!rect.IsRectEmpty()) page->MoveWindow(rect);
  // The template has no WS_VISIBLE, so the page stays hidden unless the host's style asks for it.
  if (args.style & WS_VISIBLE) page->ShowWindow(SW_SHOW);
  return page->m_hWnd;
}

void QNWebBrowserUCtrlPropPage::PostNcDestroy() { delete this; }
