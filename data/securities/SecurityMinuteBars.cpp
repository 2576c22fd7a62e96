// The one-minute bars of a security's trading day: 241 slots (the morning's
// minutes 0 to 120 from the open, then 121 + the afternoon's minutes), asked
// of the minute service ("t=1MinKL") for the slots still missing only.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "data/securities/DataLayerObjects.h"
#include "data/securities/DumpFileName.h"
#include "data/securities/Int32Read.h"
#include "data/securities/MinuteService.h"
#include "data/securities/QuoteLog.h"
#include "data/securities/QuoteQuery.h"
#include "data/securities/QuoteRequests.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityQuotation.h"
#include "data/status/DataStatus.h"
#include "driver/http/CSyncDnload.h"
#include "driver/io/CLog.h"
#include "driver/io/File.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

using Drive::IO::CLog;

namespace {

constexpr int kLastSlot = SecurityTradeDetail::kMinuteSlots - 1;
constexpr int kReplyHeaderSize = 20;
constexpr int kBarSize = 48;

int Seconds(int hhmmss, int fallback) { return MorLib::Time(hhmmss > 0 ? hhmmss : fallback).GetTotalSec(); }

void OnMinutes(int32_t id, int first, int last, const Drive::Http::CHttpRsp& response) {
  if (!response.IsSuccess()) {
    CLog::Write(u"异步下载[分钟KLine]：下载失败");
    return;
  }
  if (!gpSecurityDataMem) {
    CLog::Write(u"异步下载[分钟KLine]：系统异常");
    return;
  }
  SecurityQuotation* security = gpSecurityDataMem->FindSecurity(id);
  if (!security) {
    CLog::Write(u"异步下载[分钟KLine]：交易实体无效[cur=%d,cb=%d]", id, id);
    return;
  }
  const int32_t market = security->GetInnerBourseId();
  const ServerStamp stamp = ServerStampOf(market);
  const auto& body = response.Body();
  const int size = body.IsEmpty() ? 0 : static_cast<int>(body.Size());
  if (size == 0) {
    CLog::Write(u"[%d-%d][%d]分钟KLine数据长度[%d]无效[%s-%s-%d]", stamp.date, stamp.time, market, size,
                security->GetName(), security->GetCode(true), id);
    return;
  }
  if (!security->Parse241(body.DataPtr(), size, first, last))
    CLog::Write(u"[%d-%d][%d]分钟KLine解析失败[%s-%s-%d]", stamp.date, stamp.time, market, security->GetName(),
                security->GetCode(true), id);
}

}  // namespace

bool SecurityTradeDetail::Request241(bool async, int first, int last, int timeoutMs) {
  const int32_t market = GetRequestMarket();
  const DataStatus& status = *DataStatus::GetInstance();
  const bool session = status.GetTodayTradeStatus(market) && !status.GetResetStatus(market);
  const int phase = status.GetStatusInt(tag_TradeStatusInt{0}, market);
  if (session && phase == kBefore)
    return false;
  first = std::clamp(first, 0, kLastSlot);
  last = std::min(last, kLastSlot);
  if (!gpSecurityDataMem) {
    CLog::Write(u"[%s-%s-%d]分钟KLine数据,系统初始化失败", GetName(), GetCode(true), GetId());
    return false;
  }
  const SecurityData* thread = gpSecurityDataMem->GetSecurityData(market);
  if (!thread) {
    CLog::Write(u"[%s-%s-%d]分钟KLine数据,指定交易所线程尚未启动", GetName(), GetCode(true), GetId());
    return false;
  }
  if (last == -1) {
    const MarketSettings& s = thread->Settings();
    const int open1 = Seconds(s.open1, 93000), open2 = Seconds(s.open2, 130000);
    const int close1 = Seconds(s.close1, 113000), close2 = Seconds(s.close2, 150000);
    const int now = GetDataDateTime().GetTime().GetTotalSec();
    first = 0;
    if (now >= close2)
      last = kLastSlot;
    else if (session && phase == kMorning)
      last = (now - open1) / 60 - 1;
    else if (session && phase == kAfternoon)
      last = (now - open2) / 60 - 1 + (close1 - open1) / 60 + 1;
    else
      return true;
  } else if (last < 0 || last < first) {
    const ServerStamp stamp = ServerStampOf(market);
    CLog::Write(u"[%d-%d][%d]分钟KLine数据请求索引无效[iStart=%d,iEnd=%d][%s-%s-%d]", stamp.date, stamp.time, market,
                first, last, GetName(), GetCode(true), GetId());
    return false;
  }
  int a = -1, b = -1;
  {
    const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
    for (int slot = first; slot <= last; ++slot) {
      if (m_filledMinutes.count(slot))
        continue;
      if (a < 0)
        a = slot;
      b = slot;
    }
  }
  if (a < 0)
    return true;
  const CString url = MinuteServiceAddress() + u"?t=1MinKL&c=" + QueryCode(GetCode(true));
  if (!async) {
    GetKLineDataSync(url, a, b, timeoutMs);
    return true;
  }
  const int32_t id = GetId();
  const std::string key = "minutes:" + std::to_string(id) + ":" + std::to_string(a) + "-" + std::to_string(b);
  const CString ranged = FormatString(u"%s&start=%d&end=%d", url, a, b);
  const auto opened = QuoteRequests::Instance().Open(
      key, ranged, timeoutMs, [id, a, b](const Drive::Http::CHttpRsp& response) { OnMinutes(id, a, b, response); });
  if (opened == QuoteRequests::Opened::kFailed) {
    CLog::Write(u"异步下载[分钟KLine]：打开url[%s]失败", url);
    return false;
  }
  return true;
}

