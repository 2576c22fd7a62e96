// The fund chart's menus, commands and exports over the served demo
// universe: the kind and adjustment menus' checks, the context menu with and
// without a benchmark, the legend squares, the overlay messages that rewrite
// the saved list, and the exports to a text file, a workbook, the clipboard
// and a picture file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/table/CExcel.h"
#include "core/table/DocumentOpener.h"
#include "core/util/Commonality.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/DataKind.h"
#include "data/tests/ProcessFiles.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/SubStockSet.h"
#include "marketview/tests/FundKChartProbe.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/MessageBox.h"
#include "profile/SystemPath.h"
#include "services/DemoFundChartFiles.h"
#include "services/KLineFiles.h"
#include "widgets/tests/PumpSupport.h"

namespace Qn::MarketView {
namespace chartmenustest {

constexpr int32_t kChartFund = 2000001;
constexpr int32_t kOverlay = 2000003;

// One day of a served fund. ServeFund writes unit into both value fields of the record, so the two
// kinds of value are equal for these funds.
struct NavRow {
  int32_t date;
  double unit;
};

// What the test's document opener was asked to open.
struct Opened {
  std::string path;
  std::string contentType;
};
// Global because the opener's lambdas capture nothing. SetUp empties it, so entries of one test do
// not reach the next.
std::vector<Opened> g_opened;

class FundKChartMenusTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    RememberProcessFile(Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\Klinesubstock.ini");
    g_opened.clear();
    // The opener is replaced beyond the life of this fixture, so the previous one is kept here for
    // TearDown to put back.
    previousOpener = Qn::Core::SetDocumentOpener(
        {[](const char*) { return true; },
         [](const std::string& path, const char* type) {
           g_opened.push_back({path, type});
           return Qn::Core::OpenResult::Opened;
         }});
    // Overwrite prompts are answered yes; every box is noted.
    SetMessageBoxHook([this](HWND, const CString& text, const CString& caption, UINT type) {
      // Noted as caption:text:icon. The mask 0xF0 keeps the icon bits of the type and 0x0F the
      // button set, so an information box ends in 64 whatever its buttons are.
      boxes.push_back(ProbeUtf8(caption) + ":" + ProbeUtf8(text) + ":" + std::to_string(type & 0xF0));
      return (type & 0x0F) == MB_YESNO ? IDYES : IDOK;
    });
    chart.Open(1004, 304);
  }
  // Both hooks capture this fixture and must be cleared before it goes. The chart's window is
  // destroyed and its messages pumped while the data layer is still up; the base class comes last.
  void TearDown() override {
    SetFileDialogHook(nullptr);
    SetMessageBoxHook(nullptr);
    Qn::Core::SetDocumentOpener(previousOpener);
    chart.DestroyWindow();
    pumptest::Pump();
    StartedDataLayerTest::TearDown();
  }

  // Serves the rows as the fund's value file, 24 bytes each: date 4, two doubles 16, fill 4. Call
  // it before SetFund. An ASSERT that fails here leaves only this helper, and the test goes on.
  void ServeFund(int32_t id, const std::vector<NavRow>& navs) {
    RecordBytes body;
    for (const NavRow& nav : navs) body.I32(nav.date).F64(nav.unit).F64(nav.unit).Fill(4);
    Serve(kNavFileKind, id, body.bytes);
    Qn::Data::Security* security = GetSecurity(id);
    ASSERT_NE(security, nullptr) << id;
    security->GetExdividendDataCount(true);
    // A single 20-byte record (4 + 8 + 8) dated after all the rows in navs, with both values 1.0.
    RecordBytes none;
    none.I32(20991231).F64(1.0).F64(1.0);
    ASSERT_TRUE(security->ParseDataFromMem(K(7), reinterpret_cast<unsigned char*>(none.bytes.data()), 1,
                                           static_cast<int>(none.bytes.size()), false));
  }
  // The next file dialog answers the path (empty: cancelled) and notes its request.
  void AnswerFileDialog(const std::string& path) {
    // Once: a dialog that asks again (an overwrite refused) is cancelled.
    const size_t asked = requests.size();
    // The hook stays until the next call replaces it, hence the path is captured by value. With
    // asked = 0 the first request makes the size 1 and is answered; a second makes it 2 and is
    // cancelled. Each export that should succeed therefore needs its own call.
    SetFileDialogHook([this, path, asked](const FileDialogRequest& request, CString& chosen) {
      requests.push_back(request);
      chosen = FromUtf8(path);
      return !path.empty() && requests.size() == asked + 1;
    });
  }
  // Binary mode keeps the CR LF pairs as they are in the file. A file that cannot be opened gives
  // an empty string, not an error.
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // UpdateWindow paints before it returns, so rectangles set while painting, such as the legend's,
  // can be read right after.
  void Paint() {
    chart.Invalidate(FALSE);
    chart.UpdateWindow();
  }
  // Reads the stored list, not the chart's series, so that a test can tell an overlay that is
  // merely shown from one that was saved.
  std::vector<int32_t> SavedOverlays() const {
    std::vector<int32_t> ids;
    ReadSubStockSet(ids, kChartFund);
    return ids;
  }
  // The security must exist: the pointer is not checked.
  static std::string NameOf(int32_t id) { return ProbeUtf8(GetSecurity(id)->GetName()); }

