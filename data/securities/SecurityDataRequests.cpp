// The quote thread's requests: the server's clock, the daily list and the
// quote matrix, whose rows it writes into the securities.
#include <cmath>
#include <mutex>

#include "data/datafile/ObjectKindTable.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/QuoteSessions.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/TradeTimeReply.h"
#include "driver/http/CSyncDnload.h"
#include "platform/base/Clock.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

// The process-wide lock when the start-up made none (a thread made on its own).
std::mutex& ServerTimeLock() {
  static std::mutex own;
  return gpServerTimeLock ? *gpServerTimeLock : own;
}

CString ListCodeText(CString code) {
  code = code.Left(12);
  code.MakeUpper();
  code.Trim();
  return code;
}

}  // namespace

void SecurityData::RequestServerTime() {
  if (m_serverTimeKnown)
    return;
  const std::lock_guard<std::mutex> hold(ServerTimeLock());
  if (m_quitRequested)
    return;
  const CString url = BuildQueryUrl(u"t=tradetime");
  Drive::Http::CSyncDnload download;
  const bool fetched = download.Open(url.GetString(), nullptr, m_interval * 1000);
  const uint32_t received = GetTickCount();
  const auto& body = download.Rsp().Body();
  TradeTimeReply reply;
  bool known = false;
  if (!fetched) {
    LogStamped(u"[%d-%d][%d]请求行情服务器时间失败");
  } else if (body.IsEmpty()) {
    LogStamped(u"[%d-%d][%d]请求行情服务器时间失败:数据长度[%d]", 0);
  } else {
    const CString text = FromAnsi(std::string_view(reinterpret_cast<const char*>(body.DataPtr()), body.Size()));
    switch (ParseTradeTimeReply(text, reply)) {
      case TradeTimeParse::kNotXml:
        Drive::IO::CLog::Write(u"[%d][%d]load xml failure,xml=[%s]", m_settings.market, m_settings.market, text);
        break;
      case TradeTimeParse::kNotRoot:
        LogStamped(u"[%d-%d][%d]请求行情服务器时间失败:XML格式错误1[%s]", text);
        break;
      case TradeTimeParse::kFormat:
        LogStamped(u"[%d-%d][%d]请求行情服务器时间失败:XML格式错误2[%s]", text);
        break;
      case TradeTimeParse::kDone:
        known = true;
        break;
    }
  }
  if (known) {
    {
      const std::lock_guard<std::mutex> clock(m_clockLock);
      m_serverDateTime = reply.serverTime;
      m_storedTicks = received;
    }
    m_baseDate = reply.baseDate;
    m_tradeDay = reply.tradeDay;
    TakeSessionTimes(reply);
    const CString ini = Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_market.ini";
    WritePrivateProfileString(FormatString(u"%d", m_settings.market), u"lastdate",
                              FormatString(u"%d", reply.serverTime.GetDate().GetInt()), ini);
    m_serverTimeKnown = true;
    SetStatus(true, kStatusServerTime);
  } else {
    SetServerDateTime(MorLib::DateTime::getCurrentTime());
    m_baseDate = MorLib::DateTime::getCurrentTime();
  }
  m_busy = false;
  DataStatus::GetInstance()->SetTodayTradeStatus(m_settings.market, m_tradeDay);
}

void SecurityData::ClearDailyList() {
  m_list.Clear();
  m_listed.clear();
  m_writeAll = true;
  LogStamped(u"[%d-%d][%d]清除每日交易实体清单数据");
}

