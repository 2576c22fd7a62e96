#pragma once
// The demo funds' event and entity tables: table 530 by (fund id, date) with
// the share changes (a sequence number 30301104, the event type 30301106,
// the share after the event 30301111, two texts 30301112 and 30301116),
// table 531 by fund entity with the entity's facts, table 532 by (fund id,
// ex-dividend date) with the dividends, tables 533 and 534 by (entity, issue
// number) with the issues of closed-end and of open-end funds, table 535 by
// fund company with its facts, 536 by (company, date, rank) with its
// shareholders and 537 by (entity, start date, manager number) with the
// managers' tenures (DemoFundManagers.h; an open tenure ends -1). The
// shares are the funds' weights of the NAV growth (DemoFundNavs.h): each
// change is dated where the weight steps.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/DemoTable.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kFundShareTable = 530;
inline constexpr int32_t kFundEntityTable = 531;
inline constexpr int32_t kFundDividendEventTable = 532;
inline constexpr int32_t kCloseIssueTable = 533;
inline constexpr int32_t kOpenIssueTable = 534;
inline constexpr int32_t kFundCompanyTable = 535;
inline constexpr int32_t kCompanyHolderTable = 536;
inline constexpr int32_t kFundManagerTable = 537;
// The fund companies of tables 535 and 536: kinds 0, 1 and 2; code table 51
// names only the first.
inline constexpr int32_t kDemoFundCompanies[] = {6000101, 6000102, 6000103};

struct DemoShareChange {
  int32_t date = 0;
  int32_t sequence = 0;
  std::u16string event;
  double share = 0;
};
// In date order; empty for a security that is not a fund.
std::vector<DemoShareChange> DemoShareChanges(const DemoUniverse& universe, int32_t fundId);

// The facts of a fund entity (the entity id is the fund's id in the demo);
// the entity table adds the grouping keys 30001020, 30001021 and 30001232 of
// `DemoFundGroups` (DemoFundReports.h) and 30001016, the security id of the
// entity's first share class.
// Its indicators have key kind 1: a security reads them through its entity.
struct DemoFundEntity {
  int32_t setupDate = 0;      // 30001022
  int32_t factsDate = 0;      // 30001023, the date the facts hold from
  double shares = 0;          // 30001032, units
  double heldShares = 0;      // 30001033, units
  int32_t kind = 0;           // 30001034, code table 23 (0, closed-end, is not in it)
  double raised = 0;          // 30001038, -1 for one fund
  std::u16string issueForm;   // 30001040
  int32_t listingDate = 0;    // 30001044
  double managementFee = 0;   // 30001026, percent a year; the no-value for one fund
  double custodyFee = 0;      // 30001027, the same
  std::u16string sponsor;     // 30001030
};
std::optional<DemoFundEntity> DemoFundEntityOf(const DemoUniverse& universe, int32_t fundId);

// A fund's dividends (DemoFundDistributions.h), the cash given per 10 units.
struct DemoDividendEvent {
  int32_t date = 0;        // the ex-dividend date, the key
  int32_t recordDate = 0;  // 30301011
  int32_t payDate = 0;     // 30301013
  double cash = 0;         // 30301015, per base
  double base = 0;         // 30301014, units
};
std::vector<DemoDividendEvent> DemoDividendEvents(const DemoUniverse& universe, int32_t fundId);

// A closed-end fund issue (table 533), keyed by the entity and its number.
struct DemoCloseIssue {
  int32_t number = 0;
  std::u16string method;   // 30301059
  std::u16string kind;     // 30301058: "首次发行", "清理规范" or empty
  int32_t firstDate = 0;   // 30301056
  int32_t secondDate = 0;  // 30301066
  double figures[5] = {};  // 30301062, 30301060, 30301064, 30301065, 30301063
};
std::vector<DemoCloseIssue> DemoCloseIssues(const DemoUniverse& universe, int32_t fundId);

// The tables 530 to 537.
std::vector<DemoTable> DemoFundEventTables(const DemoUniverse& universe);

}  // namespace Qn::Services