  const std::vector<NavRow> navs = {{20240102, 1.0}, {20240103, 1.1}, {20240104, 0.9}};
  Qn::Core::DocumentOpener previousOpener{};
  std::vector<FileDialogRequest> requests;
  std::vector<std::string> boxes;
  ChartProbe chart;
};

// One line per entry: id, text, " *" when checked, then each submenu entry in brackets. An entry
// with id 0 and no text becomes "0 " with its trailing blank. Checks inside a submenu are not
// shown.
std::vector<std::string> Describe(const std::vector<FundKChartWnd::MenuEntry>& entries) {
  std::vector<std::string> lines;
  for (const auto& entry : entries) {
    std::string line = std::to_string(entry.id) + " " + ProbeUtf8(entry.text) + (entry.checked ? " *" : "");
    for (const auto& sub : entry.submenu) line += " [" + std::to_string(sub.id) + " " + ProbeUtf8(sub.text) + "]";
    lines.push_back(line);
  }
  return lines;
}

TEST_F(FundKChartMenusTest, KindAndAdjustmentMenusCheckTheCurrentChoice) {
  ServeFund(kChartFund, navs);
  chart.SetFund(kChartFund);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(Describe(chart.KindMenu()), (Lines{"1525 净值 *", "1526 累计净值"}));
  const struct {
    UINT command;
    Lines adjust;
  } modes[] = {
      {1535, {"1535 向后复权 *", "1536 向前复权", "1537 全部取消"}},
      {1536, {"1535 向后复权", "1536 向前复权 *", "1537 全部取消"}},
      {1537, {"1535 向后复权", "1536 向前复权", "1537 全部取消 *"}},
  };
  // The menu is built anew after each command, so exactly one star must move to the entry just
  // chosen.
  for (const auto& mode : modes) {
    chart.SendMessage(WM_COMMAND, mode.command, 0);
    EXPECT_EQ(Describe(chart.AdjustMenu()), mode.adjust) << mode.command;
  }
  chart.SendMessage(WM_COMMAND, 1526, 0);
  EXPECT_EQ(chart.GetNavKind(), kNavAccumulated);
  EXPECT_EQ(Describe(chart.KindMenu()), (Lines{"1525 净值", "1526 累计净值 *"}));
  chart.SendMessage(WM_COMMAND, 1525, 0);
  EXPECT_EQ(chart.GetNavKind(), kNavUnit);
}

TEST_F(FundKChartMenusTest, ContextMenuOffersTheBenchmarkOnlyWhenTheFundHasOne) {
  ASSERT_NE(GetFundBenchmarkId(kChartFund), 0);
  const std::string exports = " [1645 输出到Excel...] [1646 输出到Text...] [1647 输出到剪贴板...] [1648 输出图形...]";
  using Lines = std::vector<std::string>;
  ServeFund(kChartFund, navs);
  chart.SetFund(kChartFund);
  // Without a benchmark only the 1632 line may go; the order of the others stays, as the second
  // comparison below shows.
  EXPECT_EQ(Describe(chart.ContextMenu()), (Lines{"1631 叠加股票设置...", "1632 叠加业绩基准", "0 ", "0 数据输出" + exports}));
  // Every demo fund has a benchmark: the made-up fund 1 has none.
  ASSERT_EQ(GetFundBenchmarkId(1), 0);
  chart.Show(ProbeHistory(3, [](int) { return 1.0; }));
  EXPECT_EQ(Describe(chart.ContextMenu()), (Lines{"1631 叠加股票设置...", "0 ", "0 数据输出" + exports}));
}

TEST_F(FundKChartMenusTest, OverlayMessagesRewriteTheSavedList) {
  ServeFund(kChartFund, navs);
  ServeFund(kOverlay, navs);
  // Starts from an empty stored list, so that the checks for emptiness do not depend on what was
  // saved before.
  WriteSubStockSet({}, kChartFund);
  chart.SendMessage(FundKChartWnd::kAddOverlayMessage, kOverlay, 0);
  EXPECT_TRUE(SavedOverlays().empty()) << "no points: nothing";

  chart.SetFund(kChartFund);
  chart.SendMessage(FundKChartWnd::kAddOverlayMessage, kOverlay, 0);
  EXPECT_EQ(SavedOverlays(), std::vector<int32_t>{kOverlay});
  ASSERT_EQ(chart.GetSeries().size(), 2u);
  EXPECT_EQ(chart.m_visibleLast, 2) << "the view is reset";

  // The overlay's close square in the title strip removes it too.
  Paint();
  // Three fixed boxes, then one for each overlay. A hit on a box's square gives 500 plus its
  // index, so the overlay at index 3 answers 503.
  ASSERT_EQ(chart.m_legendRects.size(), 4u);
  const CRect name = chart.m_legendRects[3];
  const CRect kind = chart.m_legendRects[0];
  EXPECT_EQ(chart.HitTest(kind.right - 1, kind.bottom - 1), 500);
  // The square is as wide as the box is high and ends at the right edge. Its first column is right
  // - Height(), checked on the overlay below; one pixel further left is already text.
  EXPECT_EQ(chart.HitTest(kind.right - kind.Height() - 1, kind.top), 0) << "the text part";
  EXPECT_EQ(chart.HitTest(chart.m_legendRects[2].right - 1, chart.m_legendRects[2].top), 502);
  EXPECT_EQ(chart.HitTest(name.right - name.Height(), name.top), 503);
  const CPoint square = pumptest::ScreenPoint(chart, name.right - 2, name.CenterPoint().y);
  ::InjectMouse(WM_MOUSEMOVE, square);
  ::InjectMouse(WM_LBUTTONDOWN, square);
  ::InjectMouse(WM_LBUTTONUP, square);
  // The injected clicks take effect only once the messages are pumped, so the checks must follow
  // this.
  pumptest::Pump();
  EXPECT_EQ(chart.GetSeries().size(), 1u);
  EXPECT_TRUE(SavedOverlays().empty());

  // Added again to try the other way out: the remove message must clear both the series and the
  // saved list, as the square did.
  chart.SendMessage(FundKChartWnd::kAddOverlayMessage, kOverlay, 0);
  chart.SendMessage(FundKChartWnd::kRemoveOverlayMessage, kOverlay, 0);
  EXPECT_TRUE(SavedOverlays().empty());
  EXPECT_EQ(chart.GetSeries().size(), 1u);
}

// The text file's bytes: GBK, tabs, CRLF; with the benchmark overlaid a
// second column of its closes.
TEST_F(FundKChartMenusTest, TextExportWritesTheFileAndOpensIt) {
  const int32_t benchmark = GetFundBenchmarkId(kChartFund);
  ASSERT_GT(benchmark, 0);
  ServeFund(kChartFund, navs);
  // Two bars for three fund days: 2 January has none, so its cell in the second export is "-". The
  // closes 2.0 and 2.5 are exact as floats.
  std::vector<Qn::Services::KLineBar> bars(2);
  const std::pair<int32_t, float> closes[] = {{20240103, 2.0f}, {20240104, 2.5f}};
  for (size_t i = 0; i < bars.size(); ++i) {
    bars[i].date = closes[i].first;
    bars[i].previousClose = bars[i].open = bars[i].high = bars[i].low = bars[i].close = closes[i].second;
  }
  ASSERT_TRUE(Qn::Services::WriteKLineFile(Served(), benchmark, 7, bars));
  ASSERT_TRUE(StartKLines());
  chart.SetFund(kChartFund);
  const std::string path = temp.Linux("净值.txt");

  // Must be set before the message: SendMessage returns only when the export is over, so the
  // dialog is answered inside that call.
  AnswerFileDialog(path);
  chart.SendMessage(kExportTextMessage, 0, 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_TRUE(requests[0].save);
  EXPECT_EQ(ProbeUtf8(requests[0].defaultExt), "txt");
  EXPECT_EQ(ProbeUtf8(requests[0].fileName), NameOf(kChartFund) + ".txt");
  EXPECT_EQ(ProbeUtf8(requests[0].filter), "青禾输出文件 (*.txt)|*.txt||");
  EXPECT_TRUE(requests[0].flags & OFN_OVERWRITEPROMPT);
  const std::string name = ToAnsi(GetSecurity(kChartFund)->GetName().View());
  EXPECT_EQ(Bytes(path), ToAnsi(u"日期") + "\t" + name +
                             "\r\n2024/01/02\t1.0000\r\n2024/01/03\t1.1000\r\n2024/01/04\t0.9000\r\n");
  ASSERT_EQ(g_opened.size(), 1u);
  EXPECT_EQ(g_opened[0].path, path);
  EXPECT_EQ(g_opened[0].contentType, "text/plain");

  ASSERT_TRUE(chart.AddOverlay(benchmark));
  // A fresh hook is needed, since the first one would cancel a second request. The path is the
  // same, so the exact comparison also shows that no bytes of the shorter first export remain.
  AnswerFileDialog(path);
  chart.SendMessage(kExportTextMessage, 0, 0);
  EXPECT_EQ(Bytes(path), ToAnsi(u"日期") + "\t" + name + "\t" + ToAnsi(GetSecurity(benchmark)->GetName().View()) +
                             "\r\n2024/01/02\t1.0000\t-\r\n2024/01/03\t1.1000\t2.0000\r\n"
                             "2024/01/04\t0.9000\t2.5000\r\n");

  // Cancelled, or unwritable: no file, nothing opened.
  g_opened.clear();
  AnswerFileDialog("");
  chart.SendMessage(kExportTextMessage, 0, 0);
  // Here the dialog does return a path, but its folder was not made by the test, so the export
  // fails at creating the file.
  AnswerFileDialog(temp.Linux("missing/净值.txt"));
  chart.SendMessage(kExportTextMessage, 0, 0);
  EXPECT_TRUE(g_opened.empty());
}

TEST_F(FundKChartMenusTest, WorkbookAndClipboardHoldTheExportText) {
  ServeFund(kChartFund, navs);
  chart.SetFund(kChartFund);
  Qn::Core::CExcel excel;
  chart.FillWorkbook(excel);
  // Rows and columns count from 1 and row 1 holds the headings, so the second day's 1.1 is at (3,
  // 2). Three days end at row 4, and row 5 must be empty.
  EXPECT_EQ(ProbeUtf8(excel.GetItemDataAsString(1, 1)), "日期");
  EXPECT_EQ(ProbeUtf8(excel.GetItemDataAsString(1, 2)), NameOf(kChartFund));
  EXPECT_DOUBLE_EQ(excel.GetItemDataAsDOUBLE(3, 2), 1.1);
  EXPECT_DOUBLE_EQ(excel.GetItemDataAsDOUBLE(4, 2), 0.9);
  EXPECT_EQ(ProbeUtf8(excel.GetItemDataAsString(5, 1)), "");

  // Other text goes in first, so a copy that does nothing cannot pass on old contents.
  Qn::Core::Commonality::String().StringToClipboard(u"别的");
  chart.SendMessage(WM_COMMAND, 1647, 0);
  pumptest::Pump();
  CString text, expected;
  Qn::Core::Commonality::String().ClipboardToString(text);
  chart.BuildExportText(expected);
  EXPECT_EQ(ProbeUtf8(text), ProbeUtf8(expected));
}

// A BMP of the client's size, whatever the file is called; a file that
// cannot be made says so.
TEST_F(FundKChartMenusTest, PictureExportWritesABitmap) {
  ServeFund(kChartFund, navs);
  chart.SetFund(kChartFund);
  const std::string path = temp.Linux("图.bmp");
  AnswerFileDialog(path);
  chart.SendMessage(WM_COMMAND, 1648, 0);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(ProbeUtf8(requests[0].defaultExt), "bmp");
  EXPECT_EQ(ProbeUtf8(requests[0].fileName), "");
  EXPECT_EQ(ProbeUtf8(requests[0].filter), "青禾图形文件 (.bmp)|*.bmp||");
  const std::string bytes = Bytes(path);
  // 54 bytes are the BMP's file header (14) and info header (40); anything more is pixel data.
  ASSERT_GT(bytes.size(), 54u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  int32_t width = 0, height = 0;
  // Width is at byte 18 and height at byte 22 of a BMP, copied out because the offsets are not
  // aligned for an int32_t.
  std::memcpy(&width, bytes.data() + 18, 4);
  std::memcpy(&height, bytes.data() + 22, 4);
  EXPECT_EQ(width, 1004);
  // A BMP stored from the top row down has a negative height, so the sign is left open.
  EXPECT_EQ(std::abs(height), 304);

  // No box after a successful export; the list is thus still empty when the failing one adds its
  // single message.
  EXPECT_TRUE(boxes.empty());
  AnswerFileDialog(temp.Linux("missing/图.bmp"));
  chart.SendMessage(kExportPictureMessage, 0, 0);
  EXPECT_EQ(boxes, std::vector<std::string>{"提示:图形文件创建失败!:" + std::to_string(MB_ICONINFORMATION)});
}

}  // namespace chartmenustest
}  // namespace Qn::MarketView
