#pragma once
// Small ELF files made in memory for the tests of program versions: a
// 64-bit head and one note section.
#include <cstdint>
#include <string>

#include "app/common/FileVersion.h"

namespace elffiles {

inline void Put(std::string& bytes, size_t at, uint64_t value, size_t width) {
  for (size_t i = 0; i < width; ++i)
    bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// An ELF64 head, one note section of `notes` at 64, its header after it.
inline std::string Elf(const std::string& notes) {
  std::string bytes(64, '\0');
  bytes.replace(0, 6, "\x7f" "ELF\x02\x01", 6);
  bytes += notes;
  const size_t table = bytes.size();
  Put(bytes, 0x28, table, 8);
  Put(bytes, 0x3A, 64, 2);
  Put(bytes, 0x3C, 1, 2);
  std::string section(64, '\0');
  Put(section, 4, 7, 4);
  Put(section, 0x18, 64, 8);
  Put(section, 0x20, notes.size(), 8);
  return bytes + section;
}

inline std::string Note(const std::string& name, uint32_t type, const std::string& desc) {
  std::string note(12, '\0');
  Put(note, 0, name.size(), 4);
  Put(note, 4, desc.size(), 4);
  Put(note, 8, type, 4);
  note += name;
  note.resize((note.size() + 3) & ~size_t{3}, '\0');
  note += desc;
  note.resize((note.size() + 3) & ~size_t{3}, '\0');
  return note;
}

// A file carrying our version note with these numbers.
inline std::string ProgramWithVersion(uint16_t major, uint16_t minor, uint16_t build, uint16_t revision) {
  std::string version(8, '\0');
  Put(version, 0, major, 2);
  Put(version, 2, minor, 2);
  Put(version, 4, build, 2);
  Put(version, 6, revision, 2);
  return Elf(Note(std::string("Vantor\0", 7), Qn::App::kVersionNoteType, version));
}

}  // namespace elffiles
