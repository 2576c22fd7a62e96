// The whole day's intraday series of a security: when it is wanted, the
// "t=deals" download (synchronous or asynchronous) and a custom index's
// local ".deal" file.
#include <climits>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/QuoteLog.h"
#include "data/securities/QuoteQuery.h"
#include "data/securities/QuoteRequests.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityQuotation.h"
#include "data/status/DataStatus.h"
#include "driver/io/CLog.h"
#include "driver/realtime/HttpDownloader.h"
#include "platform/base/FileContent.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

using Drive::IO::CLog;

namespace {

// In milliseconds, and used only for the asynchronous request; the synchronous path takes its
// time-out in seconds from DownloadSeconds.
constexpr int kDealsTimeoutMs = 5000;
constexpr const char16_t* kDealsKind = u"盘中成交明细";
constexpr int32_t kFirstQuoteReceived = 4;
constexpr int32_t kMorningOpenSeen = 5;

// The poll interval of the market as a download's time-out, 30 s outside 1 to 120.
int DownloadSeconds(int32_t market) {
  const int seconds = DataStatus::GetInstance()->GetStatusInt(tag_TradeStatusInt{1}, market);
  // Both ends count: 120 is kept, while 0 and 121 become 30, so an unset or wild status number
  // never becomes the time-out.
  return seconds >= 1 && seconds <= 120 ? seconds : 30;
}

// Takes the answer of StartDealsDownload. Only the id travels with the request, so the security is
// looked up again here and may be gone by then. A failure is logged and leaves the security's
// series as it was.
void OnDeals(int32_t id, const Drive::Http::CHttpRsp& response) {
  if (!response.IsSuccess()) {
    CLog::Write(u"异步下载[%s]：下载失败", kDealsKind);
    return;
  }
  if (!gpSecurityDataMem) {
    CLog::Write(u"异步下载[%s]：系统异常", kDealsKind);
    return;
  }
  SecurityQuotation* security = gpSecurityDataMem->FindSecurity(id);
  if (!security) {
    CLog::Write(u"异步下载[%s]：交易实体无效[callback id=%d]", kDealsKind, id);
    return;
  }
  const int32_t market = security->GetInnerBourseId();
  const ServerStamp stamp = ServerStampOf(market);
  const auto& body = response.Body();
  if (body.IsEmpty() || body.Size() == 0) {
    CLog::Write(u"[%d-%d][%d]%s数据长度[%d]无效[%s-%s-%d]", stamp.date, stamp.time, market, kDealsKind, 0,
                security->GetName(), security->GetCode(true), id);
    return;
  }
  // The event goes out only after DealData has accepted the body, so a listener that reads the
  // series on the event meets the parsed one.
  if (security->DealData(body.DataPtr(), static_cast<int>(body.Size())))
    Core::EventDispatcher::GetInstance()->Stimulate(DATA_ASYNC_DOWNLOAD_PARSED, static_cast<uint32_t>(id), 0, market);
  else
    CLog::Write(u"[%d-%d][%d]%s解析失败[%s-%s-%d]", stamp.date, stamp.time, market, kDealsKind, security->GetName(),
                security->GetCode(true), id);
}

}  // namespace

// The date comes from m_nDetailDate, not from a parameter: GetTradeDetail sets it before either
// kind of download, and a direct call of DownloadTradeDetail asks for the date set last.
CString SecurityTradeDetail::DealsUrl() const {
  const CString folder = gpSecurityDataMem ? gpSecurityDataMem->GetUrlPrefix(GetInnerBourseId()) : CString();
  return FormatString(u"%s/hq.aspx?t=deals&c=%s&d=%d&v=%.0f", folder, QueryCode(GetCode(true)), m_nDetailDate, 0.0);
}

// Needs gpSecurityDataMem, which DownloadTradeDetail tests before calling. Month and day have no
// leading zero: id 4998600 on 5 March 2024 gives "2024\3\5\4998600\4998600.deal" under the history
// folder.
CString SecurityTradeDetail::CustomDealFile() const {
  const MorLib::DateTime day(gpSecurityDataMem->GetServerCurDateTime(GetRequestMarket()));
  return FormatString(u"%s\\%d\\%d\\%d\\%d\\%d.deal", Core::SystemPath::GetInstance()->GetHisRealPath(),
                      day.GetYear(), day.GetMonth(), day.GetDay(), GetId(), GetId());
}

