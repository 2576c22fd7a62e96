// The older calculation, which writes a reply straight into the table, and
// the synchronous post.
#include <optional>
#include <unordered_map>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "driver/http/CSyncUpload.h"
#include "formula/calc/CalcReply.h"
#include "formula/calc/ProgressInterface.h"
#include "formula/calc/ReqSend.h"
#include "formula/calc/ResultStore.h"
#include "formula/calc/Utf16LeText.h"
#include "formula/expr/ExprValue.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "platform/base/Clock.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/panes/DecimalText.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;

namespace {

// Text, comment and other nodes carry no attributes to read.
bool IsReplyElement(CXmlNodeWrapper& node) { return node.IsValid() && node.NodeType() == u"element"; }

}  // namespace

// Reads the reply into the attached table, using the columns' own data types and clearing the
// invalid mark of each cell it writes. It relies on the ordinal map left by the last build.
bool ReqSend::ParseRet(CString reply) {
  CXmlDocumentWrapper document;
  document.LoadXML(reply);
  document.Save(CommonFile(u"result.xml"));
  CXmlNodeWrapper root(document.AsNode());
  if (!root.IsValid()) {
    isBusy = false;
    AfxMessageBox(u"返回结果为空!", MB_OK);
    return false;
  }
  // A missing table and a cancel end alike: the status window gets no message and the calculation
  // is not set finished.
  if (!table || !ParseInto(root, *table, false, true)) {
    isBusy = false;
    ClearProgress();
    return false;
  }
  ClearProgress();
  // The window handles this message before the next line runs, so its handler still finds isBusy
  // set.
  SendStatus(WM_CALC_DATA_ARRIVED);
  CalcIndicatorEvnironment::SetFinished();
  isBusy = false;
  return true;
}

// Unlike the overload above, it takes the value types from the reply, leaves the cells' invalid
// marks alone and sends no message to the status window. The ordinal map must still be that of the
// request this reply answers.
bool ReqSend::ParseRet(CString reply, IndSampleTable* target) {
  CXmlDocumentWrapper document;
  document.LoadXML(reply);
  CXmlNodeWrapper root(document.AsNode());
  if (!root.IsValid()) {
    AfxMessageBox(u"返回结果为空!", MB_OK);
    return false;
  }
  if (!target || !ParseInto(root, *target, true, false)) {
    isBusy = false;
    ClearProgress();
    return false;
  }
  Progress().StopProgress(u"解析完毕.");
  ClearProgress();
  isBusy = false;
  return true;
}

// Works in two passes: first the values go into the cells, then the requested columns go from the
// table into the store. A cancel in the first pass leaves the cells written so far and stores
// nothing; one in the second keeps the columns already stored.
bool ReqSend::ParseInto(CXmlNodeWrapper& root, IndSampleTable& target, bool typesFromReply, bool clearMarks) {
  std::unordered_map<int, int> rows;  // sample id -> row
  for (int row = 0; row < target.GetRowCount(); ++row)
    if (const auto* sample = reinterpret_cast<const IndSample*>(target.GetRowData(row)))
      rows.try_emplace(sample->GetId(), row);
  const int children = root.NumNodes();
  Progress().StartProgress(0, children - 1, u"开始解析...", true);
  // The root's last child is not read as an answer: with 4 children i runs from 0 to 2, and with
  // none or one the loop does not run.
  for (int i = 0; i + 1 < children; ++i) {
    if (Progress().IsCancel()) return false;
    Progress().StepProgress(1);
    // Answers are matched to requests by position only: child i answers the request element with
    // ordinal i.
    const auto mapped = ordinalToColumn.find(i);
    if (mapped == ordinalToColumn.end()) continue;
    const int col = mapped->second;
    CXmlNodeWrapper answer(root.GetNode(i));
    CXmlNodeWrapper values(IsReplyElement(answer) ? answer.GetNode(0) : nullptr);
    if (!IsReplyElement(values)) {
      target.SetColInvalid(col, u"");
      continue;
    }
    const int type = typesFromReply ? Qn::UI::DecimalInt(values.GetValue(u"type")) : target.GetColDataType(col);
    for (int v = 0; v < values.NumNodes(); ++v) {
      CXmlNodeWrapper value(values.GetNode(v));
      if (!IsReplyElement(value)) continue;
      const auto row = rows.find(Qn::UI::DecimalInt(value.GetValue(u"id")));
      const CString text = value.GetValue(u"value");
      // A sample the table does not hold, or an empty text, leaves the cell and its mark as they
      // were.
      if (row == rows.end() || text.IsEmpty()) continue;
      switch (type) {
        case kTypeInteger:
        case kTypeDate: target.SetCell(row->second, col, static_cast<int>(Qn::UI::DecimalInt(text))); break;
        case kTypeReal: {
          const std::optional<double> real = CalcReplyReal(text.View());
          // This continue goes on with the next value and so skips the clearing below: a cell
          // without a figure keeps the invalid mark that BuildReq gave it.
          if (!real) continue;
          target.SetCell(row->second, col, *real);
          break;
        }
        case kTypeText: target.SetCell(row->second, col, text); break;
        default: continue;
      }
      if (clearMarks) target.ClearCellInvalid(row->second, col);
    }
  }
  Progress().StartProgress(0, static_cast<int>(columnToKey.size()), u"缓存数据", true);
  for (const auto& [col, key] : columnToKey) {
    if (Progress().IsCancel()) return false;
    Progress().StepProgress(1, u"正在缓存数据...");
    Store().StoreColumn(key, &target, col);
  }
  return true;
}

