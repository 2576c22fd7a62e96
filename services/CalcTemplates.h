#pragma once
// The ready-made templates the terminal offers when its export and
// screening windows open, as the stand-in writes them into the program
// folder's "Config/Report/Common": "reportTemplate.xml" (output columns of
// the export window) and "filterTemplate.xml" (conditions, then output
// columns, with the text that combines the conditions). Both name
// indicators of the demo catalogue (CalcIndicatorCatalogue.h) in the
// template form the terminal saves its own: under the root "data" one
// "Item" per column with IndId, ParamValue (attribute count and one
// param_val per value), Alias, CompOp (operator + 65536 x magnitude),
// Limits, CurFormat (decimals + 65536 x magnitude, as the indicator's
// defaults give them) and IsVariable (always there; the others only when
// set), and a last "Condition". Values in attributes named value; UTF-8.
#include <string>

namespace Qn::Services {

inline constexpr char kReportTemplateFile[] = "reportTemplate.xml";
inline constexpr char kFilterTemplateFile[] = "filterTemplate.xml";

std::string EncodeReportTemplateXml();
std::string EncodeFilterTemplateXml();

}  // namespace Qn::Services
