#pragma once
// The holder of the data layer's live objects: the security map (id to its
// SecurityQuotation), its lock, the stop flag that ends walks at shutdown,
// the security limit the quote threads respect, the quote threads in 256
// slots with their restart limits, and the intraday mission threads.
//
// Every read, change and walk of the map holds one recursive lock, so a
// walk's callback may look securities up again. Objects taken out of the map
// (RemoveSecurity, ClearAllSecurities) are kept until Shutdown, because the
// lookups hand out plain pointers that another thread may still hold.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/MarketSettings.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/COleDateTime.h"

namespace Qn::Data {

class MissionThreads;

// Raised with (0, 0, market) when a non-empty map drops its real-time objects; market 0: all.
inline constexpr uint32_t DATA_REALTIME_CLEARED = 42;

class SecurityDataMem {
 public:
  static constexpr int32_t kSlotCount = 256;
  static constexpr int32_t kDefaultSecurityLimit = 40000;
  static constexpr int16_t kLeastRestartLimit = 5;

  SecurityDataMem();
  ~SecurityDataMem();
  SecurityDataMem(const SecurityDataMem&) = delete;
  SecurityDataMem& operator=(const SecurityDataMem&) = delete;

  // Stores the object unless the id already has one; the object the map
  // holds for the id afterwards (null for a null object and no entry).
  SecurityQuotation* AddSecurity(int32_t id, std::unique_ptr<SecurityQuotation> object);
  SecurityQuotation* FindSecurity(int32_t id);
  bool HasSecurity(int32_t id);
  // Takes the object out of the map; true when there was one.
  bool RemoveSecurity(int32_t id);
  // Calls `visit` for each object until it answers true or stopping is set;
  // the last answer, false for an empty map.
  bool ForEachSecurity(const std::function<bool(SecurityQuotation*)>& visit);
  // Raises DATA_REALTIME_CLEARED (0, 0, 0) when the map is not empty, then empties it.
  void ClearAllSecurities();
  int32_t GetSecurityCount();

  // A new SecurityQuotation with the id, unless the id has one.
  void CreateSecurity(int32_t id);
  // The holder as the registry and the collections reach it.
  SecurityObjectStore& ObjectStore() { return m_store; }

  bool IsStopping() const { return m_stopping; }
  void SetStopping(bool on) { m_stopping = on; }
  // Kept for the callers that set it; nothing depends on it.
  bool GetResetWhenTimeout() const { return m_resetWhenTimeout; }
  void SetResetWhenTimeout(bool on) { m_resetWhenTimeout = on; }
  int32_t GetSecurityLimit() const { return m_securityLimit; }
  void SetSecurityLimit(int32_t limit) { m_securityLimit = limit; }

  // For a slot below 256: the limit (at least 5) and a restart count of 0.
  void SetRestartLimit(int32_t slot, int16_t limit);
  int16_t GetRestartLimit(int32_t slot) const { return ValidSlot(slot) ? m_restartLimit[slot] : 0; }
  int16_t GetRestartCount(int32_t slot) const { return ValidSlot(slot) ? m_restartCount[slot] : 0; }

  // The markets whose quote threads are to run, with their settings, in the
  // order of "data_market.ini".
  void AddMarket(const MarketSettings& settings);
  std::vector<MarketSettings> Markets();

  // ---- Per market (the custom indices belong to Shanghai) ----
  // A new trading day's fresh quotes, books and details for each security of
  // the market, its daily history, calendar and intraday history dropped
  // (marked busy meanwhile; the old objects stay for their readers), and
  // the reference indices' history reloaded. Raises
  // DATA_REALTIME_CLEARED (0, 0, market) when the map is not empty.
  bool ResetRealtimeData(int32_t market);
  // Each security of the market that is not busy reloads its detail and data
  // files. Raises DATA_REALTIME_CLEARED (0, 0, market) when the map is not empty.
  void ResetDataFiles(int32_t market);
  // Zero money-flow totals for the securities of the market (or of that
  // bourse) whose detail holds no records yet; false for an empty map.
  bool ClearMoneyFlow(int32_t market);
  // The market of a security as the per-market operations see it.
  int32_t MarketOf(const SecurityQuotation& security) const;

  // A custom index's quote and intraday tick from a computed value: the
  // first value of the day sets the pre-close (yesterday's close, 1000 for
  // the custom block index) and the open; a tick is added when the volume
  // grew. False unless the id is a custom index in the map. Market 0 is Shanghai.
  bool AddTradeDetailRecord2CustomSecurity(int32_t id, MorLib::Time time, float price, double volume, double amount,
                                           int32_t market);