// A set's position in params is used as its column number, so a column without a set needs a null
// entry to keep the later ones in place. The result is true when nothing had to be requested or
// the post was queued.
bool ReqSend::Calc(std::vector<Ind_Param*> params, IndSampleTable* target) {
  if (!target) return false;
  target->SetTableInvalid(false);
  target->ClearCellInvalid();
  table = target;
  if (CXmlDocumentWrapper hook; hook.Load(CommonFile(u"reqTest.xml"))) return Test();
  CString request;
  if (!BuildReq(request, params, nullptr)) return false;
  return request.IsEmpty() || GetAsyRet(request, &ReqSend::AsyncParseCallback, NewTicket()) != 0;
}

bool ReqSend::BuildReq(CString& out, const std::vector<Ind_Param*>& params, IndSampleTable* target) {
  ordinalToColumn.clear();
  columnToKey.clear();
  if (target) table = target;
  // Every cell starts out marked invalid; ParseRet then clears the marks one by one as values
  // arrive, so what the service did not answer stays marked.
  if (table)
    for (int col = 0; col < table->GetColCount(); ++col)
      for (int row = 0; row < table->GetRowCount(); ++row) table->SetCellInvalid(row, col, u"");
  if (params.empty()) return false;

  CXmlDocumentWrapper document;
  BeginRequest(document);
  const int count = static_cast<int>(params.size());
  Progress().StartProgress(0, count, u"请求缓存...", false);
  int requested = 0;
  for (int k = 0; k < count; ++k) {
    Progress().StepProgress(1, u"正在请求缓存...");
    const Ind_Param* param = params[k];
    if (!param || !param->indicator) continue;
    // The older key joins the values as stored.
    const CString key = CacheKey(*param, JoinedParams(*param, false));
    if (Store().FindColumn(key, false) >= 0) {
      // A stored column is filled while the request is still being built, without waiting for the
      // reply.
      Store().FillColumn(key, table, k);
      continue;
    }
    // Only requested sets take an ordinal, while k counts all of them: if set 0 is stored and sets
    // 1 and 2 are not, ordinal 0 maps to 1 and ordinal 1 to 2.
    ordinalToColumn[requested++] = k;
    columnToKey[k] = key;
    AppendRequest(document, *param, JoinedParams(*param, true));
  }
  Progress().StartProgress(u"", false, false);
  out.Empty();
  if (requested == 0) {
    // Cleared before the message here, so the window's handler finds the calculation already over.
    // Calc takes the empty text with a true result as done and posts nothing.
    isBusy = false;
    SendStatus(WM_CALC_DATA_ARRIVED);
    CalcIndicatorEvnironment::SetFinished();
    return true;
  }
  document.Save(CommonFile(u"req.xml"));
  out = document.GetXML();
  return true;
}

// Blocks its caller until the post ends and touches neither the table nor isBusy. The timing lines
// only collect in logLines; SaveRecord is what writes such lines out.
CString ReqSend::GetRet(CString request) {
  const std::string bytes = ToUtf16LeBytes(request);
  const DWORD start = GetTickCount();
  Qn::Drive::Http::CSyncUpload upload;
  if (!upload.Post(GetSvrAdress(), reinterpret_cast<const uint8_t*>(bytes.data()),
                   static_cast<unsigned>(bytes.size()), nullptr, -1))
    return CString();
  const auto& body = upload.Rsp().Body();
  if (body.Size() == 0) return CString();
  // Needed only for the log; UnpackCalcReply reads the head again itself. A body of 2048 bytes
  // with a head of 8192 logs 2.00k, 8.00k and 25.00%, and a head of 0 logs 0 instead of dividing
  // by it.
  const uint32_t head = CalcReplyHead(body.DataPtr(), body.Size());
  logLines.push_back(FormatString(u"1-提交请求到返回数据耗时:%d毫秒", static_cast<int>(GetTickCount() - start)));
  logLines.push_back(FormatString(u"3-接受到数据文件大小:%.2fk", body.Size() / 1024.0));
  logLines.push_back(FormatString(u"4-原始文件大小:%.2fk;压缩率:%.2f%%", head / 1024.0,
                                  head ? body.Size() * 100.0 / head : 0.0));
  const DWORD unzipStart = GetTickCount();
  std::string utf8;
  const CalcReplyFault fault = UnpackCalcReply(body.DataPtr(), body.Size(), ReplyLimit(), utf8);
  // The difference is taken in unsigned 32-bit arithmetic, so it stays right when the tick count
  // wraps to zero in between. The line is logged even if unpacking failed.
  logLines.push_back(FormatString(u"5-本地解压缩数据耗时:%d毫秒", static_cast<int>(GetTickCount() - unzipStart)));
  return fault == CalcReplyFault::kNone ? FromUtf8(utf8) : CString();
}

// The true result makes Calc report success although no request was sent.
bool ReqSend::Test() {
  CXmlDocumentWrapper document;
  document.Load(CommonFile(u"reqTest.xml"));
  return true;
}
