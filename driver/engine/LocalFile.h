#pragma once
// The local files an update service compares and extends. A freshness check
// reads only a file's head and length, so a large current file costs no
// buffer; a tail is appended by writing the new file beside the old one and
// renaming it over, so a file whose head matches its index is always whole.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

#include "platform/base/Types.h"

namespace Qn::Drive::Engine {

// The first headSize bytes of the file and its length; false when it cannot
// be opened or read, or is shorter than the head.
bool ReadLocalHead(const WCHAR* path, void* head, size_t headSize, uint64_t& length);
// The same with the file's whole status (length, inode and times), which
// tells a cache whether the file is still the one it read; the status is
// filled whenever a regular file was opened.
bool ReadLocalHead(const WCHAR* path, void* head, size_t headSize, struct stat& status);

// Replaces the file with: `head` in place of its first headSize bytes, its
// bytes from there up to `length`, then the tail. False, the file left as it
// was, when it no longer holds `length` bytes (at least the head) or the new
// file cannot be written.
bool AppendTail(const WCHAR* path, const void* head, size_t headSize, uint64_t length, const uint8_t* tail,
                size_t tailSize);

}  // namespace Qn::Drive::Engine
