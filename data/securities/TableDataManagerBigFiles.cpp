// The global big files: one file per data kind that carries the records of
// every security, split into the securities through the block receiver.
#include <optional>

#include "data/datafile/DataFileDivid.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/FundShareRecords.h"
#include "data/records/MarketRecords.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/datafile/GlobalDataSources.h"
#include "driver/io/CLog.h"
#include "platform/base/Clock.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

// Where a kind's big file comes from: fixed ids, or keys of data_exfile.ini.
struct BigFileSource {
  int32_t kind;
  int32_t folder;
  const char16_t* folderKey;
  int32_t file;
  const char16_t* fileKey;
};

constexpr BigFileSource kBigFiles[] = {
    {5, 30007, nullptr, 30093, nullptr},
    {6, 30007, nullptr, 30090, nullptr},
    {7, 0, u"dir_30007", 0, u"event_excluding_dividend"},
    {11, 30007, nullptr, 30091, nullptr},
    {12, 0, u"dir_30007", 0, u"stock_right_issue"},
    {13, 0, u"dir_30007", 0, u"fund_bonus_data"},
    {15, 0, nullptr, 0, nullptr},  // the System folder's "\T_info.dat"
    {18, 0, nullptr, 0, nullptr},  // only marked
    {66, 30007, nullptr, 30205, nullptr},
    {67, 30007, nullptr, 30213, nullptr},
};

const BigFileSource* SourceOf(int32_t kind) {
  for (const BigFileSource& source : kBigFiles)
    if (source.kind == kind)
      return &source;
  return nullptr;
}

int32_t IdOf(int32_t fixed, const char16_t* key) {
  return key ? DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), key) : fixed;
}

// Hands each block of a big file to the security of its id.
class SecurityBlocks : public SecurityBlockReceiver {
 public:
  void ReceiveBlock(int32_t securityId, tag_DataFile_type kind, unsigned char* records, int32_t count,
                    int32_t bytes) override {
    if (Security* security = gpSecurityDataMem ? gpSecurityDataMem->FindSecurity(securityId) : nullptr)
      security->ParseDataFromMem(kind, records, count, bytes, false);
  }
};

SecurityBlocks g_securityBlocks;

// A file cut short at a bad block counts as failed, so that the manager
// walks it again after the back-off and the securities past the bad block
// get theirs then. The others keep what they have: a data file takes its
// block once, and ex-dividend events are replaced by the same events.
template <class Record>
bool HandOut(DataFileDivid<blk_QnExFile_FileHead, Record>& divid, const CString& path) {
  return divid.Parse2Security(path, true) && divid.IsWhole();
}

template <class Record>
bool HandOutLocal(const CString& path) {
  DataFileDivid<blk_QnExFile_FileHead, Record> divid;
  return HandOut(divid, path);
}

// Brings the file up to date through the data engine and hands its blocks out.
template <class Record>
bool HandOutServed(int32_t folder, int32_t file) {
  // A missing data_exfile.ini key names no file: the engine would call it unobtainable for good.
  if (folder == 0 || file == 0)
    return false;
  DataFileDivid<blk_QnExFile_FileHead, Record> divid;
  divid.pathOnly = true;
  if (!divid.Load(true, file, folder) || divid.GetFileName().IsEmpty())
    return false;
  return HandOut(divid, divid.GetFileName());
}

}  // namespace

void TableDataManager::ReceiveBigFileBlocks(bool on) { SetSecurityBlockReceiver(on ? &g_securityBlocks : nullptr); }

void TableDataManager::ParseSystemBigFiles() {
  HandOutLocal<ExdividendDataFile>(SystemDataFile(u"T_EVENT_EXCLUDING_DIVIDEND.dat"));
  Drive::IO::CLog::Write(u"缓存除权数据[system\\T_EVENT_EXCLUDING_DIVIDEND.dat]");
  HandOutLocal<SecurityCookiesDate>(SystemDataFile(u"T_info.dat"));
  Drive::IO::CLog::Write(u"缓存信息雷日期索引数据[system\\T_info.dat]");
}

bool TableDataManager::LoadBigFile(tag_DataFile_type kind) {
  const BigFileSource& source = *SourceOf(kind);
  const int32_t folder = IdOf(source.folder, source.folderKey);
  const int32_t file = IdOf(source.file, source.fileKey);
  switch (kind) {
    case 5:
      return HandOutServed<QnShareData>(folder, file);
    case 6:
      return HandOutServed<VaZeroShareData>(folder, file);
    case 7: {
      const uint32_t start = GetTickCount();
      const bool done = HandOutServed<ExdividendDataFile>(folder, file);
      Drive::IO::CLog::Write(u"TableDataManager::ParseBigFiles(dt_Exdividend--%d\\%d.dat) cost = %d(ms)", folder, file,
                             static_cast<int32_t>(GetTickCount() - start));
      return done;
    }
    case 11:
      return HandOutServed<StockBonusData>(folder, file);
    case 12:
      return HandOutServed<StockRightIssue>(folder, file);
    case 13:
      return HandOutServed<FundBonusData>(folder, file);
    case 15:
      return HandOutLocal<SecurityCookiesDate>(SystemDataFile(u"T_info.dat"));
    case 66:
      return HandOutServed<EarningsEstimateQn>(folder, file);
    case 67:
      return HandOutServed<FundShareRatio>(folder, file);
    default:
      return true;
  }
}

bool TableDataManager::ParseBigFiles(tag_DataFile_type kind) {
  const BigFileSource* source = SourceOf(kind);
  DataStatus* status = DataStatus::GetInstance();
  if (!source || status->GetSecurityBigFileStatus(kind))
    return true;
  const std::lock_guard hold(m_bigFileLock);
  if (status->GetSecurityBigFileStatus(kind) || Stopping())
    return true;
  const auto failed = m_bigFileFailedAt.find(kind);
  if (failed != m_bigFileFailedAt.end() && GetTickCount() - failed->second < kBigFileRetryMs)
    return true;
  if (LoadBigFile(kind)) {
    status->SetSecurityBigFileStatus(true, kind);
    m_bigFileFailedAt.erase(kind);
  } else {
    m_bigFileFailedAt[kind] = GetTickCount();
  }
  return true;
}

}  // namespace Qn::Data
