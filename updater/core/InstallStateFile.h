#pragma once
// "InstallState.INI": the stack of the installation's steps, so that an
// installation the process did not finish is undone at the next start. A
// step is recorded and on the disk before it runs ([STATUS] TOP, and
// [COMMAND SEQUENCE] "%08X" of each position: "%08X ID=%d CMD=%s %s,%s").
// The paths are written with "%", ",", blanks, tabs and line ends as "%XX",
// so that any path reads back, and a step whose line would not is refused
// before it runs; lines without them read as before.
#include <cstdint>
#include <optional>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"
#include "updater/core/InstallCommands.h"

namespace Qn::Updater {

// A recorded step as its line says.
struct StateLine {
  int32_t sequence = 0;
  int32_t id = 0;
  CString name;
  CString source;
  CString target;
};

CString StateLineText(const Command& command);
// None for a line that is not one.
std::optional<StateLine> ParseStateLine(const CString& line);

class InstallStateFile {
 public:
  // Creates the file (TOP "0x00000000") when it is missing; TOP in memory
  // starts at 0.
  HRESULT Open(const CString& path);
  // Records the step above the others; a failed write fails the step.
  HRESULT Push(const Command& command);
  // The top step; none when its line cannot be read.
  std::optional<StateLine> Peek() const;
  // Takes the top step off, once it is undone.
  HRESULT Pop();
  // TOP as the file has it.
  int32_t ReadTop();
  int32_t Top() const { return m_top; }
  // Removes the file.
  void Delete() const;
  const CString& GetPath() const { return m_path; }

 private:
  HRESULT WriteTop();

  CString m_path;
  int32_t m_top = 0;
};

}  // namespace Qn::Updater
