/*
 * Joins the screening module to the main frame: a claimed command makes an empty child frame, and
 * the module's Activate fills it with the window for that command. The caption is set last, once
 * the view is in place.
 */
#include "app/ScreenerModule.h"

#include <memory>

#include "app/MainMessages.h"
#include "app/common/Logger.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/module/ScreenerEntry.h"

namespace Qn::App {

static_assert(kScreenerExportCommand == Screener::CMD_SCREENER_EXPORT);
static_assert(kScreenerFilterCommand == Screener::CMD_SCREENER_FILTER);

void JoinScreener(MainFrame& frame) {
  for (const UINT command : {kScreenerExportCommand, kScreenerFilterCommand})
    if (CheckOp(command)) frame.Route(command, [&frame, command] { OpenScreener(frame, command); });
}

ChildFrame* OpenScreener(MainFrame& frame, UINT command) {
  // First and last command are the same, so each of the two commands has a child frame of its own.
  auto child = std::make_unique<ChildFrame>(command, command);
  if (!child->Create(u"", &frame)) {
    Logger::GetInstance()->Error(u"命令 %d 的窗口创建失败", static_cast<int>(command));
    return nullptr;
  }
  child->DeleteWithWindow();
  ChildFrame* open = child.release();
  const auto view = reinterpret_cast<HWND>(Activate(open, kScreenerFrameId, static_cast<int>(command)));
  if (!view) {
    Logger::GetInstance()->Error(u"命令 %d 的窗口创建失败", static_cast<int>(command));
    // The child frame already belongs to its window here, so destroying the window is what frees
    // it.
    open->DestroyWindow();
    return nullptr;
  }
  open->SetView(view);
  open->SendMessage(WM_SET_FRAME_CAPTION, command, 0);
  return open;
}

}  // namespace Qn::App
