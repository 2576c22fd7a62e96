#pragma once
// The steps the updater's one action button can start, and the text the
// button shows when one of them is chosen next.
#include "platform/base/CString.h"

namespace Qn::Updater {

enum class UpdaterAction { kNone, kRestore, kCheckManifest, kCheckUpdates, kDownload, kInstall, kExit, kCancel };

// The button's text for `next` chosen while `current` is the current action.
const char16_t* ActionButtonText(UpdaterAction next, UpdaterAction current);

}  // namespace Qn::Updater
