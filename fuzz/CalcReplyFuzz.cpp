// A reply body of the calculation service: a 4-byte head, a zlib stream and
// UTF-16LE XML. It is unpacked with a 1 MiB limit; a text is then stored by
// a request built for three columns (over a small dictionary, four funds and
// a store of its own), the table is filled from the store, and the older
// calculation reads the same text into a second table.
//
// Whatever the body: a head above the limit is refused before anything is
// allocated, the text holds no more than the unpacked bytes; a reply that
// is not stored shows one message and stores no column; the store holds no
// more than the requested columns; a column whose key is not stored stays
// invalid; both readings agree whether the text has a root; no real cell of
// either table holds a NaN or an infinity; the request is left idle.
//
// Mutations reach the text inside the stream: a body that unpacks is
// mutated as its text and packed again under a head of the new length.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driver/io/CZipWrapper.h"
#include "formula/calc/CalcReply.h"
#include "formula/calc/ReqSend.h"
#include "formula/calc/ResultStore.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "formula/sample/IndSample.h"
#include "platform/base/TextConvert.h"
#include "formula/table/IndSampleTable.h"
#include "formula/tests/LocalCalcStore.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/gui/MessageBox.h"

namespace {

constexpr uint32_t kCalcReplyLimit = 1 << 20;

// Business type 11 translates its codes, 12 passes its value on; structure
// 1 takes one of each.
class CalcReplyDictionary : public CalParamManager {
 public:
  CalcReplyDictionary() {
    m_businessTypes[11] = std::make_unique<CalBusinessType>(11, u"报告类型", u"2");
    m_businessTypes[12] = std::make_unique<CalBusinessType>(12, u"文本", u"abc");
    m_structs[1] = std::make_unique<CalParamStruct>(std::vector<int>{11, 12});
  }
};

class CalcReplyRequest : public ReqSend {
 public:
  CalcReplyRequest(const CalParamManager& dictionary, ResultStore& store) : ReqSend(dictionary, store) {}
  using ReqSend::columnKeys;
};

int g_calcReplyBoxes = 0;

// The program folder with the sample list, the dictionary, the three
// indicators (a real, an integer and a text, the first two with parameters)
// and the message boxes answered.
struct CalcReplyWorld {
  CalcReplyWorld() {
    const TempFolder& home = StartDriverForFuzzing();
    setenv("QN_HOME", home.Linux("").c_str(), 1);
    home.WriteFile("security.xml",
                   "<securities><security id=\"2000001\" code=\"000001\" name=\"a\"/>"
                   "<security id=\"2000002\" code=\"000002\" name=\"b\"/>"
                   "<security id=\"2000003\" code=\"000003\" name=\"c\"/>"
                   "<security id=\"101\" code=\"000101\" name=\"d\"/></securities>");
    std::filesystem::create_directories(home.Linux("Config/Report/Common"));
    samples = std::make_unique<LocalSampleList>(home.Windows(u"security.xml"));
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) {
      ++g_calcReplyBoxes;
      return IDOK;
    });
  }

  // A table of every fund with the three columns.
  void Fill(IndSampleTable& table) {
    table.AppendRow(samples->GetCount());
    for (int row = 0; row < samples->GetCount(); ++row)
      table.SetRowData(row, reinterpret_cast<uintptr_t>(samples->GetSecurity(row)));
    for (IndicatorInfo& indicator : indicators) {
      auto* param = new Ind_Param;
      param->indicator = &indicator;
      if (indicator.GetParamStructType() == 1) param->paramValues = {u"1", u"x"};
      table.AppendCol(param);
    }
  }

  std::unique_ptr<LocalSampleList> samples;
  CalcReplyDictionary dictionary;
  IndicatorInfo indicators[3] = {
      {1001, u"单位净值", u"NAV", 1, 0x13F, u"元", u"", 2, 1, 4, 0, 0},
      {1401, u"持有人户数", u"Holders", 1, 0x3F, u"户", u"", 1, 1, 0, 0, 0},
      {1501, u"基金经理", u"Manager", 0, 0xC0, u"", u"", 3, 1, 0, 0, 0},
  };
};

// Whether every real cell holds a figure: a NaN or an infinity is none.
bool RealsAreFigures(const IndSampleTable& table) {
  for (int col = 0; col < table.GetColCount(); ++col) {
    if (table.GetColDataType(col) != kTypeReal) continue;
    for (int row = 0; row < table.GetRowCount(); ++row) {
      double value = 0;
      if (table.GetCell(row, col, value) && !std::isfinite(value)) return false;
    }
  }
  return true;
}

CalcReplyWorld& World() {
  static CalcReplyWorld world;
  return world;
}

}  // namespace

