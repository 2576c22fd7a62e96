#pragma once
// File-system queries and folder creation on Windows-form paths.
#include "platform/base/Types.h"

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything
// else that exists, INVALID_FILE_ATTRIBUTES when nothing does.
DWORD GetFileAttributes(LPCTSTR path);
// Creates one folder; its parent must exist. FALSE when it already exists.
BOOL CreateDirectory(LPCTSTR path);
