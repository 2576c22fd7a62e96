// The quote requests of a security: its quote ("t=curReals"), its book
// ("t=mmp"), the delegate ratios of its market ("t=cp2"), and the quotes of
// a list of securities ("t=customReals").
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/InflateDeclared.h"
#include "data/securities/QuoteQuery.h"
#include "data/securities/QuoteRecord.h"
#include "data/securities/QuoteRequests.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/SecurityQuotes.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

using Drive::IO::CLog;

namespace {

constexpr int kRequestTimeoutMs = 5000;
constexpr int32_t kReferenceSecurity = 4000208;

std::string RequestKey(const char* kind, int32_t id) { return std::string(kind) + ":" + std::to_string(id); }

void OnQuotes(int32_t contextId, const Drive::Http::CHttpRsp& response) {
  if (!response.IsSuccess()) {
    CLog::Write(u"异步下载行情数据：OnFinishDnloadTradeData 请求失败");
    return;
  }
  const auto& body = response.Body();
  ApplyQuoteReply(body.DataPtr(), body.IsEmpty() ? 0 : static_cast<int>(body.Size()), contextId);
}

bool OpenQuotes(const std::string& key, const CString& url, int32_t contextId) {
  const auto opened = QuoteRequests::Instance().Open(
      key, url, kRequestTimeoutMs,
      [contextId](const Drive::Http::CHttpRsp& response) { OnQuotes(contextId, response); });
  if (opened != QuoteRequests::Opened::kFailed)
    return true;
  CLog::Write(u"异步下载行情数据：GetSingleSecurityTradeData 打开url[%s]失败", url);
  return false;
}

void OnBook(int32_t id, const Drive::Http::CHttpRsp& response) {
  if (!response.IsSuccess()) {
    CLog::Write(u"异步下载买卖盘数据：OnFinishDnload 请求失败");
    return;
  }
  if (!gpSecurityDataMem) {
    CLog::Write(u"异步下载买卖盘数据：系统异常");
    return;
  }
  SecurityQuotation* security = gpSecurityDataMem->FindSecurity(id);
  if (!security) {
    CLog::Write(u"异步下载买卖盘数据：交易实体 ID[%d] 无效", id);
    return;
  }
  const auto& body = response.Body();
  if (security->ApplyBookReply(body.DataPtr(), body.IsEmpty() ? 0 : static_cast<int>(body.Size())))
    Core::EventDispatcher::GetInstance()->Stimulate(DATA_ORDER_BOOK_DOWNLOADED, static_cast<uint32_t>(id), 0, 0);
}

}  // namespace

bool SecurityQuotation::RequestCurSecurityTradeData() {
  const int32_t market = GetRequestMarket();
  if (market < 1)
    return false;
  const CString base = QuoteServerBase(market);
  if (base.IsEmpty())
    return false;
  return OpenQuotes(RequestKey("quote", GetId()), base + u"?t=curReals&c=" + QueryCode(GetCode(true)), GetId());
}

bool SecurityQuotation::RequestQuotation() {
  if (!gpSecurityDataMem)
    return false;
  const SecurityData* thread = gpSecurityDataMem->GetSecurityData(GetRequestMarket());
  if (!thread)
    return false;
  const CString url = thread->GetUrlBase() + u"?t=mmp&code=" + QueryCode(GetCode(true));
  const int32_t id = GetId();
  const auto opened =
      QuoteRequests::Instance().Open(RequestKey("book", id), url, kRequestTimeoutMs,
                                     [id](const Drive::Http::CHttpRsp& response) { OnBook(id, response); });
  if (opened != QuoteRequests::Opened::kFailed)
    return true;
  CLog::Write(u"异步下载买卖盘数据：GetMmp 打开url[%s]失败", url);
  return false;
}

