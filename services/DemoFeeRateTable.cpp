/*
 * Lays out fund fee tiers as rows and packs them into a keyed table. AddVersion copies the fixed
 * tiers for one fund and version, DemoFeeRows joins these for a list of funds, and
 * DemoFeeRateTable splits each row into key, tag and value columns. A fund's position in the list,
 * not its id, decides which versions and special cases it gets.
 */
#include "services/DemoFeeRateTable.h"

#include <iterator>
#include <string>

namespace Qn::Services {

namespace {

constexpr uint8_t kSubscription = 0, kPurchase = 1, kRedemption = 2;

// The bounds are in the tier's own unit, and kNoDouble as the upper one marks a tier that is open
// at the top.
struct Tier {
  uint8_t kind;
  char16_t mode;
  uint8_t tier;
  double lower, upper;
  const char16_t* unit;
  double rate;
};

// One version's rows, in serial order; the rates of the 2024 version.
const Tier kTiers[] = {
    {kSubscription, u'f', 1, 0, 100, u"万元", 1.2},   {kSubscription, u'f', 2, 100, kNoDouble, u"万元", 0.8},
    {kPurchase, u'f', 1, 0, 100, u"万元", 1.5},       {kPurchase, u'f', 2, 100, kNoDouble, u"万元", 1.0},
    {kPurchase, u'b', 1, 0, kNoDouble, u"万元", 1.8}, {kRedemption, u'f', 1, 0, 7, u"日", 1.5},
    {kRedemption, u'f', 2, 7, kNoDouble, u"日", 0.0},
};

struct Version {
  int32_t announced, effective;
  double extra;  // added to each rate but the no-value
};
const Version kOlder{20230301, 20230315, 0.25};
const Version kLatest{20240301, 20240315, 0.0};

void AddVersion(std::vector<DemoFeeRow>& rows, int32_t fundId, size_t index, const Version& version) {
  // The two-digit year times 100: 20230301 gives 2300, so its rows are 2301 to 2307 and those of
  // 2024 start at 2401. More than 100 tiers would run into the next year's serials.
  const int32_t firstSerial = version.announced / 10000 % 100 * 100;
  for (size_t n = 0; n < std::size(kTiers); ++n) {
    const Tier& tier = kTiers[n];
    DemoFeeRow row{fundId, firstSerial + static_cast<int32_t>(n) + 1, tier.kind, tier.mode, tier.tier,
                   version.announced, version.effective, tier.lower, tier.upper, tier.unit, tier.rate + version.extra};
    // The second fund gets the capital letter in place of the small one, so the data holds both
    // spellings.
    if (tier.kind == kPurchase && tier.mode == u'b' && index == 1)
      row.mode = u'F';
    // Set after the extra was added, so the no-value stays exact. The third fund has both versions
    // and gets it in each.
    if (tier.kind == kRedemption && tier.tier == 2 && index == 2)
      row.rate = kNoDouble;
    rows.push_back(row);
  }
}

}  // namespace

std::vector<DemoFeeRow> DemoFeeRows(const std::vector<int32_t>& funds) {
  std::vector<DemoFeeRow> rows;
  for (size_t index = 0; index < funds.size(); ++index) {
    // Funds at even positions, counted from 0, have both versions with the older first; the others
    // have only the latest.
    if (index % 2 == 0)
      AddVersion(rows, funds[index], index, kOlder);
    AddVersion(rows, funds[index], index, kLatest);
  }
  return rows;
}

DemoTable DemoFeeRateTable(const std::vector<int32_t>& funds) {
  DemoTable table{kFeeRateTable, kFeeRateKeyFile, {{'I', 4}, {'I', 4}, {'U', 1}, {'C', 4}, {'U', 1}}, {}, {}, {}};
  // The order here must match that of the fields array below, which is joined to these columns by
  // index alone.
  table.values = {
      {kFeeVersionIndicator, kFeeRateKeyFile + 1, {'I', 4}, {}}, {kFeeEffectiveIndicator, kFeeRateKeyFile + 2, {'I', 4}, {}},
      {kFeeLowerIndicator, kFeeRateKeyFile + 3, {'D', 8}, {}},   {kFeeUpperIndicator, kFeeRateKeyFile + 4, {'D', 8}, {}},
      {kFeeNoteIndicator, kFeeRateKeyFile + 5, {'S', 40}, {}},   {kFeeUnitIndicator, kFeeRateKeyFile + 6, {'S', 8}, {}},
      {kFeeRateIndicator, kFeeRateKeyFile + 7, {'D', 8}, {}},
  };
  for (const DemoFeeRow& row : DemoFeeRows(funds)) {
    // The pieces follow the order and widths of the key columns declared above, 14 bytes in all.
    table.keys.push_back(PieceInteger(row.fundId, 4) + PieceInteger(row.serial, 4) + PieceInteger(row.kind, 1) +
                         PieceText(std::u16string(1, row.mode), 4) + PieceInteger(row.tier, 1));
    table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
    const std::string fields[] = {
        PieceInteger(row.version, 4),
        PieceInteger(row.effective, 4),
        PieceDouble(row.lower),
        PieceDouble(row.upper),
        PieceText(row.kind == kRedemption ? u"按持有期分档" : u"按金额分档", 40),
        PieceText(row.unit, 8),
        PieceDouble(row.rate),
    };
    for (size_t file = 0; file < std::size(fields); ++file)
      table.values[file].fields.push_back(fields[file]);
  }
  return table;
}

DemoTable DemoFeeRateTable(const DemoUniverse& universe) {
  std::vector<int32_t> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      funds.push_back(security.id);
  // Added last so that the universe's funds keep their positions, on which the special cases of
  // AddVersion depend.
  funds.push_back(kFeeUnknownFund);
  return DemoFeeRateTable(funds);
}

}  // namespace Qn::Services
