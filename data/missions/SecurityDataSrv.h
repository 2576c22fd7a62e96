#pragma once
// SecurityDataSrv: a mission thread that parses its feed by data type: the
// convertible-bond valuations (80000002, 12-byte records, no head) and the
// incremental feeds (80000004, a 20-byte head and records) of the info mines
// (324-byte records into each security's information items and
// "data_mines.ini") and of the quote information (116-byte InfoData into the
// global buffer). It follows the Shanghai market's events 43 (start the
// missions) and 44 (stop them after the next step).
//
// Each mission keeps its own head words and lengths, so that the missions of
// one list thread never restart each other's targets.
#include <cstdint>
#include <map>
#include <span>

#include "data/missions/MissionRecords.h"
#include "data/missions/SecurityDataThread.h"

namespace Qn::Data {

class SecurityDataSrv : public SecurityDataThread {
  DECLARE_DYNAMIC(SecurityDataSrv)

 public:
  // What an incremental feed delivered last and in all.
  struct FeedState {
    MissionPacketHead head{};  // its payload length is the last one
    int32_t totalLength = 0;
  };

  static MissionThreadPtr Create(const MissionThreadSettings& settings, MissionThreads* owner);
  ~SecurityDataSrv() override;

  bool ParseData(std::span<const uint8_t> body) override;
  MissionThreadPtr Recreate(const MissionThreadSettings& settings) const override;

  // Event 43 of the Shanghai market: the missions start.
  void OnTasksStart(uint32_t id, uint32_t date, uint64_t time, int64_t market);
  // Event 44 of the Shanghai market: once something was fetched, the next step stops the missions.
  void OnTasksStop(uint32_t id, uint32_t date, uint64_t time, int64_t market);

 protected:
  SecurityDataSrv(const MissionThreadSettings& settings, MissionThreads* owner);

  // The mission whose feed state the next parse uses (0 for a one-mission thread).
  virtual int32_t CurrentMission() const { return 0; }
  FeedState& Feed() { return m_feeds[CurrentMission()]; }

  CString m_dataFid;  // the feed's data file id text (list threads)

 private:
  bool FollowsTheEvent(int64_t market);
  void Follow(bool on);
  bool ParseBonds(std::span<const uint8_t> body);
  bool ParseIncremental(std::span<const uint8_t> body);
  bool ParseInfoMines(const MissionPacketHead& head, std::span<const uint8_t> payload);
  bool ParseInfoItems(const MissionPacketHead& head, std::span<const uint8_t> payload);
  enum class HeadTaken { kNewSet, kSameSet, kRefused };
  // Stores the head and adds its payload to the total: kNewSet when it starts
  // a new data set (word 0 or 2 changed), which counts afresh. kRefused,
  // storing nothing (logged), when the total would pass INT32_MAX.
  HeadTaken TakeHead(const MissionPacketHead& head);

  std::map<int32_t, FeedState> m_feeds;
};

}  // namespace Qn::Data
