// The calculation requests against the stand-in's calculation service in
// this process: keys and translation, the request bytes, filling from the
// reply and from the store, every fault, cancels at each stage, and a
// request object destroyed while its reply is on the way.
#include "formula/calc/ReqSend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "business/tests/MessageRecorder.h"
#include "driver/engine/EngineInit.h"
#include "driver/tests/EngineHome.h"
#include "driver/tests/HttpTestSupport.h"
#include "formula/calc/ProgressInterface.h"
#include "formula/calc/ResultStore.h"
#include "formula/config/CalcConfig.h"
#include "formula/config/CfgManager.h"
#include "formula/config/FileSyn.h"
#include "formula/expr/ExprValue.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "formula/tests/CalcFolderDictionaries.h"
#include "formula/tests/LocalCalcStore.h"
#include "platform/base/FileContent.h"
#include "platform/base/NumberParse.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"
#include "services/CalcConfigFiles.h"
#include "services/CalcReply.h"
#include "services/CalcRequest.h"
#include "services/CalcService.h"
#include "services/DemoCalcValues.h"
#include "widgets/panes/DecimalText.h"

namespace {

using Qn::Services::CalcFault;

constexpr const char* kReqSendPath = "/DIZozEvadivu/WebHandler.ashx";

// What the progress display was told; a cancel is raised by a prompt that
// holds `cancelAt` and lasts until the next start, as a progress window's
// cancel lasts for its own run.
class ReqSendProgress : public ProgressInterface {
 public:
  void StartProgress(const CString& prompt, bool, bool) override { Start(prompt); }
  void StartProgress(int, int, const CString& prompt, bool) override { Start(prompt); }
  void SetPrompt(const CString& prompt) override { Note(prompt); }
  void SetCurPos(int pos) override { positions.push_back(pos); }
  void StepProgress(int, const CString& prompt) override { Note(prompt); }
  bool IsCancel() const override { return cancelled; }

  std::u16string cancelAt;
  bool cancelled = false;
  std::vector<std::string> prompts;
  std::vector<int> positions;

 private:
  void Start(const CString& prompt) {
    cancelled = false;
    Note(prompt);
  }
  void Note(const CString& prompt) {
    prompts.push_back(ToUtf8(prompt.View()));
    if (!cancelAt.empty() && prompt.View().find(cancelAt) != std::u16string_view::npos) cancelled = true;
  }
};

class ReqSendForTest : public ReqSend {
 public:
  ReqSendForTest(const CalParamManager& dictionary, ResultStore& store) : ReqSend(dictionary, store) {}
  using ReqSend::columnKeys;
  using ReqSend::logLines;
  using ReqSend::OnProgress;
  using ReqSend::requestedKeys;
};

// The status messages a hidden window got, in order.
std::vector<UINT> g_reqSendStatus;

LRESULT ReqSendStatusProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CALC_DATA_ARRIVED || message == WM_CALC_FAILED) {
    g_reqSendStatus.push_back(message);
    return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeReqSendStatusWindow() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = ReqSendStatusProc;
    wc.lpszClassName = u"ReqSendTestStatus";
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowEx(0, u"ReqSendTestStatus", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

// Pumps this thread's messages until the condition holds (at most ten
// seconds; false then).
bool PumpUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 10000; ++i) {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Pumps for a while in which nothing more should arrive.
void PumpAWhile() {
  int rounds = 0;
  PumpUntil([&rounds] { return ++rounds > 300; });
}

std::string IndLogText() {
  std::vector<BYTE> bytes;
  if (!ReadFileContent(CfgManager::GetInstance()->GetCommonIndicatorPath() + u"IndLog.log", bytes)) return {};
  return ToUtf8(FromAnsi(std::string(bytes.begin(), bytes.end())).View());
}

class ReqSendTest : public HttpTest {
 protected:
  void SetUp() override {
    HttpTest::SetUp();
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""),
                                                   "http://127.0.0.1:" + std::to_string(server.Port()),
                                                   Qn::Services::MakeDemoUniverse(), error))
        << error;
    dictionary.emplace();
    samples.emplace();
    indicators.emplace();
    store.emplace(*samples, true, 65535);
    request = std::make_unique<ReqSendForTest>(*dictionary, *store);
    request->SetProgressInterface(&progress);
    status = MakeReqSendStatusWindow();
    request->GetStatusHandle(status);
    g_reqSendStatus.clear();
    CalcIndicatorEvnironment::Reset();
  }

  void TearDown() override {
    request.reset();
    DestroyWindow(status);
    g_reqSendStatus.clear();
    CalcIndicatorEvnironment::Reset();
    HttpTest::TearDown();
    std::filesystem::remove_all(EngineHome().Linux("Config"));
  }

  // A set of the indicator with its business types' default values.
  Ind_Param* Set(int id) const {
    IndicatorInfo* indicator = indicators->GetIndicatorInfo(id);
    if (!indicator) return nullptr;
    auto* param = new Ind_Param;
    param->indicator = indicator;
    const int structId = indicator->GetParamStructType();
    for (int i = 1; i <= dictionary->GetParamCount(structId); ++i) {
      const CalBusinessType* type = dictionary->GetBusinessTypePtr(structId, i);
      param->paramValues.push_back(type ? type->GetDefaultValue() : CString());
    }
    return param;
  }

  // Every fund of the list as a row, and a column per indicator.
  void Fill(IndSampleTable& table, const std::vector<int>& ids) const {
    table.AppendRow(samples->GetCount());
    for (int row = 0; row < samples->GetCount(); ++row)
      table.SetRowData(row, reinterpret_cast<uintptr_t>(samples->GetSecurity(row)));
    for (int id : ids) ASSERT_TRUE(table.AppendCol(Set(id))) << id;
  }

  // Calculates the table and pumps until a status message came.
  bool Calculate(IndSampleTable& table) {
    const size_t before = g_reqSendStatus.size();
    request->Calc2(&table);
    return PumpUntil([before] { return g_reqSendStatus.size() > before; });
  }

  std::vector<Qn::Services::RecordedRequest> CalcRequests() const { return RequestsFor(kReqSendPath); }

  // Some indicators of the demo catalogue of each result type.
  std::vector<int> SomeIndicators(size_t count) const {
    std::vector<int> ids;
    for (const auto& [id, indicator] : indicators->GetIndicators())
      if (ids.size() < count) ids.push_back(static_cast<int>(id));
    return ids;
  }

  std::optional<FolderParamDictionary> dictionary;
  std::optional<FolderSampleList> samples;
  std::optional<FolderIndicators> indicators;
  std::optional<LocalResultStore> store;
  ReqSendProgress progress;
  std::unique_ptr<ReqSendForTest> request;
  HWND status = nullptr;
  MessageRecorder messages;
};