bool SecurityData::RequestDailyList() {
  ClearDailyList();
  LogStamped(u"[%d-%d][%d]向服务器请求，取得每日交易实体清单数据");
  Drive::Http::CSyncDnload download;
  if (!download.Open(BuildQueryUrl(u"t=daily").GetString(), nullptr, m_interval * 1000)) {
    LogStamped(u"[%d-%d][%d]取得每日交易实体清单数据时，请求失败");
    return false;
  }
  const auto& body = download.Rsp().Body();
  switch (m_list.Decode(body.IsEmpty() ? nullptr : body.DataPtr(), body.IsEmpty() ? 0 : body.Size())) {
    case DailyList::Decoded::kEmpty:
      LogStamped(u"[%d-%d][%d]取得每日交易实体清单数据时，数据为空");
      return false;
    case DailyList::Decoded::kUnpacked:
      LogStamped(u"[%d-%d][%d]取得每日交易实体清单数据后，解压缩失败");
      return false;
    case DailyList::Decoded::kBroken:
      LogStamped(u"[%d-%d][%d]取得每日交易实体清单数据后，数据校验失败");
      return false;
    case DailyList::Decoded::kDone:
      break;
  }
  m_listed.assign(static_cast<size_t>(m_list.GetEntryCount()), {});
  for (int32_t i = 0; i < m_list.GetEntryCount(); ++i) {
    const CString code = ListCodeText(GetListCode(i));
    if (!code.IsEmpty())
      m_listed[i].security = ListedSecurity(code);
  }
  return true;
}

SecurityQuotation* SecurityData::ListedSecurity(const CString& code) {
  const int32_t id = gpSecurityCodeMap ? gpSecurityCodeMap->GetIdByCode(code) : -1;
  ObjectKindTable* kinds = ObjectKindTable::GetInstance();
  if (id < 1 || !kinds || !kinds->IsLoaded() || kinds->GetKind(id, false) != kKindTradeEntity) {
    LogStamped(u"[%d-%d][%d]证券代码不合法[%s-%d]", code, id);
    return nullptr;
  }
  if (!m_owner)
    return nullptr;
  SecurityQuotation* security = m_owner->FindSecurity(id);
  if (!security) {
    // The limit only stops new securities; known ones are always served.
    if (m_owner->GetSecurityCount() >= m_owner->GetSecurityLimit())
      return nullptr;
    auto made = std::make_unique<SecurityQuotation>();
    made->SetId(id);
    security = m_owner->AddSecurity(id, std::move(made));
    if (!security) {
      LogStamped(u"[%d-%d][%d]创建证券对象[%s-%d]", code, id);
      return nullptr;
    }
  }
  security->SetInnerBourseId(m_settings.market);
  return security;
}

void SecurityData::RefreshQuotes(bool& halfInterval) {
  halfInterval = false;
  if (m_busy) {
    LogStamped(u"[%d-%d][%d]用户要求退出实时行情线程");
    return;
  }
  if (!m_started || !m_matrix)
    return;
  int32_t size = 0;
  const bool fetched = m_matrix->Download(size);
  ApplyQuotes(fetched, size, halfInterval);
}

QuoteMatrix& SecurityData::Matrix() {
  if (!m_matrix)
    m_matrix = std::make_unique<QuoteMatrix>();
  return *m_matrix;
}

