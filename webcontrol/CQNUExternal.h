#pragma once
// The page's window.external: QN_Test (the time of day as hhmmss),
// QN_GetString and QN_SetString over the control's store, offered only to
// the pages of the terminal's own service hosts. Pages never replace the
// error-page template: only the container sets it.
#include <map>
#include <vector>

#include "platform/base/CString.h"

class QNWebBrowserUCtrl;
class WebEngine;

class CQNUExternal {
 public:
  static constexpr char16_t kTest[] = u"QN_Test";
  static constexpr char16_t kGetString[] = u"QN_GetString";
  static constexpr char16_t kSetString[] = u"QN_SetString";

  explicit CQNUExternal(QNWebBrowserUCtrl& control) : m_control(control) {}
  // Offers the object with a copy of the values to the pages the engine loads from now on.
  void Offer(WebEngine& engine, const std::map<CString, CString>& values);

 private:
  QNWebBrowserUCtrl& m_control;
};

// The hosts of the service addresses in the user's server list, each once.
std::vector<CString> ServiceHosts();
