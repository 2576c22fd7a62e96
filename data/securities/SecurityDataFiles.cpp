// A security's data kinds: the object of each kind made on first use, the
// integer queries, the typed record accessors, the memory-filled kinds and
// the resets.
#include <climits>
#include <cstring>
#include <vector>

#include "data/datafile/GlobalDataFiles.h"
#include "data/records/Exdividend.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataKinds.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/TableDataManager.h"
#include "driver/realtime/HttpDownloader.h"
#include "platform/base/ThreadHolds.h"
#include "profile/SystemPath.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

constexpr int32_t kFileHeadBytes = 20;
constexpr int kUrlTimeoutSeconds = 30;

bool ValidKind(int32_t kind) { return kind >= 0 && kind < kDataKindCount; }

template <class File>
auto* RecordAt(File* file, int index) {
  return file ? file->GetDataByIndex(index) : nullptr;
}
template <class File>
auto* AtOrBefore(File* file, int date) {
  return file ? file->GetDataByDate(date) : nullptr;
}
template <class File>
auto* OnDate(File* file, int date, bool exact) {
  return file ? file->GetDataByDate(date, !exact) : nullptr;
}

}  // namespace

SecurityDataObject* Security::DataObject(tag_DataFile_type kind, bool load) {
  return HeldForThread(SharedDataObject(kind, load));
}

std::shared_ptr<SecurityDataObject> Security::SharedDataObject(tag_DataFile_type kind, bool load) {
  if (!ValidKind(kind))
    return nullptr;
  const std::lock_guard hold(m_dataFileLock);
  std::shared_ptr<SecurityDataObject>& slot = m_pDataFile[static_cast<size_t>(kind)];
  if (slot)
    return slot;
  if (!DataStatus::GetInstance()->GetSecurityDataLoadStatus(kind, kGlobalDataMarket))
    return nullptr;
  std::shared_ptr<SecurityDataObject> object = MakeSecurityDataObject(kind);
  if (!object)
    return nullptr;
  const DataKindEntry& entry = DataKindOf(kind);
  switch (entry.source) {
    case DataKindSource::kBigFile:
    case DataKindSource::kMemory:
      object->SetPathOnly();
      return slot = std::move(object);
    case DataKindSource::kHistory:
      object->SetHistoryType(kind == 0 ? 1 : 3);
      return slot = std::move(object);
    case DataKindSource::kBuffer:
      return slot = std::move(object);
    default:
      break;
  }
  if (kind == 16)
    object->SetPlainFile();
  if (!load)
    return slot = std::move(object);
  const int32_t fileKind =
      entry.source == DataKindSource::kExFiles
          ? DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), entry.exFilesKey)
          : entry.fileKind;
  const int32_t id = entry.id == DataKindId::kInstitution ? GetInstitutionId()
                     : entry.id == DataKindId::kSecurity1 ? GetSecurity1Id()
                                                          : m_lSecurityId.load();
  const bool download = !(entry.localForCustomIndex && IsIndexCustomByCode());
  // A key missing from data_exfile.ini names no file kind: the engine would
  // call file kind 0 unobtainable for good, so the next call asks again instead.
  if (fileKind == 0 || !object->Load(download, id, fileKind))
    return nullptr;
  return slot = std::move(object);
}

bool Security::CreateDataFilePointer(tag_DataFile_type kind, bool load) { return DataObject(kind, load) != nullptr; }

void* Security::GetDataPointer(tag_DataFile_type kind, bool load) {
  SecurityDataObject* object = DataObject(kind, load);
  return object ? object->Pointer() : nullptr;
}

template <int Kind>
auto* Security::PreparedFile() {
  using File = std::tuple_element_t<Kind, SecurityDataTypes>;
  SecurityDataObject* object = DataObject(tag_DataFile_type{Kind}, true);
  if (!object)
    return static_cast<File*>(nullptr);
  // The hand-out puts a filled object in the empty one's place.
  if (DataKindOf(Kind).source == DataKindSource::kBigFile && !object->IsLoaded() &&
      ParseBigFile(tag_DataFile_type{Kind}))
    object = DataObject(tag_DataFile_type{Kind}, true);
  return object ? static_cast<File*>(object->Pointer()) : nullptr;
}

