/*
 * Loads the sample list from the fund table or from an XML file and answers lookups by row and by
 * id. Two maps work together: one owns the samples by row, the other leads from an id to its row.
 * Reads pass through FillOnceFundsAreComplete, which performs the delayed load under a lock when
 * the tables were not ready at construction.
 */
#include "business/stat/QnBusiness.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "formula/config/CfgManager.h"
#include "formula/sample/IndSample.h"
#include "widgets/panes/DecimalText.h"

IndSampleManager* IndSampleManager::GetInstance() {
  static IndSampleManager instance;
  return &instance;
}

IndSampleManager::IndSampleManager() {
  if (!Qn::Data::LogicalBusiness::GetSecurityTable(Qn::Data::kFundTable)) {
    LoadXml(CfgManager::GetInstance()->GetFundIndicatorPath() + u"security.xml");
    // The waiting flag stays false here, so reads go straight to the maps.
    return;
  }
  // The fund table exists from the data layer's start but is empty, or half
  // filled, until the build marks the tables complete.
  m_awaitingFunds = true;
  // Fills at once when the tables are already complete; otherwise the flag stays set and a later
  // read tries again.
  FillOnceFundsAreComplete();
}

IndSampleManager::IndSampleManager(const Qn::Core::Table_Indicator& funds) { LoadTable(funds); }

IndSampleManager::IndSampleManager(const CString& securityXml) { LoadXml(securityXml); }

IndSampleManager::~IndSampleManager() = default;

bool IndSampleManager::FillOnceFundsAreComplete() const {
  // The usual path once the list is filled, taken without the lock.
  if (!m_awaitingFunds) return true;
  const std::lock_guard hold(m_fillLock);
  // Another thread may have filled the list while this one waited for the lock.
  if (!m_awaitingFunds) return true;
  if (!Qn::Data::DataStatus::GetInstance()->GetSecurityPropertyInited()) return false;
  const Qn::Core::Table_Indicator* funds = Qn::Data::LogicalBusiness::GetSecurityTable(Qn::Data::kFundTable);
  if (!funds) return false;
  // Runs with the lock held and the flag still set, so loading must not call the public reads of
  // this list: they would lock the same mutex again.
  LoadTable(*funds);
  // Cleared only after the maps are complete. Clearing it earlier would let other threads past the
  // unlocked check while the maps are still changing.
  m_awaitingFunds = false;
  return true;
}

void IndSampleManager::LoadTable(const Qn::Core::Table_Indicator& funds) const {
  Qn::Business::QnBusiness business;
  const int rows = static_cast<int>(funds.GetRowCount());
  for (int row = 0; row < rows; ++row) {
    int32_t id = 0;
    funds.GetCell(0, static_cast<uint32_t>(row), id);
    Qn::Data::SecurityQuotation* security = business.GetSecurityNow(id);
    // Skipping keeps the row numbers of the table: if row 1 of three is unknown, the samples lie
    // under rows 0 and 2.
    if (!security) continue;
    Add(row, id, IndSample(security->GetId(), security->GetCode(false), security->GetName()));
  }
}

void IndSampleManager::LoadXml(const CString& path) {
  Qn::Data::CXmlDocumentWrapper document;
  if (!document.Load(path)) return;
  Qn::Data::CXmlNodeWrapper root(document.AsNode());
  const int children = static_cast<int>(root.NumNodes());
  for (int i = 0; i < children; ++i) {
    Qn::Data::CXmlNodeWrapper child(root.GetNode(i));
    // A comment or text between the entries keeps its row number empty.
    if (child.NodeType() != u"element") continue;
    const int id = Qn::UI::DecimalInt(child.GetValue(u"id"));
    Add(i, id, IndSample(id, child.GetValue(u"code"), child.GetValue(u"name")));
  }
}

// The two maps are filled independently. Adding id 7 under row 0 and again under row 3 stores both
// samples, but a lookup of id 7 still leads to row 0.
void IndSampleManager::Add(int row, int id, const IndSample& sample) const {
  m_samples.try_emplace(row, std::make_unique<IndSample>(sample));
  m_rows.try_emplace(id, row);
}

int IndSampleManager::GetCount() const {
  if (!FillOnceFundsAreComplete()) return 0;
  return static_cast<int>(m_samples.size());
}

int IndSampleManager::GetRowById(int id) const {
  if (!FillOnceFundsAreComplete()) return 0;
  const auto found = m_rows.find(id);
  return found == m_rows.end() ? static_cast<int>(m_rows.size()) : found->second;
}

const IndSample* IndSampleManager::GetSecurity(int row) const {
  if (!FillOnceFundsAreComplete()) return nullptr;
  const auto found = m_samples.find(row);
  return found == m_samples.end() ? nullptr : found->second.get();
}

std::vector<const IndSample*> IndSampleManager::GetSamples() const {
  std::vector<const IndSample*> samples;
  if (!FillOnceFundsAreComplete()) return samples;
  samples.reserve(m_samples.size());
  // The map is ordered by row, which gives the promised order. The pointers remain owned by this
  // list.
  for (const auto& [row, sample] : m_samples) samples.push_back(sample.get());
  return samples;
}

const IndSample* IndSampleManager::GetSampleById(int id) const {
  if (!FillOnceFundsAreComplete()) return nullptr;
  const auto found = m_rows.find(id);
  // GetSecurity repeats the fill check, which returns at once because the list no longer waits and
  // the lock has been released.
  return found == m_rows.end() ? nullptr : GetSecurity(found->second);
}
