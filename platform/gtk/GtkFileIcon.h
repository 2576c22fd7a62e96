#pragma once
// The desktop theme's icon of a file's content type, guessed from the file's
// name alone (the file is not opened).
#include <optional>

#include "platform/base/CString.h"
#include "platform/gui/backend/Backend.h"

// None when the theme has no icon for the type.
std::optional<FileTypeIcon> ThemeIconOfFileType(const CString& path, int size);
