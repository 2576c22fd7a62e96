#include "data/missions/BondValuationCache.h"

namespace Qn::Data {

bool BondValuationCache::Load(std::span<const uint8_t> records) {
  const std::lock_guard hold(m_lock);
  const auto count = static_cast<int32_t>(records.size() / sizeof(BondValuation));
  // A data file filled from memory keeps its first records until it is reset
  // (securities rely on that); the feed's every delivery replaces the last.
  if (count > 0)
    m_file.loaded = false;
  return m_file.Parse(count, records.empty() ? nullptr : records.data(), false);
}

bool BondValuationCache::Find(int32_t securityId, BondValuation& valuation) {
  const std::lock_guard hold(m_lock);
  if (!m_file.loaded)
    return false;
  const int32_t index = m_file.GetIndexByID(securityId);
  if (index < 0 || index >= m_file.count)
    return false;
  valuation = m_file.records[index];
  return true;
}

int32_t BondValuationCache::Count() {
  const std::lock_guard hold(m_lock);
  return m_file.loaded ? m_file.count : 0;
}

}  // namespace Qn::Data
