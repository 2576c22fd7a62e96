#pragma once
// The control's class object: makes QNWebBrowserUCtrl objects, and registers
// the control class by its id with ProgID kProgId, type name string 1,
// apartment threading, its miscellaneous status and the library's type
// library; unregistering removes the class and its ProgID.
#include "platform/mfc/COleObjectFactory.h"
#include "webcontrol/QNWebBrowserUCtrl.h"

class QNWebBrowserUCtrl::QNWebBrowserUCtrlFactory : public COleObjectFactory {
 public:
  // OLEMISC_RECOMPOSEONRESIZE, CANTLINKINSIDE, INSIDEOUT, ACTIVATEWHENVISIBLE,
  // SIMPLEFRAME and SETCLIENTSITEFIRST.
  static constexpr uint32_t kMiscStatus = 0x30191;

  QNWebBrowserUCtrlFactory();
  BOOL UpdateRegistry(BOOL bRegister) override;
};
