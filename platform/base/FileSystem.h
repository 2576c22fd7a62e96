#pragma once
// File-system functions on Windows-form paths. A symbolic link is described
// as a link and never followed (GetFileAttributesEx), so that a walk over a
// folder cannot leave it through a link.
#include "platform/base/SystemTime.h"
#include "platform/base/Types.h"

constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// FILE_ATTRIBUTE_DIRECTORY for a folder, FILE_ATTRIBUTE_NORMAL for anything
// else that exists, INVALID_FILE_ATTRIBUTES when nothing does.
DWORD GetFileAttributes(LPCTSTR path);
// Creates one folder; its parent must exist. FALSE when it already exists.
BOOL CreateDirectory(LPCTSTR path);

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;        // a file its owner may not write
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;          // a device, pipe or socket
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;        // every regular file
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400; // a symbolic link

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;  // the birth time, or the status change time where the file system keeps none
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};

// FALSE when nothing of that name exists.
BOOL GetFileAttributesEx(LPCTSTR path, WIN32_FILE_ATTRIBUTE_DATA* data);
// Removes an empty folder; FALSE for a link, a file or a folder with entries.
BOOL RemoveDirectory(LPCTSTR path);
// Copies the content and permissions; with failIfExists an existing
// newPath makes it fail, otherwise it is replaced.
BOOL CopyFile(LPCTSTR existingPath, LPCTSTR newPath, BOOL failIfExists);