  // The market's server clock; the local time while no quote thread serves it.
  COleDateTime GetServerCurDateTime(int32_t market) const;
  // Whether the market trades today; false while no quote thread serves it.
  bool IsTodayTradeDate(int32_t market) const;
  static COleDateTime LocalDateTime();

  // ---- Quote threads: what the quote classes ask of the market they serve ----
  // Starts the market's quote thread in the first free slot. Refused (false)
  // for an empty url, quotation or internal below 1, timeoutmaxcount below
  // 0, delay below -1, a session time outside 0..235959, no free slot, or a
  // slot whose restart count exceeds its limit; a refused creation is logged.
  bool StartMarketThread(const MarketSettings& settings);
  // Stops the slot's thread and waits for it up to 30 s; one still alive
  // then is logged and left running (never freed).
  void SecurityOnlyEndTrade(int32_t slot);
  int32_t GetThreadCount() const;
  // Puts a quote thread into a slot below 256; a replaced one is kept until Shutdown.
  void SetSecurityData(int32_t slot, std::unique_ptr<SecurityData> thread);
  // The first slot's thread of the market; null when none serves it.
  SecurityData* GetSecurityData(int32_t market) const;
  // The market's data clock: while its session runs (states -1 to 2) the
  // server time advanced by the time since it was read, else the server time
  // as read; the local time while no thread serves the market.
  MorLib::DateTime GetCurDataDateTime(int32_t market) const;
  // The folder of the market's quote address; empty when no thread serves it.
  CString GetUrlPrefix(int32_t market) const;

  // ---- Mission threads ----
  // Starts the threads "data_mission.ini" at the path describes; false for an unknown mode.
  bool StartMissions(const CString& iniPath);
  // Stops every mission thread, mode-0 duplicates too, joining each for up to
  // 30 s; one still alive then is logged and left running.
  void StopMissionThreads();
  MissionThreads& Missions() { return *m_missions; }

  // Sets stopping, stops the mission threads and every quote thread, empties
  // the map and frees every object it ever held.
  void Shutdown();

 private:
  // Raises DATA_REALTIME_CLEARED for the market (0: all) while securities are
  // held, outside the map lock: the dispatcher calls its followers under its
  // own lock, and followers take the map lock.
  void AnnounceClear(int32_t market);

  static bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }

  class Store : public SecurityObjectStore {
   public:
    explicit Store(SecurityDataMem& holder) : m_holder(holder) {}
    bool HasSecurity(int32_t id) override { return m_holder.HasSecurity(id); }
    // The reference indices' history comes with the history layer; the object is the same.
    void CreateSecurity(int32_t id, bool loadHistory) override;
    void RemoveSecurity(int32_t id) override { m_holder.RemoveSecurity(id); }
    // A security the user may not see stays out of the collections' samples.
    bool IsLimited(int32_t id) override;

   private:
    SecurityDataMem& m_holder;
  };

  std::recursive_mutex m_mapLock;
  // The map's nodes lie together, away from the large security objects, so
  // that a lookup costs few cache and page misses.
  std::pmr::unsynchronized_pool_resource m_nodePool;
  std::pmr::unordered_map<int32_t, std::unique_ptr<SecurityQuotation>> m_securities{&m_nodePool};
  std::vector<std::unique_ptr<SecurityQuotation>> m_retired;  // out of the map, freed by Shutdown
  std::vector<MarketSettings> m_markets;                      // under m_mapLock
  std::atomic<bool> m_stopping{false};
  std::atomic<int32_t> m_securityLimit{kDefaultSecurityLimit};
  std::atomic<bool> m_resetWhenTimeout{true};
  std::array<int16_t, kSlotCount> m_restartLimit{};
  std::array<int16_t, kSlotCount> m_restartCount{};
  Store m_store{*this};
  mutable std::mutex m_threadLock;  // guards the two below
  std::array<std::unique_ptr<SecurityData>, kSlotCount> m_threads;
  std::vector<std::unique_ptr<SecurityData>> m_retiredThreads;
  const std::unique_ptr<MissionThreads> m_missions;
  // Visits every held security under the map lock; false for an empty map.
  template <class Visit>
  bool ForEachHeld(Visit&& visit);
};

}  // namespace Qn::Data
