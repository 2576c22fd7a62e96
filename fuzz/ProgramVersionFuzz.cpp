// A program file's version note, as the updater reads it from a file it
// downloaded: any bytes. A version is only found where the file holds our
// note's owner.
#include <cstdint>
#include <string_view>

#include "app/common/FileVersion.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Qn::App::FileVersion version;
  if (Qn::App::FindVersionNote(bytes, version))
    FUZZ_CHECK(bytes.find(std::string_view("Vantor\0", 7)) != std::string_view::npos, "a version without our note");
  return 0;
}
