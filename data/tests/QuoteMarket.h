#pragma once
// The market a quote test runs in: "data_market.ini" lists Shanghai and
// Shenzhen, the status of both is made afresh, and Shanghai trades today in the
// session state the test sets; the file goes with the object. `thread` is Shanghai's quote thread as the
// quote classes see it (09:30-11:30, 13:00-15:00).
#include <filesystem>
#include <memory>

#include "data/securities/SecurityData.h"
#include "data/securities/SecurityIds.h"
#include "data/status/DataStatus.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "profile/SystemPath.h"

struct QuoteMarket {
  QuoteMarket() {
    const CString ini = Ini();
    WritePrivateProfileString(u"market_list", u"mlcount", u"2", ini);
    WritePrivateProfileString(u"market_list", u"ml1", u"40030116", ini);
    WritePrivateProfileString(u"market_list", u"ml2", u"40030115", ini);
    status->CreateStatusArray(Qn::Data::kBourseShangHai, false);
    status->CreateStatusArray(Qn::Data::kBourseShenZhen, false);
    status->SetTodayTradeStatus(Qn::Data::kBourseShangHai, true);
    Phase(Qn::Data::kMorning);
  }
  ~QuoteMarket() { std::filesystem::remove(ToLinuxPath(Ini().GetString())); }

  static CString Ini() { return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_market.ini"; }

  void Phase(int32_t state, int32_t market = Qn::Data::kBourseShangHai) const {
    status->SetStatusInt(state, Qn::Data::tag_TradeStatusInt{0}, market);
  }

  Qn::Data::DataStatus* status = Qn::Data::DataStatus::GetInstance();
  std::unique_ptr<Qn::Data::SecurityData> thread = std::make_unique<Qn::Data::SecurityData>(
      Qn::Data::MarketSettings{.market = Qn::Data::kBourseShangHai});
};
