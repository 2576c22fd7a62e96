// Pane description files from outside: whatever the reader makes of the
// bytes, the writer writes those records so that they read back the same.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "widgets/panes/PolyPaneParameter.h"

namespace {

using Qn::UI::PolyPaneControl;
using Qn::UI::PolyPaneParameter;

bool Same(const PolyPaneControl& a, const PolyPaneControl& b) {
  return a.type == b.type && a.id == b.id && a.windowName == b.windowName && a.className == b.className &&
         a.style == b.style && a.exStyle == b.exStyle && a.x == b.x && a.y == b.y && a.width == b.width &&
         a.height == b.height && a.funcId == b.funcId && a.dataType == b.dataType && a.intValues == b.intValues &&
         a.longValues == b.longValues && a.textValues == b.textValues && a.realValues == b.realValues;
}

// The records belong to the list's owner.
struct Owned : PolyPaneParameter {
  ~Owned() override {
    for (PolyPaneControl* c : controls) delete c;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("qn-pane-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path.string();
  }();
  std::ofstream(folder + "/in.xml", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                            static_cast<std::streamsize>(size));
  Owned first;
  first.ReadControlAttribute(FromUtf8(folder) + u"\\in.xml");
  PolyPaneParameter::WriteControlAttribute(FromUtf8(folder) + u"\\out.xml", first.controls);
  Owned again;
  again.ReadControlAttribute(FromUtf8(folder) + u"\\out.xml");
  FUZZ_CHECK(again.controls.size() == first.controls.size(), "the written file holds another number of controls");
  for (size_t i = 0; i < first.controls.size(); ++i)
    FUZZ_CHECK(Same(*first.controls[i], *again.controls[i]), "a control reads back changed");
  return 0;
}