void SecurityData::ApplyQuotes(bool fetched, int32_t size, bool& halfInterval) {
  halfInterval = false;
  const int32_t expected = m_list.GetEntryCount();
  const MorLib::Date base = m_baseDate.GetDate(), server = GetServerTimeNow().GetDate();
  const auto report = [&](const char16_t* format) {
    LogStamped(format, fetched ? 1 : 0, size, m_invalidCount, m_tradeDay ? 1 : 0, m_tradeDate,
               Status(kStatusFirstQuote) ? 1 : 0, base.GetYear(), base.GetMonth(), base.GetDay(), server.GetYear(),
               server.GetMonth(), server.GetDay());
  };
  if (!fetched) {
    ++m_failedRefreshes;
    m_emptyFullLogged = false;
    if (++m_invalidCount >= m_settings.timeoutMaxCount) {
      report(u"[%d-%d][%d]连续多次请求失败，将要清理成交明细数据 [bRet=%d,size=%d,invalid times=%d]=是否交易日期[%d],"
             u"DBF文件日期[%d],第一笔收到标志[%d],行情数据基准日期[%d-%d-%d],行情服务器日期[%d-%d-%d]");
      m_invalidCount = 0;
      ClearDetailsAfterFailures();
      SetStatus(false, kStatusMorningOpen);
    } else {
      report(u"[%d-%d][%d]请求失败[bRet=%d,size=%d,invalid times=%d]=是否交易日期[%d],DBF文件日期[%d],第一笔收到标志[%d],"
             u"行情数据基准日期[%d-%d-%d],行情服务器日期[%d-%d-%d]");
    }
    return;
  }
  m_invalidCount = 0;
  m_failedRefreshes = 0;
  if (size == 0) {
    halfInterval = true;
    // An empty reply to the version held says that nothing changed. Only a
    // request for the whole matrix (version 0) must have rows: that is
    // logged, once until another reply comes.
    if (m_matrix->GetVersion() == 0 && !m_emptyFullLogged) {
      m_emptyFullLogged = true;
      report(u"[%d-%d][%d]行情数据长度无效 [bRet=%d,size=%d,invalid times=%d]=是否交易日期[%d],DBF文件日期[%d],"
             u"第一笔收到标志[%d],行情数据基准日期[%d-%d-%d],行情服务器日期[%d-%d-%d]");
    }
    return;
  }
  m_emptyFullLogged = false;
  const int32_t rows = m_matrix->GetRowCount();
  if (m_list.IsEmpty() || m_matrix->GetDate() != m_list.GetDate() || rows != expected) {
    LogStamped(u"[%d-%d][%d]行情数据记录数[%d]与码表记录数[%d]", rows, expected);
    if (!m_list.IsEmpty())
      LogStamped(u"[%d-%d][%d]行情数据日期[%d]与码表日期[%d]", m_matrix->GetDate(), m_list.GetDate());
    else
      LogStamped(u"[%d-%d][%d]码表加载失败[Head=NULL]");
    // Deltas keep the rows a matrix has beyond theirs, so only a full
    // matrix can fit the list again.
    m_matrix->RequestFull();
    RequestDailyList();
    return;
  }
  const bool firstQuote = Status(kStatusFirstQuote);
  const bool dateFits = m_tradeDate <= 0 || m_matrix->GetDate() == m_tradeDate;
  if (!dateFits || (!m_tradeDay && firstQuote)) {
    LogStamped(u"[%d-%d][%d]根据数据日期和dbf文件日期判断数据错误,TradeDay[是否交易日期]=%d,dbfdate[from xml]=%d,"
               u"datadate[from DBFREAL]=%d,DATA_GET_FIRST_TRADE_DATA=%d -- curdate[from xml][%d-%d-%d] "
               u"sysdate[from xml][%d-%d-%d]",
               m_tradeDay ? 1 : 0, m_tradeDate, m_matrix->GetDate(), firstQuote ? 1 : 0, base.GetYear(),
               base.GetMonth(), base.GetDay(), server.GetYear(), server.GetMonth(), server.GetDay());
    return;
  }
  const int32_t matrixTime = m_matrix->GetTime();
  const MorLib::DateTime quoteTime(m_matrix->GetDate() / 10000, static_cast<unsigned short>(m_matrix->GetDate() / 100 % 100),
                                   static_cast<unsigned short>(m_matrix->GetDate() % 100),
                                   static_cast<unsigned short>(matrixTime / 10000),
                                   static_cast<unsigned short>(matrixTime / 100 % 100),
                                   static_cast<unsigned short>(matrixTime % 100), 0, 0);
  m_listed.resize(static_cast<size_t>(rows));  // entries are resolved as rows come
  constexpr int32_t kRowsAhead = 8;
  int32_t i = 0;
  for (; i < rows && !m_busy && !m_quitRequested; ++i) {
    if (i + kRowsAhead < rows && m_listed[i + kRowsAhead].security) {
      const ListedRow& ahead = m_listed[i + kRowsAhead];
      __builtin_prefetch(&ahead.security->QuoteLock(), 1);
      __builtin_prefetch(ahead.quote, 1);
      __builtin_prefetch(ahead.detail, 0);
    }
    ListedRow& listed = m_listed[i];
    bool resolved = false;
    if (!listed.security) {
      const CString code = ListCodeText(GetListCode(i));
      if (code.IsEmpty())
        break;
      if (!(listed.security = ListedSecurity(code)))
        continue;
      resolved = true;
    }
    if (listed.security->GetClearFlag()) {
      LogStamped(u"[%d-%d][%d]实时行情线程可能正在重新启动[%s-%d]", listed.security->GetCode(true),
                 listed.security->GetId());
      continue;
    }
    // A row the reply left alone would write the same values and make no tick.
    if (m_writeAll || resolved || m_matrix->RowChanged(i))
      ApplyRow(listed, i, m_matrix->GetRow(i), quoteTime);
    else
      StampRow(listed, quoteTime);
  }
  if (i == rows)
    m_writeAll = false;
  if (!m_firstQuoteSeen && rows > 0) {
    m_firstQuoteSeen = true;
    Raise(DATA_FIRST_QUOTE_RECEIVED);
    LogStamped(u"[%d-%d][%d]收到第一笔数据: 是否交易日[%d],DBF日期[%d [xml]],行情数据日期[%d],收到标志[%d], "
               u"行情数据基准日期[%d-%d-%d[xml]] 服务器日期[%d-%d-%d[xml]]",
               m_tradeDay ? 1 : 0, m_tradeDate, m_matrix->GetDate(), Status(kStatusFirstQuote) ? 1 : 0,
               base.GetYear(), base.GetMonth(), base.GetDay(), server.GetYear(), server.GetMonth(), server.GetDay());
  }
}