// The published dates for one test.
class ReqSendDatesScope {
 public:
  ReqSendDatesScope(int latest, int stand) {
    FileSyn::GetInstance()->latestDate = latest;
    FileSyn::GetInstance()->fiscalStand = stand;
  }
  ~ReqSendDatesScope() {
    FileSyn::GetInstance()->latestDate = 0;
    FileSyn::GetInstance()->fiscalStand = 0;
  }
};

TEST(ReqSendCodesTest, StoredValuesTranslateToTheServiceCodes) {
  struct Case {
    const char16_t* value;
    int type;
    int latest;
    int stand;
    const char16_t* code;
  };
  const Case cases[] = {
      {u"1", 5, 20240105, 0, u"20240105"},   {u"3", 5, 20240105, 0, u"-3"},
      {u"20230101", 6, 20240105, 0, u"20230101"}, {u"1", 7, 0, 0, u"0"},
      {u"0", 5, 0, 0, u"0"},                  {u"-2147483648", 5, 0, 0, u"2147483648"},
      {u"1", 9, 0, 20230930, u"202305"},     {u"1", 9, 0, 20230815, u"-101"},
      {u"1", 9, 0, 20231231, u"202309"},     {u"1", 9, 0, 0, u"-101"},
      {u"4", 9, 0, 0, u"-104"},              {u"202306", 9, 0, 0, u"202306"},
      {u"1", 25, 0, 20230331, u"-101"},      {u"1", 10, 0, 20230630, u"202302"},
      {u"1", 10, 0, 20230101, u"-109"},      {u"3", 10, 0, 0, u"-111"},
      {u"1", 11, 0, 0, u"2"},                {u"2", 11, 0, 0, u"1"},
      {u"3", 11, 0, 0, u"4"},                {u"4", 11, 0, 0, u"3"},
      {u"5", 11, 0, 0, u"5"},                {u"1", 21, 20240105, 0, u"20240105"},
      {u"7", 21, 20240105, 0, u"7"},         {u"1", 24, 0, 0, u"-1001"},
      {u"5", 24, 0, 0, u"4"},                {u"1", 29, 0, 0, u"-202"},
      {u"1", 30, 0, 0, u"-200"},             {u"1", 44, 0, 0, u"-201"},
      {u"2", 44, 0, 0, u"2"},                {u"12", 42, 0, 0, u"-12"},
      {u"10000", 43, 0, 0, u"10000"},        {u"0", 46, 0, 0, u"0"},
      {u"abc", 12, 0, 0, u"abc"},            {u"3", -1, 0, 0, u"3"},
  };
  EngineHome();  // the program folder is fixed before the sync reads its settings
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.value) + " type " + std::to_string(c.type));
    const ReqSendDatesScope dates(c.latest, c.stand);
    EXPECT_EQ(ReqSend::TranslateParam(c.value, c.type), CString(c.code));
  }
}

