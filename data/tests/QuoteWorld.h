#pragma once
// The world of the quote tests against the stand-in in-process: the demo
// universe's base information as the registry, the security map holding a
// few of its securities on Shanghai's quote thread, Shanghai's quote server
// in the server list (section HQ, in capitals: the requests go in lower
// case), the minute service in the program settings, and a market clock the
// test sets on both the stand-in and the quote thread.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/SecurityDataMem.h"
#include "data/tests/QuoteMarket.h"
#include "driver/tests/HttpTestSupport.h"
#include "services/DemoUniverse.h"

// The events a test waits for, as the bus raised them.
class EventLog {
 public:
  explicit EventLog(std::vector<uint32_t> ids);
  ~EventLog();
  void On(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  // How many of the id came with the first value.
  int Count(uint32_t id, uint32_t value1) const;
  bool WaitFor(uint32_t id, uint32_t value1, int count = 1) const;

 private:
  struct Raised {
    uint32_t id, value1;
    int64_t value3;
  };
  std::vector<uint32_t> m_ids;
  mutable std::mutex m_lock;
  std::vector<Raised> m_raised;
};

class QuoteWorldTest : public HttpTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Both clocks at the date and time (hhmmss); the session state follows the time.
  void At(int32_t date, int32_t time);
  // The first demo security of the kind in the universe: "stock", "index" or "fund".
  const Qn::Services::DemoSecurity& Demo(const std::string& kind) const;
  Qn::Data::SecurityQuotation* Security(int32_t id) { return holder.FindSecurity(id); }
  // The requests of the quote path or the minute path, with their queries.
  std::vector<std::string> QuoteRequests() const { return RequestTargets(server, "/hq/sh/hq.aspx"); }
  std::vector<std::string> MinuteRequests() const { return RequestTargets(server, "/HQ/hq.aspx"); }

  Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  std::unique_ptr<QuoteMarket> market;
  Qn::Data::SecurityCodeMap registry;
  Qn::Data::SecurityDataMem holder;
  Qn::Data::SecurityData* thread = nullptr;
  EventLog events{{40, 104, 205}};
  int32_t stock = 0, index = 0;
};
