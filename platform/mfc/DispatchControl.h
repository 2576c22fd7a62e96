#pragma once
// Controls made by class id, without COM: a library registers a factory for
// its class id (RegisterControlClass), CWnd::CreateControl makes the
// control's window through it, CWnd::InvokeHelper calls the control's
// members by dispatch id, and the control fires its events to the event
// sink map of its parent window's object (FireControlEvent). The control
// object is found again by its window at every call, so a wrapper never
// holds a pointer that the control's destruction could leave dangling.
#include <vector>

#include "platform/base/Automation.h"
#include "platform/base/CException.h"
#include "platform/gui/WinDef.h"

// An automation failure: a call the control refused, a member it lacks, or
// a wrapper without a control.
class COleDispatchException : public CException {
 public:
  explicit COleDispatchException(HRESULT code) : m_scError(code) {}
  const char* what() const noexcept override { return "automation call failed"; }
  HRESULT m_scError;
};

using DispatchArgs = std::vector<VARIANT>;

// What a control offers its container.
class DispatchControl {
 public:
  virtual ~DispatchControl();
  // Runs the member as a method or property read or write (DISPATCH_*); the
  // result stays empty for members without one. DISP_E_MEMBERNOTFOUND for
  // an unknown id, DISP_E_BADPARAMCOUNT or DISP_E_TYPEMISMATCH for
  // arguments that do not fit.
  virtual HRESULT Invoke(DISPID id, WORD flags, const DispatchArgs& args, VARIANT& result) = 0;
  // The class ids of the control's property pages, which a host makes by
  // class id as children of its property frame; none by default.
  virtual std::vector<CLSID> GetPropertyPages() const;

 protected:
  // Makes the control reachable through its window (DispatchControlOf);
  // unbinding is due before the window goes.
  void BindToWindow(HWND hwnd);
  static void UnbindFromWindow(HWND hwnd);
};

// The control made on the window, or null.
DispatchControl* DispatchControlOf(HWND hwnd);

// What a control factory gets from CreateControl.
struct ControlCreateArgs {
  LPCTSTR windowName;
  DWORD style;
  RECT rect;
  HWND parent;
  UINT id;
};
// Makes the control and its child window; the window, or null on failure.
using ControlFactory = HWND (*)(const ControlCreateArgs& args);

// False when the class id is already taken by another factory.
bool RegisterControlClass(REFCLSID clsid, ControlFactory factory);
void UnregisterControlClass(REFCLSID clsid);
// Null for a class id nobody registered.
ControlFactory FindControlClass(REFCLSID clsid);

// Hands the event to the event sink map of the control window's parent
// object; false when nothing handled it.
bool FireControlEvent(HWND control, DISPID event, const DispatchArgs& args);