TEST_F(ReqSendTest, TheRequestCarriesTheUncachedColumnsAsUtf16AndTheKeysJoinTranslatedValues) {
  IndSampleTable table;
  const std::vector<int> ids = SomeIndicators(2);
  Fill(table, ids);
  ASSERT_TRUE(Calculate(table));
  ASSERT_EQ(CalcRequests().size(), 1u);
  const std::string body = CalcRequests()[0].body;
  ASSERT_EQ(body.size() % 2, 0u);
  ASSERT_GE(body.size(), 2u);
  EXPECT_NE(body.substr(0, 2), "\xFF\xFE");  // no byte-order mark
  const auto columns = Qn::Services::ReadCalcRequest(body);
  ASSERT_TRUE(columns);
  ASSERT_EQ(columns->size(), 2u);
  for (size_t k = 0; k < ids.size(); ++k) {
    const IndicatorInfo& indicator = *indicators->GetIndicatorInfo(ids[k]);
    EXPECT_EQ((*columns)[k].indicator, ids[k]);
    EXPECT_EQ((*columns)[k].returnType, indicator.GetDataType());
    const int structId = indicator.GetParamStructType();
    CString key = FormatString(u"%d:", ids[k]);
    ASSERT_EQ((*columns)[k].parameters.size(), static_cast<size_t>(dictionary->GetParamCount(structId)));
    for (int i = 1; i <= dictionary->GetParamCount(structId); ++i) {
      const CString translated = ReqSend::TranslateParam(table.GetColInd(static_cast<int>(k))->paramValues[i - 1],
                                                         dictionary->GetBusinessType(structId, i));
      EXPECT_EQ((*columns)[k].parameters[i - 1], ToUtf8(translated.View()));
      key += translated + u"\n";
    }
    EXPECT_EQ(request->columnKeys[k], key);
    EXPECT_EQ(request->requestedKeys[k], key);
  }
  std::vector<BYTE> saved;
  EXPECT_TRUE(ReadFileContent(CfgManager::GetInstance()->GetCommonIndicatorPath() + u"req.xml", saved));
}

TEST_F(ReqSendTest, EveryDemoFundAndIndicatorIsFilledFromTheServiceThenFromTheStoreWithoutTraffic) {
  IndSampleTable table;
  std::vector<int> ids;
  for (const auto& [id, indicator] : indicators->GetIndicators()) ids.push_back(static_cast<int>(id));
  Fill(table, ids);
  ASSERT_TRUE(Calculate(table));
  EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_DATA_ARRIVED});
  EXPECT_FALSE(request->isBusy);
  EXPECT_TRUE(CalcIndicatorEvnironment::IsFinished());
  EXPECT_TRUE(messages.texts.empty());

  // Each cell holds the service's value of its fund as the table keeps it.
  ASSERT_EQ(CalcRequests().size(), 1u);
  const auto columns = Qn::Services::ReadCalcRequest(CalcRequests()[0].body);
  ASSERT_TRUE(columns);
  const auto universe = Qn::Services::MakeDemoUniverse();
  Qn::Services::DemoCalculator calculator(universe);
  const auto expected = calculator.Values(*columns);
  std::map<int, size_t> fundIndex;
  for (size_t i = 0; i < calculator.Funds().size(); ++i) fundIndex[calculator.Funds()[i]] = i;
  int valid = 0;
  for (int col = 0; col < table.GetColCount(); ++col) {
    for (int row = 0; row < table.GetRowCount(); ++row) {
      const auto* sample = reinterpret_cast<const IndSample*>(table.GetRowData(row));
      ASSERT_TRUE(fundIndex.count(sample->GetId()));
      const std::string& text = expected[static_cast<size_t>(col)][fundIndex[sample->GetId()]];
      SCOPED_TRACE("column " + std::to_string(col) + " fund " + std::to_string(sample->GetId()) + " " + text);
      CString reason;
      ASSERT_EQ(table.IsCellInvalid(row, col, reason), text.empty());
      if (text.empty()) continue;
      ++valid;
      const CString value = FromUtf8(text);
      switch (table.GetColDataType(col)) {
        case kTypeInteger:
        case kTypeBool:
        case kTypeDate: EXPECT_EQ(table.GetCellAsInteger(row, col), Qn::UI::DecimalInt(value)); break;
        case kTypeReal: EXPECT_NEAR(table.GetCellAsDouble(row, col), ParseDouble(value.View()), 1.1e-6); break;
        default: EXPECT_EQ(table.GetCellAsString(row, col), value); break;
      }
    }
  }
  EXPECT_GT(valid, table.GetColCount() * table.GetRowCount() / 2);

  // Again: the store holds every column, so nothing is sent.
  table.SetColInvalid(0, u"");
  ASSERT_TRUE(Calculate(table));
  EXPECT_EQ(g_reqSendStatus, (std::vector<UINT>{WM_CALC_DATA_ARRIVED, WM_CALC_DATA_ARRIVED}));
  EXPECT_EQ(CalcRequests().size(), 1u);
  EXPECT_TRUE(request->requestedKeys.empty());
  CString reason;
  EXPECT_EQ(table.IsCellInvalid(0, 0, reason), expected[0][fundIndex[reinterpret_cast<const IndSample*>(
                                                                table.GetRowData(0))->GetId()]].empty());
}

