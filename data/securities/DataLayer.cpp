#include "data/securities/DataLayer.h"

#include <cmath>
#include <string>

#include "core/events/EventDispatcher.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/Indicator.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/LayerLog.h"
#include "data/securities/MarketSettings.h"
#include "data/securities/SecuritiesLayerBridge.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "platform/base/Clock.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

// The start-up flags: written by the thread that starts and ends the data layer.
std::atomic<bool> g_dataInited{false};
std::atomic<bool> g_tradeReady{false};
std::atomic<bool> g_businessReady{false};
std::atomic<bool> g_dataWorking{false};

constexpr uint32_t DATA_INIT_OK = 2;
constexpr uint32_t DATA_SECURITY_PRO_LOADED = 4;

void Raise(uint32_t id) { Core::EventDispatcher::GetInstance()->Stimulate(id, 0, 0, 0); }

// Every id of "check_security_id" in "data_market.ini" must have a base-info record.
bool RequiredSecuritiesExist() {
  const CString folder = Core::SystemPath::GetInstance()->GetSystemDataPath();
  const int count = DataStatus::GetIntDataFromIni(folder, u"data_market.ini", u"check_security_id", u"count");
  auto* file = GetGlobalDataFile<1>();
  for (int j = 1; j <= count; ++j) {
    const int id = DataStatus::GetIntDataFromIni(folder, u"data_market.ini", u"check_security_id",
                                                 FormatString(u"c%d", j));
    if (id < 1)
      continue;
    const int32_t index = file ? (file->EnsureLoaded(), file->GetIndexByID(id)) : -1;
    if (index < 0 || index >= file->count || !file->GetDataByIndex(index)) {
      Log(u"交易实体 [%d] 不存在，交易实体码表映射数据不完整！", id);
      return false;
    }
  }
  return true;
}

// Loads the base-info file and checks it; `where` ends the failure line.
bool LoadBaseInfo(const char16_t* failure) {
  CreateGlobalDataFile(tag_GlobalData_type{1});
  if (auto* file = GetGlobalDataFile<1>()) {
    file->loaded = false;
    if (!file->Load(SystemDataFile(u"007_BasicInfoNew.dat"), true)) {
      Log(failure);
      return false;
    }
    if (!RequiredSecuritiesExist())
      return false;
    DataStatus::GetInstance()->SetObjectBasicInfoLoaded(true);
  }
  return true;
}

// Creates the slot's object and loads it from its source, when its kind is switched on.
template <int Kind>
bool LoadGlobalSlot() {
  CreateGlobalDataFile(tag_GlobalData_type{Kind});
  auto* file = GetGlobalDataFile<Kind>();
  if (file)
    Security::LoadGlobalData(file, tag_GlobalData_type{Kind});
  return file != nullptr;
}

uint32_t Elapsed(uint32_t& since) {
  const uint32_t now = GetTickCount();
  const uint32_t elapsed = now - since;
  since = now;
  return elapsed;
}

}  // namespace

bool DataInit() {
  g_dataInited = g_tradeReady = g_businessReady = false;
  Core::EventDispatcher* bus = Core::EventDispatcher::GetInstance();
  for (const uint32_t id : kDataLayerEvents)
    bus->RegisterID(id);
  DataStatus* status = DataStatus::GetInstance();
  status->SetInit(false);
  status->Init();

  if (!LoadBaseInfo(u"交易实体码表映射数据加载失败！"))
    return false;
  Log(u"交易实体码表映射数据加载完成");
  CreateGlobalDataFile(tag_GlobalData_type{7});
  if (auto* indices = GetGlobalDataFile<7>())
    indices->Load(SystemDataFile(u"IndexSearch.dat"), false);
  Log(u"自定义指数码表数据加载完成");
  if (!gpServerTimeLock)
    gpServerTimeLock = new std::mutex;
  RegisterComServer(u"msxml4.dll");
  if (!gpXmlDocument)
    gpXmlDocument = new CXmlDocumentWrapper;

  if (!gpSecurityDataMem)
    gpSecurityDataMem = new SecurityDataMem;
  SetSecuritiesLayer(&TheSecuritiesLayerBridge());
  Log(u"创建证券码表映射表对象");
  if (!gpSecurityCodeMap)
    gpSecurityCodeMap = new SecurityCodeMap;
  if (!gpIndicator)
    gpIndicator = new Indicator;
  Log(u"创建指标信息管理对象");
  if (!ObjectKindTable::GetInstance())
    ObjectKindTable::CreateInstance()->SetPath(u"");
  Log(u"创建全局索引管理对象");
  if (!gpTableDataManager)
    gpTableDataManager = new TableDataManager;
  if (!CollectionManager::GetInstance())
    CollectionManager::CreateInstance();
  Log(u"创建集合树管理对象");

  Raise(DATA_INIT_OK);
  g_dataInited = true;
  g_dataWorking = false;
  return true;
}

