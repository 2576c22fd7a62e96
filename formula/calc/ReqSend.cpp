/*
 * Turns parameter sets into one XML request, posts it and takes the reply back on the calling
 * thread. Calc1 has BuildReq1 key the sets and request those the store lacks; if none is left, the
 * table is filled from the store at once, otherwise GetAsyRet posts the text. The static callbacks
 * hold only a ticket and hand their data through ThreadRelay to OnProgress and OnReply. OnReply
 * unpacks the body, then either stores it and shows the store or, for the older calculation,
 * passes it to ParseRet. The ordinal and key maps made with a request must stay unchanged until
 * its reply has been read.
 */
#include "formula/calc/ReqSend.h"

#include <string>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "formula/calc/CalcReply.h"
#include "formula/calc/ProgressInterface.h"
#include "formula/calc/ResultStore.h"
#include "formula/calc/ThreadRelay.h"
#include "formula/calc/Utf16LeText.h"
#include "formula/config/CalcConfig.h"
#include "formula/config/CfgManager.h"
#include "formula/expr/ExprValue.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "formula/table/IndSampleTable.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;
using Qn::Drive::Http::CHttpRsp;

namespace {

uintptr_t TicketOf(void* context) { return reinterpret_cast<uintptr_t>(context); }

}  // namespace

ReqSend::ReqSend() = default;

ReqSend::ReqSend(IndSampleTable* target, HWND wnd) : statusWindow(wnd), table(target) {}

ReqSend::ReqSend(const CalParamManager& dictionary, ResultStore& resultStore)
    : dictionaryOverride(&dictionary), storeOverride(&resultStore) {}

ReqSend::~ReqSend() {
  // A reply on its way finds the ticket withdrawn.
  relay.reset();
  uploader.Cancel();
}

bool ReqSend::GetStatusHandle(HWND& wnd) {
  statusWindow = wnd;
  return true;
}

bool ReqSend::AttachTable(IndSampleTable* target) {
  table = target;
  return true;
}

bool ReqSend::DetachTable() {
  table = nullptr;
  return true;
}

// Neither withdraws the ticket nor stops a running post. Cancel does both, but only while isBusy
// is set, so a running calculation has to be cancelled before this call. The lists columnKeys and
// requestedKeys keep their contents.
void ReqSend::Clear() {
  logLines.clear();
  ordinalToColumn.clear();
  columnToKey.clear();
  isBusy = false;
  table = nullptr;
}

void ReqSend::Calc2(IndSampleTable* target) {
  if (!target) return;
  std::vector<Ind_Param*> list;
  for (int col = 0; col < target->GetColCount(); ++col)
    if (Ind_Param* param = target->GetColInd(col)) list.push_back(param);
  Calc1(std::move(list), target);
}

void ReqSend::Calc1(std::vector<Ind_Param*> params, IndSampleTable* target) {
  if (!target) return;
  target->SetTableInvalid(false);
  target->ClearCellInvalid();
  table = target;
  // When this file can be loaded, the calculation ends after Test: no request is built and no
  // value reaches the table, whose marks are already cleared.
  if (CXmlDocumentWrapper hook; hook.Load(CommonFile(u"reqTest.xml"))) {
    Test();
    return;
  }
  CString request;
  if (!BuildReq1(request, params, nullptr)) return;
  if (request.IsEmpty())
    ShowDataFromStore();
  else
    GetAsyRet(request, &ReqSend::AsyncCallback, NewTicket());
}

// Resets the maps, then walks the sets once, keying each and adding a request element for those
// the store lacks. Two sets with the same missing key are both requested, since the store is the
// only thing asked.
bool ReqSend::BuildReq1(CString& out, const std::vector<Ind_Param*>& params, IndSampleTable* target) {
  columnKeys.clear();
  requestedKeys.clear();
  ordinalToColumn.clear();
  columnToKey.clear();
  // Calc1 passes null because it has set the table itself.
  if (target) table = target;
  if (table) {
    for (int col = 0; col < table->GetColCount(); ++col) {
      if (TColInfo* info = table->GetColInfo(col)) info->Empty();
      table->SetColInvalid(col, u"");
    }
  }
  if (params.empty()) return false;

  CXmlDocumentWrapper document;
  BeginRequest(document);
  const int count = static_cast<int>(params.size());
  Progress().StartProgress(0, count, u"请求数据...", true);
  for (int k = 0; k < count; ++k) {
    if (Progress().IsCancel()) {
      ClearProgress();
      return false;
    }
    Progress().StepProgress(1, u"正在请求数据...");
    const Ind_Param* param = params[k];
    const CString joined = param ? JoinedParams(*param, true) : CString();
    const CString key = param ? CacheKey(*param, joined) : CString();
    // Pushed for a null set too, as an empty key, so that columnKeys has one entry per set and its
    // index stays the position in params.
    columnKeys.push_back(key);
    if (!param || !param->indicator || Store().FindColumn(key, false) >= 0) continue;
    // The size before the push is the ordinal of the element about to be added, so this line must
    // come before the push_back. With three sets of which the second is stored, ordinal 0 maps to
    // 0 and ordinal 1 to 2.
    ordinalToColumn[static_cast<int>(requestedKeys.size())] = k;
    columnToKey[k] = key;
    requestedKeys.push_back(key);
    AppendRequest(document, *param, joined);
  }
  ClearProgress();
  out.Empty();
  if (!requestedKeys.empty()) {
    document.Save(CommonFile(u"req.xml"));
    out = document.GetXML();
  }
  return true;
}

