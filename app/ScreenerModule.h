#pragma once
// The screening module in the terminal: the export command (10353) and the
// screening command (10354), each of which the module's CheckOp claims, open
// a child frame holding the frame the module's Activate makes (child 4097),
// captioned with the command's menu path.
#include "app/ChildFrame.h"
#include "app/MainFrame.h"

namespace Qn::App {

inline constexpr UINT kScreenerExportCommand = 10353;
inline constexpr UINT kScreenerFilterCommand = 10354;
// The id the module's frame has in its child frame.
inline constexpr int kScreenerFrameId = 4097;

// Routes each of the two commands that CheckOp claims to OpenScreener.
void JoinScreener(MainFrame& frame);
// A new child frame with the command's frame as its view, or null when a
// window could not be made. The child frame frees itself when its window
// goes; the module's frame frees itself with its own window.
ChildFrame* OpenScreener(MainFrame& frame, UINT command);

}  // namespace Qn::App
