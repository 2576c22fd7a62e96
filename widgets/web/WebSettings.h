#pragma once
// The web views' settings, from section "Web" of "config.ini" in the
// program folder: the two pseudo-hosts through which pages talk to the
// program (CommandHost, PopupHost: names no real site uses, under the
// reserved top-level domain "invalid") and the diagnosis server of the web
// dialog's default page (DiagnosisServer, else the services' address in
// [Server] Address, else http://127.0.0.1/). Read at each call.
#include "platform/base/CString.h"
#include "widgets/web/PageProtocol.h"

inline constexpr char16_t kDefaultCommandHost[] = u"qncommand.invalid";
inline constexpr char16_t kDefaultPopupHost[] = u"qnpopup.invalid";
inline constexpr char16_t kDiagnosisPath[] = u"/newDiagnosis/newDiagnosis.aspx";

PageHosts ConfiguredPageHosts();
// The default page of the web dialog: the diagnosis server with kDiagnosisPath.
CString DiagnosisUrl();
