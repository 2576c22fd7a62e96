// End to end on an X display: a host window with a progress strip and a
// result grid runs a calculation against the stand-in in this process; the
// strip shows the download, the grid shows every demo fund with the demo
// catalogue's columns, a double-click on a header sorts, and the table is
// exported to a workbook.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/table/DocumentOpener.h"
#include "core/tests/ExportDialogAnswer.h"
#include "core/tests/XlsxReader.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/HttpTestSupport.h"
#include "formula/calc/ReqSend.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "formula/tests/CalcFolderDictionaries.h"
#include "formula/tests/LocalCalcStore.h"
#include "parampanel/common/CalcProgressWnd.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/grid/TExtData_GridCol.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/MessageBox.h"
#include "services/CalcConfigFiles.h"

namespace {

using namespace gtktest;

const bool g_calcResultGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

constexpr COLORREF kPanel = RGB(212, 208, 200);

// The strip, also keeping every prompt it was given.
class PromptKeepingStrip : public CalcProgressWnd {
 public:
  void SetPrompt(const CString& prompt) override {
    prompts.push_back(ToUtf8(prompt.View()));
    CalcProgressWnd::SetPrompt(prompt);
  }
  std::vector<std::string> prompts;
};

class CalcResultRequest : public ReqSend {
 public:
  CalcResultRequest(const CalParamManager& dictionary, ResultStore& store) : ReqSend(dictionary, store) {}
};

// The screening window's part: the strip at the bottom, the grid above it;
// the data arrived notice binds the table and fits the columns.
class CalcResultHost : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CALC_DATA_ARRIVED || message == WM_CALC_FAILED) {
      statuses.push_back(message);
      if (message == WM_CALC_DATA_ARRIVED && table) {
        grid.AssignTable(table);
        grid.SetAllColToFitWidth(8);
      }
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  IndSampleTable* table = nullptr;
  IndGrid grid;
  PromptKeepingStrip strip;
  std::vector<UINT> statuses;
};

std::vector<std::string> g_calcResultOpened;

class CalcResultGtkTest : public HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    std::filesystem::remove_all(EngineHome().Linux("Config"));
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""),
                                                   "http://127.0.0.1:" + std::to_string(server.Port()),
                                                   Qn::Services::MakeDemoUniverse(), error))
        << error;
    previousOpener = Qn::Core::SetDocumentOpener({[](const char*) { return true; },
                                                  [](const std::string& path, const char*) {
                                                    g_calcResultOpened.push_back(path);
                                                    return Qn::Core::OpenResult::Opened;
                                                  }});
    previousDialog = SetFileDialogHook(Qn::Core::SaveUnderTempFolder());
    previousBox = SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
      boxes.push_back(ToUtf8(text.View()));
      return IDOK;
    });
  }
  void TearDown() override {
    SetMessageBoxHook(previousBox);
    SetFileDialogHook(previousDialog);
    Qn::Core::SetDocumentOpener(previousOpener);
    for (const std::string& path : g_calcResultOpened) std::filesystem::remove(path);
    g_calcResultOpened.clear();
    HttpTest::TearDown();
    std::filesystem::remove_all(EngineHome().Linux("Config"));
  }

  Qn::Core::DocumentOpener previousOpener{};
  MessageBoxHook previousBox;
  FileDialogHook previousDialog;
  std::vector<std::string> boxes;
};

