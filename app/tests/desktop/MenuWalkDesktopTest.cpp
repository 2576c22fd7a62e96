// The whole menu of the running program on a real desktop, walked as a user
// would: every command of every top-level menu chosen by mouse opens its
// child frame (captioned with the command's menu path and drawn), or a
// dialog or message box, or is one that README.md lists as not built; chosen
// again, it reaches its open frame. The walk follows the menu tree the frame
// shows, so it holds as the menu grows. Beside it, the keyboard search opening the
// security page of a typed fund, and the warning pop-up's two links.
// CTest runs it under Xvfb with a window manager, and with none; the test's
// thread plays the user while the program's thread runs its loops. With
// QN_SCREENSHOT_DIR set, the screen is saved once a command's window shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/FundWarnings.h"
#include "app/MainMessages.h"
#include "app/VantorApp.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/desktop/DesktopProgram.h"
#include "app/tests/desktop/DesktopUser.h"
#include "core/menu/MenuItemMap.h"
#include "data/securities/DataLayer.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Window.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CWinApp.h"
#include "profile/SystemPath.h"
#include "services/FundWebPages.h"
#include "widgets/popups/CWarnPop.h"

namespace menuwalkdesktoptest {

using desktop::WaitFor;
using Qn::App::MainFrame;

std::string Utf8(const CString& text) { return ToUtf8(text.GetString()); }

CString MenuPath(UINT command) { return Qn::Core::MenuItemMap::GetInstance()->GetFullText(command); }

// The text of README.md's section "What the program does not do", where a
// command that is not built is named with its id as "(<id>)".
std::string NotBuiltSection() {
  std::ifstream readme(std::string(QN_SOURCE_DIR) + "/README.md");
  std::string section, line;
  bool inside = false;
  while (std::getline(readme, line)) {
    if (line.starts_with("#"))
      inside = line.find("What the program does not do") != std::string::npos;
    else if (inside)
      section += line + "\n";
  }
  return section;
}

bool ListedAsNotBuilt(UINT command) {
  return NotBuiltSection().find("(" + std::to_string(command) + ")") != std::string::npos;
}

// Whether the router wrote its line for a command without a module.
bool LoggedWithoutModule(UINT command) {
  return apptest::LogText(EngineHome().Linux("LOG.TXT")).find("?? " + std::to_string(command) + "(") !=
         std::string::npos;
}

// A leaf of the menu tree and the child indices that lead to it.
struct Leaf {
  std::vector<int> path;
  UINT command;
};

// A menu file's separator: an id of 60000 or more that the item's extra
// does not mark as an item.
bool IsSeparator(const MenuNodeData& item) {
  const Qn::Core::MenuItem* model = Qn::Core::MenuItemMap::GetInstance()->GetMenuItem(item.GetCommandId());
  return item.IsSeparator() || (item.GetCommandId() >= 60000 && !(model && model->m_nExtra == 1));
}

// The commands below the node, depth first.
void CollectLeaves(const MenuNode& node, std::vector<int>& path, std::vector<Leaf>& leaves) {
  for (int i = 0; i < node.GetChildCount(); ++i) {
    const MenuNode& child = *node.GetChild(i);
    path.push_back(i);
    if (child.GetChildCount() > 0)
      CollectLeaves(child, path, leaves);
    else if (!IsSeparator(child.GetItem()))
      leaves.push_back({path, child.GetItem().GetCommandId()});
    path.pop_back();
  }
}

std::vector<HWND> MdiChildren(const MainFrame& frame) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(frame.m_hWndMDIClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// The captions of the child frames, front to back, for a failure's message.
std::string Captions(const MainFrame& frame) {
  std::string captions;
  for (HWND child : MdiChildren(frame))
    captions += " \"" + Utf8(GetWindowTextString(child)) + "\"";
  return captions;
}

HWND ActiveChild(const MainFrame& frame) {
  const CMDIChildWnd* active = frame.MDIGetActive();
  return active ? active->m_hWnd : nullptr;
}

// The shown top-level windows of the program other than the main frame and
// its menus, tips, keyboard search and warning pop-up: its dialogs.
std::vector<HWND> ShownDialogs(MainFrame& frame) {
  struct Search {
    MainFrame& frame;
    std::vector<HWND> found;
  } search{frame, {}};
  ::EnumWindows(
      [](HWND window, LPARAM data) {
        auto* s = reinterpret_cast<Search*>(data);
        char16_t name[64] = {};
        ::GetClassName(window, name, 64);
        const CString windowClass(name);
        if (::IsWindowVisible(window) && window != s->frame.m_hWnd && window != s->frame.Wizard().m_hWnd &&
            windowClass != MenuWndBase::WindowClass() && windowClass != u"tooltips_class32" &&
            !dynamic_cast<CQNPopWnd*>(CWnd::FromHandlePermanent(window)))
          s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Whether the window's client area shows more than one colour on the screen.
bool ShowsSomething(HWND window) {
  RECT client;
  ::GetClientRect(window, &client);
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  const std::vector<std::uint32_t> pixels = desktop::ScreenPixels(origin.x, origin.y, client.right, client.bottom);
  return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size() > 1;
}

// With QN_SCREENSHOT_DIR set, the screen as it is, for a person to look at.
void SaveScreen(const std::string& name) {
  const char* folder = std::getenv("QN_SCREENSHOT_DIR");
  if (!folder || !*folder)
    return;
  Image shot{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), {}};
  const std::vector<std::uint32_t> pixels = desktop::ScreenPixels(0, 0, shot.width, shot.height);
  if (pixels.size() != static_cast<size_t>(shot.width) * shot.height)
    return;
  for (const std::uint32_t p : pixels)
    shot.pixels.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(WritePng(shot, std::string(folder) + "/" + name + ".png"));
}

// Whether the program shows a message box: the desktop's window captioned
// with the program's name.
bool ShowsMessageBox() { return desktop::Shows(getpid(), Utf8(AfxGetApp()->m_pszAppName)); }

void ClickCentre(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  desktop::ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Closes the dialog as a user would: Escape once it takes keys, else its
// Cancel button; a window with neither is closed by its system command.
void CloseDialog(HWND dialog) {
  const std::string title = Utf8(GetWindowTextString(dialog));
  if (WaitFor([&] { return desktop::TakesKeys(dialog, title); }, 5))
    desktop::Keys("Escape");
  const auto gone = [&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); };
  if (!WaitFor(gone, 5)) {
    const HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
    if (cancel && ::IsWindowVisible(cancel))
      ClickCentre(cancel);
    else
      ::PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
  EXPECT_TRUE(WaitFor(gone, 10)) << "the dialog \"" << title << "\" did not close";
}

void CloseChild(HWND child) {
  ::PostMessage(child, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return !::IsWindow(child); }, 10)) << "a child frame did not close";
}

// The active child frame with the command's menu path as its caption.
HWND CaptionedChild(const MainFrame& frame, UINT command) {
  const HWND active = ActiveChild(frame);
  return active && GetWindowTextString(active) == MenuPath(command) ? active : nullptr;
}

// The program runs once per process: each suite below has one case, run
// in a process of its own. The screening chooses its calculation templates
// without their tips: a tip is a modal dialog that would wait for an answer.
class ProgramOnDesktopTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    apptest::AppTest::SetUp();
    WriteCalcFoldersWithoutTips();
    // The ledger's template, as the run script places it: the portfolio
    // then asks for its login at once instead of making a database first.
    EngineHome().WriteFile("Asset/Default/Default.mdb", "");
  }

  // Starts the program with the typed logon and plays the user once the
  // frame takes keys.
  void Play(const std::function<void(MainFrame&)>& steps) {
    Qn::App::VantorApp app;
    ASSERT_TRUE(desktop::StartWithTypedLogon(app));
    MainFrame* frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    desktop::RunAsUser(app, [&] {
      EXPECT_TRUE(WaitFor([&] { return desktop::TakesKeys(frame->m_hWnd, ToUtf8(MainFrame::kTitle)); }, 20));
      steps(*frame);
    });
  }
};

class MenuWalkDesktopTest : public ProgramOnDesktopTest {};
class SecuritySearchDesktopTest : public ProgramOnDesktopTest {};
class WarningPopUpDesktopTest : public ProgramOnDesktopTest {};

TEST_F(MenuWalkDesktopTest, EveryCommandOpensItsFrameOrADialogOrIsListedAsNotBuilt) {
  Play([](MainFrame& frame) {
    std::vector<Leaf> leaves;
    std::vector<int> path;
    CollectLeaves(frame.MenuRoot(), path, leaves);
    ASSERT_FALSE(leaves.empty());
    // The frame opened before the current one, to be reached again.
    HWND previous = nullptr;
    const Leaf* previousLeaf = nullptr;
    for (const Leaf& leaf : leaves) {
      const UINT command = leaf.command;
      const std::string name = std::to_string(command) + " " + Utf8(MenuPath(command));
      SCOPED_TRACE(name);
      if (!desktop::ChooseMenuPath(frame, leaf.path))
        continue;
      HWND child = nullptr;
      std::vector<HWND> dialogs;
      bool logged = false;
      bool box = false;
      WaitFor(
          [&] {
            child = CaptionedChild(frame, command);
            dialogs = ShownDialogs(frame);
            logged = LoggedWithoutModule(command);
            box = ShowsMessageBox();
            return child || !dialogs.empty() || logged || box;
          },
          30);
      if (child) {
        EXPECT_TRUE(WaitFor([&] { return ShowsSomething(child); }, 20)) << "the frame is blank";
        SaveScreen("menu-" + std::to_string(command));
        // Chosen again while another frame is active, the previous command
        // reaches its open frame; then that frame is closed.
        if (previous && previous != child && ::IsWindow(previous)) {
          const UINT again = previousLeaf->command;
          const size_t open = MdiChildren(frame).size();
          if (desktop::ChooseMenuPath(frame, previousLeaf->path)) {
            EXPECT_TRUE(WaitFor([&] { return CaptionedChild(frame, again) == previous; }, 20))
                << again << " chosen again did not reach its frame; the frames:" << Captions(frame);
          }
          EXPECT_EQ(MdiChildren(frame).size(), open)
              << again << " chosen again opened another frame; the frames:" << Captions(frame);
          CloseChild(previous);
        }
        previous = child;
        previousLeaf = &leaf;
      } else if (box) {
        SaveScreen("menu-" + std::to_string(command));
        desktop::Keys("Escape");
        EXPECT_TRUE(WaitFor([] { return !ShowsMessageBox(); }, 10)) << "the message box did not close";
      } else if (!dialogs.empty()) {
        SaveScreen("menu-" + std::to_string(command));
        for (HWND dialog : dialogs)
          CloseDialog(dialog);
      } else {
        const HWND active = ActiveChild(frame);
        EXPECT_TRUE(ListedAsNotBuilt(command))
            << name << " opens nothing and README.md does not list it as not built"
            << (logged ? "" : " (and the router wrote no line for it: its module showed nothing)")
            << (active ? ", the active frame is \"" + Utf8(GetWindowTextString(active)) + "\"" : std::string());
      }
    }
    for (HWND child : MdiChildren(frame))
      CloseChild(child);
  });
}

TEST_F(SecuritySearchDesktopTest, ATypedFundCodeOpensTheSecurityPageOfTheFund) {
  Play([this](MainFrame& frame) {
    const int32_t fund = apptest::FirstFund();
    ASSERT_NE(fund, 0);
    // The code as a user types it: without its market's suffix.
    CString code = GetSecurityCode(fund);
    if (const int dot = code.Find(u'.'); dot > 0)
      code = code.Left(dot);
    desktop::Type(ToUtf8(code.GetString()));
    // Return once the search shows what was typed and has found the fund, as a user waits to see it.
    ASSERT_TRUE(WaitFor(
        [&] {
          return ::IsWindowVisible(frame.Wizard().m_hWnd) && frame.Wizard().Edit().GetWindowTextString() == code &&
                 frame.Wizard().List().GetCurSel() >= 0;
        },
        10))
        << "no keyboard search showing the fund " << Utf8(code);
    desktop::Keys("Return");
    HWND page = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (page = CaptionedChild(frame, Qn::App::kSecurityPageCommand)) != nullptr; }, 20))
        << "no frame captioned \"" << Utf8(MenuPath(Qn::App::kSecurityPageCommand)) << "\"";
    const std::string target = std::string(Qn::Services::kFundWebPrefix) + "/security.htm?id=" + std::to_string(fund);
    EXPECT_TRUE(WaitFor(
        [&] {
          for (const Qn::Services::RecordedRequest& request : server->Requests())
            if (request.target == target)
              return true;
          return false;
        },
        30))
        << target << " was not asked for";
    EXPECT_TRUE(WaitFor([&] { return ShowsSomething(page); }, 20)) << "the page is blank";
    SaveScreen("security-page");
    CloseChild(page);
  });
}