TEST_F(ReqSendTest, OnlyTheColumnsTheStoreLacksAreRequested) {
  const std::vector<int> ids = SomeIndicators(3);
  IndSampleTable first;
  Fill(first, {ids[0], ids[1]});
  ASSERT_TRUE(Calculate(first));
  IndSampleTable second;
  Fill(second, {ids[1], ids[2], ids[0]});
  ASSERT_TRUE(Calculate(second));
  ASSERT_EQ(CalcRequests().size(), 2u);
  const auto columns = Qn::Services::ReadCalcRequest(CalcRequests()[1].body);
  ASSERT_TRUE(columns);
  ASSERT_EQ(columns->size(), 1u);
  EXPECT_EQ((*columns)[0].indicator, ids[2]);
  EXPECT_EQ(g_reqSendStatus, (std::vector<UINT>{WM_CALC_DATA_ARRIVED, WM_CALC_DATA_ARRIVED}));
}

TEST_F(ReqSendTest, RealsKeepSixDecimalsCutAfterAddingFiveHundredMillionths) {
  // A real indicator of the catalogue; the reply is scripted.
  int realId = 0;
  for (const auto& [id, indicator] : indicators->GetIndicators())
    if (indicator->GetDataType() == kTypeReal && !realId) realId = static_cast<int>(id);
  ASSERT_NE(realId, 0);
  IndSampleTable table;
  Fill(table, {realId});
  const char* values[] = {"1.23456789", "2.99999999", "-1.5", "2.9999999", "0.0000004"};
  const double kept[] = {1.234567, 3.0, -1.5, 2.999999, 0.0};
  std::vector<int32_t> funds;
  Qn::Services::CalcReplyColumn column{realId, kTypeReal, {}};
  for (int row = 0; row < 5 && row < table.GetRowCount(); ++row) {
    funds.push_back(reinterpret_cast<const IndSample*>(table.GetRowData(row))->GetId());
    column.values.push_back(values[row]);
  }
  ASSERT_EQ(funds.size(), 5u);
  ScriptedAnswer answer;
  answer.body = Qn::Services::FrameCalcReply(Qn::Services::EncodeCalcReplyXml(funds, {column}));
  server.Answer(kReqSendPath, answer);
  ASSERT_TRUE(Calculate(table));
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(values[row]);
    EXPECT_DOUBLE_EQ(table.GetCellAsDouble(row, 0), kept[row]);
  }
  CString reason;
  EXPECT_TRUE(table.IsCellInvalid(5, 0, reason));  // no value for the sixth fund
}

