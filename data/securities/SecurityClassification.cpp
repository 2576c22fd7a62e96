// A security's industries, institution, fund style, collections and sales agencies.
#include <atomic>
#include <climits>

#include "data/dictionary/Collection.h"
#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/CollectionQueries.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

// These numbers select tables in TypeMapManage: CodeText reads a text from one, CodeValue an
// integer.
constexpr int kOrvaneIndustryNames = 21;
constexpr int kCsrcIndustryNames = 22;
constexpr int kOrvaneIndustryParents = 26;
constexpr int kInstitutionNames = 29;
constexpr int kCustodianBankNames = 31;
constexpr int kOrvaneIndustryBlocks = 41;
constexpr int kCsrcIndustryParents = 44;  // also the first step to the industry codes
constexpr int kIndustryCodeSecondSteps = 45;
constexpr int kIndustryCodeTexts = 46;
constexpr int kFundStyleNames = 61;

CString CodeText(int table, int id) {
  TypeMapManage* tables = TypeMapManage::GetInstance();
  return tables ? tables->GetDatByID(table, id) : CString();
}

// INT_MIN when the table or the id is absent.
int32_t CodeValue(int table, int id) {
  TypeMapManage* tables = TypeMapManage::GetInstance();
  return tables ? tables->GetValueByIDITI(table, id) : INT_MIN;
}

using IndustryField = int32_t (*)(const StockNewInfo&);
// The two field pickers let the cached and the direct lookups share one path through
// IndustryFromRecord.
int32_t CsrcIndustry(const StockNewInfo& record) { return record.csrcIndustryId; }
int32_t OrvaneIndustry(const StockNewInfo& record) { return record.orvaneIndustryId; }

// A stock's industry from its basic facts; INT_MIN for anything else.
int32_t IndustryFromRecord(Security& security, IndustryField field) {
  if (!security.IsStock())
    return INT_MIN;
  const StockNewInfo* record = security.GetStockNewInfo();
  return record ? field(*record) : INT_MIN;
}

// Returns the remembered id or looks it up and stores it. Threads that arrive together may both do
// the lookup; each then stores its own result.
int32_t CachedIndustry(std::atomic<int32_t>& cache, Security& security, IndustryField field) {
  const int32_t cached = cache.load();
  // Positive ids alone count as cached. A stored INT_MIN fails this test, so a stock whose record
  // was absent is looked up again on the next call.
  if (cached > 0)
    return cached;
  const int32_t id = IndustryFromRecord(security, field);
  cache.store(id);
  return id;
}

// A nonzero brief gives the bare name. Otherwise the parent's name goes in front, as in
// "parent-name", with both texts taken from the same names table.
CString IndustryName(int32_t id, int names, int parents, int brief) {
  const CString name = CodeText(names, id);
  if (brief)
    return name;
  const int32_t parent = CodeValue(parents, id);
  // The test also catches the INT_MIN that CodeValue returns for an absent entry, which leaves the
  // bare name.
  return parent > 0 ? FormatString(u"%s-%s", CodeText(names, parent), name) : name;
}

}  // namespace

int32_t Security::GetCSRC_IndustryId() { return CachedIndustry(m_lCSRCIndustryId, *this, CsrcIndustry); }
int32_t Security::GetOrvane_IndustryId() { return CachedIndustry(m_lOrvaneIndustryId, *this, OrvaneIndustry); }
// These two read the record on every call and neither use nor fill the cached ids.
int32_t Security::GetCsrcIndustryIdFromTable() { return IndustryFromRecord(*this, CsrcIndustry); }
int32_t Security::GetQnIndustryIdFromTable() { return IndustryFromRecord(*this, OrvaneIndustry); }

CString Security::GetCSRCIndustryName(int brief) {
  return IndustryName(GetCSRC_IndustryId(), kCsrcIndustryNames, kCsrcIndustryParents, brief);
}

CString Security::GetOrvaneIndustryName(int brief) {
  return IndustryName(GetOrvane_IndustryId(), kOrvaneIndustryNames, kOrvaneIndustryParents, brief);
}

