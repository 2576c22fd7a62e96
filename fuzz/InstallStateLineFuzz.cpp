// A line of "InstallState.INI", any text: a line that reads as a step writes
// back as a line that reads as the same step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/base/TextConvert.h"
#include "updater/core/InstallStateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<Qn::Updater::StateLine> line = Qn::Updater::ParseStateLine(text);
  if (!line)
    return 0;
  const std::unique_ptr<Qn::Updater::Command> command =
      Qn::Updater::MakeCommand(line->sequence, line->id, line->name, line->source, line->target);
  if (!command)
    return 0;
  const std::optional<Qn::Updater::StateLine> again = Qn::Updater::ParseStateLine(Qn::Updater::StateLineText(*command));
  FUZZ_CHECK(again.has_value(), "a step's own line does not read back");
  FUZZ_CHECK(again->source == line->source && again->target == line->target && again->id == line->id,
             "a step reads back as another");
  return 0;
}