bool SecurityQuotation::RequestDelegateTradeRate() {
  if (!gpSecurityDataMem) {
    CLog::Write(u"[%s-%s-%d]委比数据,系统初始化失败", GetName(), GetCode(true), GetId());
    return false;
  }
  const SecurityData* thread = gpSecurityDataMem->GetSecurityData(GetRequestMarket());
  if (!thread) {
    CLog::Write(u"[%s-%s-%d]委比数据,指定交易所线程尚未启动", GetName(), GetCode(true), GetId());
    return false;
  }
  Drive::Http::CSyncDnload download;
  if (!download.Open(thread->GetUrlBase() + u"?t=cp2", nullptr, kRequestTimeoutMs)) {
    CLog::Write(u"[%s-%s-%d]委比数据,请求失败", GetName(), GetCode(true), GetId());
    return false;
  }
  const auto& body = download.Rsp().Body();
  return ApplyRatioReply(body.IsEmpty() ? nullptr : body.DataPtr(), body.IsEmpty() ? 0 : body.Size());
}

bool SecurityQuotation::ApplyRatioReply(const unsigned char* body, int64_t size) {
  if (!body || size <= 0) {
    CLog::Write(u"[%s-%s-%d]委比数据为空", GetName(), GetCode(true), GetId());
    return false;
  }
  int32_t unpacked = -1;
  if (size > 4)
    std::memcpy(&unpacked, body, 4);
  std::vector<uint8_t> ratios;
  if (InflateDeclared(body + 4, size - 4, unpacked, ratios) != Inflated::kDone) {
    CLog::Write(u"[%s-%s-%d]委比数据解压缩失败", GetName(), GetCode(true), GetId());
    return false;
  }
  if (unpacked % kRatioRecordSize != 0) {
    CLog::Write(u"[%s-%s-%d]委比数据长度[%d]和数据结构[%d]不一致,余%d", GetName(), GetCode(true), GetId(), unpacked,
                kRatioRecordSize, unpacked % kRatioRecordSize);
    return false;
  }
  for (size_t offset = 0; offset < ratios.size(); offset += kRatioRecordSize) {
    const uint8_t* record = ratios.data() + offset;
    const char* text = reinterpret_cast<const char*>(record);
    CString code = FromUtf8(std::string(text, strnlen(text, 12)));
    code.Trim();
    code.MakeLower();
    float ratio, change;
    std::memcpy(&ratio, record + 12, 4);
    std::memcpy(&change, record + 16, 4);
    SecurityQuotation* security = gpSecurityCodeMap && gpSecurityDataMem
                                      ? gpSecurityDataMem->FindSecurity(gpSecurityCodeMap->GetIdByCode(code))
                                      : nullptr;
    if (!security)
      continue;
    security->SetDelegateTradeRate(ratio);
    security->SetPreTradeRaise(change);
  }
  return true;
}

bool RequestSecuritiesQuotes(const std::vector<int32_t>& ids, int limit) {
  if (ids.empty() || static_cast<int64_t>(ids.size()) > limit || !gpSecurityDataMem)
    return false;
  SecurityQuotation* reference = gpSecurityDataMem->FindSecurity(kReferenceSecurity);
  const int32_t market = reference ? reference->GetInnerBourseId() : 0;
  if (market <= 0)
    return false;
  const CString base = QuoteServerBase(market);
  if (base.IsEmpty())
    return false;
  CString codes;
  const auto add = [&codes](SecurityQuotation& security) {
    if (!codes.IsEmpty())
      codes += u'|';
    codes += QueryCode(security.GetCode(true));
  };
  TypeMapManage* tables = TypeMapManage::GetInstance();
  for (const int32_t id : ids) {
    SecurityQuotation* security = gpSecurityDataMem->FindSecurity(id);
    if (!security)
      continue;
    add(*security);
    const int iopv = tables ? tables->GetValueByIDITI(kIopvEntries, id) : INT_MIN;
    if (SecurityQuotation* entry = iopv == INT_MIN ? nullptr : gpSecurityDataMem->FindSecurity(iopv))
      add(*entry);
  }
  if (codes.IsEmpty())
    return false;
  const CString url = base + u"?t=customReals&c=" + codes;
  return OpenQuotes("list:" + ToUtf8(url.GetString()), url, INT_MIN);
}

}  // namespace Qn::Data
