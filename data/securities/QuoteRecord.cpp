/*
 * Turns a quote reply into updates of the securities in memory. ApplyQuoteReply checks that the
 * body is whole records, decodes them one by one, finds each security through the code map and
 * lets it take the record. A single-security request ends with one tick event, sent after the
 * loop.
 */
#include "data/securities/QuoteRecord.h"

#include <climits>
#include <cstring>

#include "core/events/EventDispatcher.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "driver/io/CLog.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

using Drive::IO::CLog;

namespace {

// Copies the bytes because fields need not be aligned: the double at offset 36 is not on an 8-byte
// boundary.
template <class T>
T ReadAt(const unsigned char* data, int offset) {
  T value;
  std::memcpy(&value, data + offset, sizeof value);
  return value;
}

}  // namespace

QuoteRecord DecodeQuoteRecord(const unsigned char* data) {
  QuoteRecord r;
  char code[12];
  std::memcpy(code, data, sizeof code);
  // Forces a terminator, so a code filling all 12 bytes loses its last one.
  code[11] = '\0';
  r.code = FromUtf8(std::string(code, strnlen(code, sizeof code)));
  r.stamp = ReadAt<int32_t>(data, 12);
  r.preClose = ReadAt<float>(data, 16);
  r.open = ReadAt<float>(data, 20);
  r.high = ReadAt<float>(data, 24);
  r.low = ReadAt<float>(data, 28);
  r.close = ReadAt<float>(data, 32);
  r.volume = ReadAt<double>(data, 36);
  r.amount = ReadAt<double>(data, 44);
  // The four arrays lie one after another, 20 bytes each, starting at 52, 72, 92 and 112 and
  // ending at 132, the record size.
  for (int i = 0; i < 5; ++i) {
    r.bidPrices[i] = ReadAt<float>(data, 52 + 4 * i);
    r.askPrices[i] = ReadAt<float>(data, 72 + 4 * i);
    r.bidVolumes[i] = ReadAt<uint32_t>(data, 92 + 4 * i);
    r.askVolumes[i] = ReadAt<uint32_t>(data, 112 + 4 * i);
  }
  return r;
}

bool ApplyQuoteReply(const unsigned char* body, int length, int32_t contextId) {
  if (!gpSecurityDataMem || !gpSecurityCodeMap) {
    CLog::Write(u"异步下载行情数据：系统异常");
    return false;
  }
  SecurityQuotation* context = contextId == INT_MIN ? nullptr : gpSecurityDataMem->FindSecurity(contextId);
  if (length < 0 || length % QuoteRecord::kSize != 0) {
    // For 300 bytes this is 264, the length of the two whole records.
    const int whole = length - length % QuoteRecord::kSize;
    if (context)
      CLog::Write(u"[%s-%s-%d]行情数据长度[%d]和数据结构[%d]不一致", context->GetName(), context->GetCode(true),
                  contextId, length, whole);
    else
      CLog::Write(u"[%d]行情数据长度[%d]和数据结构[%d]不一致", contextId, length, whole);
    return false;
  }
  for (int offset = 0; offset < length; offset += QuoteRecord::kSize) {
    const QuoteRecord record = DecodeQuoteRecord(body + offset);
    CString code = record.code;
    code.MakeUpper();
    const int id = gpSecurityCodeMap->GetIdByCode(code);
    SecurityQuotation* security = gpSecurityDataMem->FindSecurity(id);
    if (!security) {
      CLog::Write(u"异步下载行情数据：交易实体 ID[%d] 的指针无效", id);
      // One unknown code does not stop the records after it.
      continue;
    }
    security->ApplyQuoteRecord(record);
  }
  // An empty body passes the length check and still sends the tick.
  if (context)
    Core::EventDispatcher::GetInstance()->Stimulate(DATA_TICK, static_cast<uint32_t>(contextId), 0,
                                                    context->GetInnerBourseId());
  return true;
}

}  // namespace Qn::Data
