// The sample picker on the headless backend over the demo universe: the
// panel's children and painting, the check notices it passes on, the import
// through the security-set chooser (a person scripted on the thread's timer)
// with the notice and the list it leaves, merging the imported list; and the
// sample tree's header band and deferred image list.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "parampanel/picker/SampleTreeCtrl.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "parampanel/picker/SimpleTabWnd.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/tests/DialogScript.h"
#include "toolbox/SampleChooserEx.h"
#include "toolbox/tests/SampleWorld.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

using dialogtest::ClickControl;
using dialogtest::Step;
using Heard = SampleHostWnd::Heard;

// Gives a rectangle as text so that a failed comparison prints its coordinates: CRect(0, 23, 300,
// 50) becomes "0,23-300,50".
std::string PickerRect(const CRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class SamplePickerTest : public SampleWorldTest {
 protected:
  void SetUp() override {
    SampleWorldTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // panel would be created on a half-built world.
    if (HasFatalFailure()) return;
    // Set before the panel exists, so a watched notice raised during creation would be recorded as
    // well; the check test compares the whole record and so expects creation to raise none.
    host.watched = {WM_SAMPLE_CHECKED, WM_SAMPLES_IMPORTED};
    ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 300, 480), &host,
                             4097));
    pumptest::PumpUpToRoot();
  }
  void TearDown() override {
    // The panel is a child of the host window, so it goes while the host still stands.
    panel.DestroyWindow();
    SampleWorldTest::TearDown();
  }

  // Converts from screen to panel client coordinates; the count of 2 treats the rectangle as its
  // two corner points.
  CRect ChildRect(UINT id) const {
    CRect r;
    ::GetWindowRect(::GetDlgItem(panel.m_hWnd, id), &r);
    ::MapWindowPoints(nullptr, panel.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Walks the items from the root, comparing item data as 32-bit ids. A missing id records a
  // failure without ending the test, and the caller receives null.
  HTREEITEM Find(int32_t id) {
    CXHtmlTree& tree = panel.Chooser().Tree();
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item))
      if (static_cast<int32_t>(tree.GetItemData(item)) == id) return item;
    ADD_FAILURE() << "no item of " << id;
    return nullptr;
  }
  // A click on the import button, with the person's steps in the dialog;
  // whether a dialog still open after the last step had to be cancelled.
  bool Import(std::deque<Step> steps) {
    // Counted before the watching step is appended below, so that step is never expected among the
    // person's.
    const size_t count = steps.size();
    size_t taken = 0;
    // Each step is moved into a wrapper that counts it before running it. The wrapper refers to a
    // local, which holds because the script lives only inside this call.
    for (Step& step : steps)
      step = [&taken, act = std::move(step)](HWND dialog) {
        ++taken;
        act(dialog);
      };
    bool stayedOpen = false;
    // This extra step comes after the person's last one. If the import dialog is still there, it
    // is noted and cancelled; otherwise its modal loop would keep the test waiting.
    steps.push_back([&stayedOpen](HWND dialog) {
      // A tick while the pump drains the queue after the dialog ended finds
      // the host active: only the import dialog itself stayed open.
      if (!::GetDlgItem(dialog, SampleChooserEx::kChosenListId)) return;
      stayedOpen = true;
      ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    // The script has to exist before the click, as its steps run while the dialog is open.
    dialogtest::DialogScript script(std::move(steps));
    ClickControl(panel.m_hWnd, SampleTreeCtrlPanel::kImportId);
    pumptest::PumpUpToRoot();
    // Pick and Confirm make a count of 2; a dialog that closed after Pick would leave taken at 1.
    EXPECT_EQ(taken, count) << "the dialog ended before the person's last step";
    return stayedOpen;
  }
  // The person picks securities through the keyboard search, which posts their ids.
  static Step Pick(std::vector<int> ids) {
    // The ids are copied into the step because it runs after Pick has returned. Posted messages
    // arrive in posting order, so the order of ids is the order of choosing.
    return [ids](HWND dialog) {
      for (const int id : ids) ::PostMessage(dialog, SampleChooserEx::kSearchChosenMsg, static_cast<WPARAM>(id), 0);
    };
  }
  static Step Confirm() {
    return [](HWND dialog) { ClickControl(dialog, IDOK); };
  }
  // Sent, not posted: the caller needs the result at once, and for LB_GETTEXT the buffer is a
  // local of the caller.
  static LRESULT ToList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(::GetDlgItem(dialog, SampleChooserEx::kChosenListId), message, wParam, lParam);
  }
  static int LineCount(HWND dialog) { return static_cast<int>(ToList(dialog, LB_GETCOUNT, 0, 0)); }
  std::vector<int> Imported() const {
    // The -1 must be gone after the call: a comparison with an empty list passes only if the panel
    // replaces the vector's contents instead of appending or leaving them alone.
    std::vector<int> ids = {-1};
    panel.GeUserImportSamples(ids);
    return ids;
  }
  // Picks out the import notices alone, so check notices in the same record don't disturb the
  // counts.
  std::vector<Heard> Heard6690() const {
    std::vector<Heard> heard;
    for (const Heard& h : host.heard)
      if (h.message == WM_SAMPLES_IMPORTED) heard.push_back(h);
    return heard;
  }

  SampleTreeCtrlPanel panel;
};

