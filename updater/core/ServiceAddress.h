#pragma once
// The update service's address: [Deployment] Provider, with the host of the
// server list's [Update] "Program" when that names one. Scheme, port, user,
// path and query stay Provider's, so one deployment setting moves with the
// server list. Anything unusable leaves Provider as it is.
#include "platform/base/CString.h"

namespace Qn::App {
class INI4AllUsers;
}

namespace Qn::Updater {

CString UpdateServiceAddress(const App::INI4AllUsers& settings);
// The rule itself: `provider` with the host of `program`.
CString WithHostOf(const CString& provider, const CString& program);

}  // namespace Qn::Updater
