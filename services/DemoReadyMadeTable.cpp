/*
 * Builds an indicator table whose values follow from the security id and the indicator's place in
 * one of two fixed lists, so that a reader's result can be checked by arithmetic.
 */
#include "services/DemoReadyMadeTable.h"

#include <algorithm>

namespace Qn::Services {

namespace {

// The head comes first and `last` is included: the risk list has 1 + 6 = 7 ids, the period list 1
// + 14 = 15.
std::vector<int32_t> Run(int32_t head, int32_t first, int32_t last) {
  std::vector<int32_t> ids{head};
  for (int32_t id = first; id <= last; ++id)
    ids.push_back(id);
  return ids;
}

int PlaceIn(const std::vector<int32_t>& list, int32_t indicator) {
  const auto found = std::find(list.begin(), list.end(), indicator);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

std::vector<int32_t> DemoRiskIndicators() { return Run(30300194, 30300036, 30300041); }
std::vector<int32_t> DemoPeriodIndicators() { return Run(30300195, 30300042, 30300055); }

double DemoReadyMadeValue(int32_t securityId, int32_t indicator) {
  // The lists share no id, so the order of the two searches does not matter. Security 1000002 has
  // 0.02 + 1 = 1.02 for 30300036, which is at place 1.
  int place = PlaceIn(DemoRiskIndicators(), indicator);
  if (place < 0)
    place = PlaceIn(DemoPeriodIndicators(), indicator);
  return static_cast<double>(securityId % 1000) / 100 + place;
}

DemoTable DemoReadyMadeTable(const DemoUniverse& universe) {
  DemoTable table{kReadyMadeTable, kReadyMadeKeyFile, {{'I', 4}}, {}, {}, {}};
  // Incremented before use: the value files are numbered 6001 to 6022, after the key file 6000.
  int32_t fileId = kReadyMadeKeyFile;
  for (const auto& list : {DemoRiskIndicators(), DemoPeriodIndicators()})
    for (const int32_t indicator : list)
      table.values.push_back({indicator, ++fileId, {'D', 8}, {}});
  // Runs after the value files are set up, since it adds one field to each of them; keys, tags and
  // fields grow in step.
  for (const DemoSecurity& security : universe.securities) {
    table.keys.push_back(PieceInteger(security.id, 4));
    table.tags.push_back(PieceInteger(security.id, 4));
    for (DemoValueFile& file : table.values)
      file.fields.push_back(PieceDouble(DemoReadyMadeValue(security.id, file.indicator)));
  }
  return table;
}

}  // namespace Qn::Services
