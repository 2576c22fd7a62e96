#include "data/securities/HisTradeDetail.h"

#include <vector>

#include "driver/engine/ClientDataEngine.h"
#include "driver/io/CLog.h"
#include "platform/base/FileContent.h"
#include "platform/base/ThreadHolds.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

constexpr int kEngineDownload = 0;
constexpr int kEngineLocalOnly = -3;
constexpr int kEngineFailed = -2;
constexpr int kEngineInvalid = -1;

}  // namespace

bool HisTradeDetail::Load(long id, int date, bool localOnly, bool download) {
  if (m_bLoaded && date == m_nDate)
    return true;
  if (date != m_nDate) {
    m_nAttempts = 0;
    m_bLoaded = false;
  }
  if (!localOnly) {
    if (m_nAttemptLimit == 0)
      return false;
    if (m_nAttemptLimit > 0 && m_nAttempts >= m_nAttemptLimit)
      return true;
  }
  ++m_nAttempts;
  m_nDate = date;
  // The day is read into a new detail: the one handed out before stays whole for its readers.
  auto detail = std::make_shared<TradeDetail>();
  const bool read = ReadDay(id, date, localOnly, download, *detail);
  m_pDetail = std::move(detail);
  return read;
}

TradeDetail* HisTradeDetail::GetDetail() const { return HeldForThread(m_pDetail); }

bool HisTradeDetail::ReadDay(long id, int date, bool localOnly, bool download, TradeDetail& detail) {
  CString path;
  if (localOnly) {
    path.Format(u"%s\\%d\\%d\\%d\\%d\\%d.deal", Core::SystemPath::GetInstance()->GetHisRealPath(), date / 10000,
                date / 100 % 100, date % 100, static_cast<int>(id), static_cast<int>(id));
  } else {
    int status = download ? kEngineDownload : kEngineLocalOnly;
    if (!CQnClientDataEngine::GetInstance()->GetHishqFilePath(1, static_cast<int32_t>(id), date, path, &status))
      return false;
    if (status == kEngineFailed) {
      Drive::IO::CLog::Write(u"\nsec|| 历史分时数据文件下载失败, [id = %d,date=%d,Status=%d 文件下载失败]!\n",
                             static_cast<int>(id), date, status);
      return false;
    }
    if (status == kEngineInvalid) {
      m_bLoaded = true;
      Drive::IO::CLog::Write(u"\nsec|| 历史分时数据文件下载失败,[id = %d,date=%d,Status=%d 文件无效,不再下载]!\n",
                             static_cast<int>(id), date, status);
      return false;
    }
  }
  std::vector<BYTE> content;
  if (!ReadFileContent(path, content))
    return false;
  if (content.size() % kDealRecordSize != 0) {
    Drive::IO::CLog::Write(u"\nsec|| 历史分时数据文件与设计数据结构不一致[id = %d,date=%d 文件[%s]]!\n",
                           static_cast<int>(id), date, path);
    return false;
  }
  AppendDealRecords(detail, content.data(), content.size() / kDealRecordSize);
  m_bLoaded = true;
  return true;
}

}  // namespace Qn::Data