TEST_F(SamplePickerTest, ChildrenTabAndPainting) {
  // Client coordinates in the 300 by 480 panel: the chooser starts at 50 where the tab strip ends,
  // and the 80 by 21 button touches the right edge with 6 pixels above it (447 to 453) and below
  // it (474 to 480).
  const struct {
    const char* name;
    UINT id;
    CRect rect;
  } cases[] = {
      {"tab strip", SampleTreeCtrlPanel::kTabId, CRect(0, 23, 300, 50)},
      {"category chooser", SampleTreeCtrlPanel::kChooserId, CRect(0, 50, 300, 447)},
      {"import button", SampleTreeCtrlPanel::kImportId, CRect(220, 453, 300, 474)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PickerRect(ChildRect(c.id)), PickerRect(c.rect));
  }
  EXPECT_EQ(ToUtf8(::GetWindowTextString(::GetDlgItem(panel.m_hWnd, SampleTreeCtrlPanel::kImportId)).View()),
            "导入样本");
  EXPECT_EQ(panel.TabStrip().GetTabCount(), 1);
  EXPECT_EQ(panel.TabStrip().GetCurTab(), 0);
  EXPECT_EQ(panel.Chooser().GetLoadFlags(), SampleTreeCtrlPanel::kCategoryFlags);
  EXPECT_EQ(static_cast<int32_t>(panel.Chooser().Tree().GetItemData(panel.Chooser().Tree().GetRootItem())),
            SampleCategoryChooser::kAllFundsId);

  // UpdateWindow paints at once, so the capture doesn't depend on a later pump.
  panel.Invalidate();
  panel.UpdateWindow();
  const Image image = CaptureClient(panel.m_hWnd);
  EXPECT_EQ(image.At(1, 10), GetSysColor(COLOR_BTNSHADOW)) << "the title band";
  EXPECT_EQ(image.At(1, 21), RGB(212, 208, 200)) << "the panel below it";
  EXPECT_EQ(image.At(10, 460), RGB(212, 208, 200)) << "beside the button";
  // Where the glyphs fall depends on the font, so the scan accepts one pure white pixel anywhere
  // in the title's area and stops there.
  bool white = false;
  for (int x = 4; x < 80 && !white; ++x)
    for (int y = 3; y < 18 && !white; ++y) white = image.At(x, y) == RGB(255, 255, 255);
  EXPECT_TRUE(white) << "the title in white";
}

TEST_F(SamplePickerTest, CheckNoticesReachTheParentOnceAndAreAnswered) {
  panel.Chooser().Tree().SetCheck(Find(50010103), TRUE);
  pumptest::PumpUpToRoot();
  // Comparing the whole record, not searching it, is what proves the notice came exactly once.
  EXPECT_EQ(host.heard, (std::vector<Heard>{{WM_SAMPLE_CHECKED, 50010103, 1}}));
  host.heard.clear();
  // Sent straight to the panel with arbitrary values: both must reach the host unchanged, and the
  // sender must get 1 back.
  EXPECT_EQ(panel.SendMessage(WM_SAMPLE_CHECKED, 7, 9), 1);
  EXPECT_EQ(host.heard, (std::vector<Heard>{{WM_SAMPLE_CHECKED, 7, 9}}));

  // With the categories' securities: both readers give the same.
  std::vector<int> samples, block;
  panel.GetCurrentSamples(samples);
  panel.GetCurrentBlock(block);
  EXPECT_EQ(samples, Members(50010103));
  EXPECT_EQ(block, samples);
}