int Security::GetDataIntValue(tag_DataFile_type kind, int value, tag_DataFileReturn_type what) {
  SecurityDataObject* object = DataObject(kind, true);
  if (!object)
    return -1;
  // The hand-out may put a filled object in this one's place.
  if (AsksBigFile(kind) && ParseBigFile(kind) && !(object = DataObject(kind, true)))
    return -1;
  return object->Query(value, what, kind == 10 || kind == 16);
}

int Security::GetDataCount(tag_DataFile_type kind) {
  const int count = GetDataIntValue(kind, 0, DataFileReturn_Count);
  return count < 0 ? 0 : count;
}

bool Security::ParseBigFile(tag_DataFile_type kind) {
  return gpTableDataManager && gpTableDataManager->ParseBigFiles(kind);
}

bool Security::ParseDataFromMem(tag_DataFile_type kind, unsigned char* data, int count, int length, bool withHead) {
  if (!data || count <= 0)
    return false;
  SecurityDataObject* object = DataObject(kind, true);
  const int32_t rowSize = MemoryRowSize(kind);
  if (!object || rowSize == 0 || static_cast<int64_t>(count) * rowSize != length)
    return false;
  if (kind != 7) {
    // A filled object takes no second block. The first fills a new object
    // that takes the empty one's place whole: readers of the empty one
    // (the big-file walk runs on the manager's thread) never see it filling.
    if (object->IsLoaded())
      return true;
    return ReplaceDataObject(kind, object, [&](SecurityDataObject& fresh) { return fresh.Parse(data, count, withHead); });
  }
  if (!ReplaceDataObject(kind, nullptr, [&](SecurityDataObject& fresh) {
        return FillExdividendData(*static_cast<ExdividendEvents*>(fresh.Pointer()),
                                  data + (withHead ? kFileHeadBytes : 0), count, length);
      }))
    return false;
  m_bExdividendHintParsed = false;
  return true;
}

template <class Fill>
bool Security::ReplaceDataObject(tag_DataFile_type kind, const SecurityDataObject* current, Fill fill) {
  std::shared_ptr<SecurityDataObject> object = MakeSecurityDataObject(kind);
  if (!object)
    return false;
  object->SetPathOnly();
  if (!fill(*object))
    return false;
  const std::lock_guard hold(m_dataFileLock);
  std::shared_ptr<SecurityDataObject>& slot = m_pDataFile[static_cast<size_t>(kind)];
  if (current && slot.get() != current)
    return false;
  slot = std::move(object);
  return true;
}

bool Security::GetDataFromUrl(tag_DataFile_type kind, CString key) {
  if (!ValidKind(kind))
    return false;
  {
    const std::lock_guard hold(m_dataFileLock);
    if (m_pDataFile[static_cast<size_t>(kind)])
      return true;
  }
  // Only the kinds memory can fill are fetched: another kind's empty object would stay.
  const int32_t id = m_lSecurityId;
  if (MemoryRowSize(kind) == 0 || id == INT_MIN)
    return false;
  const CString address = Core::UserInfo::SysInfo()->GetServerAddr(u"File", key);
  if (address.IsEmpty())
    return false;
  CHttpDownloader downloader;
  if (downloader.Download((address + FormatString(u"&fid=%d.dat", id)).GetString(), kUrlTimeoutSeconds) != 1)
    return false;
  return ParseRecordReply(kind, downloader.Data(), downloader.Length());
}

bool Security::ParseRecordReply(tag_DataFile_type kind, const unsigned char* reply, int length) {
  if (!reply || length <= kFileHeadBytes || MemoryRowSize(kind) == 0)
    return false;
  int32_t count = 0;
  std::memcpy(&count, reply, sizeof count);
  if (count <= 0 || !CreateDataFilePointer(kind, false))
    return false;
  std::vector<unsigned char> rows(reply + kFileHeadBytes, reply + length);
  return ParseDataFromMem(kind, rows.data(), count, length - kFileHeadBytes, false);
}

