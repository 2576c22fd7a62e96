/*
 * Builds the demo's event tables of funds: share changes, entity facts, dividends, issues, fund
 * companies, their shareholders and managers. The functions that take a fund id give plain
 * records, and the table builders encode them. Tables are held by column, so a row is one key, one
 * tag and one field appended to each value column; all of these must grow together, and the fields
 * must come in the order in which the columns were declared. DemoFundEventTables fills the first
 * three tables in one walk over the universe and then appends those of IssueTables and
 * CompanyTables.
 */
#include "services/DemoFundEvents.h"

#include <unordered_map>

#include "services/DemoBaseInfo.h"
#include "services/DemoFundDistributions.h"
#include "services/DemoFundManagers.h"
#include "services/DemoFundNavs.h"
#include "services/DemoFundReports.h"
#include "services/PieceFiles.h"

namespace Qn::Services {

namespace {

// A width in bytes: at two bytes a UTF-16 unit it holds 8 units, enough for the longest event text
// here, which has 7.
constexpr uint8_t kTextSize = 16;
// The share change of sequence 3 is dated by this index, so it has to stay the day on which the
// weights really step, or the share table and the NAV series would disagree.
constexpr size_t kWeightStepDay = 600;  // where DemoFundNavs' weights step
constexpr double kDividendBase = 10;    // units a dividend's cash is given for

// Joins two 4-byte integers to match two 'I' key columns. The second is not a date everywhere: the
// issue tables pass the issue's number.
std::string FundKey(int32_t id, int32_t date) { return PieceInteger(id, 4) + PieceInteger(date, 4); }

}  // namespace

// Gives three changes for an open-end fund and four for another. The sequence is a fixed number
// per kind of event, not a running count: fund 2000001 has remainder 0 by 3 and gets the sequences
// 1, 3 and 6.
std::vector<DemoShareChange> DemoShareChanges(const DemoUniverse& universe, int32_t fundId) {
  const DemoSecurity* fund = DemoFundOf(universe, fundId);
  const std::vector<DemoFundNav> navs = DemoFundNavSeries(universe, fundId);
  const std::vector<int32_t>& days = universe.tradeDates;
  // Index 900 is the furthest one used, so the calendar needs at least 901 dates, and front() and
  // back() below need a NAV series that is not empty.
  if (!fund || navs.empty() || days.size() <= 900)
    return {};
  // The weights step once, so the two ends of the series are enough to know the share before and
  // after the step.
  const double before = navs.front().weight, after = navs.back().weight;
  std::vector<DemoShareChange> changes = {{days[0], 1, u"基金设立", before}};
  if (!IsOpenEndFund(*fund))
    changes.push_back({days[5], 2, u"基金上市", before});
  // The days 0, 5, 600 and then one of 700, 800 or 900 keep the list in date order. The dates of
  // one fund also differ, which keeps its keys in the share table distinct.
  changes.push_back({days[kWeightStepDay], 3, u"份额变动", after});
  // Events after the step keep the share.
  if (fundId % 3 == 1)
    changes.push_back({days[900], 4, u"基金扩募", after});
  if (fundId % 3 == 2)
    changes.push_back({days[800], 5, u"发起人份额流通", after});
  if (fundId % 3 == 0)
    changes.push_back({days[700], 6, u"份额折算", after});
  return changes;
}

// Varies the facts by the last digit of the id, so that a few digits give the special cases: 3 has
// no fees and a held share of 0, and 2 has -1 as the amount raised. The calendar must hold at
// least 21 dates, as a fund that is not open-end is listed on index 20.
std::optional<DemoFundEntity> DemoFundEntityOf(const DemoUniverse& universe, int32_t fundId) {
  const DemoSecurity* fund = DemoFundOf(universe, fundId);
  if (!fund)
    return std::nullopt;
  const std::vector<int32_t>& days = universe.tradeDates;
  const bool open = IsOpenEndFund(*fund);
  const int32_t n = fundId % 10;
  // A bond fund's fees are unpublished.
  const bool fees = n != 3;
  // An open-end fund whose id ends in 1 gets 2e9 + 1e8 = 2.1e9 shares, kind 1 + 1 = 2, a
  // management fee of 0.5 + 0.25 = 0.75 and a custody fee of 0.1 + 0.15 = 0.25.
  return DemoFundEntity{days[0],
                        days[0],
                        2e9 + n * 1e8,
                        n == 3 ? 0.0 : 1.5e9,
                        open ? 1 + n % 4 : 0,
                        n == 2 ? -1.0 : 1e9 + n * 1e7,
                        open ? u"公开发行" : u"网上发行",
                        open ? days[10] : days[20],
                        fees ? 0.5 + n % 4 * 0.25 : kNoDouble,
                        fees ? 0.1 + n % 2 * 0.15 : kNoDouble,
                        open ? u"演示基金公司" : u"演示证券"};
}

// Cash and base belong together: 0.05 per unit becomes 0.5 for a base of 10, and dividing the one
// by the other gives the cash per unit again.
std::vector<DemoDividendEvent> DemoDividendEvents(const DemoUniverse& universe, int32_t fundId) {
  std::vector<DemoDividendEvent> events;
  for (const DemoDistribution& distribution : DemoFundDistributions(universe, fundId))
    events.push_back({distribution.exDate, distribution.recordDate, distribution.payDate,
                      distribution.cashPerUnit * kDividendBase, kDividendBase});
  return events;
}

std::vector<DemoCloseIssue> DemoCloseIssues(const DemoUniverse& universe, int32_t fundId) {
  const DemoSecurity* fund = DemoFundOf(universe, fundId);
  const std::vector<int32_t>& days = universe.tradeDates;
  if (!fund || IsOpenEndFund(*fund) || days.size() <= 300)
    return {};
  // The leading number becomes the second part of the row's key and so must differ between the
  // issues of one fund. The five figures fill the five 'D' columns of the closed-end table in this
  // order.
  return {{1, u"网上定价", u"首次发行", days[0], days[5], {1e9, 1.0, 5e8, 5e8, 2.5}},
          {2, u"网下配售", u"", days[100], days[110], {2e8, 1.02, 1e8, 1e8, 1.5}},
          {3, u"网上定价", u"清理规范", days[300], days[310], {3e8, 1.05, 2e8, 1e8, 0.5}}};
}

namespace {

// Closed-end issues, then open-end issues (one each, on trade day 2).
std::pair<DemoTable, DemoTable> IssueTables(const DemoUniverse& universe) {
  // A table's second number is its own number times 1000, and its value columns count on from
  // there plus 1. Up to 999 columns fit before the next table's numbers begin.
  DemoTable close{kCloseIssueTable, kCloseIssueTable * 1000, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  // Two texts and two dates come first, then five doubles. The filling code relies on this split:
  // it writes the first four by name and the figures from column 4 on.
  const std::pair<int32_t, PieceColumn> closeColumns[] = {
      {30301059, {'S', kTextSize}}, {30301058, {'S', kTextSize}}, {30301056, {'I', 4}}, {30301066, {'I', 4}},
      {30301062, {'D', 8}}, {30301060, {'D', 8}}, {30301064, {'D', 8}}, {30301065, {'D', 8}}, {30301063, {'D', 8}}};
  for (size_t k = 0; k < std::size(closeColumns); ++k)
    close.values.push_back(
        {closeColumns[k].first, kCloseIssueTable * 1000 + static_cast<int32_t>(k) + 1, closeColumns[k].second, {}});
  DemoTable open{kOpenIssueTable, kOpenIssueTable * 1000, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  open.values = {{30301080, kOpenIssueTable * 1000 + 1, {'I', 4}, {}},
                 {30301084, kOpenIssueTable * 1000 + 2, {'D', 8}, {}}};
  // Walks all securities, not just funds: DemoCloseIssues returns an empty list for a security
  // that is no fund, or an open-end one, so no separate test is needed.
  for (const DemoSecurity& fund : universe.securities) {
    for (const DemoCloseIssue& issue : DemoCloseIssues(universe, fund.id)) {
      close.keys.push_back(FundKey(Security1Of(fund), issue.number));
      // The tag is the row's number from 0, read from the size before the push.
      close.tags.push_back(PieceInteger(static_cast<int64_t>(close.tags.size()), 4));
      const std::string fields[] = {PieceText(issue.method, kTextSize), PieceText(issue.kind, kTextSize),
                                    PieceInteger(issue.firstDate, 4), PieceInteger(issue.secondDate, 4)};
      for (size_t k = 0; k < std::size(fields); ++k)
        close.values[k].fields.push_back(fields[k]);
      for (size_t k = 0; k < 5; ++k)
        close.values[4 + k].fields.push_back(PieceDouble(issue.figures[k]));
    }
    if (IsOpenEndFund(fund) && universe.tradeDates.size() > 2) {
      open.keys.push_back(FundKey(Security1Of(fund), 1));
      open.tags.push_back(PieceInteger(static_cast<int64_t>(open.tags.size()), 4));
      open.values[0].fields.push_back(PieceInteger(universe.tradeDates[2], 4));
      // The last digit of the id varies the amount: an id ending in 4 gives 1.4e9.
      open.values[1].fields.push_back(PieceDouble(1e9 + (fund.id % 10) * 1e8));
    }
  }
  return {close, open};
}

// The fund companies, their shareholders and the funds' managers.
std::vector<DemoTable> CompanyTables(const DemoUniverse& universe) {
  const std::vector<int32_t>& days = universe.tradeDates;
  DemoTable companies{kFundCompanyTable, kFundCompanyTable * 1000, {{'I', 4}}, {}, {}, {}};
  const std::pair<int32_t, PieceColumn> companyColumns[] = {
      {30001231, {'S', kTextSize}}, {30001003, {'I', 4}}, {30001001, {'S', kTextSize}}, {30001221, {'U', 1}},
      {30001004, {'D', 8}}, {30001005, {'S', kTextSize}}, {30001006, {'S', kTextSize}}, {30001007, {'S', kTextSize}},
      {30001014, {'S', kTextSize}}, {30001008, {'S', kTextSize}}, {30001009, {'S', kTextSize}},
      {30001010, {'S', kTextSize}}, {30001011, {'S', kTextSize}}, {30001012, {'S', kTextSize}},
      {30001013, {'S', kTextSize}}, {30001015, {'S', kTextSize}}, {30001229, {'I', 4}}, {30001227, {'D', 8}},
      {30001230, {'I', 4}}, {30001228, {'D', 8}}};
  for (size_t k = 0; k < std::size(companyColumns); ++k)
    companies.values.push_back({companyColumns[k].first, kFundCompanyTable * 1000 + static_cast<int32_t>(k) + 1,
                                companyColumns[k].second, {}});
  DemoTable holders{kCompanyHolderTable, kCompanyHolderTable * 1000, {{'I', 4}, {'I', 4}, {'I', 4}}, {}, {}, {}};
  holders.values = {{30601026, kCompanyHolderTable * 1000 + 1, {'S', kTextSize}, {}},
                    {30601027, kCompanyHolderTable * 1000 + 2, {'D', 8}, {}},
                    {30601028, kCompanyHolderTable * 1000 + 3, {'D', 8}, {}}};
  for (size_t c = 0; c < std::size(kDemoFundCompanies); ++c) {
    const int32_t company = kDemoFundCompanies[c];
    // Counting companies from 1 keeps the first company's figures from all being zero.
    const auto n = static_cast<int64_t>(c + 1);
    companies.keys.push_back(PieceInteger(company, 4));
    companies.tags.push_back(PieceInteger(static_cast<int64_t>(companies.tags.size()), 4));
    for (size_t k = 0; k < std::size(companyColumns); ++k) {
      const PieceColumn& column = companyColumns[k].second;
      std::string field;
      // The order of these tests matters. The two columns picked by code must be caught before the
      // general cases: the 'U' column would otherwise end in the last branch and get a double in
      // place of its single byte. For the first company, column 16 gives 10 + 16 = 26 and column 4
      // gives 4e8; the second has 36 and 8e8.
      if (column.type == 'S')
        field = PieceText(u"公司" + std::u16string(1, static_cast<char16_t>(u'0' + k % 10)), kTextSize);
      else if (companyColumns[k].first == 30001003)
        field = PieceInteger(days[100 * c], 4);
      else if (companyColumns[k].first == 30001221)
        field = PieceInteger(static_cast<int64_t>(c), 1);
      else if (column.type == 'I')
        field = PieceInteger(10 * n + static_cast<int64_t>(k), 4);
      else
        field = PieceDouble(static_cast<double>(n) * 1e8 * static_cast<double>(k));
      companies.values[k].fields.push_back(field);
    }
    // The first company gets three shareholders, the second two and the third one. The cast to a
    // signed type lets the bound go to zero or below for later companies, which then get none,
    // where an unsigned one would wrap round.
    for (int64_t rank = 1; rank <= 3 - static_cast<int64_t>(c); ++rank) {
      // The rank is the last part of the key and the only one that differs between the
      // shareholders of one company, since all share the date at index 100.
      holders.keys.push_back(PieceInteger(company, 4) + PieceInteger(days[100], 4) + PieceInteger(rank, 4));
      holders.tags.push_back(PieceInteger(static_cast<int64_t>(holders.tags.size()), 4));
      holders.values[0].fields.push_back(PieceText(u"股东" + std::u16string(1, static_cast<char16_t>(u'0' + rank)),
                                                   kTextSize));
      // The value falls with the rank: 50, 25 and about 16.67.
      holders.values[1].fields.push_back(PieceDouble(50.0 / static_cast<double>(rank)));
      holders.values[2].fields.push_back(PieceDouble(1e7 * static_cast<double>(n)));
    }
  }

  // The manager key is the manager's number.
  DemoTable managers{kFundManagerTable, kFundManagerTable * 1000, {{'I', 4}, {'I', 4}, {'I', 4}}, {}, {}, {}};
  // A name column of 16 characters holds the longest manager's name whole.
  const std::pair<int32_t, PieceColumn> managerColumns[] = {
      {30601009, {'S', 2 * kTextSize}}, {30601010, {'I', 4}}, {30601011, {'I', 4}}, {30601012, {'S', kTextSize}},
      {30601013, {'S', kTextSize}}, {30601014, {'I', 4}}, {30601015, {'S', kTextSize}}, {30601016, {'S', kTextSize}}};
  for (size_t k = 0; k < std::size(managerColumns); ++k)
    managers.values.push_back({managerColumns[k].first, kFundManagerTable * 1000 + static_cast<int32_t>(k) + 1,
                               managerColumns[k].second, {}});
  // The entity's managers (DemoFundManagers.h), given once through its first share class.
  for (const DemoSecurity& fund : universe.securities) {
    // A security with an entity set is a further share class. Skipping it keeps the managers from
    // being listed again under each class.
    if (fund.entity)
      continue;
    for (const DemoManagerTenure& tenure : DemoManagerTenuresOf(universe, fund.id)) {
      // The manager's number closes the key, so two managers who start on a fund on the same day
      // still have separate rows.
      managers.keys.push_back(FundKey(fund.id, tenure.start) + PieceInteger(tenure.manager.number, 4));
      managers.tags.push_back(PieceInteger(static_cast<int64_t>(managers.tags.size()), 4));
      // The name is encoded at twice the usual width because its column is declared so; the two
      // must change together. An open tenure's negative end is handed on unchanged, not replaced
      // by the last trade date as in the chart's label.
      const std::string fields[] = {PieceText(Utf16(tenure.manager.name), 2 * kTextSize), PieceInteger(tenure.start, 4),
                                    PieceInteger(tenure.end, 4),     PieceText(Utf16(tenure.manager.gender), kTextSize),
                                    PieceText(u"硕士", kTextSize), PieceInteger(10, 4),
                                    PieceText(u"基金经理", kTextSize), PieceText(u"简历", kTextSize)};
      for (size_t k = 0; k < std::size(fields); ++k)
        managers.values[k].fields.push_back(fields[k]);
    }
  }
  return {companies, holders, managers};
}

}  // namespace

std::vector<DemoTable> DemoFundEventTables(const DemoUniverse& universe) {
  DemoTable shares{kFundShareTable, kFundShareTable * 1000, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  shares.values = {{30301104, kFundShareTable * 1000 + 1, {'I', 4}, {}},
                   {30301106, kFundShareTable * 1000 + 2, {'S', kTextSize}, {}},
                   {30301111, kFundShareTable * 1000 + 3, {'D', 8}, {}},
                   {30301112, kFundShareTable * 1000 + 4, {'S', kTextSize}, {}},
                   {30301116, kFundShareTable * 1000 + 5, {'S', kTextSize}, {}}};
  DemoTable entities{kFundEntityTable, kFundEntityTable * 1000, {{'I', 4}}, {}, {}, {}};
  const std::pair<int32_t, PieceColumn> entityColumns[] = {
      {30001020, {'I', 4}}, {30001021, {'I', 4}}, {30001022, {'I', 4}}, {30001023, {'I', 4}},
      {30001032, {'D', 8}}, {30001033, {'D', 8}}, {30001034, {'I', 4}}, {30001038, {'D', 8}},
      {30001040, {'S', kTextSize}}, {30001044, {'I', 4}}, {30001232, {'I', 4}}, {30001016, {'I', 4}},
      {30001026, {'D', 8}},         {30001027, {'D', 8}}, {30001030, {'S', kTextSize}}};
  entities.keyKind = 1;  // read for a security through its entity
  for (size_t k = 0; k < std::size(entityColumns); ++k)
    entities.values.push_back(
        {entityColumns[k].first, kFundEntityTable * 1000 + static_cast<int32_t>(k) + 1, entityColumns[k].second, {}});
  DemoTable dividends{kFundDividendEventTable, kFundDividendEventTable * 1000, {{'I', 4}, {'I', 4}}, {}, {}, {}};
  // The code 30301015 stands before 30301014: the cash goes to the first of them and the base to
  // the second, so sorting this list by code would swap the two.
  dividends.values = {{30301011, kFundDividendEventTable * 1000 + 1, {'I', 4}, {}},
                      {30301013, kFundDividendEventTable * 1000 + 2, {'I', 4}, {}},
                      {30301015, kFundDividendEventTable * 1000 + 3, {'D', 8}, {}},
                      {30301014, kFundDividendEventTable * 1000 + 4, {'D', 8}, {}}};

  const auto tag = [](DemoTable& table) {
    table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
  };
  // Keyed by entity so that the walk below can find a fund's company, custodian and style without
  // searching the list for each fund.
  std::unordered_map<int32_t, DemoFundGroupKeys> groups;
  for (const DemoFundGroupKeys& group : DemoFundGroups(universe)) groups.emplace(group.entity, group);
  for (const DemoSecurity& fund : universe.securities) {
    // Share changes and dividends are keyed by the fund's own id, so each share class has its own
    // rows, while the entity table below has one row per entity.
    for (const DemoShareChange& change : DemoShareChanges(universe, fund.id)) {
      shares.keys.push_back(FundKey(fund.id, change.date));
      tag(shares);
      shares.values[0].fields.push_back(PieceInteger(change.sequence, 4));
      shares.values[1].fields.push_back(PieceText(change.event, kTextSize));
      shares.values[2].fields.push_back(PieceDouble(change.share));
      shares.values[3].fields.push_back(PieceText(u"公告", kTextSize));
      shares.values[4].fields.push_back(PieceText(u"演示", kTextSize));
    }
    // Empty both for a further share class and for a security that is no fund, so only the first
    // class of an entity goes on to add a row.
    if (const auto entity = fund.entity ? std::nullopt : DemoFundEntityOf(universe, fund.id)) {
      // The lookup throws std::out_of_range when there is no group for the key, so DemoFundGroups
      // has to cover each fund that reaches this line.
      const DemoFundGroupKeys& group = groups.at(Security1Of(fund));
      entities.keys.push_back(PieceInteger(Security1Of(fund), 4));
      tag(entities);
      // These fifteen fields pair by position with entityColumns, in type as well as in width. A
      // column added there needs its field at the same place here.
      const std::string fields[] = {
          PieceInteger(group.company, 4),      PieceInteger(group.custodian, 4),   PieceInteger(entity->setupDate, 4),
          PieceInteger(entity->factsDate, 4),  PieceDouble(entity->shares),        PieceDouble(entity->heldShares),
          PieceInteger(entity->kind, 4),       PieceDouble(entity->raised),        PieceText(entity->issueForm, kTextSize),
          PieceInteger(entity->listingDate, 4), PieceInteger(group.style, 4), PieceInteger(fund.id, 4),
          PieceDouble(entity->managementFee),  PieceDouble(entity->custodyFee),
          PieceText(entity->sponsor, kTextSize)};
      for (size_t k = 0; k < std::size(fields); ++k)
        entities.values[k].fields.push_back(fields[k]);
    }
    for (const DemoDividendEvent& event : DemoDividendEvents(universe, fund.id)) {
      dividends.keys.push_back(FundKey(fund.id, event.date));
      tag(dividends);
      dividends.values[0].fields.push_back(PieceInteger(event.recordDate, 4));
      dividends.values[1].fields.push_back(PieceInteger(event.payDate, 4));
      dividends.values[2].fields.push_back(PieceDouble(event.cash));
      dividends.values[3].fields.push_back(PieceDouble(event.base));
    }
  }
  auto [closeIssues, openIssues] = IssueTables(universe);
  std::vector<DemoTable> tables = {shares, entities, dividends, closeIssues, openIssues};
  // The returned vector lives until the loop ends and nothing else refers to it, so its tables can
  // be moved out instead of copied.
  for (DemoTable& table : CompanyTables(universe))
    tables.push_back(std::move(table));
  return tables;
}

}  // namespace Qn::Services
