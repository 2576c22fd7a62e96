/*
 * Turns the ex-dividend events of every security into one table of keys, tags and two price
 * columns. Each event adds one entry to all four lists, which must stay equally long because a row
 * is found by its position.
 */
#include "services/DemoExdividendTable.h"

#include "services/DemoBaseInfo.h"
#include "services/DemoSecurityRecords.h"

namespace Qn::Services {

DemoTable DemoExdividendTable(const DemoUniverse& universe) {
  DemoTable table{kExdividendTable, kExdividendKeyFile, {{'I', 4}, {'I', 4}, {'I', 4}}, {}, {}, {}};
  table.values = {{kPriceBeforeIndicator, kExdividendKeyFile + 1, {'D', 8}, {}},
                  {kReferencePriceIndicator, kExdividendKeyFile + 2, {'D', 8}, {}}};
  for (const DemoSecurity& security : universe.securities) {
    // Restarts for each security, so its first event has number 1.
    int64_t number = 0;
    for (const ExdividendEvent& event : DemoExdividendEvents(universe, security.id)) {
      table.keys.push_back(PieceInteger(Security1Of(security), 4) + PieceInteger(event.date, 4) +
                           PieceInteger(++number, 4));
      // Taken before the append, so the tags count 0, 1, 2 across all securities.
      table.tags.push_back(PieceInteger(static_cast<int64_t>(table.tags.size()), 4));
      table.values[0].fields.push_back(PieceDouble(event.priceBefore));
      table.values[1].fields.push_back(PieceDouble(event.referencePrice));
    }
  }
  return table;
}

}  // namespace Qn::Services
