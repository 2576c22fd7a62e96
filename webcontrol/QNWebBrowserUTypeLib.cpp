/*
 * Describes the control's methods, events and class as data for registration. The two interface
 * builders feed one static RegisteredTypeLib, whose class entry names them again by their
 * interface ids.
 */
#include "webcontrol/QNWebBrowserUTypeLib.h"

#include "webcontrol/QNWebBrowserUIds.h"

namespace QNWebBrowserULib {

namespace {

constexpr LCID kEnglishUs = 0x0409;

// The numbers repeat enum Dispid by hand and must change with it: 12 here is kSetMenu there. The
// parameter lists must likewise match what Run checks, as with the two texts of Set_String.
TypeLibInterface DispatchInterface() {
  return {kDispatchIid,
          u"_DQNWebBrowserU",
          u"QNWebBrowserU的调度接口",
          {
              {1, u"Set_BlackBackground", {u"flag"}},
              {2, u"Set_Scroll", {u"flag"}},
              {3, u"Set_ErrorStream", {u"error"}},
              {4, u"Navigate2", {u"url"}},
              {5, u"ShowStream", {u"content"}},
              {6, u"Cancel_Navigate", {}},
              {7, u"Get_String", {u"key"}},
              {8, u"Set_String", {u"key", u"str"}},
              {9, u"Get_Source", {}},
              {10, u"On_Paste", {}},
              {11, u"Get_Table", {}},
              {12, u"Set_Menu", {u"bFlag"}},
              {50, u"On_Print", {}},
              {51, u"On_Copy", {}},
              {52, u"On_CopyAll", {}},
              {53, u"On_SaveAs", {}},
              {54, u"On_Find", {u"str"}},
              {55, u"On_Zoom", {u"font_size"}},
          }};
}

// Parameters stand in the order the control fires them: cx and cy receive the screen x and y.
TypeLibInterface EventsInterface() {
  return {kEventsIid,
          u"_DQNWebBrowserUEvents",
          u"QNWebBrowserU的事件接口",
          {
              {100, u"Event_ShowContextMenu", {u"cx", u"cy"}},
              {101, u"Event_BeforeNavigate2", {u"url"}},
          }};
}

}  // namespace

const RegisteredTypeLib& QNWebBrowserUTypeLib() {
  // Built on the first call and kept until exit, so the returned reference stays valid for
  // callers.
  static const RegisteredTypeLib lib{
      kTypeLibId,
      kTypeLibMajor,
      kTypeLibMinor,
      kEnglishUs,
      u"QNWebBrowserULib",
      u"QNWebBrowserU",
      CString(),
      {DispatchInterface(), EventsInterface()},
      {{kClsid, u"QNWebBrowserU", u"QNWebBrowserU", kDispatchIid, kEventsIid}},
  };
  return lib;
}

}  // namespace QNWebBrowserULib
