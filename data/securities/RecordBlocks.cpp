/*
 * Fetches counted blocks of fixed-size records and matches their codes to security ids. A download
 * is split into head and body, and the count is checked against the body length before a record is
 * read. Price-limit states are then written into the securities, while fund growth figures are
 * returned as a list or as a raw array the caller owns.
 */
#include "data/securities/RecordBlocks.h"

#include <cstring>

#include "core/util/Op_File.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "driver/io/CLog.h"
#include "driver/realtime/HttpDownloader.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

constexpr int kTimeoutSeconds = 30;

// The code of a record's text field: up to `width` bytes, ending at a zero.
CString CodeOf(const char* text, size_t width) {
  // strnlen stops at the field's width, so a code without a terminator does not run into the next
  // field.
  const size_t length = strnlen(text, width);
  CString code = FromAnsi(std::string_view(text, length));
  code.MakeLower();
  code.Trim();
  return code;
}

// Whether the body holds exactly count records of the size; logs `line` when not.
bool Fits(const RecordBlockHead& head, const std::vector<uint8_t>& body, size_t size, const char16_t* line) {
  // The product is taken in 64 bits so a large count cannot wrap into a match; 3 records of 16
  // bytes need a body of exactly 48.
  if (static_cast<uint64_t>(head.count) * size == body.size())
    return true;
  Drive::IO::CLog::Write(line, static_cast<int32_t>(body.size()), head.count, static_cast<int32_t>(size));
  return false;
}

}  // namespace

bool SplitRecordBlock(const uint8_t* reply, size_t length, RecordBlockHead& head, std::vector<uint8_t>& body) {
  // A bare 20-byte head is refused too, so a body holds at least one byte.
  if (!reply || length <= sizeof head)
    return false;
  std::memcpy(&head, reply, sizeof head);
  if (head.count <= 0)
    return false;
  body.assign(reply + sizeof head, reply + length);
  return true;
}

bool DownloadRecordBlock(const CString& key, RecordBlockHead& head, std::vector<uint8_t>& body) {
  const CString address = Core::UserInfo::SysInfo()->GetServerAddr(u"File", key);
  if (address.IsEmpty())
    return false;
  CHttpDownloader downloader;
  if (downloader.Download(address.GetString(), kTimeoutSeconds) != 1)
    return false;
  return SplitRecordBlock(downloader.Data(), static_cast<size_t>(downloader.Length()), head, body);
}

bool ApplyPriceLimits(const RecordBlockHead& head, const std::vector<uint8_t>& body) {
  if (!gpSecurityCodeMap ||
      !Fits(head, body, sizeof(PriceLimitRecord), u"涨跌停数据错误[len=%d,count=%d,size=%d]"))
    return false;
  for (int32_t i = 0; i < head.count; ++i) {
    PriceLimitRecord record;
    std::memcpy(&record, body.data() + static_cast<size_t>(i) * sizeof record, sizeof record);
    const int id = gpSecurityCodeMap->GetIdByCode(CodeOf(record.code, sizeof record.code));
    // The security is looked up afresh for each record and its pointer is not kept across the
    // message loop below, where other code of this thread may run. Records without a security are
    // skipped.
    if (Security* security = gpSecurityDataMem ? gpSecurityDataMem->FindSecurity(id) : nullptr)
      security->SetStoredHighStatus(record.state);
    // A long block must not freeze the windows of the calling thread.
    Core::Op_File().HandleMesssageLoop();
  }
  return true;
}

bool LoadPriceLimitStates() {
  RecordBlockHead head;
  std::vector<uint8_t> body;
  // The registry is tested first, so nothing is downloaded when the codes could not be looked up.
  return gpSecurityCodeMap && DownloadRecordBlock(kPriceLimitKey, head, body) && ApplyPriceLimits(head, body);
}

std::vector<FundGrowthEntry> ReadFundGrowth(const RecordBlockHead& head, const std::vector<uint8_t>& body) {
  std::vector<FundGrowthEntry> entries;
  if (!gpSecurityCodeMap ||
      !Fits(head, body, sizeof(FundGrowthRecord), u"基金涨幅数据错误[len=%d,count=%d,size=%d]"))
    return entries;
  entries.reserve(static_cast<size_t>(head.count));
  for (int32_t i = 0; i < head.count; ++i) {
    FundGrowthRecord record;
    std::memcpy(&record, body.data() + static_cast<size_t>(i) * sizeof record, sizeof record);
    // Entries are added even for codes that are not registered, so the list has as many entries as
    // the head counts. Width 11 leaves out the last byte of the code field.
    entries.push_back({gpSecurityCodeMap->GetIdByCode(CodeOf(record.code, 11)), record.valueA, record.valueB});
  }
  return entries;
}

FundGrowthEntry* LoadFundGrowth(int& count, int& value1, int& value2) {
  RecordBlockHead head;
  std::vector<uint8_t> body;
  if (!gpSecurityCodeMap || !DownloadRecordBlock(kFundGrowthKey, head, body))
    return nullptr;
  const std::vector<FundGrowthEntry> entries = ReadFundGrowth(head, body);
  if (entries.empty())
    return nullptr;
  // The outputs are written only from here on; after a null return the caller's variables keep
  // their old values.
  count = static_cast<int>(entries.size());
  value1 = head.values[0];
  value2 = head.values[2];
  // A plain array of FundGrowthEntry, so it must be freed with delete[] through that same type.
  auto* out = new FundGrowthEntry[entries.size()];
  std::copy(entries.begin(), entries.end(), out);
  return out;
}

}  // namespace Qn::Data
