// Condition combinations from outside text (UTF-8 decoded), over twelve
// conditions on a small table. A parse either succeeds with no error or
// names an error whose range lies within the text; a tree lists failing rows
// in order, within the table. Keywords match without regard to case, so
// capital ASCII letters change nothing; a combination in parentheses fails
// the same rows, unless it is refused as a whole.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "formula/condition/CombinParse.h"
#include "formula/condition/CompOp.h"
#include "formula/table/TableTemp.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzText.h"
#include "platform/base/TextConvert.h"

namespace {

constexpr int kFuzzRows = 3;

// Columns integer, real, text and date; cell (1, 2) is left invalid.
class FuzzCombinTable : public TableTemp {
 public:
  FuzzCombinTable() {
    for (int type : {kTypeInteger, kTypeReal, kTypeText, kTypeDate}) AppendCol(type, 1);
    AppendRow(kFuzzRows);
    const char16_t* texts[] = {u"债券", u"股票", u"混合"};
    for (int row = 0; row < kFuzzRows; ++row) {
      SetCell(row, 0, row * 10);
      SetCell(row, 1, row * 15000.0);
      SetCell(row, 2, CString(texts[row]));
      SetCell(row, 3, 20240101 + row);
      for (int col = 0; col < 4; ++col)
        if (row != 1 || col != 2) delete SetCellInfo(row, col, new TCellInfo(true, CString()));
    }
  }
};

struct FuzzOutcome {
  bool parsed;
  int code, start, length;
  std::vector<int> failing;
  bool operator==(const FuzzOutcome&) const = default;
};

FuzzOutcome ParseAndCalc(const CString& text) {
  static const int comparisons[] = {kCompEqual,   kCompNotEqual,     kCompLess,     kCompLessEqual,
                                    kCompGreater, kCompGreaterEqual, kCompContains, kCompNotContains,
                                    kCompBetween, kCompNone,         kCompGreater,  kCompEqual};
  static FuzzCombinTable table;
  CombinParse parser;
  for (int k = 1; k <= 12; ++k) {
    const int column = (k - 1) % 4;
    CString token, value(u"票");
    token.Format(u"#%d", k);
    if (column != 2) value.Format(u"%d", k * 3);
    parser.m_conditions[token] = std::make_unique<boolVar>(&table, column, comparisons[k - 1], k % 8, value);
  }
  FuzzOutcome outcome{};
  outcome.parsed = parser.Parse(text);
  outcome.code = parser.GetErrInfo(outcome.start, outcome.length);
  if (outcome.parsed) FUZZ_CHECK(parser.Calc(outcome.failing), "a parsed combination does not calculate");
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString text = FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const FuzzOutcome outcome = ParseAndCalc(text);
  FUZZ_CHECK(outcome.parsed == (outcome.code == CombinParse::kErrNone), "success and error code disagree");
  FUZZ_CHECK(outcome.start >= 0 && outcome.length >= 0 && outcome.start + outcome.length <= text.GetLength(),
             "the error range leaves the text");
  const bool stepCode = outcome.code >= CombinParse::kErrEmpty && outcome.code <= CombinParse::kErrNoCondition &&
                        outcome.code != CombinParse::kErrNoComparison;
  FUZZ_CHECK(outcome.parsed || stepCode, "an error code no step gives");
  int previous = -1;
  for (int row : outcome.failing) {
    FUZZ_CHECK(row > previous && row < kFuzzRows, "failing rows out of order or outside the table");
    previous = row;
  }
  FUZZ_CHECK(ParseAndCalc(AsciiCapitals(text)) == outcome, "capital letters changed the outcome");
  if (outcome.parsed) {
    CString grouped(u"(");
    grouped += text;
    grouped += u")";
    const FuzzOutcome wrapped = ParseAndCalc(grouped);
    FUZZ_CHECK(wrapped.parsed ? wrapped.failing == outcome.failing : wrapped.code == CombinParse::kErrNoCondition,
               "parentheses changed the rows or refused the combination otherwise");
  }
  return 0;
}