TEST_F(ReqSendTest, RealsWithoutAFigureLeaveTheirCellsInvalid) {
  // A reply's "nan" or "inf" read as a NaN or an infinity, and a text without
  // a number as 0, and each made its cell valid: the grid printed "nan" where
  // the service had no figure. Both readings now leave such a cell invalid,
  // as an empty value does; the fifth fund keeps its figure.
  int realId = 0;
  for (const auto& [id, indicator] : indicators->GetIndicators())
    if (indicator->GetDataType() == kTypeReal && !realId) realId = static_cast<int>(id);
  ASSERT_NE(realId, 0);
  const char* values[] = {"nan", "-inf", "1e999", "abc", "2.5"};
  IndSampleTable table;
  Fill(table, {realId});
  ASSERT_GE(table.GetRowCount(), 5);
  std::vector<int32_t> funds;
  Qn::Services::CalcReplyColumn column{realId, kTypeReal, {}};
  for (int row = 0; row < 5; ++row) {
    funds.push_back(reinterpret_cast<const IndSample*>(table.GetRowData(row))->GetId());
    column.values.push_back(values[row]);
  }
  ScriptedAnswer answer;
  answer.body = Qn::Services::FrameCalcReply(Qn::Services::EncodeCalcReplyXml(funds, {column}));
  server.Answer(kReqSendPath, answer);
  ASSERT_TRUE(Calculate(table));

  // The older calculation reads the same reply into a table of its own.
  store->Clear();
  IndSampleTable older;
  Fill(older, {realId});
  const size_t before = g_reqSendStatus.size();
  ASSERT_TRUE(request->Calc({older.GetColInd(0)}, &older));
  ASSERT_TRUE(PumpUntil([before] { return g_reqSendStatus.size() > before; }));
  for (IndSampleTable* filled : {&table, &older}) {
    for (int row = 0; row < 5; ++row) {
      SCOPED_TRACE(std::string(filled == &table ? "stored " : "older ") + values[row]);
      CString reason;
      EXPECT_EQ(filled->IsCellInvalid(row, 0, reason), row < 4);
    }
    EXPECT_DOUBLE_EQ(filled->GetCellAsDouble(4, 0), 2.5);
  }
}

TEST_F(ReqSendTest, EachFaultEndsAsAFailureOrLeavesItsCellsInvalid) {
  struct Case {
    CalcFault fault;
    const char* log;  // the IndLog.log line; none: the data arrived
    std::vector<std::string> boxes;
  };
  const std::vector<std::string> failed{"返回数据失败"};
  const std::vector<std::string> noRoot{"返回结果为空!", "返回数据失败"};
  const Case cases[] = {
      {CalcFault::kStatus, "网络任务失败--reqsend-897", failed},
      {CalcFault::kDrop, "网络任务失败--reqsend-897", failed},
      {CalcFault::kEmpty, "返回数据包为空--reqsend-902", failed},
      {CalcFault::kShort, "解压缩数据失败--reqsend-926", failed},
      {CalcFault::kBigHead, "开辟内存失败--reqsend-920", failed},
      {CalcFault::kSmallHead, "解压缩数据失败--reqsend-926", failed},
      {CalcFault::kCorrupt, "解压缩数据失败--reqsend-926", failed},
      {CalcFault::kNotXml, "返回结果为空--reqsend-StoreWebRet", noRoot},
      {CalcFault::kNoRoot, "返回结果为空--reqsend-StoreWebRet", noRoot},
      {CalcFault::kOdd, nullptr, {}},
      {CalcFault::kKChildren, nullptr, {}},
      {CalcFault::kNoValues, nullptr, {}},
  };
  const std::vector<int> ids = SomeIndicators(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    store->Clear();
    std::filesystem::remove(EngineHome().Linux("Config/Report/Common/IndLog.log"));
    messages.texts.clear();
    g_reqSendStatus.clear();
    server.Calc().SetFault(c.fault, 1);
    IndSampleTable table;
    Fill(table, ids);
    table.SetTableInvalid(true);
    ASSERT_TRUE(Calculate(table));
    EXPECT_FALSE(request->isBusy);
    EXPECT_EQ(messages.texts, c.boxes);
    CString reason;
    if (c.log) {
      EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_FAILED});
      EXPECT_EQ(IndLogText(), std::string(c.log) + "\r\n");
      EXPECT_FALSE(table.IsTableInvalid());
      EXPECT_TRUE(table.IsCellInvalid(0, 0, reason));
      continue;
    }
    EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_DATA_ARRIVED});
    EXPECT_EQ(IndLogText(), "");
    // Without its end marker the last answer is not read; without values the
    // first column has none; an odd length loses nothing but the half character.
    bool firstFilled = false, secondFilled = false;
    for (int row = 0; row < table.GetRowCount(); ++row) {
      firstFilled |= !table.IsCellInvalid(row, 0, reason);
      secondFilled |= !table.IsCellInvalid(row, 1, reason);
    }
    EXPECT_EQ(firstFilled, c.fault != CalcFault::kNoValues);
    EXPECT_EQ(secondFilled, c.fault != CalcFault::kKChildren);
  }
}

