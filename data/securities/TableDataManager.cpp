// The table data manager's life: its followers, its two start-up workers, the
// table build and the institution collections.
#include "data/securities/TableDataManager.h"

#include "core/events/EventDispatcher.h"
#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/Indicator.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/LayerLog.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityTypeId.h"
#include "data/status/DataStatus.h"

namespace Qn::Data {

namespace {

// Code table 31 names a fund's custodian bank.
constexpr int kCustodianTable = 31;
// The tables that get a value-to-row index of their ids, in this order.
constexpr int32_t kIndexedTables[] = {kBondTable,       kStockTable,   kFundTable, kWarrantTable,
                                      kRepurchaseTable, kFuturesTable, kIndexTable, kAllSecurities};

Core::EventDispatcher* Bus() { return Core::EventDispatcher::GetInstance(); }

// The kind table of a security; kSecurityTableCount when it belongs to none.
int32_t KindTableOf(Security& security) {
  // The bond test reads the class bits straight from the type id, e.g. id 0x1020 gives (0x1020 >>
  // 4) & 15 = 2, and first rules out an invalid id, whose bits mean nothing. The first test that
  // matches decides, so a security gets one kind here at most; reordering the tests could move a
  // security that satisfies two of them.
  if (!security.IsInvalidSecurity() && SecurityTypeId::Class(security.GetSecurityTypeId()) == 2)
    return kBondTable;
  if (security.IsStock())
    return kStockTable;
  if (security.IsFund())
    return kFundTable;
  if (security.IsWarrant())
    return kWarrantTable;
  if (security.IsRepurchase())
    return kRepurchaseTable;
  if (security.IsFutures())
    return kFuturesTable;
  if (security.IsIndex())
    return kIndexTable;
  // This value lies one past the last table, so BuildTables must compare against it before using
  // the result as an index.
  return kSecurityTableCount;
}

// Appends the ids to column 0 after whatever rows the table already has. The old row count is read
// before AddRow because it is the first new row: with 2 rows and 3 ids, rows 2 to 4 are written.
void FillIds(Core::Table_Indicator& table, const std::vector<int32_t>& ids) {
  const uint32_t first = table.GetRowCount();
  table.AddRow(static_cast<uint32_t>(ids.size()));
  for (size_t i = 0; i < ids.size(); ++i)
    table.SetCell(0, first + static_cast<uint32_t>(i), ids[i]);
}

}  // namespace

// The tables exist before any event is followed, so a handler that fires at once finds them in
// place.
TableDataManager::TableDataManager() : m_query(std::make_unique<LogicalBusiness>()) {
  ResetTables();
  ReceiveBigFileBlocks(true);
  FollowEvents(true);
}

// The order matters. Unfollowing first keeps events from starting more work, the stop flags then
// let running workers leave early, and the join comes before the members are destroyed because the
// workers run on this object.
TableDataManager::~TableDataManager() {
  FollowEvents(false);
  m_stop = true;
  if (gpSecurityDataMem)
    gpSecurityDataMem->SetStopping(true);
  TerminalThreadPool();
  ReceiveBigFileBlocks(false);
  // A caller still inside ChangeTables finishes before the tables go.
  const std::lock_guard hold(m_lock);
}

// One list serves both directions, so an event added here is also given up on destruction. Removal
// builds a fresh delegate from the same object and method, which has to match the one registered.
void TableDataManager::FollowEvents(bool on) {
  using Handler = void (TableDataManager::*)(uint32_t, uint32_t, uint64_t, int64_t);
  const std::pair<uint32_t, Handler> followers[] = {
      {DATA_SECURITY_INDICATOR_START, &TableDataManager::OnIndicatorStart},
      {DATA_SECURITY_BASEMENT_LOADED, &TableDataManager::OnBasementLoaded},
      {EVT_KLINE_RELOAD, &TableDataManager::OnKLineDownloaded},
      {EVT_RELEASE_CACHE, &TableDataManager::OnReleaseCache},
      {EVT_RESET_CACHE, &TableDataManager::OnResetCache},
  };
  Core::EventDispatcher* bus = Bus();
  for (const auto& [id, handler] : followers) {
    if (on)
      bus->Follow(id, Delegate::MakeDelegate(this, handler));
    else
      bus->OmitFunction(id, Delegate::MakeDelegate(this, handler));
  }
}

// Null for a kind outside 0 to kSecurityTableCount - 1. The manager keeps ownership of the table.
Core::Table_Indicator* TableDataManager::GetSecurityTable(int32_t kind) {
  return kind >= 0 && kind < kSecurityTableCount ? m_tables[static_cast<size_t>(kind)].get() : nullptr;
}

// Gives -1 for an unknown name, which includes names asked for before BuildTables has filled the
// map.
int32_t TableDataManager::GetIndicatorIdByName(const CString& name) const {
  const auto found = m_indicatorNames.find(std::u16string(name.GetString()));
  return found == m_indicatorNames.end() ? -1 : found->second;
}

void TableDataManager::ResetTables() {
  // In place: callers keep the tables' addresses.
  for (auto& table : m_tables) {
    if (!table)
      table = std::make_unique<Core::Table_Indicator>();
    *table = Core::Table_Indicator();
    // Column 0 holds the security ids; FillIds writes to it and MakeReference indexes it, so it
    // must be there before any row is added.
    table->AddParameterColumn(Core::dtype_int4, false);
  }
}

// Collects the pointers first, so callers do their slow work after ForEachSecurity has returned
// and not inside its callback. The list is empty without a security store, and the securities are
// not owned by it.
std::vector<Security*> TableDataManager::Walk() const {
  std::vector<Security*> securities;
  if (!gpSecurityDataMem)
    return securities;
  securities.reserve(static_cast<size_t>(gpSecurityDataMem->GetSecurityCount()));
  gpSecurityDataMem->ForEachSecurity([&](SecurityQuotation* security) {
    securities.push_back(security);
    return Stopping();
  });
  return securities;
}

void TableDataManager::StartWorker(void (TableDataManager::*body)()) {
  // Checking for a stop and adding the thread happen under one lock, so a worker is either in the
  // list for TerminalThreadPool to join or never started.
  const std::lock_guard hold(m_workersLock);
  if (!Stopping())
    m_workers.emplace_back(body, this);
}

void TableDataManager::TerminalThreadPool() {
  // A worker may start another (A starts B through event 7), so drain until none is left.
  for (;;) {
    // The threads are swapped out under the lock but joined outside it. A worker being joined may
    // itself call StartWorker, which needs the same lock, and joining while holding it would
    // deadlock.
    std::vector<std::thread> workers;
    {
      const std::lock_guard hold(m_workersLock);
      workers.swap(m_workers);
    }
    if (workers.empty())
      return;
    for (std::thread& worker : workers)
      if (worker.joinable())
        worker.join();
  }
}

void TableDataManager::OnIndicatorStart(uint32_t, uint32_t, uint64_t, int64_t) {
  StartWorker(&TableDataManager::WorkerA);
}

void TableDataManager::OnBasementLoaded(uint32_t, uint32_t, uint64_t, int64_t) {
  StartWorker(&TableDataManager::WorkerB);
}

// First half of the start-up chain: the tables are built, then the event raised here reaches
// OnBasementLoaded, which starts WorkerB. The second stop check keeps a build that was cut short
// from being announced as loaded.
void TableDataManager::WorkerA() {
  if (Stopping())
    return;
  BuildTables();
  if (Stopping())
    return;
  Bus()->Stimulate(DATA_SECURITY_BASEMENT_LOADED, 0, 0, 0);
  Log(u"激发事件DATA_SECURITY_BASEMENT_LOADED[全局码表索引数据加载完成]");
}

// Second half of the chain, which needs the first to have finished; its closing event tells
// followers that the institution links are in place.
void TableDataManager::WorkerB() {
  if (Stopping())
    return;
  DoSecurityInsituttion();
  if (Stopping())
    return;
  Bus()->Stimulate(DATA_SECURITY_TYPE_LOADED, 0, 0, 0);
  Log(u"激发事件[DATA_SECURITY_TYPE_LOADED][在交易实体和券机构ID映射关系建立之后，激发该事件,控制层必须检查该事件=3."
      u"17以下所有任务已经完成]");
}

void TableDataManager::BuildTables() {
  // Held for the whole build, so the destructor, which takes the same lock, cannot free the tables
  // halfway through.
  const std::lock_guard hold(m_lock);
  if (!m_query || !gpSecurityDataMem)
    return;
  // A second event 15 builds the tables afresh rather than listing every security twice.
  ResetTables();
  const std::vector<Security*> securities = Walk();
  std::vector<int32_t> all;
  all.reserve(securities.size());
  for (Security* security : securities)
    all.push_back(security->GetId());
  FillIds(*m_tables[kAllSecurities], all);
  Log(u"在table中建立交易实体参数列,存储交易实体ID-为了缓存指标");
  DataStatus* status = DataStatus::GetInstance();
  // The flag stays false while the tables are being filled and turns true further down. A stop
  // inside the loop below returns with it still false.
  status->SetSecurityPropertyInited(false);
  Log(u"设置交易实体属性数据加载状态 false");
  Log(u"在table中设置Security的券ID和机构ID...");

  std::array<std::vector<int32_t>, kSecurityTableCount> kinds;
  for (Security* security : securities) {
    if (Stopping())
      return;
    const int32_t id = security->GetId();
    const int32_t kind = KindTableOf(*security);
    // A custom index is listed in its own table in addition to its kind's table, so one id can
    // appear in both.
    if (IsCustomIndexId(id))
      kinds[kCustomIndexTable].push_back(id);
    if (kind != kSecurityTableCount)
      kinds[static_cast<size_t>(kind)].push_back(id);
  }
  for (int32_t kind = kStockTable; kind < kSecurityTableCount; ++kind)
    FillIds(*m_tables[static_cast<size_t>(kind)], kinds[static_cast<size_t>(kind)]);
  Log(u"将所有交易实体按照证券类型分别保存在子表中，以提高访问的效率");
  // The indexes are made after the rows are filled, since they map the ids already present. The
  // custom index table gets none.
  for (const int32_t kind : kIndexedTables)
    m_tables[static_cast<size_t>(kind)]->MakeReference(0);
  Log(u"各表建立记录索引，以便提高效率");
  Core::Table_Indicator& table0 = *m_tables[kAllSecurities];
  // Strips everything but the id column; with 5 columns the call is DeleteCol(1, 4). A table that
  // has just its id column skips this.
  if (table0.GetColCount() > 1)
    table0.DeleteCol(1, table0.GetColCount() - 1);

  if (gpIndicator) {
    const int count = gpIndicator->GetIndicatorCount();
    // try_emplace keeps the first id when a name occurs twice, and a rebuild leaves names from an
    // earlier pass untouched.
    for (int i = 0; i < count; ++i)
      if (const IndicatorData* record = gpIndicator->GetIndicatorByIndex(i))
        m_indicatorNames.try_emplace(std::u16string(record->Name().GetString()), record->id);
  }
  status->SetSecurityPropertyInited(true);
  Log(u"设置交易实体属性数据加载状态 true，之后获取交易实体属性数据时将判断是否已经缓存成功，如果缓存失败，程序将重新"
      u"提取数据");
  Log(u"解析大文件");
  ParseSystemBigFiles();
  Log(u"从配置文件读取通用交易实体缓存指标[system\\data_indicator.ini]");
}

// Links securities to entities, entities to institutions, and fund entities to their custodian
// banks. Once a pass has completed, later calls return at once.
void TableDataManager::DoSecurityInsituttion() {
  if (Stopping() || m_institutionsBuilt || !gpSecurityDataMem)
    return;
  for (Security* security : Walk()) {
    CollectionManager* collections = CollectionManager::GetInstance();
    if (Stopping())
      return;
    if (!collections)
      continue;
    const int32_t id = security->GetId();
    const int32_t entity = security->GetSecurity1Id();
    const CString name = security->GetName();
    // The two calls form a chain: the security goes under its entity, and the entity under its
    // institution.
    collections->AddCollectionItem(entity, id, name);
    collections->AddCollectionItem(security->GetInstitutionId(), entity, name);
    // The record is looked up for funds alone and may be absent, hence the null check. The
    // custodian link carries the bank's name from the code table, not the security's.
    const FundNewInfo* info = security->IsFund() ? GlobalRecord<3>(INT_MIN, id) : nullptr;
    if (info)
      collections->AddCollectionItem(info->custodianBank, entity,
                                     TypeMapManage::GetInstance()->GetDatByID(kCustodianTable, info->custodianBank));
  }
  Log(u"建立交易实体和券机构ID映射关系");
  // Set after the loop, so a pass ended by a stop does not count as done.
  m_institutionsBuilt = true;
}

}  // namespace Qn::Data