TEST_F(SamplePickerTest, AConfirmedImportReplacesTheListAndTellsTheParent) {
  const std::vector<int> funds = First(Qn::Services::IsFund, 3);
  // Picked against id order, so that the dialog's list order can be told from a sorted one.
  EXPECT_FALSE(Import({Pick({funds[2], funds[0]}), Confirm()}));
  EXPECT_EQ(Imported(), (std::vector<int>{funds[2], funds[0]})) << "in the dialog's list order";
  EXPECT_EQ(Heard6690(), (std::vector<Heard>{{WM_SAMPLES_IMPORTED, 0, 0}}));

  // The second import opens on the previous ones (in id order) and replaces them.
  std::vector<std::string> shown;
  EXPECT_FALSE(Import({[&](HWND dialog) {
                         for (int i = 0; i < LineCount(dialog); ++i) {
                           // LB_GETTEXT takes no buffer length, so 128 units must hold a whole
                           // line with its terminator, where the view below stops.
                           char16_t text[128] = {};
                           ToList(dialog, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                           shown.push_back(ToUtf8(std::u16string_view(text)));
                         }
                       },
                       Pick({funds[1]}), Confirm()}));
  EXPECT_EQ(shown, (std::vector<std::string>{LineOf(funds[0]), LineOf(funds[2])}));
  // The reopened dialog already held funds[0] and funds[2]; the new pick goes behind them, and the
  // confirmed list of three takes the place of the old two.
  EXPECT_EQ(Imported(), (std::vector<int>{funds[0], funds[2], funds[1]}));
  EXPECT_EQ(Heard6690().size(), 2u);

  // Confirmed with every line taken out: an empty list, still told.
  EXPECT_FALSE(Import({[](HWND dialog) {
                         // For LB_SETSEL the first argument is the state and the second the index.
                         // Selecting removes nothing, so the line count stays put during the loop,
                         // and one click then removes the whole selection.
                         for (int i = 0; i < LineCount(dialog); ++i) ToList(dialog, LB_SETSEL, TRUE, i);
                         ClickControl(dialog, SampleChooserEx::kRemoveId);
                       },
                       Confirm()}));
  EXPECT_EQ(Imported(), std::vector<int>{});
  EXPECT_EQ(Heard6690().size(), 3u);
}

TEST_F(SamplePickerTest, ACancelledImportChangesNothingAndTellsNobody) {
  const std::vector<int> funds = First(Qn::Services::IsFund, 2);
  EXPECT_FALSE(Import({Pick({funds[0]}), Confirm()}));
  // Drops the notice of the first, confirmed import, so whatever is heard afterwards comes from
  // the cancelled one.
  host.heard.clear();
  EXPECT_FALSE(Import({Pick({funds[1]}), [](HWND dialog) { ClickControl(dialog, IDCANCEL); }}));
  EXPECT_EQ(Imported(), std::vector<int>{funds[0]});
  EXPECT_TRUE(host.heard.empty());
}

TEST_F(SamplePickerTest, MergingAppendsOnlyMissingImportsAndEmptiesTheList) {
  const std::vector<int> funds = First(Qn::Services::IsFund, 3);
  EXPECT_FALSE(Import({Pick({funds[2], funds[0], funds[1]}), Confirm()}));
  std::vector<int> ids = {5, funds[0]};
  panel.MergeUserImport(ids);
  // funds[0] is already in ids and is skipped; funds[2] and funds[1] are appended in import order,
  // making four entries.
  EXPECT_EQ(ids, (std::vector<int>{5, funds[0], funds[2], funds[1]}));
  EXPECT_EQ(Imported(), std::vector<int>{});
  panel.MergeUserImport(ids);
  EXPECT_EQ(ids.size(), 4u) << "a second merge appends nothing";
}

class SampleTreeCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr);
  }
  void TearDown() override {
    host.DestroyWindow();
    // Handles messages still queued after the window is gone, so they don't reach the next test.
    pumptest::Pump();
  }
  CWnd host;
};

TEST_F(SampleTreeCtrlTest, TheHeaderBandAndTheImageListOnceTheWindowExists) {
  for (const bool header : {true, false}) {
    SCOPED_TRACE(header ? "with header" : "without header");
    SampleTreeCtrl tree;
    tree.SetHasHeader(header);
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES, CRect(10, 10, 210, 210), &host, 4097));
    // Creation only leaves the image list pending; it is set once the message queue has run, hence
    // the pump between the two checks.
    EXPECT_TRUE(tree.IsImageListPending());
    pumptest::Pump();
    EXPECT_FALSE(tree.IsImageListPending());
    EXPECT_NE(tree.SendMessage(TVM_GETIMAGELIST, TVSIL_NORMAL, 0), 0);
    CRect client;
    tree.GetClientRect(&client);
    tree.ClientToScreen(&client);
    CRect window;
    tree.GetWindowRect(&window);
    // Both tops are in screen coordinates, so the difference is the height the header takes from
    // the client area.
    EXPECT_EQ(client.top - window.top, header ? 20 : 0);
    if (!header) continue;
    // Moves and resizes nothing; SWP_FRAMECHANGED makes the window work out its frame again. The
    // band lies outside the client area, so the whole window is captured, not just its client
    // part.
    tree.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    const Image image = CaptureWindow(tree.m_hWnd);
    EXPECT_EQ(image.At(1, 5), RGB(212, 208, 200)) << "the band";
    EXPECT_EQ(image.At(0, 18), GetSysColor(COLOR_BTNSHADOW)) << "the separator";
    bool black = false;
    for (int x = 4; x < 60 && !black; ++x)
      for (int y = 2; y < 17 && !black; ++y) black = image.At(x, y) == RGB(0, 0, 0);
    EXPECT_TRUE(black) << "the title";
  }
}

}  // namespace
