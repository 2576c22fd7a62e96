#pragma once
// Shared helpers of the profile tests: the program folder of the test
// process and the bytes of archive files.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/CStringPrint.h"
#include "platform/base/tests/TempFolder.h"

// The program folder of the process-wide SystemPath: a temporary folder that
// QN_HOME names from before the first test on.
const TempFolder& ProgramFolder();

// The process-wide user folder, relative to the program folder with '/'
// separators ("Users", or "Users/<name>" once a test made the user's folders).
std::string UserFolder();

// Points QN_HOME at a fresh folder while it lives, for SystemPath objects
// built by a test itself.
class ScopedProgramFolder {
 public:
  ScopedProgramFolder();
  ~ScopedProgramFolder();
  ScopedProgramFolder(const ScopedProgramFolder&) = delete;
  ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

  const TempFolder& Folder() const { return m_folder; }

 private:
  TempFolder m_folder;
  std::optional<std::string> m_previous;
};

// The bytes of an archive file, field by field, little-endian.
class ArchiveBytes {
 public:
  ArchiveBytes& Int(int32_t value);
  // The Unicode form: FF FE FF, the length, UTF-16LE units.
  ArchiveBytes& Text(std::u16string_view text);
  // The 8-bit form with a one-byte length.
  ArchiveBytes& AnsiText(std::string_view bytes);
  // Archived cell values of a 32-bit and of a text column.
  ArchiveBytes& IntCell(int32_t value);
  ArchiveBytes& TextCell(std::u16string_view text);

  const std::string& Str() const { return m_bytes; }

 private:
  ArchiveBytes& Raw(const void* data, size_t size);
  // Number, flag, day count and status of a cell whose number is n.
  ArchiveBytes& CellTail(int32_t number);

  std::string m_bytes;
};
