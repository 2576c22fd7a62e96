#pragma once
// The updater replaces itself after its dialog: an installation may put a
// newer "VantorUpdater" into the update folder while the old one runs. The
// copy takes the running file's place by rename (the running process keeps
// the old file), with no shell in between.
#include "platform/base/CString.h"

namespace Qn::Updater {

// Copies `candidate` over `running` when its version is greater (a file
// without version counts as 0.0.0.0); a failed copy is logged. Whether the
// running file was replaced.
bool ReplaceWithNewerCopy(const CString& candidate, const CString& running);

}  // namespace Qn::Updater