bool SecurityTradeDetail::GetKLineDataSync(const CString& url, int first, int last, int timeoutMs) {
  const int32_t market = GetRequestMarket();
  const ServerStamp stamp = ServerStampOf(market);
  Drive::Http::CSyncDnload download;
  if (!download.Open(FormatString(u"%s&start=%d&end=%d", url, first, last), nullptr, timeoutMs)) {
    CLog::Write(u"[%d-%d][%d][%s-%s-%d]同步取得分钟KLine数据时，请求失败", stamp.date, stamp.time, market, GetName(),
                GetCode(true), GetId());
    return false;
  }
  const auto& body = download.Rsp().Body();
  if (body.IsEmpty() || body.Size() == 0) {
    CLog::Write(u"[%d-%d][%d][%s-%s-%d]同步取得分钟KLine数据时，数据为空", stamp.date, stamp.time, market, GetName(),
                GetCode(true), GetId());
    return false;
  }
  if (Parse241(body.DataPtr(), static_cast<int>(body.Size()), first, last))
    return true;
  CLog::Write(u"[%d-%d][%d][%s-%s-%d]同步分钟KLine解析失败", stamp.date, stamp.time, market, GetName(), GetCode(true),
              GetId());
  return false;
}

bool SecurityTradeDetail::Parse241(const unsigned char* data, int length, int first, int last) {
  if (m_bMinuteParsing.exchange(true))
    return true;
  struct Done {
    std::atomic<bool>& parsing;
    ~Done() { parsing = false; }
  } done{m_bMinuteParsing};
  if (!data || length <= 0 || first < 0 || first > kLastSlot || last < 0 || last > kLastSlot || last < first)
    return false;
  const int32_t market = GetInnerBourseId();
  const ServerStamp stamp = ServerStampOf(market);
  if (length <= kReplyHeaderSize) {
    CLog::Write(u"[%d-%d][%d]分钟KLine数据长度无效[小于信息头长度][%s-%s-%d]", stamp.date, stamp.time, market,
                GetName(), GetCode(true), GetId());
    return false;
  }
  const int date = ReadInt32(data), headFirst = ReadInt32(data + 4), headLast = ReadInt32(data + 8);
  if (headFirst != first || headLast != last) {
    CLog::Write(u"[%d-%d][%d]分钟KLine数据索引无效[date:%d,start:%d[%d],end:%d[%d]][%s-%s-%d]", stamp.date,
                stamp.time, market, date, headFirst, first, headLast, last, GetName(), GetCode(true), GetId());
    return false;
  }
  const int byIndex = last - first + 1, byLength = (length - kReplyHeaderSize) / kBarSize;
  if (byIndex != byLength) {
    CLog::Write(u"[%d-%d][%d]分钟KLine数据记录数校验失败[date:%d,start=%d,end:%d,count by index=%d,count by len=%d]"
                u"[%s-%s-%d]",
                stamp.date, stamp.time, market, date, first, last, byIndex, byLength, GetName(), GetCode(true),
                GetId());
    return false;
  }
  if ((length - kReplyHeaderSize) % kBarSize != 0) {
    CLog::Write(u"[%d-%d][%d]分钟KLine数据结构和长度校验失败[date:%d,start:%d,end:%d,len=%d,size=%d][%s-%s-%d]",
                stamp.date, stamp.time, market, date, first, last, length - kReplyHeaderSize, kBarSize, GetName(),
                GetCode(true), GetId());
    return false;
  }
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  if (!m_pMinuteBars)
    m_pMinuteBars = std::make_unique<std::array<HisTradeData, kMinuteSlots>>();
  for (int slot = first; slot <= last; ++slot) {
    HisTradeData bar;
    std::memcpy(&bar, data + kReplyHeaderSize + (slot - first) * kBarSize, kBarSize);
    if (!(bar.close > 0))
      continue;
    (*m_pMinuteBars)[slot] = bar;
    m_filledMinutes.insert(slot);
  }
  return true;
}

const HisTradeData* SecurityTradeDetail::Get241TradeData(int slot) {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return m_pMinuteBars && m_filledMinutes.count(slot) ? &(*m_pMinuteBars)[slot] : nullptr;
}

int SecurityTradeDetail::Get241TradeDataCount() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  return static_cast<int>(m_filledMinutes.size());
}

void SecurityTradeDetail::Clear241() {
  const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
  ClearMinuteBars();
}

void SecurityTradeDetail::ClearMinuteBars() {
  m_pMinuteBars.reset();
  m_filledMinutes.clear();
}

bool SecurityTradeDetail::Export241() {
  CString text;
  {
    const std::lock_guard<std::recursive_mutex> hold(QuoteLock());
    if (!m_pMinuteBars || !m_filledMinutes.count(kLastSlot))
      return false;
    for (const int slot : m_filledMinutes)
      text.AppendFormat(u"index:%d\n", slot);
    for (int slot = 0; slot < kMinuteSlots; ++slot) {
      const HisTradeData& bar = (*m_pMinuteBars)[slot];
      text.AppendFormat(
          u"No.%d\tDate:%d\tOpen:%.4f\tClose:%.4f\tHigh:%.4f\tLow:%.4f\tPrePrice:%.4f\tVolume:%.4f\tAmount:%.4f\n", slot,
          bar.date, bar.open, bar.close, bar.high, bar.low, bar.previousClose, bar.volume, bar.amount);
    }
  }
  const CString path = DumpFileName(Core::SystemPath::GetInstance()->GetSystemDataPath(), GetCode(true), u"_241.txt");
  return Drive::IO::File::WriteText(path, text) != 0;
}

}  // namespace Qn::Data