void SecurityData::ApplyRow(ListedRow& listed, int32_t index, const QuoteMatrixRow& row,
                            const MorLib::DateTime& quoteTime) {
  SecurityQuotation& security = *listed.security;
  const MorLib::Time time(quoteTime.GetTime().GetInt());
  TradeQuotation* book = security.GetFirstTradeQuotationPointer();
  // One hold writes the book, the quote and a tick the volume tells of, so
  // a reader sees the row whole or not at all.
  bool movedOnly = false;
  {
    const std::lock_guard<std::recursive_mutex> hold(security.QuoteLock());
    if (book->GetTradeQuotationDataCount() < 2)
      book->SetQuotation(1);
    book->SetBuyData(1, time, row.bidPrice, row.bidVolume);
    book->SetSaleData(1, time, row.askPrice, row.askVolume);
    double previousVolume = 0;
    float previousClose = 0;
    if (Trade* trade = security.GetTradePointer()) {
      TradeData& quote = *trade->GetTradeData();
      previousVolume = quote.volume > 0 ? quote.volume : 0;
      previousClose = quote.close > 0 ? quote.close : 0;
      quote.dateTime = quoteTime;
      quote.preClose = GetListPreClose(index);
      quote.open = row.open;
      quote.high = row.high;
      quote.low = row.low;
      quote.close = row.close;
      quote.volume = row.volume;
      quote.amount = row.amount;
      listed.quote = &quote;
    }
    listed.detail = security.GetTradeDetailPointer();
    if (!m_settings.dealDetail || !security.GetDealDetail())
      return;
    security.SetTradeThread(this);
    if (!(row.close > 0))
      return;
    if (row.volume - previousVolume > 0.999) {
      AddTick(security, book, row, quoteTime);
      return;
    }
    movedOnly = std::fabs(row.close - previousClose) > 0.009;
  }
  // A price move without volume makes a tick only where the volume does not
  // tell trades apart; asked outside the quote lock, as these take locks of their own.
  if (movedOnly && (!security.IsKLine(u"") || security.IsIOPV() || GetListSuffix(index) == CString(u".ZX"))) {
    const std::lock_guard<std::recursive_mutex> hold(security.QuoteLock());
    AddTick(security, book, row, quoteTime);
  }
}

void SecurityData::AddTick(SecurityQuotation& security, TradeQuotation* book, const QuoteMatrixRow& row,
                           const MorLib::DateTime& quoteTime) const {
  security.SetTradeQuotationPointer(book);
  security.AddRecord(MorLib::Time(TickTime(quoteTime.GetTime().GetInt(), m_times)), row.close, row.volume, row.amount,
                     false);
}

void SecurityData::StampRow(ListedRow& listed, const MorLib::DateTime& quoteTime) {
  const std::lock_guard<std::recursive_mutex> hold(listed.security->QuoteLock());
  if (Trade* trade = listed.security->GetTradePointer()) {
    trade->SetDateTime(quoteTime);
    listed.quote = trade->GetTradeData();
  }
}

void SecurityData::ClearDetailsAfterFailures() {
  if (!m_owner)
    return;
  for (const ListedRow& listed : m_listed) {
    SecurityQuotation* security = listed.security;
    if (!security)
      continue;
    security->SetClearFlag(true);
    security->ResetTradeDetail(false);
    security->SetClearFlag(false);
  }
}

}  // namespace Qn::Data