bool TradeStart() {
  uint32_t tick = GetTickCount();
  if (!LoadBaseInfo(u"交易实体码表映射数据加载失败！[TradeStart]"))
    return false;
  Log(u"交易实体码表映射数据加载 TIME %d \n", Elapsed(tick));
  Log(u"加载证券码表映射表-开始");
  if (gpSecurityCodeMap && !gpSecurityCodeMap->Build()) {
    Log(u"加载证券码表映射表-失败");
    return false;
  }
  Log(u"加载证券码表映射表-完成");
  Log(u"加载证券码表映射表 TIME %d \n", Elapsed(tick));
  Log(u"加载全局索引-开始");
  if (ObjectKindTable* kinds = ObjectKindTable::GetInstance()) {
    kinds->SetPath(SystemDataFile(u"globalindex.dat"));
    if (!kinds->Load()) {
      Log(u"加载全局索引-失败");
      return false;
    }
  }
  Log(u"加载全局索引-完成");
  Log(u"加载全局索引 TIME %d \n", Elapsed(tick));
  Log(u"建立行情资讯数据对象");
  CreateGlobalDataFile(tag_GlobalData_type{15});
  g_tradeReady = true;
  Log(u"建立行情资讯数据对象 TIME %d \n", Elapsed(tick));
  return true;
}

bool BusinessStart() {
  LoadGlobalSlot<12>();
  Log(u"加载基金净值涨幅");
  LoadGlobalSlot<13>();
  Log(u"加载封闭式基金发行信息");
  LoadGlobalSlot<14>();
  Log(u"加载开放式基金发行信息");
  if (LoadGlobalSlot<11>())
    Log(u"加载交易实体的最新交易日期");
  LoadGlobalSlot<3>();
  Log(u"加载基金最新信息表");
  LoadGlobalSlot<2>();  // the stocks' basic facts, which the industry queries read
  if (gpIndicator) {
    gpIndicator->Load(SystemDataFile(u"Indicator.dat"));
    gpIndicator->LoadIndicatorDesc(SystemDataFile(u"IndicatorParamDesc.dat"));
  }
  Log(u"加载指标信息");
  if (CollectionManager* collections = CollectionManager::GetInstance()) {
    if (!collections->Init(SystemDataFile(u"data_collections.ini"))) {
      Log(u"加载集合树失败");
      return false;
    }
    // The trees are built on a worker; their event comes before the indicator start.
    collections->WaitForTrees();
    Log(u"加载集合树");
    Raise(DATA_SECURITY_INDICATOR_START);
    Log(u"激发事件[DATA_SECURITY_INDICATOR_START]");
    Raise(DATA_SECURITY_PRO_LOADED);
    Log(u"激发事件[DATA_SECURITY_PRO_LOADED]");
  }
  g_businessReady = true;
  return true;
}

}  // namespace Qn::Data

using namespace Qn::Data;