void ReqSend::BeginRequest(CXmlDocumentWrapper& document) {
  isBusy = true;
  CalcIndicatorEvnironment::Reset();
  document.LoadXML(kServiceRequestDocument);
}

// Dictionary positions count from 1, paramValues from 0. Every value ends with a newline, the last
// one too: the untranslated values "5" and "8" with a count of 3 give "5\n8\n\n". AppendRequest
// splits at these newlines, so a value must not contain one itself.
CString ReqSend::JoinedParams(const Ind_Param& param, bool translated) const {
  CString joined;
  if (!param.indicator) return joined;
  const int structId = param.indicator->GetParamStructType();
  const int count = Dictionary().GetParamCount(structId);
  for (int i = 1; i <= count; ++i) {
    // A set short of values counts the missing ones as empty.
    const CString value = i <= static_cast<int>(param.paramValues.size()) ? param.paramValues[i - 1] : CString();
    joined += translated ? TranslateParam(value, Dictionary().GetBusinessType(structId, i)) : value;
    joined += u"\n";
  }
  return joined;
}

// For id 12 and the joined text "5\n8\n" the key is "12:5\n8\n". With translated values, a
// relative choice that becomes a published date puts that date into the key, so a newer date
// misses the stored column and is requested afresh.
CString ReqSend::CacheKey(const Ind_Param& param, const CString& joined) {
  const int id = param.indicator ? static_cast<int>(param.indicator->GetId()) : 0;
  return FormatString(u"%d:%s", id, joined);
}

// The set must have an indicator; both builders skip those without one before they call this. The
// joined text must be the translated one of the same set, because its lines are matched to the
// dictionary's positions by order alone.
void ReqSend::AppendRequest(CXmlDocumentWrapper& document, const Ind_Param& param, const CString& joined) const {
  CXmlNodeWrapper root(document.AsNode());
  CXmlNodeWrapper indicator(root.InsertNode(root.NumNodes(), u"indicator"));
  indicator.SetValue(u"value", static_cast<int>(param.indicator->GetId()));
  indicator.SetValue(u"return", param.indicator->GetDataType());
  const int structId = param.indicator->GetParamStructType();
  const int count = Dictionary().GetParamCount(structId);
  int start = 0;
  for (int i = 1; i <= count; ++i) {
    // For "a\n\nb\n" the first search stops at 1 and yields "a", the next starts and stops at 2
    // and yields an empty value, and the third starts at 3 and yields "b". Past the last newline,
    // start stays at the end and the values are empty.
    const int end = joined.Find(u'\n', start);
    const CString value = end < 0 ? CString() : joined.Mid(start, end - start);
    start = end < 0 ? joined.GetLength() : end + 1;
    // A position without a business type is sent as an integer, the type of
    // every other business type.
    const int dataType = Dictionary().GetDataType(structId, i);
    CXmlNodeWrapper parameter(indicator.InsertNode(indicator.NumNodes(), u"parameter"));
    parameter.SetValue(u"type", dataType > 0 ? dataType : 1);
    parameter.SetValue(u"value", value);
  }
}

CString ReqSend::GetSvrAdress() { return ReadCalcConfig(kCalcServiceAddress); }

int ReqSend::GetAsyRet(const CString& request, Qn::Drive::Http::ResultCallback callback, void* context) {
  const CString url = GetSvrAdress();
  Progress().StartProgress(u"正在处理中，请稍候...", true, false);
  const std::string bytes = ToUtf16LeBytes(request);
  // The same ticket goes to the reply callback and to the progress callback, so withdrawing it
  // silences both.
  if (!uploader.Post(url, callback, context, &ReqSend::ProgressNodify, context,
                     reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<unsigned>(bytes.size()), nullptr,
                     -1)) {
    // Nothing was queued, so no reply will come to end the calculation; the flag and the display
    // are reset here.
    isBusy = false;
    Progress().StopProgress(u"");
    return 0;
  }
  return 1;
}

// The result is a number carried in a pointer type and must never be dereferenced. The callbacks
// turn it back with TicketOf, and the ReqSend itself is reached only inside the posted function,
// on the calling thread.
void* ReqSend::NewTicket() {
  if (!relay) relay = std::make_unique<ThreadRelay>(this);
  return reinterpret_cast<void*>(relay->Renew());
}