// Passes a row of tests, each of which may answer with the series already held, and starts a
// download only when none applies. The order matters: the market must be valid before its status
// is asked, and a past date must leave before the tests about today.
TradeDetail* SecurityTradeDetail::GetTradeDetail(int date, bool sync, bool latest) {
  const int32_t market = GetRequestMarket();
  if (!gpSecurityDataMem) {
    const ServerStamp stamp = ServerStampOf(market);
    CLog::Write(u"[%d-%d][%d]SecurityDataMem 尚未初始化，成交明细无法下载[%s-%s-%d]", stamp.date, stamp.time, market,
                GetName(), GetCode(true), GetId());
    return GetTradeDetailPointer();
  }
  if (!IsCustomIndexId(GetId()) && (IsFund_Open_Normal() || IsFund_QDII()))
    return GetTradeDetailPointer();
  if (market < 1) {
    const ServerStamp stamp = ServerStampOf(market);
    CLog::Write(u"[%d-%d]在系统启动之初,行情连接尚未成功的时候,不用允许下载分时数据[%s-%s-%d]", stamp.date,
                stamp.time, GetName(), GetCode(true), GetId());
    return GetTradeDetailPointer();
  }
  const DataStatus& status = *DataStatus::GetInstance();
  if (!status.GetStatus(tag_TradeStatus{kFirstQuoteReceived}, market))
    return GetTradeDetailPointer();
  // Today is the date of the market's current data, not of the local clock.
  const int today = gpSecurityDataMem->GetCurDataDateTime(GetInnerBourseId()).GetDate().GetInt();
  // A past day's series is the intraday history's, never a download.
  if (date > 0 && date != today)
    return GetHisTradeDetailData(date, false, false);
  // On a trading day the flag decides between the held series and a download. On another day a
  // caller asking for the latest gets the last trading day from the history, or null when no such
  // date is known; without "latest" the download goes on.
  if (status.GetTodayTradeStatus(market)) {
    if (status.GetStatus(tag_TradeStatus{kMorningOpenSeen}, market))
      return GetTradeDetailPointer();
  } else if (latest) {
    const int lastTradeDate = GetTradeDateLatest();
    return lastTradeDate > 0 ? GetHisTradeDetailData(lastTradeDate, false, false) : nullptr;
  }
  const bool customByCode = IsIndexCustomByCode() && GetLeafCollectionId(u"custom_block_index") == GetId();
  if (GetReload() || customByCode || IsStop() || IsIssued() || IsHaltLong())
    return GetTradeDetailPointer();
  // Must precede both branches, because DealsUrl builds the address from it.
  m_nDetailDate = today;
  if (sync)
    DownloadTradeDetail();
  else
    StartDealsDownload();
  // After a synchronous download this is the new series or, if that failed, whatever was held.
  // After an asynchronous start the answer may still be on its way, and OnDeals announces it.
  return GetTradeDetailPointer();
}

void SecurityTradeDetail::StartDealsDownload() {
  const CString url = DealsUrl();
  const int32_t id = GetId();
  // The callback captures the id and not "this", so the answer may arrive after this object is
  // gone. The request key holds the id too, which keeps the requests of two securities apart.
  const auto opened = QuoteRequests::Instance().Open("deals:" + std::to_string(id), url, kDealsTimeoutMs,
                                                     [id](const Drive::Http::CHttpRsp& response) { OnDeals(id, response); });
  if (opened == QuoteRequests::Opened::kFailed)
    CLog::Write(u"异步下载[%s]：打开url[%s]失败", kDealsKind, url);
}

// True only when DealData accepted the content. A custom index is read from its local file and
// never reaches the HTTP part.
bool SecurityTradeDetail::DownloadTradeDetail() {
  if (!gpSecurityDataMem)
    return false;
  const int32_t market = GetRequestMarket();
  const DataStatus& status = *DataStatus::GetInstance();
  const ServerStamp stamp = ServerStampOf(market);
  // INT_MIN stands for a status number not yet known; during a reset or without that number
  // nothing is loaded.
  if (status.GetResetStatus(market) || status.GetStatusInt(tag_TradeStatusInt{0}, market) == INT_MIN) {
    CLog::Write(u"[%d-%d][%d]交易时间不正常[%s-%s-%d]", stamp.date, stamp.time, market, GetName(), GetCode(true),
                GetId());
    return false;
  }
  if (GetReload())
    return false;
  if (IsCustomIndexId(GetId())) {
    std::vector<BYTE> content;
    if (!ReadFileContent(CustomDealFile(), content)) {
      CLog::Write(u"[%d-%d][%d]自定义指数分时数据文件打开失败[%s-%s-%d]", stamp.date, stamp.time, market, GetName(),
                  GetCode(true), GetId());
      return false;
    }
    return DealData(content.data(), static_cast<int>(content.size()));
  }
  const CString url = DealsUrl();
  CHttpDownloader downloader;
  if (!downloader.Download(url, DownloadSeconds(GetInnerBourseId()))) {
    // Reported only when the transfer itself fails, not for an empty answer or one that DealData
    // refuses.
    TradeDetailDownloadFailure();
    CLog::Write(u"[%d-%d][%d]下载分时数据失败,可能的情况是网络连接超时[%s-%s-%d] url=%s,Err=%s,len=%d", stamp.date,
                stamp.time, market, GetName(), GetCode(true), GetId(), url, downloader.Error(), downloader.Length());
    return false;
  }
  // A transfer that counts as done can still bring no bytes or an error text, and neither may
  // reach DealData.
  if (downloader.Length() <= 0 || !downloader.Error().IsEmpty()) {
    CLog::Write(u"[%d-%d][%d]下载分时数据失败,可能的情况是数据字节数为0[%s-%s-%d] url=%s,Err=%s,len=%d", stamp.date,
                stamp.time, market, GetName(), GetCode(true), GetId(), url, downloader.Error(), downloader.Length());
    return false;
  }
  return DealData(downloader.Data(), downloader.Length());
}

// The pointer must have been made from a SecurityTradeDetail*, since the cast from void* adjusts
// nothing, and the object must live until the call ends. The result is 0 whether or not the
// download worked.
unsigned SecurityTradeDetail::DownloadTradeDetailfun(void* security) {
  if (security)
    static_cast<SecurityTradeDetail*>(security)->DownloadTradeDetail();
  return 0;
}

}  // namespace Qn::Data