TEST_F(ReqSendTest, IndLogKeepsEarlierLinesAndWritesChineseAsCp936) {
  server.Calc().SetFault(CalcFault::kStatus, 2);
  IndSampleTable table;
  Fill(table, SomeIndicators(1));
  ASSERT_TRUE(Calculate(table));
  ASSERT_TRUE(Calculate(table));
  std::vector<BYTE> bytes;
  ASSERT_TRUE(ReadFileContent(CfgManager::GetInstance()->GetCommonIndicatorPath() + u"IndLog.log", bytes));
  const std::string line = ToAnsi(u"网络任务失败--reqsend-897") + "\r\n";
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), line + line);
}

TEST_F(ReqSendTest, CancelsWhileBuildingDownloadingStoringAndFilling) {
  const std::vector<int> ids = SomeIndicators(2);
  struct Case {
    const char16_t* cancelAt;
    CalcFault fault;
    bool sent;
    std::vector<UINT> statuses;
    bool busyAfter;  // before the caller's own Cancel
    bool finished;
  };
  const Case cases[] = {
      // Nothing is sent; the caller's Cancel ends the busy state.
      {u"正在请求数据", CalcFault::kNone, false, {}, true, false},
      // The download stops; no status message comes.
      {u"开始接收", CalcFault::kSlow, true, {}, true, false},
      // Nothing is stored, but the table is still filled from the store.
      {u"正在缓存数据", CalcFault::kNone, true, {WM_CALC_DATA_ARRIVED}, false, true},
      // The data arrived message comes and the busy flag stays.
      {u"读取缓存数据", CalcFault::kNone, true, {WM_CALC_DATA_ARRIVED}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.cancelAt));
    store->Clear();
    server.Reset();
    g_reqSendStatus.clear();
    server.Calc().SetFault(c.fault, 1);
    progress.cancelAt = c.cancelAt;
    IndSampleTable table;
    Fill(table, ids);
    request->Calc2(&table);
    if (c.sent) {
      EXPECT_TRUE(PumpUntil([this] { return !CalcRequests().empty(); }));
    }
    if (!c.statuses.empty()) {
      EXPECT_TRUE(PumpUntil([] { return !g_reqSendStatus.empty(); }));
    }
    PumpAWhile();
    EXPECT_EQ(CalcRequests().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(g_reqSendStatus, c.statuses);
    EXPECT_EQ(request->isBusy, c.busyAfter);
    EXPECT_EQ(CalcIndicatorEvnironment::IsFinished(), c.finished);
    CalcIndicatorEvnironment::Reset();
    request->Cancel();
    EXPECT_FALSE(request->isBusy);
    progress.cancelAt.clear();
  }
  EXPECT_TRUE(messages.texts.empty());
}

TEST_F(ReqSendTest, ARequestDestroyedWhileItsReplyIsOnTheWayIsLeftAlone) {
  IndSampleTable table;
  Fill(table, SomeIndicators(2));
  ScriptedAnswer held;
  held.hold = true;
  held.body = "not read";
  server.Answer(kReqSendPath, held);
  request->Calc2(&table);
  ASSERT_TRUE(WaitUntil([this] { return server.Held() == 1; }));
  request.reset();
  server.Release(1);
  PumpAWhile();
  EXPECT_TRUE(g_reqSendStatus.empty());
  EXPECT_TRUE(messages.texts.empty());
}

// The engine's stop dropped the post without an answer, so the calculation
// stayed busy for good and its window never heard of it again. The stand-in
// holds the post so that the stop finds it unanswered.
TEST_F(ReqSendTest, APostTheEngineStopCutOffEndsAsAFailure) {
  IndSampleTable table;
  Fill(table, SomeIndicators(2));
  ScriptedAnswer held;
  held.hold = true;
  server.Answer(kReqSendPath, held);
  request->Calc2(&table);
  ASSERT_TRUE(WaitUntil([this] { return server.Held() == 1; }));
  Qn::Drive::Engine::CEngineInit::UnInit_Net();
  ASSERT_TRUE(PumpUntil([] { return !g_reqSendStatus.empty(); }));
  EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_FAILED});
  EXPECT_FALSE(request->isBusy);
  EXPECT_EQ(IndLogText(), "网络任务失败--reqsend-897\r\n");
}

