#pragma once
// The fund chart in the terminal: command 12019 opens a child frame that
// holds the MarketView library's FundChartFrame, made with the user's last
// fund ("User.ini" [FundChart] CurrentFundId). The child frame follows
// securities, so a fund chosen in the keyboard search switches the chart.
#include "app/ChildFrame.h"
#include "app/MainFrame.h"

namespace Qn::App {

// The main frame's fund chart command.
inline constexpr UINT kFundChartCommand = 12019;

// Routes the command to OpenFundChart.
void JoinFundChart(MainFrame& frame);
// A new child frame with the chart as its view, or null when a window could
// not be made. The child frame frees itself and the chart when its window
// goes.
ChildFrame* OpenFundChart(MainFrame& frame);

}  // namespace Qn::App
