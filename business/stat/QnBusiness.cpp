/*
 * Gathers the lookups and small computations that the statistics share. A numeric id goes through
 * GetSecurityNow or GetIndicatorDataNow, which remember the result in a member, and later steps
 * read that member, so a lookup in between changes what they work on. Collection queries pass to
 * the function-data manager, and the index sample count walks the constituents of an index through
 * the same security lookup. The merged calendar is built on first request from the two index
 * securities fetched by the constructor. The accessors must still exist for nearly all of this, so
 * Clear belongs at the end of the object's life.
 */
#include "business/stat/QnBusiness.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "business/stat/MixTradeDay.h"
#include "core/util/Commonality.h"
#include "data/dictionary/Collection.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/IndicatorData.h"
#include "data/records/BondIndexRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"
#include "driver/engine/ClientDataEngine.h"

namespace Qn::Business {

IMPLEMENT_DYNCREATE(QnBusiness, CObject)

QnBusiness::QnBusiness()
    : m_pFunctionDataManager(std::make_unique<Data::FunctionDataManager>()),
      m_pLogicalBusiness(std::make_unique<Data::LogicalBusiness>()) {
  m_pFirstIndex = GetSecurityNow(kFirstIndexId);
  m_pSecondIndex = GetSecurityNow(kSecondIndexId);
}

QnBusiness::~QnBusiness() { Clear(); }

// Resetting an empty unique_ptr does nothing, so the destructor can repeat this after an explicit
// call. The security, index and indicator pointers are not owned and keep their values.
void QnBusiness::Clear() {
  m_pFunctionDataManager.reset();
  m_pLogicalBusiness.reset();
  m_pMixTradeDay.reset();
}

// The member is overwritten even when the lookup finds nothing. A security that is not a
// SecurityQuotation gives a null result here while m_pSecurity still points to it.
Data::SecurityQuotation* QnBusiness::GetSecurityNow(long id) {
  m_pSecurity = GetSecurity(static_cast<int32_t>(id));
  return dynamic_cast<Data::SecurityQuotation*>(m_pSecurity);
}

Data::IndicatorData* QnBusiness::GetIndicatorDataNow(long id) {
  m_pIndicatorData = GetIndicatorData(static_cast<int32_t>(id));
  return m_pIndicatorData;
}

bool QnBusiness::RemoveSecurityNow(int id) { return RemoveSecurity(id); }

bool QnBusiness::IsValidSecurity() {
  if (!m_pSecurity || !m_pFunctionDataManager)
    return false;
  std::set<int> items;
  // A failed query counts as "not a member". IsValidSecurity1 makes the same test with the items
  // of GetItemsFromSecurity.
  return m_pFunctionDataManager->GetItems(m_nSampleCollectionId, items, true, false) &&
         items.contains(m_pSecurity->GetId());
}

bool QnBusiness::IsValidSecurity1() {
  if (!m_pSecurity || !m_pFunctionDataManager)
    return false;
  std::set<int> items;
  return m_pFunctionDataManager->GetItemsFromSecurity(m_nSampleCollectionId, items) &&
         items.contains(m_pSecurity->GetId());
}

bool QnBusiness::GetCollectionItems(int id, std::set<int>& out) {
  return m_pFunctionDataManager->GetItemsFromSecurity(id, out);
}

bool QnBusiness::GetCollectionItems(CString key, std::set<int>& out) {
  return m_pFunctionDataManager->GetItemsFromSecurity(key, out);
}

bool QnBusiness::GetLeafItems(CString key, std::vector<int>& out) {
  return m_pFunctionDataManager->GetLeafItems(out, key);
}

bool QnBusiness::GetItemsBySecurity(int collectionId, std::vector<int>& out) {
  Data::LogicalBusiness::DoSecurityInsituttion();
  const Data::Collection* collection = m_pFunctionDataManager->GetCollection(collectionId);
  if (!collection)
    return false;
  collection->GetCollectionItems(out, false);
  return true;
}

// With children the result is appended to what the caller already has: a list holding 5, with
// child collections {1, 2} and {2, 3}, becomes 5, 1, 2, 3. On a missing collection the list stays
// as it was.
bool QnBusiness::GetItemsByInstitution(int collectionId, std::vector<int>& out, bool withChildren) {
  Data::LogicalBusiness::DoSecurityInsituttion();
  const Data::Collection* collection = m_pFunctionDataManager->GetCollection(collectionId);
  if (!collection)
    return false;
  std::vector<int> items;
  collection->GetCollectionItems(items, false);
  if (!withChildren) {
    out = std::move(items);
    return true;
  }
  std::set<int> contributed;
  for (const int item : items) {
    // An item that is not itself a collection adds nothing, and the item's own id is not added
    // either.
    if (const Data::Collection* child = m_pFunctionDataManager->GetCollection(item)) {
      std::set<int> childItems;
      child->GetCollectionItems(childItems, false);
      contributed.insert(childItems.begin(), childItems.end());
    }
  }
  out.insert(out.end(), contributed.begin(), contributed.end());
  return true;
}

bool QnBusiness::GetSecurityBySaleAgency(int agencyId, std::vector<int>& out) {
  return m_pFunctionDataManager->GetSecurityBySaleAgency(agencyId, out);
}

bool QnBusiness::GetIndexSamplesStatus(Data::SecurityQuotation* index, int& up, int& down, int& flat) {
  int limitUp = 0;
  int limitDown = 0;
  int haltedLong = 0;
  return GetIndexSamplesStatus(index, up, down, flat, limitUp, limitDown, haltedLong);
}

bool QnBusiness::GetIndexSamplesStatus(int indexId, int& up, int& down, int& flat) {
  return GetIndexSamplesStatus(GetSecurityNow(indexId), up, down, flat);
}

// The loop looks up each sample with GetSecurityNow, so afterwards the current security is the
// last constituent looked up, not the index. Callers that need the index again must keep their own
// pointer.
bool QnBusiness::GetIndexSamplesStatus(Data::SecurityQuotation* index, int& up, int& down, int& flat, int& limitUp,
                                       int& limitDown, int& haltedLong) {
  up = down = flat = limitUp = limitDown = haltedLong = 0;
  if (!index || !index->IsIndex())
    return false;
  const int count = index->GetIndexConstituentDataCount();
  if (count <= 0)
    return false;
  for (int i = 0; i < count; ++i) {
    const Data::IndexConstituentData* record = index->GetIndexConstituentDataByIndex(i);
    if (!record)
      continue;
    Data::SecurityQuotation* sample = GetSecurityNow(record->securityId);
    if (!sample)
      continue;
    // A raise flag outside -1, 0 and 1 is counted nowhere, and unknown samples are skipped, so up
    // + down + flat can be less than the constituent count.
    switch (sample->GetRaiseFlag()) {
      case 1: ++up; break;
      case -1: ++down; break;
      case 0: ++flat; break;
      default: break;
    }
    // Counted independently of the raise flag, so one sample can add to both up and limitUp.
    switch (sample->HighStatus()) {
      case 1: ++limitUp; break;
      case -1: ++limitDown; break;
      default: break;
    }
    if (sample->IsHaltLong())
      ++haltedLong;
  }
  return true;
}

bool QnBusiness::GetSecurityHisTrade(int id) {
  GetSecurityNow(id);
  // Takes the member rather than the lookup's return value, so a security that is not a
  // SecurityQuotation is loaded as well.
  return GetSecurityHisTrade(m_pSecurity);
}

bool QnBusiness::GetSecurityHisTrade(Data::Security* security) { return security && security->LoadHisTrade(false); }

bool QnBusiness::GetSecurityTradeDate(int id) {
  GetSecurityNow(id);
  return GetSecurityTradeDate(m_pSecurity);
}

bool QnBusiness::GetSecurityTradeDate(Data::Security* security) {
  return security && security->LoadTradeDate(true);
}

bool QnBusiness::GetHuShenTradeDate() {
  if (!m_pFirstIndex || !m_pSecondIndex)
    return false;
  if (m_pMixTradeDay)
    return true;
  m_pMixTradeDay = std::make_unique<MixTradeDay>();
  return m_pMixTradeDay->bLoadTradeDate({m_pFirstIndex->GetId(), m_pSecondIndex->GetId()}, true);
}

CString QnBusiness::DownloadXmlFile(int fileId, int menuId) {
  return CQnClientDataEngine::GetInstance(CQnClientDataEngine::ENGINE_DEFAULT)->GetXmlFile(fileId, menuId);
}

int QnBusiness::GetDataByScale(float x, int decimals, int& scale) {
  // Runs decimals + 1 times to keep one digit more than wanted for the rounding. The scale is an
  // int, so decimals may be at most 8. With decimals 1, x = 1.25 gives scale 100 and 125, which
  // becomes 130; -1.25 gives -130.
  scale = 1;
  for (int i = 0; i <= decimals; ++i)
    scale *= 10;
  // The digit below the last kept one decides, away from zero on either side.
  // Values beyond the int range stop at its ends rather than overflow the conversion.
  const double product = std::clamp(static_cast<double>(x) * scale, static_cast<double>(INT_MIN) + 10,
                                    static_cast<double>(INT_MAX) - 10);
  // std::clamp lets a NaN through, and converting it to int is undefined, so it becomes 0 here.
  // The margin of 10 in the clamp leaves room for the 5 added or subtracted next.
  const int scaled = std::isnan(product) ? 0 : static_cast<int>(product);
  return scaled >= 0 ? (scaled + 5) / 10 * 10 : (scaled - 5) / 10 * 10;
}

int QnBusiness::GetPeYear() {
  const MorLib::DateTime now =
      m_pFunctionDataManager->GetServerCurDateTime(m_pFunctionDataManager->GetBourseId_ShangHai());
  // January to March belong to the year before: March 2024 gives 23, April 2024 gives 24.
  const int year = now.GetMonth() < 4 ? now.GetYear() - 1 : now.GetYear();
  return year % 100;
}

// With this result the interest that BlockCycleRateAdv collects is zero unless a derived class
// overrides the method.
double QnBusiness::GetBondInterest(Data::SecurityQuotation*, int) { return 0.0; }

void QnBusiness::TableOutput(Core::Table_Indicator& table) {
  Core::Commonality::String().StringToClipboard(table.TableToString());
}

void QnBusiness::SetDisplayTableColInfo(Core::Table_Display* table, int column, int indicatorId, bool withTitle) {
  // A null table returns before the lookup and leaves the current indicator alone; an unknown id
  // sets it to null.
  if (!table || !GetIndicatorDataNow(indicatorId))
    return;
  const Data::IndicatorData& record = *m_pIndicatorData;
  const auto col = static_cast<uint32_t>(column);
  if (withTitle) {
    const CString unit = record.Unit();
    CString title = record.Name();
    if (!unit.IsEmpty())
      title.Format(u"%s(%s)", static_cast<const char16_t*>(record.Name()), static_cast<const char16_t*>(unit));
    table->SetTitle(col, title);
  }
  table->SetPrecise(col, record.precision);
  table->SetOutputItemRatio(col, record.ratio);
}

}  // namespace Qn::Business
