/*
 * Posts fund ids and date periods to a remote service and unpacks the growth rates it returns.
 * AskNavGrowth looks up the address, encodes, posts and decodes, and stops at the first step that
 * fails. The money-market service decodes its replies here too, so a change to the checks reaches
 * both. A reply names no funds or periods, so values are matched by position alone.
 */
#include "business/fund/NavGrowthService.h"

#include <cstring>

#include "business/fund/RequestBytes.h"
#include "driver/http/CSyncUpload.h"
#include "driver/io/CZipWrapper.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Business {

namespace {

// Needs four readable bytes, but no alignment, and gives the same result whatever the host's byte
// order.
uint32_t GetWord(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

}  // namespace

std::vector<uint8_t> EncodeNavGrowthRequest(const std::vector<int>& funds, const NavGrowthPeriods& periods) {
  std::vector<uint8_t> bytes;
  bytes.reserve(16 + 4 * funds.size() + 8 * periods.size());
  PutInt(bytes, kNavGrowthRequestType);
  PutInt(bytes, static_cast<int32_t>(funds.size()));
  for (const int fund : funds)
    PutInt(bytes, fund);
  PutInt(bytes, static_cast<int32_t>(periods.size()));
  // Starts and ends are written in two passes over one ordered set, so start i belongs to end i.
  // The rates come back in that order too, not in the order the periods were inserted.
  for (const auto& period : periods)
    PutInt(bytes, period.first);
  PutInt(bytes, static_cast<int32_t>(periods.size()));
  for (const auto& period : periods)
    PutInt(bytes, period.second);
  return bytes;
}

NavGrowthReply DecodeNavGrowthReply(const uint8_t* body, size_t size, size_t funds, size_t periods,
                                    std::vector<float>& values) {
  values.clear();
  if (!body || size == 0)
    return NavGrowthReply::kEmpty;
  if (size < 4)
    return NavGrowthReply::kShort;
  const uint64_t count = uint64_t{funds} * periods;
  const uint32_t unpacked = GetWord(body);
  // Checked before the buffer is allocated, so its size follows from the question: two funds and
  // three periods accept only 24. The limit on count keeps both U and U + 1 within 32 bits.
  if (count > UINT32_MAX / 4 || unpacked != count * 4)
    return NavGrowthReply::kLength;
  // One spare byte: zlib is then told the exact room, and a payload longer
  // than U shows as a length above U instead of a plain error.
  std::vector<uint8_t> payload(size_t{unpacked} + 1);
  unsigned length = unpacked + 1;
  if (size - 4 > UINT32_MAX ||
      !Drive::IO::Zip::CZipWrapper::MemUnZip(payload.data(), length, body + 4, static_cast<unsigned>(size - 4)) ||
      length != unpacked)
    return NavGrowthReply::kUnpacked;
  values.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const uint32_t word = GetWord(payload.data() + 4 * k);
    // Copies the bit pattern; assigning the word would convert its number, turning 0x3F800000 into
    // 1065353216 instead of 1.0.
    std::memcpy(&values[k], &word, 4);
  }
  return NavGrowthReply::kDone;
}

int NavGrowthTimeoutMs() {
  const CString ini = GetProgramFolder() + u"config.ini";
  const int seconds = static_cast<int>(
      GetPrivateProfileInt(u"File", u"FundNavRaiseRateTimeout", kNavGrowthDefaultTimeoutSeconds, ini.GetString()));
  return (seconds > 0 ? seconds : kNavGrowthDefaultTimeoutSeconds) * 1000;
}

bool AskNavGrowth(const std::vector<int>& funds, const NavGrowthPeriods& periods, std::vector<float>& values) {
  values.clear();
  const CString address = Core::UserInfo::SysInfo()->GetServerAddr(u"File", u"FundNavRaiseRate");
  if (address.IsEmpty())
    return false;
  const std::vector<uint8_t> request = EncodeNavGrowthRequest(funds, periods);
  Drive::Http::CSyncUpload upload;
  if (!upload.Post(address.GetString(), request.data(), static_cast<unsigned>(request.size()), nullptr,
                   NavGrowthTimeoutMs()))
    return false;
  const auto& body = upload.Rsp().Body();
  return DecodeNavGrowthReply(body.IsEmpty() ? nullptr : body.DataPtr(), body.IsEmpty() ? 0 : body.Size(),
                              funds.size(), periods.size(), values) == NavGrowthReply::kDone;
}

}  // namespace Qn::Business
