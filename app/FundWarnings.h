#pragma once
// The main window's fund-portfolio warnings: message 2226 runs the check,
// whose new hits pop up in the warning pop-up for the configured seconds and
// go into the day's result file; the pop-up's links ask for the warning
// history (1138) and the settings (1147), whose acceptance checks again, as
// the menu's commands kWarnHistoryCommand and kFundWarnSettingsCommand do.
#include <memory>

#include "app/MainFrame.h"
#include "widgets/popups/CWarnPop.h"

namespace Qn::App {

// The pop-up's skin: a title strip with the three links over a pale body.
inline constexpr UINT kWarnSkinId = 3101;
inline constexpr int kWarnSkinWidth = 360;
inline constexpr int kWarnSkinHeight = 180;
inline constexpr int kWarnTitleHeight = 24;

// The pop-up as the main window sets it up: skin, bottom-right, rising,
// shown for the configuration's seconds, the three links on the title strip.
std::unique_ptr<CWarnPop> MakeWarnPop();
// Runs the check; new hits pop up with the frame as notify window and are
// saved. False when nothing new was found.
bool CheckFundWarnings(MainFrame& frame, CWarnPop& pop);
// Routes the three messages; the pop-up and the history dialog live as long
// as the routes.
void JoinFundWarnings(MainFrame& frame);

}  // namespace Qn::App
