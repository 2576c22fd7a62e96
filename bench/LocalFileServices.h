#pragma once
// The data engine's K-line and ex-file services of the statistics
// benchmarks. The K-line service answers from the day files of a benchmark
// folder (no service is reachable, and each file is listed current in the
// index on disk); the ex-file service keeps its files current against the
// stand-in serving a folder in-process, so a file is fetched once and then
// read from the client's copy.
#include <string>
#include <vector>

#include "data/securities/DataLayer.h"
#include "driver/engine/EngineInit.h"
#include "driver/engine/ExFileSvr.h"
#include "driver/engine/KLineSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/engine/TimerMission.h"
#include "driver/http/NetMissionManage.h"
#include "driver/mem/GLMem.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DataFormats.h"
#include "services/DemoServerList.h"
#include "services/FileStore.h"
#include "services/KLineFiles.h"
#include "services/StandInServer.h"

class LocalFileServices {
 public:
  // Day files of the securities go below {folder}/kline, the served
  // ex-files below {folder}/served (`ExFileFolder`). The arena is the
  // engine's, growing up to the program's default memory limit.
  explicit LocalFileServices(const TempFolder& folder)
      : m_folder(folder), m_server(Qn::Services::ServerConfig::Serving(folder.Linux("served"))) {
    using Qn::Drive::Engine::CEngineInit;
    m_ready = Qn::Drive::Mem::GLMem::Init(CEngineInit::kArenaSize,
                                          uint64_t{CEngineInit::kDefaultMemoryLimitMB} << 20) == 1 &&
              Qn::Drive::Http::NetMissionManage::GetInstance().Init() == 1;
  }
  ~LocalFileServices() {
    Qn::Drive::Engine::FileSvr::KLineSvr::GetInstance().Stop();
    Qn::Drive::Engine::FileSvr::ExFileSvr::GetInstance().Stop();
    Qn::Drive::Http::NetMissionManage::GetInstance().UnInit();
  }

  bool Ready() const { return m_ready; }
  // The data folder whose QnExFile tree the stand-in serves.
  std::string ExFileFolder() const { return m_folder.Linux("served"); }
  void WriteDayFile(int32_t id, const std::vector<Qn::Services::KLineBar>& bars) {
    Qn::Services::WriteKLineFile(m_folder.Linux("kline"), id, 1, bars);
  }
  // Lists the day files written as current and starts both services.
  void Start() {
    const std::string lines = m_folder.Linux("kline");
    std::vector<Qn::Services::IndexEntry> entries;
    for (const Qn::Services::KLineEntry& file : Qn::Services::ListKLineFiles(lines))
      entries.push_back({file.securityId, file.version, file.size});
    Qn::Services::WriteWholeFile(Qn::Services::KLineFilePath(lines, 0).parent_path() / "Kindex.dat",
                                 Qn::Services::EncodeIndex(1, entries));
    Qn::Drive::Engine::FileSvr::KLineSvr::GetInstance().Start(m_folder.Windows(u"kline\\HisHq\\").GetString(),
                                                                u"http://127.0.0.1:9/kline", m_missions);
    using Qn::Drive::Engine::SysConfig;
    m_ready = m_ready && m_server.Start() != 0;
    SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, m_folder.Windows(u"client\\QnExFile\\").GetString());
    SysConfig::GetInstance()->SetAt(
        SysConfig::ExFileUrl, FromUtf8("http://127.0.0.1:" + std::to_string(m_server.Port()) + "/PIEFile").GetString());
    m_ready = m_ready && Qn::Drive::Engine::FileSvr::ExFileSvr::GetInstance().Start();
  }
  // Starts both services and the calculation stand-in, points the program
  // folder's server list at the stand-in, loads the settings, then the
  // securities; false when any of it failed.
  bool StartWithSecurities(Qn::Services::StandInServer& calculation) {
    Start();
    const bool started = m_ready && calculation.Start() != 0;
    m_folder.WriteFile("ServerList0.ini",
                       Qn::Services::DemoServerList("http://127.0.0.1:" + std::to_string(calculation.Port())));
    Qn::Core::UserInfo::SysInfo()->Load();
    return started && SecurityInit();
  }

 private:
  const TempFolder& m_folder;
  Qn::Services::StandInServer m_server;
  Qn::Drive::Engine::TimerMissions m_missions;
  bool m_ready = false;
};
