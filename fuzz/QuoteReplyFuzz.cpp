// The quote service's replies for one security on outside bytes: the first
// byte picks the reply ("t=curReals" records, the "t=mmp" book or the
// "t=cp2" ratios), the rest is its body. A quote record of the security's
// day is taken whole, another day's changes nothing; a book is taken only at
// 80 bytes; packed ratios are taken only when they unpack to whole records.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "data/securities/QuoteRecord.h"
#include "data/securities/SecurityQuotation.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"

using Qn::Data::QuoteRecord;
using Qn::Data::SecurityQuotation;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20))
    return 0;
  SecurityQuotation security;
  security.SetId(1000001);
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 3) {
    case 0: {
      const int day = security.GetDataDateTime().GetDate().GetInt() % 10000;
      for (size_t offset = 0; offset + QuoteRecord::kSize <= length; offset += QuoteRecord::kSize) {
        const QuoteRecord record = Qn::Data::DecodeQuoteRecord(body + offset);
        Qn::Data::TradeData before{};
        security.GetQuote(before);
        const bool applied = security.ApplyQuoteRecord(record);
        FUZZ_CHECK(applied == (record.MonthDay() == day), "a record is taken on its day only");
        Qn::Data::TradeData after{};
        security.GetQuote(after);
        FUZZ_CHECK(applied ? std::memcmp(&after.close, &record.close, 4) == 0
                           : std::memcmp(&after.close, &before.close, 4) == 0,
                   "the close of the record taken, else the one before");
      }
      break;
    }
    case 1:
      FUZZ_CHECK(security.ApplyBookReply(body, static_cast<int>(length)) == (length == 80), "the book's size");
      break;
    default: {
      int32_t unpacked = -1;
      if (length > 4)
        std::memcpy(&unpacked, body, 4);
      if (security.ApplyRatioReply(body, static_cast<int64_t>(length)))
        FUZZ_CHECK(unpacked >= 0 && unpacked % 20 == 0 && unpacked <= (64 << 20), "ratios are whole records");
      break;
    }
  }
  return 0;
}