// The demo's money-market fund is valued at 1 a unit whatever its NAVs, so
// a portfolio of it is checked with no NAV of its start date, and a lower
// bound of 10000 percent is always hit.
constexpr int32_t kMoneyFund = 2000004;

void WriteHitFundWarning() {
  const std::string folder = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetWarningPath().GetString());
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/Fund_warncfg.xml", std::ios::binary | std::ios::trunc)
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Data>\n  <Config last=\"300\" pause=\"0\"/>\n"
         "  <Warn><Fund id=\"1\" name=\"货币组合\" stop=\"0\"><Item id=\"1\" limit=\"10000\"/></Fund></Warn>\n"
         "  <WarnSub><Fund id=\"1\"><Item id=\""
      << kMoneyFund << "\" date=\"20240102\" value=\"1000\"/></Fund></WarnSub>\n</Data>\n";
}

// The shown warning pop-up; null for none.
CWarnPop* ShownWarnPop() {
  CWarnPop* found = nullptr;
  ::EnumWindows(
      [](HWND window, LPARAM data) {
        auto* pop = dynamic_cast<CWarnPop*>(CWnd::FromHandlePermanent(window));
        if (pop && ::IsWindowVisible(window))
          *reinterpret_cast<CWarnPop**>(data) = pop;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The screen centre of the pop-up's click area of the command, found as the
// mouse finds it; (-1, -1) for none.
POINT ClickAreaCentre(const CWarnPop& pop, UINT command) {
  RECT client;
  ::GetClientRect(pop.m_hWnd, &client);
  CRect area;
  for (int y = 0; y < client.bottom; y += 2)
    for (int x = 0; x < client.right; x += 2)
      if (pop.CommandAt(CPoint(x, y)) == command)
        area |= CRect(x, y, x + 1, y + 1);
  if (area.IsRectEmpty())
    return {-1, -1};
  POINT centre = area.CenterPoint();
  ::ClientToScreen(pop.m_hWnd, &centre);
  return centre;
}

TEST_F(WarningPopUpDesktopTest, TheWarningPopUpsLinksOpenTheHistoryAndTheSettings) {
  Play([](MainFrame& frame) {
    WriteHitFundWarning();
    ::PostMessage(frame.m_hWnd, Qn::App::WM_CHECK_FUND_WARNINGS, 0, 0);
    // The pop-up rises in; it is clicked once it stands still at its full
    // height in the bottom-right corner. Its bottom stays at the work area's
    // bottom through the whole rise, so two equal readings there once let a
    // click in while a slow rise paused, at a place the title strip then left.
    CWarnPop* pop = nullptr;
    RECT last{};
    ASSERT_TRUE(WaitFor(
        [&] {
          RECT now{};
          pop = ShownWarnPop();
          if (pop)
            ::GetWindowRect(pop->m_hWnd, &now);
          const bool still = pop && CRect(now) == CRect(last) && now.right > now.left &&
                             now.bottom - now.top == Qn::App::kWarnSkinHeight &&
                             now.bottom == GetMonitorWorkArea(pop->m_hWnd).bottom;
          last = now;
          return still;
        },
        20))
        << "no warning pop-up";
    SaveScreen("warning-pop-up");
    for (const UINT link : {CWarnPop::kHistoryCommand, CWarnPop::kSettingsCommand}) {
      SCOPED_TRACE(link);
      ASSERT_TRUE(::IsWindowVisible(pop->m_hWnd)) << "the pop-up went away";
      const POINT at = ClickAreaCentre(*pop, link);
      ASSERT_GE(at.x, 0) << "the pop-up has no click area";
      desktop::ClickAt(at.x, at.y);
      std::vector<HWND> dialogs;
      EXPECT_TRUE(WaitFor([&] { return !(dialogs = ShownDialogs(frame)).empty(); }, 20)) << "no dialog";
      SaveScreen("warning-link-" + std::to_string(link));
      for (HWND dialog : dialogs)
        CloseDialog(dialog);
    }
  });
}

}  // namespace menuwalkdesktoptest
