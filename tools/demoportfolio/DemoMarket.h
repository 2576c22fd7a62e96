#pragma once
// The demo's market in this process, for a program that needs the data layer
// without the terminal: the stand-in's demo universe written into a
// temporary folder and served on a loopback port, and a temporary program
// folder (QN_HOME) whose server list names that server and whose System
// folder holds the universe's start-up files, where the engine and the data
// layer start as the terminal starts them. Ending the object ends them and
// removes the folder.
#include <memory>
#include <string>

namespace Qn::Services {
class StandInServer;
}

namespace Qn::DemoPortfolio {

class DemoMarket {
 public:
  DemoMarket();
  ~DemoMarket();
  DemoMarket(const DemoMarket&) = delete;
  DemoMarket& operator=(const DemoMarket&) = delete;

  // Points QN_HOME at the temporary program folder, so it must run before
  // anything reads the program folder. False, with the reason, when a step
  // fails; the destructor cleans up what started.
  bool Start(std::string& error);
  // The temporary program folder; empty until Start made it.
  const std::string& Home() const { return m_home; }

 private:
  std::string m_folder;
  std::string m_home;
  std::unique_ptr<Services::StandInServer> m_server;
  bool m_engineStarted = false;
  bool m_dataStarted = false;
};

}  // namespace Qn::DemoPortfolio
