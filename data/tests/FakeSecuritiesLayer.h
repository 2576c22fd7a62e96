#pragma once
// A securities layer for the facade tests: its stores exist as the test
// says, it knows the securities and market records the test gives it, and
// it counts the forwards it receives.
#include <map>

#include "data/dictionary/SecuritiesLayer.h"

struct FakeSecuritiesLayer : Qn::Data::SecuritiesLayer {
  FakeSecuritiesLayer() { Qn::Data::SetSecuritiesLayer(this); }
  ~FakeSecuritiesLayer() override { Qn::Data::SetSecuritiesLayer(nullptr); }

  bool HasQuoteStore() override { return quoteStore; }
  bool HasTableManager() override { return tableManager; }
  bool GetSecurityFacts(int32_t id, Qn::Data::SecurityFacts& facts) override {
    const auto found = securities.find(id);
    if (found == securities.end()) return false;
    facts = found->second;
    return true;
  }
  bool GetMarketClock(int32_t bourseId, Qn::Data::MarketClock& clock) override {
    const auto found = markets.find(bourseId);
    if (found == markets.end()) return false;
    clock = found->second;
    return true;
  }
  bool RequestHighStatusNow() override {
    ++forwards;
    return true;
  }
  bool AddTradeDetailRecord2CustomSecurity(int, MorLib::Time, float, double, double, int) override {
    ++forwards;
    return true;
  }

  bool quoteStore = true;
  bool tableManager = true;
  std::map<int32_t, Qn::Data::SecurityFacts> securities;
  std::map<int32_t, Qn::Data::MarketClock> markets;
  int forwards = 0;
};
