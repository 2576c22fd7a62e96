#pragma once
// The control's property page: an empty child dialog (dialog 200, titled
// "常规") that a host makes by the page's class id inside its property frame.
// The control has no properties to show, so the page exchanges none. The
// object deletes itself when its window goes.
#include "platform/mfc/CDialog.h"
#include "platform/mfc/COleObjectFactory.h"
#include "webcontrol/QNWebBrowserUApp.h"

class QNWebBrowserUCtrlPropPage : public CDialog {
 public:
  // {EEEF1C53-74AB-4F6E-BD66-42AEE02123DC}
  static constexpr CLSID kClsid = {0xEEEF1C53, 0x74AB, 0x4F6E, {0xBD, 0x66, 0x42, 0xAE, 0xE0, 0x21, 0x23, 0xDC}};

  // Its class object: registers the page class by its id with type name
  // string 2, without ProgID; unregistering removes the class.
  class QNWebBrowserUCtrlPropPageFactory : public COleObjectFactory {
   public:
    QNWebBrowserUCtrlPropPageFactory();
    BOOL UpdateRegistry(BOOL bRegister) override;
  };

  // Makes the page's window at the rectangle the host gives.
  static HWND Make(const ControlCreateArgs& args);

 protected:
  QNWebBrowserUCtrlPropPage() = default;
  void PostNcDestroy() override;

 private:
  CQNWebBrowserUApp::ObjectLock m_objectLock;
};