// The industry id leads to two integers, one through each step table, and both are turned into
// text by the same code table. Level 0 joins the two texts with a dash, level 1 gives the first,
// any other level the second.
CString Security::GetIndustryCode(int level, bool orvane) {
  const int32_t id = orvane ? GetOrvane_IndustryId() : GetCSRC_IndustryId();
  const CString first = CodeText(kIndustryCodeTexts, CodeValue(kCsrcIndustryParents, id));
  const CString second = CodeText(kIndustryCodeTexts, CodeValue(kIndustryCodeSecondSteps, id));
  if (level == 0)
    return FormatString(u"%s-%s", first, second);
  return level == 1 ? first : second;
}

int32_t Security::GetOrvane_IndustryBlockId() { return CodeValue(kOrvaneIndustryBlocks, GetOrvane_IndustryId()); }

// Asks with the industry id read straight from the record, so the cache plays no part. A security
// that is not a stock is asked about with INT_MIN.
bool Security::IsLimited() {
  const Core::UserInfo* user = Core::UserInfo::GetInstance();
  return user && !user->IsPermitIndustryId(IndustryFromRecord(*this, OrvaneIndustry));
}

CString Security::GetInstitutionName() { return CodeText(kInstitutionNames, GetInstitutionId()); }

int Security::GetFundStyleId() {
  if (!IsFund())
    return INT_MIN;
  // The style sits in bits 17 to 24 of the type id. The unsigned cast keeps the shift from
  // dragging in a sign bit. A type id of 0xA0000 (655360) gives 655360 / 131072 = 5.
  return static_cast<int>((static_cast<uint32_t>(GetSecurityTypeId()) >> 17) & 0xFFu);
}

// The int argument is ignored; the result is the same whatever is passed.
CString Security::GetFundStyleIName(int) { return IsFund() ? CodeText(kFundStyleNames, GetFundStyleId()) : CString(); }

// Being const, it cannot call the non-const GetFundNewInfo and reads the same record kind through
// GlobalRecord. There is no IsFund test: a missing record gives an empty string.
CString Security::GetFundTrusteeShipBank() const {
  const FundNewInfo* record = GlobalRecord<3>(INT_MIN, m_lSecurityId);
  if (!record)
    return {};
  return CodeText(kCustodianBankNames, record->custodianBank);
}

// The lookup is keyed by the security's own id. INT_MIN stands for a security that is not a fund
// and for absent tables alike.
int Security::GetIOPV_Id() {
  TypeMapManage* tables = TypeMapManage::GetInstance();
  return IsFund() && tables ? tables->GetValueByIDITI(kIopvEntries, m_lSecurityId) : INT_MIN;
}

bool Security::Contains(int collectionId) const { return IsSecurityInCollection(collectionId, m_lSecurityId); }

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

// INT_MIN means there is no collection manager to ask.
int Security::GetLeafCollectionId(const CString& key) const {
  CollectionManager* manager = CollectionManager::GetInstance();
  return manager ? manager->GetLeafCollectionId(key) : INT_MIN;
}

void Security::GetCollectionIdSet(std::vector<int>& ids, int objectKind) const {
  GetCollectionsOfSecurity(ids, m_lSecurityId, objectKind);
}

void Security::AddSalesAgencyId(int id) {
  if (!m_pSalesAgency) {
    // The collection is created with the first agency, so a null pointer means none was added. Its
    // storage mode is set before the first item goes in.
    m_pSalesAgency = std::make_unique<Collection>();
    m_pSalesAgency->SetSampleInVector(false);
  }
  m_pSalesAgency->AddItem1(id);  // agency ids lie outside the kind table's ranges
}

// With no agency added, the caller's set is left as it was.
void Security::GetSalesAgency(std::set<int>& ids) const {
  if (m_pSalesAgency)
    m_pSalesAgency->GetCollectionItems(ids, false);
}

}  // namespace Qn::Data
