// The version in the first comment of an XML document, on outside text.
// Without "<!--" anywhere there is no version; with more text after the
// first comment line the version stays the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "driver/engine/XmlFileVersion.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Qn::Drive::Engine::XmlVersionOfText;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const int32_t version = XmlVersionOfText(text);
  if (text.find("<!--") == std::string_view::npos)
    FUZZ_CHECK(version == Qn::Drive::Engine::kNoXmlVersion, "a version without a comment");
  // A line added at the end cannot change what an earlier line decided.
  if (version != Qn::Drive::Engine::kNoXmlVersion)
    FUZZ_CHECK(XmlVersionOfText(std::string(text) + "\n<!-- 1 -->") == version, "a later line changed the version");
  return 0;
}
