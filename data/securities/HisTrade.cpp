#include "data/securities/HisTrade.h"

#include <cstring>

#include "data/datafile/DataFileIO.h"
#include "data/records/FundRules.h"
#include "data/securities/SecurityTradeDate.h"
#include "platform/base/CString.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

namespace {

// Bars arrive through Load only: a path-only file never loads on access.
std::unique_ptr<HisTrade::KLineFile> NewKLineFile() {
  auto file = std::make_unique<HisTrade::KLineFile>();
  file->pathOnly = true;
  return file;
}

}  // namespace

HisTrade::HisTrade() { CreatePointer(); }

HisTrade::~HisTrade() = default;

void HisTrade::CreatePointer() {
  if (!m_pKLine)
    m_pKLine = NewKLineFile();
  if (!m_pScratch)
    m_pScratch = std::make_unique<HisTradeData>();
}

void HisTrade::UnLoad() {
  std::lock_guard lock(m_lock);
  m_pKLine.reset();
  m_pReload.reset();
  m_retiredKLines.clear();
  m_pScratch.reset();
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
    m_retiredKLines.push_back(std::move(m_pKLine));
    m_pKLine = std::move(m_pReload);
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
    return m_pKLine->loaded ? m_pKLine->GetDataByIndex(index) : nullptr;
  }
  if (!m_pScratch || !m_pNavs)
    return nullptr;
  ConvertFundData2HisTradeData(index, Invalid_Index_First);
  return m_pScratch.get();
}

HisTradeData* HisTrade::GetDataByDate(int32_t date, tag_Data_Invalid_index policy) {
  std::lock_guard lock(m_lock);
  if (m_pKLine) {
    m_pKLine->invalidIndexPolicy = policy;
    if (!m_pKLine->loaded)
      return nullptr;
    return m_pKLine->GetDataByIndex(date == 0 ? 0 : m_pKLine->GetIndexByDate(date));
  }
  if (!m_pScratch || !m_pNavs)
    return nullptr;
  ConvertFundData2HisTradeData(m_pNavs->GetIndexByDate(date), policy);
  return m_pScratch.get();
}

void HisTrade::ConvertFundData2HisTradeData(int32_t index, tag_Data_Invalid_index policy) {
  m_pNavs->invalidIndexPolicy = policy;
  m_pNavs->EnsureLoaded();
  FillBarFromNav(*m_pNavs, index, *m_pScratch);
}

bool HisTrade::DealFundOpenHisTrade(NavFile* navs) {
  if (!navs)
    return false;
  std::lock_guard lock(m_lock);
  m_pNavs = navs;
  if (m_pKLine)
    m_retiredKLines.push_back(std::move(m_pKLine));
  m_pReload.reset();
  return true;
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
