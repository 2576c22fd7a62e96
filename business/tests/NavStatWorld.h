#pragma once
// The started world of the NAV statistics tests: the demo's piece files
// served, a fund statistics object, and the stand-in's server list.
#include <gtest/gtest.h>

#include <memory>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/TableCells.h"
#include "data/tests/ServedPieceFiles.h"

class NavStatWorldTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    vaZero = std::make_unique<Qn::Business::VaZero>();
    TableCells::UseDemoServerList(server.Port());
  }

  ServedPieceFiles pieces{universe, Served()};
  std::unique_ptr<Qn::Business::VaZero> vaZero;  // made on the started data layer, which holds its index securities
  Qn::Core::Table_Indicator result;
};
