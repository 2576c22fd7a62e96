// A security's institution, fund style, collections and sales agencies.
#include <climits>

#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/dictionary/Collection.h"
#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/Security.h"

namespace Qn::Data {

namespace {

constexpr int kInstitutionNames = 29;
constexpr int kCustodianBankNames = 31;
constexpr int kIopvEntries = 33;
constexpr int kFundStyleNames = 61;

CString CodeText(int table, int id) {
  TypeMapManage* tables = TypeMapManage::GetInstance();
  return tables ? tables->GetDatByID(table, id) : CString();
}

}  // namespace

CString Security::GetInstitutionName() { return CodeText(kInstitutionNames, GetInstitutionId()); }

int Security::GetFundStyleId() {
  if (!IsFund())
    return INT_MIN;
  return static_cast<int>((static_cast<uint32_t>(GetSecurityTypeId()) >> 17) & 0xFFu);
}

CString Security::GetFundStyleIName(int) { return IsFund() ? CodeText(kFundStyleNames, GetFundStyleId()) : CString(); }

CString Security::GetFundTrusteeShipBank() const {
  FundNewInfo* record = nullptr;
  if (!GetGlobalRecord<3>(INT_MIN, m_lSecurityId, LoadGlobalDataFile, record) || !record)
    return {};
  return CodeText(kCustodianBankNames, record->custodianBank);
}

int Security::GetIOPV_Id() {
  TypeMapManage* tables = TypeMapManage::GetInstance();
  return IsFund() && tables ? tables->GetValueByIDITI(kIopvEntries, m_lSecurityId) : INT_MIN;
}

bool Security::Contains(int collectionId) const {
  CollectionManager* manager = CollectionManager::GetInstance();
  const Collection* collection = manager ? manager->GetCollection(collectionId) : nullptr;
  return collection && collection->Contains(m_lSecurityId, false);
}

bool Security::LoadSample(int collectionId) const {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->LoadCollectionSample(collectionId);
}

bool Security::LoadRciSample(int n) const {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->LoadRciSample(n);
}

bool Security::IsLeafCollectionSample(const CString& key) const {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager && manager->IsLeafCollectionSample(key, m_lSecurityId);
}

int Security::GetLeafCollectionId(const CString& key) const {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetLeafCollectionId(key) : INT_MIN;
}

void Security::AddSalesAgencyId(int id) {
  if (!m_pSalesAgency) {
    m_pSalesAgency = std::make_unique<Collection>();
    m_pSalesAgency->SetSampleInVector(false);
  }
  m_pSalesAgency->AddItem1(id);  // agency ids lie outside the kind table's ranges
}

void Security::GetSalesAgency(std::set<int>& ids) const {
  if (m_pSalesAgency)
    m_pSalesAgency->GetCollectionItems(ids, false);
}

}  // namespace Qn::Data