TEST_F(ReqSendTest, AGoneStatusWindowGetsNothingAndNothingFails) {
  IndSampleTable table;
  Fill(table, SomeIndicators(1));
  DestroyWindow(status);
  request->Calc2(&table);
  ASSERT_TRUE(PumpUntil([this] { return !request->isBusy; }));
  EXPECT_TRUE(g_reqSendStatus.empty());
  EXPECT_TRUE(CalcIndicatorEvnironment::IsFinished());
}

TEST_F(ReqSendTest, AStoreSwitchedOffOrFullLeavesItsColumnsInvalid) {
  const std::vector<int> ids = SomeIndicators(2);
  struct Case {
    bool enabled;
    int max;
    bool firstFilled;
    bool secondFilled;
  };
  for (const Case& c : {Case{false, 65535, false, false}, Case{true, 0, true, false}}) {
    SCOPED_TRACE(c.max);
    LocalResultStore limited(*samples, c.enabled, c.max);
    ReqSendForTest local(*dictionary, limited);
    local.GetStatusHandle(status);
    g_reqSendStatus.clear();
    IndSampleTable table;
    Fill(table, ids);
    local.Calc2(&table);
    ASSERT_TRUE(PumpUntil([] { return !g_reqSendStatus.empty(); }));
    EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_DATA_ARRIVED});
    bool first = false, second = false;
    CString reason;
    for (int row = 0; row < table.GetRowCount(); ++row) {
      first |= !table.IsCellInvalid(row, 0, reason);
      second |= !table.IsCellInvalid(row, 1, reason);
    }
    EXPECT_EQ(first, c.firstFilled);
    EXPECT_EQ(second, c.secondFilled);
  }
}

TEST_F(ReqSendTest, AReplyStatingMoreThanTheSettingAllowsTakesTheAllocationFailure) {
  ASSERT_TRUE(WriteCalcConfig(kCalcReplyLimit, 64));
  IndSampleTable table;
  Fill(table, SomeIndicators(1));
  ASSERT_TRUE(Calculate(table));
  EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_FAILED});
  EXPECT_EQ(IndLogText(), "开辟内存失败--reqsend-920\r\n");
}

TEST_F(ReqSendTest, WhileReqTestXmlIsThereNothingIsBuiltOrSent) {
  std::filesystem::path hook = EngineHome().Linux("Config/Report/Common/reqTest.xml");
  ASSERT_TRUE(ReplaceFileContent(CfgManager::GetInstance()->GetCommonIndicatorPath() + u"reqTest.xml", "<a/>", 4));
  IndSampleTable table;
  Fill(table, SomeIndicators(1));
  request->Calc2(&table);
  PumpAWhile();
  EXPECT_TRUE(CalcRequests().empty());
  EXPECT_TRUE(g_reqSendStatus.empty());
  EXPECT_FALSE(request->isBusy);
  std::filesystem::remove(hook);
}

TEST_F(ReqSendTest, DownloadProgressIsComputedInSixtyFourBits) {
  request->OnProgress(0, 60'000'000);
  request->OnProgress(50'000'000, 60'000'000);
  request->OnProgress(60'000'000, 60'000'000);
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 83, 100}));
  ASSERT_GE(progress.prompts.size(), 4u);
  EXPECT_EQ(progress.prompts[0], "开始接收...");
  EXPECT_EQ(progress.prompts[2], "83%(60000000byte)");
  EXPECT_EQ(progress.prompts[3], "接收完成, 准备处理...");
}

TEST_F(ReqSendTest, TheSynchronousPostLogsItsTimesAndSizes) {
  IndSampleTable table;
  Fill(table, SomeIndicators(1));
  CString requestText;
  ASSERT_TRUE(request->BuildReq1(requestText, {table.GetColInd(0)}, &table));
  const CString reply = request->GetRet(requestText);
  EXPECT_EQ(reply.Find(u"<"), 0) << ToUtf8(reply.Left(80).View());
  const char* starts[] = {"1-提交请求到返回数据耗时:", "3-接受到数据文件大小:", "4-原始文件大小:", "5-本地解压缩数据耗时:"};
  ASSERT_EQ(request->logLines.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ToUtf8(request->logLines[i].View()).rfind(starts[i], 0), 0u) << i;
  server.Calc().SetFault(CalcFault::kCorrupt, 1);
  EXPECT_TRUE(request->GetRet(requestText).IsEmpty());
}