void ReqSend::AsyncCallback(const CHttpRsp& response, void* context) {
  // The function captures a copy of the response, because it runs later on another thread, when
  // the reference may no longer be valid.
  ThreadRelay::Post(TicketOf(context),
                    [response](void* owner) { static_cast<ReqSend*>(owner)->OnReply(response, false); });
}

void ReqSend::AsyncParseCallback(const CHttpRsp& response, void* context) {
  ThreadRelay::Post(TicketOf(context),
                    [response](void* owner) { static_cast<ReqSend*>(owner)->OnReply(response, true); });
}

int32_t ReqSend::ProgressNodify(void* context, uint32_t received, int32_t total) {
  const uintptr_t ticket = TicketOf(context);
  // A return of 0 ends the download. This is how a ticket withdrawn on the calling thread reaches
  // the network thread.
  if (ThreadRelay::Stopped(ticket)) return 0;
  ThreadRelay::Post(ticket, [received, total](void* owner) { static_cast<ReqSend*>(owner)->OnProgress(received, total); });
  return 1;
}

void ReqSend::OnProgress(uint32_t received, int32_t total) {
  const auto whole = static_cast<uint32_t>(total);
  if (received == 0) Progress().StartProgress(0, 100, u"开始接收...", true);
  // Being below whole also means that whole is not zero, which both divisions need. 512 of 2048
  // bytes show "25%(2048byte)" and position 25. A count above whole changes nothing.
  if (received < whole) {
    Progress().SetPrompt(FormatString(u"%.0f%%(%ubyte)", static_cast<double>(received) / whole * 100, whole));
    // In 64 bits: received × 100 leaves 32 bits above 42 MB.
    Progress().SetCurPos(static_cast<int>(uint64_t{received} * 100 / whole));
  } else if (received == whole) {
    Progress().SetPrompt(u"接收完成, 准备处理...");
    Progress().SetCurPos(100);
  }
  // The download stops at its next piece.
  if (Progress().IsCancel() && relay) relay->Withdraw();
}

// Each failure leaves through FailClear before the reply is parsed or stored, with a text of its
// own.
void ReqSend::OnReply(const CHttpRsp& response, bool older) {
  if (!response.IsSuccess()) return FailClear(u"网络任务失败--reqsend-897");
  const auto& body = response.Body();
  std::string utf8;
  switch (UnpackCalcReply(body.DataPtr(), body.Size(), ReplyLimit(), utf8)) {
    case CalcReplyFault::kEmpty: return FailClear(u"返回数据包为空--reqsend-902");
    case CalcReplyFault::kAllocation: return FailClear(u"开辟内存失败--reqsend-920");
    case CalcReplyFault::kUnzip: return FailClear(u"解压缩数据失败--reqsend-926");
    case CalcReplyFault::kNone: break;
  }
  if (older) {
    ParseRet(FromUtf8(utf8));
    return;
  }
  // A reply without a root is a failure, not data that arrived.
  if (StoreReply(std::move(utf8)) == StoreOutcome::kNoRoot) return FailClear(u"返回结果为空--reqsend-StoreWebRet");
  ShowDataFromStore();
}

void ReqSend::Cancel() {
  if (!isBusy) return;
  // Withdrawn before the upload is stopped, so that a reply already posted to this thread finds no
  // owner when it is its turn.
  if (relay) relay->Withdraw();
  uploader.Cancel();
  Progress().StartProgress(u"", false, false);
  Progress().StopProgress(u"");
  isBusy = false;
}

uint32_t ReqSend::ReplyLimit() const {
  const int limit = ReadCalcConfig(kCalcReplyLimit);
  // A configured limit of zero or less counts as not set and gives the default.
  return static_cast<uint32_t>(limit > 0 ? limit : kCalcReplyLimit.defaultValue);
}

void ReqSend::ClearProgress() {
  Progress().StartProgress(u"", true, false);
  Progress().StopProgress(u"");
}

void ReqSend::SendStatus(UINT message) const {
  // SendMessage returns only when the window has handled the message, so its handler runs in the
  // middle of the calling method and sees the object's state of that moment.
  if (statusWindow && IsWindow(statusWindow)) SendMessage(statusWindow, message, 0, 0);
}

ProgressInterface& ReqSend::Progress() const {
  // One shared object is enough, as the base class has no state; with it, callers need no null
  // check.
  static ProgressInterface silent;
  return progress ? *progress : silent;
}

const CalParamManager& ReqSend::Dictionary() const {
  return dictionaryOverride ? *dictionaryOverride : *CalParamManager::GetInstance();
}

ResultStore& ReqSend::Store() const { return storeOverride ? *storeOverride : *ResultStore::Instance(); }

CString ReqSend::CommonFile(const char16_t* name) { return CfgManager::GetInstance()->GetCommonIndicatorPath() + name; }
