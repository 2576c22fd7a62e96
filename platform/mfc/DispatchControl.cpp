/*
 * Keeps two lookups for controls: a process-wide list from class id to factory, guarded by one
 * mutex, and a window property that leads from a handle to its control object. Events travel the
 * other way, from the control's window to its parent's CWnd object.
 */
#include "platform/mfc/DispatchControl.h"

#include <mutex>
#include <utility>

#include "platform/gui/Window.h"
#include "platform/mfc/CWnd.h"

namespace {

constexpr char16_t kControlProperty[] = u"QnDispatchControl";

struct ControlClasses {
  std::mutex lock;
  std::vector<std::pair<CLSID, ControlFactory>> factories;
};

// Never destroyed: libraries register from their static initialisers.
ControlClasses& Classes() {
  static ControlClasses* classes = new ControlClasses;
  return *classes;
}

}  // namespace

DispatchControl::~DispatchControl() = default;

std::vector<CLSID> DispatchControl::GetPropertyPages() const { return {}; }

void DispatchControl::BindToWindow(HWND hwnd) { SetProp(hwnd, kControlProperty, static_cast<HANDLE>(this)); }

void DispatchControl::UnbindFromWindow(HWND hwnd) { RemoveProp(hwnd, kControlProperty); }

DispatchControl* DispatchControlOf(HWND hwnd) {
  // A null or destroyed window gives null, as does a window without the property.
  return hwnd && IsWindow(hwnd) ? static_cast<DispatchControl*>(GetProp(hwnd, kControlProperty)) : nullptr;
}

bool RegisterControlClass(REFCLSID clsid, ControlFactory factory) {
  std::lock_guard<std::mutex> guard(Classes().lock);
  for (auto& [id, known] : Classes().factories)
    if (id == clsid) return known == factory;
  Classes().factories.emplace_back(clsid, factory);
  return true;
}

void UnregisterControlClass(REFCLSID clsid) {
  std::lock_guard<std::mutex> guard(Classes().lock);
  std::erase_if(Classes().factories, [&](const auto& entry) { return entry.first == clsid; });
}

ControlFactory FindControlClass(REFCLSID clsid) {
  // The lock covers the search only; the caller runs the returned factory after it is released.
  std::lock_guard<std::mutex> guard(Classes().lock);
  for (const auto& [id, factory] : Classes().factories)
    if (id == clsid) return factory;
  return nullptr;
}

bool FireControlEvent(HWND control, DISPID event, const DispatchArgs& args) {
  // A parent without a permanent CWnd object leaves the event unhandled.
  CWnd* container = CWnd::FromHandlePermanent(GetParent(control));
  return container && container->OnControlEvent(static_cast<UINT>(GetDlgCtrlID(control)), event, args);
}