TEST_F(CalcResultGtkTest, TheStripShowsTheDownloadTheGridTheFundsAndTheTableExports) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  const FolderParamDictionary dictionary;
  const FolderSampleList samples;
  const FolderIndicators indicators;
  LocalResultStore store(samples);

  // Every demo fund by every indicator of the catalogue, with default values.
  IndSampleTable table;
  table.AppendRow(samples.GetCount());
  for (int row = 0; row < samples.GetCount(); ++row)
    table.SetRowData(row, reinterpret_cast<uintptr_t>(samples.GetSecurity(row)));
  for (const auto& [id, indicator] : indicators.GetIndicators()) {
    auto* param = new Ind_Param;
    param->indicator = indicator.get();
    const int structId = indicator->GetParamStructType();
    for (int i = 1; i <= dictionary.GetParamCount(structId); ++i) {
      const CalBusinessType* type = dictionary.GetBusinessTypePtr(structId, i);
      param->paramValues.push_back(type ? type->GetDefaultValue() : CString());
    }
    ASSERT_TRUE(table.AppendCol(param));
    table.SetColTitle(table.GetColCount() - 1, indicator->GetName() + u"\n" + indicator->GetDataUnit(true));
  }

  CalcResultHost host;
  host.table = &table;
  ASSERT_TRUE(host.CreateEx(0, nullptr, u"选股", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 640, nullptr, nullptr));
  ASSERT_TRUE(host.strip.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 609, 1000, 640), &host, 4098));
  ASSERT_TRUE(host.grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 605), &host, 4099));
  host.grid.SetHeaderHeight(31);

  CalcResultRequest request(dictionary, store);
  request.SetProgressInterface(&host.strip);
  HWND status = host.m_hWnd;
  request.GetStatusHandle(status);
  request.Calc2(&table);
  ASSERT_TRUE(PumpUntil([&host] { return !host.statuses.empty(); }));
  EXPECT_EQ(host.statuses, std::vector<UINT>{WM_CALC_DATA_ARRIVED});
  EXPECT_TRUE(boxes.empty());

  // The strip showed the download and is idle again.
  bool downloading = false;
  for (const std::string& prompt : host.strip.prompts) downloading |= prompt.find("byte)") != std::string::npos;
  EXPECT_TRUE(downloading);
  EXPECT_FALSE(host.strip.InProgressing());

  // Header and fixed columns in the panel colour, data cells white: sample
  // the screen inside cells, away from their texts and borders.
  host.grid.UpdateWindow();
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(2, 2) == 0xD4D0C8; }));
  EXPECT_EQ(ScreenPixel(2, 2), 0xD4D0C8u);            // the "序号" header cell
  EXPECT_EQ(ScreenPixel(2, 31 + 3), 0xD4D0C8u);       // the first row number
  EXPECT_EQ(ScreenPixel(181, 31 + 3), 0xFFFFFFu);     // the first indicator cell
  EXPECT_EQ(ScreenPixel(100, 31 + 21 * 5 + 3), 0xD4D0C8u);  // a code cell further down

  // A double-click on the first indicator's header sorts by it ascending.
  const auto sortPosition = [&table] {
    const auto* record = dynamic_cast<const TExtData_GridCol*>(table.GetColExtData(0, TExtData_GridCol::kDataId));
    return record ? record->m_sortPos : 0;
  };
  ASSERT_EQ(sortPosition(), 0);
  DoubleClickOnServer(180 + host.grid.GetColWidth(0) / 2, 15);
  ASSERT_TRUE(PumpUntil([&sortPosition] { return sortPosition() != 0; }));
  EXPECT_EQ(sortPosition(), 1);
  // The rows now run by the column: each valid value at most the next.
  const int type = table.GetColDataType(0);
  double last = -1e300;
  CString lastText;
  for (int position = 0; position < table.GetRowCount(); ++position) {
    const int row = table.m_displayOrder[static_cast<size_t>(position)];
    CString reason;
    if (table.IsCellInvalid(row, 0, reason)) continue;
    if (type == kTypeText) {
      EXPECT_LE(lastText.Compare(table.GetCellAsString(row, 0)), 0) << position;
      lastText = table.GetCellAsString(row, 0);
    } else {
      const double value = type == kTypeReal ? table.GetCellAsDouble(row, 0) : table.GetCellAsInteger(row, 0);
      EXPECT_LE(last, value) << position;
      last = value;
    }
  }

  // The export writes one workbook: the header line, then code and name as text.
  table.ExportToExcel(false);
  ASSERT_EQ(g_calcResultOpened.size(), 1u);
  const auto cells = Qn::Core::test::ReadXlsxCells(g_calcResultOpened[0]);
  ASSERT_FALSE(cells.empty());
  const int firstRow = table.m_displayOrder[0];
  const auto* sample = reinterpret_cast<const IndSample*>(table.GetRowData(firstRow));
  EXPECT_EQ(cells.at("A2").value, ToUtf8(sample->GetCode().View()));
  EXPECT_TRUE(cells.at("A2").text);
  EXPECT_EQ(cells.at("B2").value, ToUtf8(sample->GetName().View()));
  EXPECT_TRUE(boxes.empty());
  host.DestroyWindow();
}

}  // namespace