// A reset drops the object rather than loading again into it: a reload in
// place would free the records its readers hold.
bool Security::Reset(tag_DataFile_type kind) {
  if (!ValidKind(kind))
    return false;
  const std::lock_guard hold(m_dataFileLock);
  std::shared_ptr<SecurityDataObject>& slot = m_pDataFile[static_cast<size_t>(kind)];
  if (!slot)
    return false;
  slot.reset();
  return true;
}

bool Security::ResetDataFile() {
  {
    const std::lock_guard hold(m_dataFileLock);
    for (int32_t kind = 0; kind < kDataKindCount; ++kind) {
      // The history objects, the buffer and the big files filled this cycle keep their records.
      switch (kind) {
        case 0: case 1: case 7: case 11: case 12: case 13: case 15: case 17:
          continue;
        default:
          m_pDataFile[static_cast<size_t>(kind)].reset();
      }
    }
  }
  ClearHisTradeData();
  m_bBondCashFlowModified = false;
  return true;
}

bool Security::ClearDataFilePointer() {
  const std::lock_guard hold(m_dataFileLock);
  for (std::shared_ptr<SecurityDataObject>& slot : m_pDataFile)
    slot.reset();
  return true;
}

bool Security::ParseExdividendDataHint() {
  if (IsIndexByCode())
    return m_bExdividendHintParsed = true;
  // The day's served big file replaces the events whole and clears the flag,
  // so it comes in before the hints; else they would merge into events about to go.
  ParseBigFile(tag_DataFile_type{7});
  if (m_bExdividendHintParsed)
    return true;
  SecurityDataObject* object = DataObject(tag_DataFile_type{7}, true);
  if (!object)
    return false;
  const auto& events = *static_cast<const ExdividendEvents*>(object->Pointer());
  // Merged into a copy: a delivery meanwhile keeps its events, and clears the flag for the next merge.
  if (ReplaceDataObject(tag_DataFile_type{7}, object, [&](SecurityDataObject& fresh) {
        auto& copy = *static_cast<ExdividendEvents*>(fresh.Pointer());
        return CopyExdividendData(events, copy) && MergeExdividendHints(copy, m_lSecurityId);
      }))
    m_bExdividendHintParsed = true;
  return m_bExdividendHintParsed;
}

FundNetValueData* Security::GetFundNetValueDataByIndex(int index) { return RecordAt(PreparedFile<2>(), index); }
FundNetValueData* Security::GetFundNetValueDataByDate(int date) { return AtOrBefore(PreparedFile<2>(), date); }
int Security::GetFundNetValueDataCount() { return GetDataCount(tag_DataFile_type{2}); }

int Security::GetFundGainDataIndexByDate(int date) {
  const int index = GetDataIntValue(tag_DataFile_type{3}, date, DataFileReturn_IndexByDate);
  return index > 0 ? index + 1 : index == 0 ? 0 : -1;
}
FundGainData* Security::GetFundGainDataByIndex(int index) { return RecordAt(PreparedFile<3>(), index); }
FundGainData* Security::GetFundGainDataByDate(int date) {
  return RecordAt(PreparedFile<3>(), GetFundGainDataIndexByDate(date));
}
int Security::GetFundGainDataCount() { return GetDataCount(tag_DataFile_type{3}); }

BondCashFlowData* Security::GetBondCashFlowDataByIndex(int index) { return RecordAt(PreparedFile<4>(), index); }
int Security::GetBondCashFlowDataCount() { return GetDataCount(tag_DataFile_type{4}); }

QnShareData* Security::GetQnShareDataByIndex(int index) { return RecordAt(PreparedFile<5>(), index); }
QnShareData* Security::GetQnShareDataByDate(int date) { return AtOrBefore(PreparedFile<5>(), date); }
int Security::GetQnShareDataCount() { return GetDataCount(tag_DataFile_type{5}); }

VaZeroShareData* Security::GetVaZeroShareDataByIndex(int index) { return RecordAt(PreparedFile<6>(), index); }
VaZeroShareData* Security::GetVaZeroShareDataByDate(int date) { return AtOrBefore(PreparedFile<6>(), date); }
int Security::GetVaZeroShareDataCount() { return GetDataCount(tag_DataFile_type{6}); }

