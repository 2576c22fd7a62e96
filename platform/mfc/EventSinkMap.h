#pragma once
// Event sink maps: which member of a container handles which event of which
// child control, written with BEGIN_EVENTSINK_MAP / ON_EVENT /
// ON_EVENT_RANGE / END_EVENTSINK_MAP. The event's arguments are handed to
// the member by its parameter types (integers and BOOL from VT_I4 or
// VT_BOOL, LPCTSTR from VT_BSTR); a range handler gets the control id
// first. The VTS_* list of an entry documents the event's arguments; an
// event whose argument count differs from the member's is not handled.
#include <cstddef>
#include <type_traits>
#include <utility>

#include "platform/mfc/DispatchControl.h"

class CWnd;

// The argument kinds of InvokeHelper and of the sink entries.
#define VTS_NONE ""
#define VTS_I4 "\x03"
#define VTS_BSTR "\x08"
#define VTS_BOOL "\x0B"
#define VTS_PVARIANT "\x4C"  // a VARIANT*; null for a missing optional argument

using AFX_EVENT_THUNK = bool (*)(CWnd* target, UINT controlId, const DispatchArgs& args);

struct AFX_EVENTSINKMAP_ENTRY {
  UINT firstId;
  UINT lastId;
  DISPID dispid;
  AFX_EVENT_THUNK pfn;
};

struct AFX_EVENTSINKMAP {
  const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
  const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

namespace afxevent {

template <class P>
P Arg(const VARIANT& value) {
  if constexpr (std::is_same_v<P, LPCTSTR>) return value.bstrVal.GetString();
  else return static_cast<P>(value.lVal);
}

template <class T, class R, class... P, size_t... I>
bool CallSingle(T* self, R (T::*fn)(P...), const DispatchArgs& args, std::index_sequence<I...>) {
  if (args.size() != sizeof...(P)) return false;
  (self->*fn)(Arg<P>(args[I])...);
  return true;
}

template <class T, class R, class... P, size_t... I>
bool CallRanged(T* self, R (T::*fn)(UINT, P...), UINT id, const DispatchArgs& args, std::index_sequence<I...>) {
  if (args.size() != sizeof...(P)) return false;
  (self->*fn)(id, Arg<P>(args[I])...);
  return true;
}

template <class T, class R, class... P>
bool Single(T* self, R (T::*fn)(P...), const DispatchArgs& args) {
  return CallSingle(self, fn, args, std::index_sequence_for<P...>{});
}

template <class T, class R, class... P>
bool Ranged(T* self, R (T::*fn)(UINT, P...), UINT id, const DispatchArgs& args) {
  return CallRanged(self, fn, id, args, std::index_sequence_for<P...>{});
}

}  // namespace afxevent

#define DECLARE_EVENTSINK_MAP()                         \
 protected:                                             \
  static const AFX_EVENTSINKMAP* GetThisEventSinkMap(); \
  const AFX_EVENTSINKMAP* GetEventSinkMap() const override;

#define BEGIN_EVENTSINK_MAP(theClass, baseClass)                                                 \
  const AFX_EVENTSINKMAP* theClass::GetEventSinkMap() const { return GetThisEventSinkMap(); }      \
  const AFX_EVENTSINKMAP* theClass::GetThisEventSinkMap() {                                      \
    using TheBaseClass = baseClass;                                                              \
    static const AFX_EVENTSINKMAP_ENTRY entries[] = {

#define END_EVENTSINK_MAP()                                                                \
  {0, 0, 0, nullptr}};                                                                     \
    static const AFX_EVENTSINKMAP map = {&TheBaseClass::GetThisEventSinkMap, &entries[0]}; \
    return &map;                                                                           \
  }

#define ON_EVENT(theClass, id, dispid, memberFxn, vtsParams)                                  \
  {id, id, dispid, [](CWnd* target, UINT, const DispatchArgs& args) {                        \
     return afxevent::Single(static_cast<theClass*>(target), &theClass::memberFxn, args);    \
   }},
#define ON_EVENT_RANGE(theClass, firstId, lastId, dispid, memberFxn, vtsParams)               \
  {firstId, lastId, dispid, [](CWnd* target, UINT id, const DispatchArgs& args) {           \
     return afxevent::Ranged(static_cast<theClass*>(target), &theClass::memberFxn, id, args); \
   }},
