#pragma once
// The parameter dictionary of the terminal's calculation library, as the
// stand-in writes it into the program folder's "Config/Report/Common":
// "parameter.xml" holds the business types, each an element whose value is
// its id with three elements inside (f_business_type_name with the name,
// f_data_type, which the terminal does not read, and f_default_value);
// "struct.xml" holds the parameter structures 1 to 58, each an element whose
// value is its id with one element per parameter, in order, whose value is
// the parameter's business type. UTF-8; every value in an attribute named
// value, and nothing between elements but blanks.
#include <string>

#include "services/CalcConfigFault.h"

namespace Qn::Services {

inline constexpr char kParameterXmlFile[] = "parameter.xml";
inline constexpr char kStructXmlFile[] = "struct.xml";

std::string EncodeParameterXml(CalcConfigFault fault = CalcConfigFault::kNone);
std::string EncodeStructXml(CalcConfigFault fault = CalcConfigFault::kNone);

}  // namespace Qn::Services
