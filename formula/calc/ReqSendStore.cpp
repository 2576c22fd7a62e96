#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "data/xml/CXmlStreamReader.h"
#include "formula/calc/CalcReply.h"
#include "formula/calc/ProgressInterface.h"
#include "formula/calc/ReqSend.h"
#include "formula/calc/ResultStore.h"
#include "formula/expr/ExprValue.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "platform/base/CException.h"
#include "platform/base/CFile.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/panes/DecimalText.h"

using Qn::Data::CXmlStreamReader;

namespace {

constexpr const char* kUtf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// The reply as result.xml keeps it: UTF-8, so a declaration of another
// encoding gives way to one of UTF-8.
void WriteReplyFile(const CString& path, const std::string& utf8) {
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return;
  size_t start = 0;
  try {
    if (utf8.rfind("<?xml", 0) == 0) {
      const size_t end = utf8.find("?>");
      if (end != std::string::npos) {
        start = end + 2;
        file.Write(kUtf8Declaration, static_cast<UINT>(std::char_traits<char>::length(kUtf8Declaration)));
      }
    }
    file.Write(utf8.data() + start, static_cast<UINT>(utf8.size() - start));
  } catch (const CException&) {
    // A copy for reading only: a full disk costs the copy, not the reply.
  }
}

// The elements under the root of a well-formed reply; -1 for a reply that
// is not XML or has no root.
int ReplyChildCount(const std::string& utf8) {
  CXmlStreamReader reader(utf8);
  int children = 0;
  while (reader.NextElement())
    if (reader.Depth() == 1) ++children;
  return reader.Failed() ? -1 : children;
}

}  // namespace

bool ReqSend::StoreWebRet(CString reply) { return StoreReply(ToUtf8(reply.View())) == StoreOutcome::kStored; }

ReqSend::StoreOutcome ReqSend::StoreReply(std::string utf8) {
  WriteReplyFile(CommonFile(u"result.xml"), utf8);
  // The reply is read twice as a stream rather than held as a document; the
  // first pass proves it well-formed before anything is stored.
  const int children = ReplyChildCount(utf8);
  if (children < 0) {
    isBusy = false;
    AfxMessageBox(u"返回结果为空!", MB_OK);
    return StoreOutcome::kNoRoot;
  }
  Progress().StartProgress(0, children - 1, u"正在缓存数据...", true);
  // Child i answers request ordinal i; the last child is no answer.
  const int answers = std::min(children - 1, static_cast<int>(requestedKeys.size()));
  CXmlStreamReader reader(utf8);
  int child = -1;
  int column = -1;
  bool inValues = false;    // within the first child of an answer
  bool valuesSeen = false;  // the answer's first child was met
  while (reader.NextElement()) {
    const int depth = reader.Depth();
    if (depth == 1) {
      ++child;
      if (child >= answers) break;
      if (Progress().IsCancel()) {
        isBusy = false;
        ClearProgress();
        return StoreOutcome::kCancelled;
      }
      Progress().StepProgress(1);
      column = Store().FindColumn(requestedKeys[static_cast<size_t>(child)], true);
      inValues = valuesSeen = false;
    } else if (depth == 2 && child >= 0) {
      inValues = !valuesSeen;
      valuesSeen = true;
    } else if (depth == 3 && inValues && column >= 0) {
      Store().Put(Qn::UI::DecimalInt(reader.Attribute("id")), column, reader.Attribute("value"));
    }
  }
  Progress().StartProgress(0, static_cast<int>(columnToKey.size()), u"缓存数据完毕", false);
  ClearProgress();
  return StoreOutcome::kStored;
}

bool ReqSend::ShowDataFromStore() {
  const int cols = table ? table->GetColCount() : 0;
  // The rows with a sample and where the store keeps their ids.
  std::vector<int> sampleRows;
  std::vector<int> ids;
  for (int row = 0; table && row < table->GetRowCount(); ++row) {
    if (const auto* sample = reinterpret_cast<const IndSample*>(table->GetRowData(row))) {
      sampleRows.push_back(row);
      ids.push_back(sample->GetId());
    }
  }
  const std::vector<int> storeRows = Store().RowsOf(ids);
  Progress().StartProgress(0, cols, u"读取缓存数据...", true);
  for (int col = 0; col < cols; ++col) {
    if (Progress().IsCancel()) {
      ClearProgress();
      SendStatus(WM_CALC_DATA_ARRIVED);
      return false;
    }
    Progress().StepProgress(1, u"正在读取缓存数据...");
    const int type = table->GetColDataType(col);
    // A column beyond the builder's keys counts as not stored.
    const int storeColumn =
        col < static_cast<int>(columnKeys.size()) ? Store().FindColumn(columnKeys[static_cast<size_t>(col)], false) : -1;
    if (storeColumn < 0) {
      table->SetColInvalid(col, u"");
      continue;
    }
    // An empty text, or a real one without a figure, leaves its cell invalid.
    Store().ReadColumn(storeColumn, storeRows, [&](size_t index, const CString& text) {
      if (WriteCell(*table, sampleRows[index], col, type, text)) table->ClearCellInvalid(sampleRows[index], col);
    });
  }
  ClearProgress();
  isBusy = false;
  SendStatus(WM_CALC_DATA_ARRIVED);
  CalcIndicatorEvnironment::SetFinished();
  return true;
}

bool ReqSend::WriteCell(IndSampleTable& target, int row, int col, int type, const CString& text) {
  switch (type) {
    // A boolean column holds integers: as text it would stay 0 yet count as valid.
    case kTypeInteger:
    case kTypeBool:
    case kTypeDate: target.SetCell(row, col, static_cast<int>(Qn::UI::DecimalInt(text))); break;
    case kTypeReal: {
      const std::optional<double> value = CalcReplyReal(text.View());
      if (!value) return false;
      // Six decimals kept, the rest cut after adding 0.00000005.
      const double whole = std::floor(*value);
      target.SetCell(row, col, whole + std::trunc((*value - whole + 0.00000005) * 1000000) / 1000000);
      break;
    }
    default: target.SetCell(row, col, text); break;
  }
  return true;
}

void ReqSend::FailClear(const CString& text) {
  isBusy = false;
  if (table) table->SetTableInvalid(false);
  ClearProgress();
  logLines.push_back(text);
  SaveRecord(logLines);
  AfxMessageBox(u"返回数据失败", MB_OK);
  SendStatus(WM_CALC_FAILED);
}

bool ReqSend::SaveRecord(std::vector<CString>& lines) {
  CFile file;
  if (!file.Open(CommonFile(u"IndLog.log"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite))
    return true;
  std::string narrow;
  for (const CString& line : lines) narrow += ToAnsi(line.View()) + "\r\n";
  try {
    file.SeekToEnd();
    file.Write(narrow.data(), static_cast<UINT>(narrow.size()));
  } catch (const CException&) {
    return true;  // the lines stay for the next failure
  }
  lines.clear();
  return true;
}
