#pragma once
// The world of the sample choosers' tests: the demo universe's data layer
// started (its collection trees and securities), the keyboard-search
// dictionaries filled, and a host window that records the messages its
// children send or post to it. Members() gives a demo collection's members
// as the stand-in wrote them, the independent account of what a checked
// category holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "control/SecurityKBDict.h"
#include "data/securities/DataLayer.h"
#include "data/tests/StartedDataLayer.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/CWnd.h"
#include "services/DemoCollections.h"
#include "widgets/tests/PumpSupport.h"

// The parent window of a chooser or panel: records the messages of `watched`.
class SampleHostWnd : public CWnd {
 public:
  struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
  };
  std::set<UINT> watched;
  std::vector<Heard> heard;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (watched.count(message)) heard.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class SampleWorldTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    FillKBDicts();
    for (const Qn::Services::DemoCollection& collection : Qn::Services::DemoCollectionSet(universe))
      demo[collection.id] = collection;
    host.CreateEx(0, nullptr, u"样本", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr);
  }
  void TearDown() override {
    host.DestroyWindow();
    pumptest::Pump();
    ClearKBDicts();
    StartedDataLayerTest::TearDown();
  }

  // The members of a demo leaf collection, in the order the stand-in wrote them.
  std::vector<int> Members(int32_t id) const {
    const auto found = demo.find(id);
    EXPECT_NE(found, demo.end()) << id;
    return found == demo.end() ? std::vector<int>{} : std::vector<int>(found->second.members.begin(),
                                                                         found->second.members.end());
  }
  // The members of the leaves in order, each id once where it is met first.
  std::vector<int> MembersOf(std::initializer_list<int32_t> leaves) const {
    std::vector<int> ids;
    std::set<int> seen;
    for (const int32_t leaf : leaves)
      for (const int id : Members(leaf))
        if (seen.insert(id).second) ids.push_back(id);
    return ids;
  }
  // The first `count` demo securities of a kind.
  std::vector<int> First(bool (*kind)(const Qn::Services::DemoSecurity&), size_t count) const {
    std::vector<int> ids;
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (ids.size() < count && kind(security)) ids.push_back(security.id);
    EXPECT_EQ(ids.size(), count) << "the demo universe has too few";
    return ids;
  }
  // "%-8s%s": the demo's code without its suffix padded to 8, then the data layer's name.
  std::string LineOf(int id) const {
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (security.id == id) {
        std::string code = security.code.substr(0, security.code.find('.'));
        code.resize(std::max<size_t>(code.size(), 8), ' ');
        const std::string name = ToUtf8(std::u16string_view(::GetSecurityName(id)));
        EXPECT_FALSE(name.empty()) << id;
        return code + name;
      }
    ADD_FAILURE() << "no demo security " << id;
    return {};
  }

  std::map<int32_t, Qn::Services::DemoCollection> demo;
  SampleHostWnd host;
};
