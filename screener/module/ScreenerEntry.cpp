/*
 * Maps a menu command to a calculation frame and opens it as a child window. CheckOp and MakeFrame
 * test the same two commands, so a command that passes the first gets a frame from the second; a
 * new command must be added to both.
 */
#include "screener/module/ScreenerEntry.h"

#include <memory>

#include "core/menu/MenuItemMap.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/frames/ExportFrame.h"
#include "screener/frames/FilterFrame.h"

namespace screenerentry {

using Qn::Screener::CalcFrame;

std::unique_ptr<CalcFrame> MakeFrame(unsigned command) {
  if (command == Qn::Screener::CMD_SCREENER_EXPORT) return std::make_unique<Qn::Screener::ExportFrame>();
  if (command == Qn::Screener::CMD_SCREENER_FILTER) return std::make_unique<Qn::Screener::FilterFrame>();
  return nullptr;
}

}  // namespace screenerentry

extern "C" int CheckOp(unsigned command) {
  return command == Qn::Screener::CMD_SCREENER_EXPORT || command == Qn::Screener::CMD_SCREENER_FILTER ? 1 : 0;
}

extern "C" INT_PTR Activate(CWnd* parent, int childId, int command) {
  if (!parent || !::IsWindow(parent->m_hWnd)) return 0;
  const auto id = static_cast<unsigned>(command);
  if (!CheckOp(id)) return 0;
  // Without a menu item there is no title to give: the frame is not opened.
  const Qn::Core::MenuItem* item = Qn::Core::MenuItemMap::GetInstance()->GetMenuItem(id);
  if (!item) return 0;
  CString title;
  title.Format(u"基金->%s", item->m_strText.GetString());
  using Qn::Screener::CalcFrame;
  std::unique_ptr<CalcFrame> frame = screenerentry::MakeFrame(id);
  // A failed creation leaves the object to the pointer here.
  if (!frame->Create(nullptr, title, CalcFrame::kFrameStyle, CRect(0, 0, 0, 0), parent, static_cast<UINT>(childId)))
    return 0;
  // From here the window's destruction deletes the object, so release() must end the pointer's
  // ownership; otherwise the frame would be deleted on return, while the host still needs its
  // window.
  frame->DeleteWithWindow();
  return reinterpret_cast<INT_PTR>(frame.release()->m_hWnd);
}
