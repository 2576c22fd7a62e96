#pragma once
// The updater's resources: its dialog template and its icon.
#include "platform/gui/WinDef.h"

namespace Qn::Updater {

inline constexpr UINT kUpdaterIconId = 128;

// The updater's resource module, with its resources registered at the first call.
HINSTANCE UpdaterModule();
inline void RegisterUpdaterResources() { UpdaterModule(); }

}  // namespace Qn::Updater
