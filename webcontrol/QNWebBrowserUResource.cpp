#include "webcontrol/QNWebBrowserUResource.h"

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Resource.h"
#include "platform/gui/WindowStyles.h"

namespace QNWebBrowserULib {

HINSTANCE QNWebBrowserUModule() {
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("QNWebBrowserU");
    // The property page: a child dialog without controls.
    DialogTemplateBuilder page(WS_CHILD, 133, 47, kPageCaption, 9, u"宋体");
    RegisterDialogResource(handle, kPageDialogId, page.Block());
    return handle;
  }();
  return module;
}

}  // namespace QNWebBrowserULib
