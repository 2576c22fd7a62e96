#pragma once
// The version of a program file. Linux programs carry no version resource:
// ours carry an ELF note instead (owner "Vantor", type kVersionNoteType, four
// little-endian 16-bit numbers: major, minor, build, revision), which
// QN_PROGRAM_VERSION_NOTE puts into the program that expands it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"

namespace Qn::App {

inline constexpr uint32_t kVersionNoteType = 0x5156;  // "VQ"

struct FileVersion {
  uint16_t major = 0, minor = 0, build = 0, revision = 0;
};

// Reads `size` bytes at `offset` into `out`; false when the file is shorter.
using FileReader = std::function<bool(uint64_t offset, size_t size, std::string& out)>;

// The version note of a 64-bit little-endian ELF file read through `read`;
// false when there is none or the file is no such ELF file.
bool FindVersionNote(const FileReader& read, FileVersion& version);
// The same over a file's bytes in memory.
bool FindVersionNote(std::string_view file, FileVersion& version);

// Sets the four numbers to 0, then to the file's version. S_OK, or the
// failure to read the file, or ERROR_RESOURCE_TYPE_NOT_FOUND as a result
// when it carries no version.
HRESULT GetFileVersion(const CString& path, uint16_t* major, uint16_t* minor, uint16_t* build, uint16_t* revision);

}  // namespace Qn::App

// The version note of the program, in a section the linker keeps as a note.
#define QN_VERSION_TEXT(x) #x
#define QN_PROGRAM_VERSION_NOTE(major, minor, build, revision)                                           \
  __asm__(".pushsection .note.vantor.version,\"a\",@note\n.balign 4\n.long 7\n.long 8\n.long 0x5156\n" \
          ".asciz \"Vantor\"\n.balign 4\n.short " QN_VERSION_TEXT(major) "," QN_VERSION_TEXT(minor) "," \
          QN_VERSION_TEXT(build) "," QN_VERSION_TEXT(revision) "\n.balign 4\n.popsection")
