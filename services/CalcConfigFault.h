#pragma once
// The faults the stand-in's calculation configuration plays on purpose
// (CalcConfigFiles.h): dictionaries a client must read as far as they go.
namespace Qn::Services {

enum class CalcConfigFault {
  kNone,
  kNoRoot,        // parameter.xml, struct.xml and security.xml hold the XML declaration and no element
  kNoTypeName,    // business type 12 lacks its f_business_type_name (its other two elements stay)
  kRepeatedIds,   // business type 12, structure 2 and the first fund come again at the end, with other content
  kNonNumeric,    // a first business type of id "abc", structure 1's parameter "abc", structure 2's id
                  // "2nd" (a leading number) and the first fund's id "abc"
};

}  // namespace Qn::Services
