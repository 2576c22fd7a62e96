#pragma once
// The terminal registers the web browser control at start-up, as its
// installation would, before any window that makes it by class id exists.
namespace Qn::App {

// Registers the control and writes a log line: the ProgID on success, the
// failure code otherwise. False on failure; the terminal goes on, and its
// web windows then stay empty.
bool RegisterWebControl();

}  // namespace Qn::App
