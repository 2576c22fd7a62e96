#pragma once
// The demo's trade history beside its daily bars: one trade-date calendar
// (ex-file kind 30281) for every security that trades on an exchange and
// for both reference indices, ending on the last trading day before the
// simulated trading date; and the deals of a day drawn along its bar, so
// that a day's .deal file and its bar tell the same story.
#include <string>

#include "services/DataFormats.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

// The deals of one bar's day (kDealsPerDay of them, half in each session):
// the price runs from the open up to the high, down to the low and on to
// the close; volume and amount are cumulative and end at the bar's.
std::string DemoDeals(const KLineBar& bar);

// Writes the calendars. False, with the reason, when a file cannot be written.
bool WriteDemoCalendars(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
