/*
 * Ties the control's class id to QNWebBrowserUCtrl::Make and keeps the class's registry entry in
 * step with the factory's own registration.
 */
#include "webcontrol/QNWebBrowserUCtrlFactory.h"

#include "platform/base/ComRegistry.h"
#include "webcontrol/QNWebBrowserUCtrlPropPage.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/QNWebBrowserUResource.h"
#include "webcontrol/QNWebBrowserUTypeLib.h"

using namespace QNWebBrowserULib;

QNWebBrowserUCtrl::QNWebBrowserUCtrlFactory::QNWebBrowserUCtrlFactory()
    : COleObjectFactory(kClsid, &QNWebBrowserUCtrl::Make) {}

// The base registers first, so when it refuses, no class entry is written. Unregistering goes the
// other way round: the entry goes before the base's registration.
BOOL QNWebBrowserUCtrl::QNWebBrowserUCtrlFactory::UpdateRegistry(BOOL bRegister) {
  if (!bRegister) {
    UnregisterClassEntry(kClsid);
    return COleObjectFactory::UpdateRegistry(FALSE);
  }
  if (!COleObjectFactory::UpdateRegistry(TRUE)) return FALSE;
  RegisterClassEntry({kClsid, kProgId, kControlTypeName, u"Apartment", kMiscStatus, kTypeLibId, kTypeLibMajor,
                      kTypeLibMinor});
  return TRUE;
}

std::vector<CLSID> QNWebBrowserUCtrl::GetPropertyPages() const { return {QNWebBrowserUCtrlPropPage::kClsid}; }
