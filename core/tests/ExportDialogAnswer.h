#pragma once
// The save dialog of an export answered as a user who keeps the proposed
// name and picks the temporary folder: tests and benchmarks install it so
// that an export writes its workbook without asking anyone.
#include <filesystem>

#include "platform/base/TextConvert.h"
#include "platform/gui/FileDialog.h"

namespace Qn::Core {

inline FileDialogHook SaveUnderTempFolder() {
  return [](const FileDialogRequest& request, CString& path) {
    path = FromUtf8((std::filesystem::temp_directory_path() / ToUtf8(request.fileName.Str())).string());
    return true;
  };
}

}  // namespace Qn::Core