ExdividendData* Security::GetExdividendDataByIndex(int index) { return RecordAt(PreparedFile<7>(), index); }
ExdividendData* Security::GetExdividendDataByDate(int date, bool exact) {
  return OnDate(PreparedFile<7>(), date, exact);
}
int Security::GetExdividendDataCount(bool withHints) {
  if (withHints)
    ParseExdividendDataHint();
  return GetDataCount(tag_DataFile_type{7});
}
bool Security::IsExdividendDate(int date) {
  return GetDataIntValue(tag_DataFile_type{7}, date, DataFileReturn_IndexById) >= 0;
}

IndexConstituentData* Security::GetIndexConstituentDataByIndex(int index) {
  return RecordAt(PreparedFile<8>(), index);
}
IndexConstituentData* Security::GetIndexConstituentDataBySample(int sampleId) {
  auto* file = PreparedFile<8>();
  return file ? file->GetDataByID(sampleId) : nullptr;
}
int Security::GetIndexConstituentDataCount() { return GetDataCount(tag_DataFile_type{8}); }

IndexSampleBreakoutData* Security::GetIndexSampleBreakoutDataByIndex(int index) {
  return RecordAt(PreparedFile<9>(), index);
}
int Security::GetIndexSampleBreakoutDataCount() { return GetDataCount(tag_DataFile_type{9}); }

StockBonusData* Security::GetStockBonusDataByIndex(int index) { return RecordAt(PreparedFile<11>(), index); }
StockBonusData* Security::GetStockBonusDataByDate(int date, bool exact) {
  return OnDate(PreparedFile<11>(), date, exact);
}
int Security::GetStockBonusDataCount() { return GetDataCount(tag_DataFile_type{11}); }

StockRightIssue* Security::GetStockRightIssueByIndex(int index) { return RecordAt(PreparedFile<12>(), index); }
StockRightIssue* Security::GetStockRightIssueByDate(int date, bool exact) {
  return OnDate(PreparedFile<12>(), date, exact);
}
int Security::GetStockRightIssueCount() { return GetDataCount(tag_DataFile_type{12}); }

FundBonusData* Security::GetFundBonusDataByIndex(int index) { return RecordAt(PreparedFile<13>(), index); }
FundBonusData* Security::GetFundBonusDataByDate(int date, bool exact) {
  return OnDate(PreparedFile<13>(), date, exact);
}
int Security::GetFundBonusDataCount() { return GetDataCount(tag_DataFile_type{13}); }

BondNotChangeAmount* Security::GetBondNotChangeAmountByIndex(int index) { return RecordAt(PreparedFile<14>(), index); }
BondNotChangeAmount* Security::GetBondNotChangeAmountByDate(int date) { return AtOrBefore(PreparedFile<14>(), date); }
int Security::GetBondNotChangeAmountCount() { return GetDataCount(tag_DataFile_type{14}); }

SecurityCookiesDate* Security::GetSecurityCookiesDateByIndex(int index) { return RecordAt(PreparedFile<15>(), index); }
int Security::GetSecurityCookiesDateCount() { return GetDataCount(tag_DataFile_type{15}); }

IndexShareData* Security::GetIndexShareDataByIndex(int index) { return RecordAt(PreparedFile<18>(), index); }
IndexShareData* Security::GetIndexShareDataByDate(int date, bool exact) {
  return OnDate(PreparedFile<18>(), date, exact);
}
int Security::GetIndexShareDataCount() { return GetDataCount(tag_DataFile_type{18}); }

BondGeneral* Security::GetBondGeneralByIndex(int index) { return RecordAt(PreparedFile<19>(), index); }
BondGeneral* Security::GetBondGeneralByDate(int date, bool nearest) {
  return OnDate(PreparedFile<19>(), date, !nearest);
}
int Security::GetBondGeneralCount() { return GetDataCount(tag_DataFile_type{19}); }

}  // namespace Qn::Data
