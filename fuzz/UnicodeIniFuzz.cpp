// A UTF-16 settings file of the terminal as the stand-in reads it and sets
// keys in it (config.ini of the calculation library, AllUsers.INI): any
// bytes. The set value reads back, the result keeps the mark, and setting the
// same value again changes nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "services/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)Qn::Services::UnicodeIniValue(bytes, "Authentication", "SignKey");
  const std::vector<Qn::Services::IniValue> values = {{"Svr", "Address", "http://127.0.0.1:1/x"}};
  const std::string set = Qn::Services::WithUnicodeIniValues(bytes, values);
  FUZZ_CHECK(set.rfind("\xFF\xFE", 0) == 0, "the set file lost its mark");
  FUZZ_CHECK(Qn::Services::UnicodeIniValue(set, "Svr", "Address") == values[0].value, "the set value reads otherwise");
  FUZZ_CHECK(Qn::Services::WithUnicodeIniValues(set, values) == set, "setting the value again changed the file");
  return 0;
}
