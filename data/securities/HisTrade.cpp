#include "data/securities/HisTrade.h"

#include <algorithm>

#include "data/datafile/DataFileIO.h"
#include "data/records/FundRules.h"
#include "data/securities/SecurityTradeDate.h"
#include "platform/base/CString.h"
#include "platform/base/Clock.h"
#include "platform/base/ThreadHolds.h"

namespace Qn::Data {

namespace {

// The bar of NAV record i, the first one outside the records; null without bars.
HisTradeData* NavBarAt(std::vector<HisTradeData>* bars, int32_t index) {
  if (!bars || bars->empty())
    return nullptr;
  const bool inside = index >= 0 && static_cast<size_t>(index) < bars->size();
  return &(*bars)[inside ? static_cast<size_t>(index) : 0];
}

// Bars arrive through Load only: a path-only file never loads on access.
std::shared_ptr<HisTrade::KLineFile> NewKLineFile() {
  auto file = std::make_shared<HisTrade::KLineFile>();
  file->pathOnly = true;
  return file;
}

}  // namespace

HisTrade::HisTrade() { CreatePointer(); }

HisTrade::~HisTrade() = default;

void HisTrade::CreatePointer() {
  if (!m_pKLine)
    m_pKLine = NewKLineFile();
}

void HisTrade::UnLoad() {
  std::lock_guard lock(m_lock);
  m_pKLine.reset();
  m_pReload.reset();
  m_pNavs.reset();
  m_pNavBars.reset();
  ++m_barsVersion;
}

bool HisTrade::Load(long id, bool download, bool throughEngine) {
  std::lock_guard lock(m_lock);
  if (!m_pNavs)
    CreatePointer();
  if (!m_pKLine)
    return false;
  KLineFile& file = m_pReload ? *m_pReload : *m_pKLine;
  const uint64_t now = GetClock().Milliseconds();
  // Used-up tries start again once the back-off has passed.
  if (!file.loaded && file.tries >= kLoadTries) {
    if (now < m_retryAt)
      return true;
    file.tries = 0;
  }
  file.tryLimit = kLoadTries;
  file.buildMaps = false;
  file.Asyn = download;
  const bool read = file.Load(throughEngine, true, static_cast<int32_t>(id), 0);
  if (!file.loaded && file.tries >= kLoadTries)
    m_retryAt = now + kRetryDelayMs;
  if (m_pReload && m_pReload->loaded) {
    m_pKLine = std::move(m_pReload);
    ++m_barsVersion;
  }
  if (read)
    return true;
  LogDataFile(FormatString(u"下载K线数据文件失败[%d]！", static_cast<int32_t>(id)));
  return false;
}

bool HisTrade::Reset() {
  std::lock_guard lock(m_lock);
  if (!m_pKLine)
    return false;
  // Loading again into the shown file would free the bars its readers hold.
  m_pReload = NewKLineFile();
  return true;
}

int32_t HisTrade::GetDataCount() {
  std::lock_guard lock(m_lock);
  if (m_pKLine)
    return m_pKLine->count;
  if (!m_pNavs)
    return 0;
  m_pNavs->EnsureLoaded();
  return m_pNavs->count;
}

HisTradeData* HisTrade::GetDataByIndex(int32_t index, tag_Data_Invalid_index policy) {
  std::lock_guard lock(m_lock);
  if (m_pKLine) {
    m_pKLine->invalidIndexPolicy = policy;
    return m_pKLine->loaded ? HeldForThread(m_pKLine)->GetDataByIndex(index) : nullptr;
  }
  return NavBarAt(ConvertFundData2HisTradeData(), index);
}

HisTradeData* HisTrade::GetDataByDate(int32_t date, tag_Data_Invalid_index policy) {
  std::lock_guard lock(m_lock);
  if (m_pKLine) {
    m_pKLine->invalidIndexPolicy = policy;
    if (!m_pKLine->loaded)
      return nullptr;
    KLineFile* file = HeldForThread(m_pKLine);
    return file->GetDataByIndex(date == 0 ? 0 : file->GetIndexByDate(date));
  }
  NavBars* bars = ConvertFundData2HisTradeData();
  return bars ? NavBarAt(bars, m_pNavs->GetIndexByDate(date)) : nullptr;
}

HisTrade::NavBars* HisTrade::ConvertFundData2HisTradeData() {
  if (!m_pNavs)
    return nullptr;
  if (!m_pNavBars) {
    m_pNavs->EnsureLoaded();
    if (!m_pNavs->loaded)
      return nullptr;
    auto bars = std::make_shared<NavBars>(static_cast<size_t>(std::max(m_pNavs->count, 0)));
    for (size_t i = 0; i < bars->size(); ++i)
      FillBarFromNav(*m_pNavs, static_cast<int32_t>(i), (*bars)[i]);
    m_pNavBars = std::move(bars);
  }
  return HeldForThread(m_pNavBars);
}

bool HisTrade::DealFundOpenHisTrade(std::shared_ptr<NavFile> navs) {
  if (!navs)
    return false;
  std::lock_guard lock(m_lock);
  if (navs != m_pNavs) {
    m_pNavs = std::move(navs);
    m_pNavBars.reset();
    ++m_barsVersion;
  }
  m_pKLine.reset();
  m_pReload.reset();
  return true;
}

uint64_t HisTrade::BarsVersion() {
  std::lock_guard lock(m_lock);
  return m_barsVersion;
}

bool HisTrade::LoadTradeDate(SecurityTradeDate* calendar) {
  if (!calendar)
    return false;
  std::lock_guard lock(m_lock);
  if (calendar->IsLoaded())
    return true;
  if (m_pKLine) {
    for (int32_t i = 0; i < m_pKLine->count; ++i)
      calendar->Add(m_pKLine->records[i].date, i);
  } else if (m_pNavs && m_pNavs->loaded) {
    for (int32_t i = 0; i < m_pNavs->count; ++i)
      calendar->Add(m_pNavs->records[i].date, i);
  }
  calendar->Loaded();
  return true;
}

}  // namespace Qn::Data