TEST_F(ReqSendTest, TheOlderCalculationWritesTheReplyIntoTheTableAndKeysTheStoreByStoredValues) {
  const std::vector<int> ids = SomeIndicators(2);
  IndSampleTable table;
  Fill(table, ids);
  ASSERT_TRUE(request->Calc({table.GetColInd(0), table.GetColInd(1)}, &table));
  ASSERT_TRUE(PumpUntil([] { return !g_reqSendStatus.empty(); }));
  EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_DATA_ARRIVED});
  EXPECT_FALSE(request->isBusy);
  EXPECT_TRUE(CalcIndicatorEvnironment::IsFinished());

  // Again: both columns come from the store at once, without a request.
  g_reqSendStatus.clear();
  CalcIndicatorEvnironment::Reset();
  IndSampleTable again;
  Fill(again, ids);
  ASSERT_TRUE(request->Calc({again.GetColInd(0), again.GetColInd(1)}, &again));
  EXPECT_EQ(g_reqSendStatus, std::vector<UINT>{WM_CALC_DATA_ARRIVED});
  EXPECT_EQ(CalcRequests().size(), 1u);
  int valid = 0;
  for (int col = 0; col < 2; ++col) {
    for (int row = 0; row < table.GetRowCount(); ++row) {
      CString reason;
      const bool invalid = table.IsCellInvalid(row, col, reason);
      ASSERT_EQ(again.IsCellInvalid(row, col, reason), invalid) << row << " " << col;
      if (invalid) continue;
      ++valid;
      if (table.GetColDataType(col) == kTypeReal)
        EXPECT_NEAR(again.GetCellAsDouble(row, col), table.GetCellAsDouble(row, col), 1e-6);
      else
        EXPECT_EQ(again.GetCellAsString(row, col), table.GetCellAsString(row, col));
    }
  }
  EXPECT_GT(valid, 0);
}

TEST_F(ReqSendTest, ParsingIntoAGivenTableTakesTheRepliedTypesAndSendsNothing) {
  int integerId = 0;
  for (const auto& [id, indicator] : indicators->GetIndicators())
    if (indicator->GetDataType() == kTypeInteger && !integerId) integerId = static_cast<int>(id);
  ASSERT_NE(integerId, 0);
  IndSampleTable table;
  Fill(table, {integerId});
  CString requestText;
  ASSERT_TRUE(request->BuildReq(requestText, {table.GetColInd(0)}, &table));
  ASSERT_TRUE(request->isBusy);
  EXPECT_FALSE(request->ParseRet(u"no xml", &table));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"返回结果为空!"});
  EXPECT_TRUE(request->isBusy);

  const int32_t fund = reinterpret_cast<const IndSample*>(table.GetRowData(0))->GetId();
  const std::string reply =
      Qn::Services::EncodeCalcReplyXml({fund}, {Qn::Services::CalcReplyColumn{integerId, kTypeInteger, {"7"}}});
  EXPECT_TRUE(request->ParseRet(FromUtf8(reply), &table));
  EXPECT_FALSE(request->isBusy);
  EXPECT_TRUE(g_reqSendStatus.empty());
  EXPECT_EQ(table.GetCellAsInteger(0, 0), 7);
  CString reason;
  EXPECT_TRUE(table.IsCellInvalid(0, 0, reason));  // the marks are not touched
}

TEST(ReqSendDatesTest, RelativePeriodsAndDatesCountFromToday) {
  struct Case {
    int kind;
    int report;
    int date;
  };
  // Thursday 7 March 2024.
  const Case cases[] = {{2, 202309, 2}, {3, 202401, 20240304}, {4, 202403, 20240301}, {5, 202405, 20240101},
                        {6, 202301, 20240229}, {7, 202303, 20240207}, {8, 202305, 20231207},
                        {9, 9, 20230907}, {10, 10, 20230307}, {11, 11, 20220307}, {1, 1, 1}};
  {
    const SimulatedClock clock{SYSTEMTIME{2024, 3, 4, 7, 10, 0, 0, 0}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.kind);
      EXPECT_EQ(ReqSend::TransReport(c.kind), c.report);
      EXPECT_EQ(ReqSend::TransDate(c.kind), c.date);
    }
  }
  // A Sunday belongs to the week that began six days before.
  const SimulatedClock sunday{SYSTEMTIME{2024, 3, 0, 10, 10, 0, 0, 0}};
  EXPECT_EQ(ReqSend::TransDate(3), 20240304);
}

}  // namespace
