#pragma once
// The portfolio in the terminal: commands 11601 to 11605 open one child frame
// for the range, after the portfolio's own login, holding the Portfolio
// library's AMFrame; the command picks its page. A further command of the
// range reaches the open frame through the main frame's forwarding.
#include "app/ChildFrame.h"
#include "app/MainFrame.h"

namespace Qn::App {

inline constexpr UINT kFirstPortfolioCommand = 11601;
inline constexpr UINT kLastPortfolioCommand = 11605;
// The id the portfolio frame has in its child frame.
inline constexpr int kPortfolioFrameId = 4097;

// Routes the five commands to OpenPortfolio.
void JoinPortfolio(MainFrame& frame);
// A new child frame with the portfolio frame as its view, showing the
// command's page; null when the portfolio login did not end with a user
// logged in or a window could not be made. The child frame frees itself and
// the portfolio frame when its window goes.
ChildFrame* OpenPortfolio(MainFrame& frame, UINT command);

}  // namespace Qn::App
