#pragma once
// The data layer on the demo universe's System folder as the stand-in ships
// it, the engine serving in-process: the served files copied into the System
// folder, the two reference indices required, and a recorder of the events a
// test follows. The layer is ended after each test.
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/events/EventDispatcher.h"
#include "data/dictionary/MenuItemMapData.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ProcessFiles.h"
#include "data/tests/ServedExFiles.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

using EventValues = std::array<int64_t, 3>;

struct Events {
  void On(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3) {
    const std::lock_guard guard(lock);
    ids.push_back(id);
    values.push_back({value1, static_cast<int64_t>(value2), value3});
  }
  std::vector<uint32_t> Ids() {
    const std::lock_guard guard(lock);
    return ids;
  }
  std::vector<EventValues> Values() {
    const std::lock_guard guard(lock);
    return values;
  }
  void Clear() {
    const std::lock_guard guard(lock);
    ids.clear();
    values.clear();
  }
  std::mutex lock;
  std::vector<uint32_t> ids;
  std::vector<EventValues> values;
};

class StartedDataLayerTest : public ServedExFilesTest {
 protected:
  using ServedExFilesTest::ServedExFilesTest;
  void SetUp() override {
    ServedExFilesTest::SetUp();
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(Served()))
      if (entry.is_regular_file()) {
        const CString file = SystemFile(FromUtf8(entry.path().filename().string()).GetString());
        fs::copy_file(entry.path(), ToLinuxPath(file.GetString()), fs::copy_options::overwrite_existing);
        RememberProcessFile(file);
      }
    // The menu item map keeps what it read from an earlier test's System files.
    Qn::Data::MenuItemMapData::GetInstance()->Reset();
    const CString ini = SystemFile(u"data_market.ini");
    WritePrivateProfileString(u"check_security_id", u"count", u"3", ini);
    WritePrivateProfileString(u"check_security_id", u"c1", u"4000001", ini);
    WritePrivateProfileString(u"check_security_id", u"c2", u"0", ini);
    WritePrivateProfileString(u"check_security_id", u"c3", u"4000208", ini);
  }
  void TearDown() override {
    SecurityEnd();
    ServedExFilesTest::TearDown();
  }

  static CString SystemFile(const char16_t* name) {
    return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\" + name;
  }
  static std::string System(const std::string& name) {
    return ToLinuxPath(SystemFile(FromUtf8(name).GetString()).GetString());
  }
  // Follows the ids from now on (forgetting what was recorded); the end of
  // the layer unregisters them with their followers.
  void Follow(std::initializer_list<uint32_t> ids) {
    events.Clear();
    for (const uint32_t id : ids)
      Qn::Core::EventDispatcher::GetInstance()->Follow(id, Delegate::MakeDelegate(&events, &Events::On));
  }
  // Whether a followed event is recorded `times` times within 30 s.
  bool WaitForEvent(uint32_t id, size_t times = 1) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      const std::vector<uint32_t> ids = events.Ids();
      if (static_cast<size_t>(std::count(ids.begin(), ids.end(), id)) >= times)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Starts the layer and waits for its cached tables and collections (events 7 and 9).
  bool StartAndWait() {
    Follow({7, 9});
    return SecurityInit() && WaitForEvent(9);
  }

  Events events;
};