// libFuzzer's own mutation; absent from the replay program, which never mutates.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) __attribute__((weak));

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
  using Qn::Drive::IO::Zip::CZipWrapper;
  const uint32_t head = CalcReplyHead(data, size);
  // One mutation in four goes to the framing itself.
  if (seed % 4 == 0 || head == 0 || head > 4 * maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<uint8_t> text(2 * static_cast<size_t>(head) + 64);
  unsigned length = head;
  if (!CZipWrapper::MemUnZip(text.data(), length, data + 4, static_cast<unsigned>(size - 4)))
    return LLVMFuzzerMutate(data, size, maxSize);
  length = static_cast<unsigned>(LLVMFuzzerMutate(text.data(), length, text.size()));
  std::vector<uint8_t> packed(CZipWrapper::CompressBound(length));
  unsigned packedLength = static_cast<unsigned>(packed.size());
  if (!CZipWrapper::MemZip(packed.data(), packedLength, text.data(), length) || 4 + size_t{packedLength} > maxSize)
    return LLVMFuzzerMutate(data, size, maxSize);
  for (int i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(length >> (8 * i));
  std::copy(packed.begin(), packed.begin() + packedLength, data + 4);
  return 4 + size_t{packedLength};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CalcReplyWorld& world = World();
  std::string utf8;
  const CalcReplyFault fault = UnpackCalcReply(data, size, kCalcReplyLimit, utf8);
  FUZZ_CHECK((fault == CalcReplyFault::kEmpty) == (size == 0), "an empty body not refused as empty, or a body as empty");
  FUZZ_CHECK(fault != CalcReplyFault::kNone || CalcReplyHead(data, size) <= kCalcReplyLimit,
             "a head above the limit unpacked");
  FUZZ_CHECK(size < 4 || CalcReplyHead(data, size) <= kCalcReplyLimit || fault == CalcReplyFault::kAllocation,
             "a head above the limit not refused as an allocation failure");
  // A UTF-16 unit takes at most three bytes in UTF-8.
  FUZZ_CHECK(uint64_t{utf8.size()} * 2 <= uint64_t{CalcReplyHead(data, size)} * 3, "more text than the unpacked bytes");
  if (fault != CalcReplyFault::kNone) return 0;
  const CString text = FromUtf8(utf8);

  LocalResultStore store(*world.samples);
  CalcReplyRequest request(world.dictionary, store);
  IndSampleTable table;
  world.Fill(table);
  std::vector<Ind_Param*> params;
  for (int col = 0; col < table.GetColCount(); ++col) params.push_back(table.GetColInd(col));
  CString requestText;
  FUZZ_CHECK(request.BuildReq1(requestText, params, &table) && !requestText.IsEmpty(), "no request was built");

  g_calcReplyBoxes = 0;
  const bool stored = request.StoreWebRet(text);
  FUZZ_CHECK(g_calcReplyBoxes == (stored ? 0 : 1), "a stored reply showed a message, or a refused one none");
  int storedColumns = 0;
  for (const CString& key : request.columnKeys) storedColumns += store.FindColumn(key, false) >= 0;
  FUZZ_CHECK(stored || storedColumns == 0, "a refused reply stored a column");
  FUZZ_CHECK(store.FindColumn(u"not requested", false) < 0, "the store holds a column nobody asked for");

  FUZZ_CHECK(request.ShowDataFromStore(), "the fill stopped without a cancel");
  FUZZ_CHECK(RealsAreFigures(table), "a real from the store is NaN or infinite");
  FUZZ_CHECK(!request.isBusy, "the request stayed busy");
  for (int col = 0; col < table.GetColCount(); ++col) {
    if (store.FindColumn(request.columnKeys[static_cast<size_t>(col)], false) >= 0) continue;
    for (int row = 0; row < table.GetRowCount(); ++row) {
      CString reason;
      FUZZ_CHECK(table.IsCellInvalid(row, col, reason), "a cell of a column not stored is valid");
    }
  }

  // The older calculation reads the text as a document into a table of its own.
  IndSampleTable older;
  world.Fill(older);
  g_calcReplyBoxes = 0;
  const bool parsed = request.ParseRet(text, &older);
  FUZZ_CHECK(parsed == stored, "the document and the stream disagree whether the reply has a root");
  FUZZ_CHECK(g_calcReplyBoxes == (parsed ? 0 : 1), "a parsed reply showed a message, or a refused one none");
  FUZZ_CHECK(!request.isBusy, "the request stayed busy after the older reading");
  FUZZ_CHECK(RealsAreFigures(older), "a real of the older reading is NaN or infinite");
  return 0;
}