extern "C" {

bool SecurityInit() { return DataInit() && TradeStart() && BusinessStart(); }

bool SecurityStart() {
  if (!g_dataInited || !g_tradeReady || !gpSecurityDataMem)
    return false;
  const CString folder = Qn::Core::SystemPath::GetInstance()->GetSystemDataPath();
  const int count = DataStatus::GetIntDataFromIni(folder, u"data_market.ini", u"market_list", u"mlcount");
  g_dataWorking = true;
  for (int i = 0; i < count; ++i) {
    const int32_t market =
        DataStatus::GetIntDataFromIni(folder, u"data_market.ini", u"market_list", FormatString(u"ml%d", i + 1));
    ObjectKindTable* kinds = ObjectKindTable::GetInstance();
    if (!kinds || kinds->GetKind(market, true) != kKindIndexByExchange) {
      Log(u"启动实时行情,交易所id[%d]非法", market);
      continue;
    }
    Log(u"从配置文件取得交易所数据[system\\data_market.ini][%d]", market);
    CString url = Qn::Core::UserInfo::SysInfo()->GetServerAddr(u"HQ", FormatString(u"%d", market));
    url.TrimRight();
    Log(u"从配置文件取得交易所行情服务器地址URL[serverlistX.ini][%d][%s]", market, url);
    const std::optional<MarketSettings> settings = ReadMarketSettings(market, url);
    if (!settings)
      continue;
    gpSecurityDataMem->SetRestartLimit(i, static_cast<int16_t>(settings->resetMaxCount));
    gpSecurityDataMem->AddMarket(*settings);
    gpSecurityDataMem->StartMarketThread(*settings);
  }
  Log(u"启动盘中实时任务，这些任务直接从服务器请求数据，然后解析到交易实体中");
  gpSecurityDataMem->StartMissions(SystemDataFile(u"data_mission.ini"));
  return true;
}

bool SecurityEnd() {
  // Its workers use the collections and the securities, so it goes first.
  delete gpTableDataManager;
  gpTableDataManager = nullptr;
  CollectionManager::DeleteInstance();
  if (gpSecurityDataMem) {
    gpSecurityDataMem->Shutdown();
    SetSecuritiesLayer(nullptr);
    delete gpSecurityDataMem;
    gpSecurityDataMem = nullptr;
  }
  if (gpSecurityCodeMap) {
    gpSecurityCodeMap->Clear();
    delete gpSecurityCodeMap;
    gpSecurityCodeMap = nullptr;
  }
  if (ObjectKindTable* kinds = ObjectKindTable::GetInstance())
    kinds->Clear();
  ObjectKindTable::DeleteInstance();
  delete gpIndicator;
  gpIndicator = nullptr;
  delete gpXmlDocument;
  gpXmlDocument = nullptr;
  DeleteGlobalDataFiles();
  delete gpServerTimeLock;
  gpServerTimeLock = nullptr;
  g_dataInited = g_tradeReady = g_businessReady = g_dataWorking = false;
  Qn::Core::EventDispatcher* bus = Qn::Core::EventDispatcher::GetInstance();
  bus->Stimulate(DATA_SHUTDOWN, 0, 0, 0);
  for (const uint32_t id : kDataLayerEvents)
    bus->UnRegisterID(id);
  return true;
}

Security* GetSecurity(int32_t id) { return gpSecurityDataMem ? gpSecurityDataMem->FindSecurity(id) : nullptr; }

bool RemoveSecurity(int32_t id) {
  if (!gpSecurityDataMem)
    return false;
  if (gpSecurityCodeMap)
    gpSecurityCodeMap->Remove(id);
  return gpSecurityDataMem->RemoveSecurity(id);
}

const WCHAR* GetSecurityCode(int32_t id) {
  thread_local CString code;
  code = gpSecurityCodeMap ? gpSecurityCodeMap->GetCode(id) : CString();
  return code;
}

const WCHAR* GetSecurityName(int32_t id) {
  thread_local CString name;
  name = gpSecurityCodeMap ? gpSecurityCodeMap->GetName(id) : CString();
  return name;
}

int32_t GetSecurityId(const WCHAR* code) {
  return gpSecurityCodeMap && code ? gpSecurityCodeMap->GetIdByCode(code) : -1;
}

int32_t GetSecurityIdByName(const WCHAR* name) {
  return gpSecurityCodeMap && name ? gpSecurityCodeMap->GetSecurityIdByName(name) : -1;
}

void ForEachSecurity(bool (*callback)(Security* security, void* context), void* context) {
  if (gpSecurityDataMem && callback)
    gpSecurityDataMem->ForEachSecurity([&](SecurityQuotation* security) { return callback(security, context); });
}

void ForEachSecurityStatic(bool (*callback)(Security* security)) {
  if (gpSecurityDataMem && callback)
    gpSecurityDataMem->ForEachSecurity([&](SecurityQuotation* security) { return callback(security); });
}

int GetSecurityCount() { return gpSecurityDataMem ? gpSecurityDataMem->GetSecurityCount() : 0; }

bool IsDataInited() { return g_dataInited; }

bool IsDataWorking() { return g_dataWorking; }

int GetSecurityThreadCount() { return gpSecurityDataMem ? gpSecurityDataMem->GetThreadCount() : 0; }

bool GetTradeFirstDataFlag(int32_t market) {
  const SecurityData* thread = gpSecurityDataMem ? gpSecurityDataMem->GetSecurityData(market) : nullptr;
  return thread && thread->GetFirstQuoteSeen();
}

IndicatorData* GetIndicatorData(int32_t id) { return gpIndicator ? gpIndicator->GetIndicator(id) : nullptr; }

IndicatorData* GetIndicatorDataByIndex(int index) {
  return gpIndicator ? gpIndicator->GetIndicatorByIndex(index) : nullptr;
}

bool IsZero(double value) { return std::fabs(value) < 1e-6; }

void SetSecurityMaxCount(long count) {
  if (count > 0 && gpSecurityDataMem)
    gpSecurityDataMem->SetSecurityLimit(static_cast<int32_t>(count));
}

void SetResetMaxCount(int16_t count) {
  if (gpSecurityDataMem)
    gpSecurityDataMem->SetRestartLimit(0, count);
}

void SetResetWhenTimeout(bool on) {
  if (gpSecurityDataMem)
    gpSecurityDataMem->SetResetWhenTimeout(on);
}

bool RegisterComServer(const WCHAR* /*library*/) { return false; }

}  // extern "C"
