// CWnd as the container of controls made by class id.
#include <cstdarg>
#include <utility>

#include "platform/mfc/CWnd.h"

// Ties the window made by the class id's factory to this object; InvokeHelper later finds the
// control again from m_hWnd.
BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                         CFile*, BOOL, LPCTSTR) {
  const ControlFactory factory = FindControlClass(clsid);
  // An object that already has a window is refused, since the new handle would overwrite the old
  // one.
  if (!factory || m_hWnd || !parent || !parent->m_hWnd) return FALSE;
  HWND hwnd = factory({windowName, style, rect, parent->m_hWnd, id});
  if (!hwnd) return FALSE;
  // Members change only once the factory has succeeded, so a failed call leaves the object as it
  // was.
  m_hWnd = hwnd;
  m_controlWrapper = true;
  return TRUE;
}

namespace {

// Each byte of paramInfo gives the type of the next variadic argument: "\x03\x08" reads an int,
// then a text pointer. A null or empty list reads none.
DispatchArgs ReadArgs(const BYTE* paramInfo, va_list list) {
  DispatchArgs args;
  for (const BYTE* kind = paramInfo; kind && *kind; ++kind) {
    switch (*kind) {
      case VT_I4: args.push_back(VARIANT::I4(va_arg(list, int))); break;
      case VT_BOOL: args.push_back(VARIANT::Bool(va_arg(list, BOOL) != 0)); break;
      case VT_BSTR: {
        const auto* text = va_arg(list, const char16_t*);
        args.push_back(VARIANT::Text(text ? CString(text) : CString()));
        break;
      }
      case 0x4C: {  // VTS_PVARIANT
        const auto* value = va_arg(list, const VARIANT*);
        // A null pointer still adds an empty VARIANT, so later arguments keep their positions.
        args.push_back(value ? *value : VARIANT{});
        break;
      }
      default: throw COleDispatchException(DISP_E_TYPEMISMATCH);
    }
  }
  return args;
}

// The result is spent: a large text moves to the caller.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
  // Without a target the result is dropped and vtRet is not checked.
  if (!pvRet) return;
  switch (vtRet) {
    case VT_EMPTY: break;
    case VT_I4:
    case VT_ERROR: *static_cast<int32_t*>(pvRet) = result.lVal; break;
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = result.lVal != 0; break;
    case VT_BSTR: *static_cast<CString*>(pvRet) = std::move(result.bstrVal); break;
    case VT_VARIANT: *static_cast<VARIANT*>(pvRet) = std::move(result); break;
    case VT_DISPATCH: *static_cast<void**>(pvRet) = nullptr; break;
    default: throw COleDispatchException(DISP_E_TYPEMISMATCH);
  }
}

}  // namespace

void CWnd::InvokeHelper(DISPID id, WORD flags, VARTYPE vtRet, void* pvRet, const BYTE* paramInfo, ...) {
  va_list list;
  va_start(list, paramInfo);
  DispatchArgs args;
  try {
    args = ReadArgs(paramInfo, list);
  } catch (...) {
    // va_end has to run in this function on the throwing path too.
    va_end(list);
    throw;
  }
  va_end(list);
  DispatchControl* control = DispatchControlOf(m_hWnd);
  if (!control) throw COleDispatchException(E_UNEXPECTED);
  VARIANT result;
  const HRESULT code = control->Invoke(id, flags, args, result);
  // Only negative codes are failures; S_FALSE (1) passes. On failure pvRet stays unwritten.
  if (code < 0) throw COleDispatchException(code);
  StoreResult(result, vtRet, pvRet);
}

// Root of the sink map chain: the null base function ends the walk over maps, the null pfn the
// walk over entries.
const AFX_EVENTSINKMAP* CWnd::GetThisEventSinkMap() {
  static const AFX_EVENTSINKMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
  static const AFX_EVENTSINKMAP map = {nullptr, &entries[0]};
  return &map;
}

// Searches from the object's own class towards CWnd. A thunk that returns false, as on a differing
// argument count, does not end the search.
BOOL CWnd::OnControlEvent(UINT controlId, DISPID event, const DispatchArgs& args) {
  for (const AFX_EVENTSINKMAP* map = GetEventSinkMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
    for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e->pfn; ++e)
      if (e->dispid == event && controlId >= e->firstId && controlId <= e->lastId && e->pfn(this, controlId, args))
        return TRUE;
  return FALSE;
}
