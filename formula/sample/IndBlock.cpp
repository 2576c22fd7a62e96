/*
 * Fills a block by looking ids up in a sample list and keeping pointers to the samples found,
 * sorted again by code after a change. LoadBlock starts afresh and sets the loaded mark that
 * GetBlock insists on, while Merge adds to what is there.
 */
#include <algorithm>
#include <unordered_set>

#include "business/stat/QnBusiness.h"
#include "data/securities/SecurityQuotation.h"
#include "formula/sample/IndSample.h"

const IndSampleManager& IndBlock::Samples() const { return m_list ? *m_list : *IndSampleManager::GetInstance(); }

void IndBlock::Clear() {
  m_samples.clear();
  m_loaded = false;
}

bool IndBlock::LoadBlock(const std::vector<int>& ids) {
  Clear();
  const IndSampleManager& samples = Samples();
  for (const int id : ids) {
    if (const IndSample* sample = samples.GetSampleById(id)) m_samples.push_back(sample);
  }
  SortByCode();
  m_loaded = true;
  return true;
}

bool IndBlock::Merge(const std::vector<int>& ids) {
  const IndSampleManager& samples = Samples();
  std::unordered_set<int> present;
  for (const IndSample* sample : m_samples) present.insert(sample->GetId());
  bool added = false;
  for (const int id : ids) {
    if (present.count(id)) continue;
    const IndSample* sample = samples.GetSampleById(id);
    if (!sample) continue;
    m_samples.push_back(sample);
    // Recorded at once, so an id repeated within the list is added a single time: merging 5, 5
    // into an empty block gives one sample.
    present.insert(id);
    added = true;
  }
  if (added) SortByCode();
  return added;
}

bool IndBlock::GetBlock(std::vector<const IndSample*>& out, bool includeST) const {
  // An unloaded block leaves the caller's list as it was.
  if (!m_loaded) return false;
  if (includeST) {
    out = m_samples;
    return true;
  }
  out.clear();
  Qn::Business::QnBusiness business;
  for (const IndSample* sample : m_samples) {
    Qn::Data::SecurityQuotation* security = business.GetSecurityNow(sample->GetId());
    if (security && security->IsST()) continue;
    out.push_back(sample);
  }
  return true;
}

// Does not look at the loaded mark: samples merged into a block that was never loaded are listed
// here, though GetBlock still refuses.
void IndBlock::GetSampleId(std::vector<int>& out) const {
  out.clear();
  for (const IndSample* sample : m_samples) out.push_back(sample->GetId());
}

void IndBlock::SortByCode() {
  // Stable, so samples of one code keep the order they came in.
  std::stable_sort(m_samples.begin(), m_samples.end(),
                   [](const IndSample* a, const IndSample* b) { return a->GetCode() < b->GetCode(); });
}
