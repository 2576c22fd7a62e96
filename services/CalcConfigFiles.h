#pragma once
// The calculation configuration of a terminal's program folder, as the
// stand-in sets it up (qn_services --calc-config): the parameter dictionary
// (CalcParamDictionary.h), the indicator catalogue (CalcIndicatorCatalogue.h),
// the sample list "Config/Report/Fund/security.xml" (one element per fund of
// the universe, with attributes id, code without its market suffix and name,
// as the base information names it), the template tips' templates and
// pictures (CalcTemplates.h, CalcTipPictures.h) and, in
// "Config/Report/Common/config.ini" (UTF-16LE with its mark), the addresses
// of the calculation service ([Svr] Address) and of the service list
// ([Dns] Address) on the services' address. The terminal's own keys of
// config.ini stay. The faults spoil only the parameter dictionary and the
// sample list.
#include <string>

#include "services/CalcConfigFault.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kCalcCommonFolder[] = "Config/Report/Common";
inline constexpr char kCalcFundFolder[] = "Config/Report/Fund";
inline constexpr char kCalcSecurityXmlFile[] = "security.xml";
inline constexpr char kCalcConfigIniFile[] = "config.ini";
inline constexpr char kCalcServicePath[] = "/DIZozEvadivu/WebHandler.ashx";
inline constexpr char kServiceListPath[] = "/XGGetServiceFile/GetACL.ashx";

std::string EncodeCalcSecurityXml(const DemoUniverse& universe, CalcConfigFault fault = CalcConfigFault::kNone);

// Writes the files into the existing program folder for the services
// at `address` ("http://HOST:PORT", a trailing "/" left out). False, with the
// reason, for a folder that does not exist, an address that is no http URL
// of printable characters or that makes a config.ini address longer than
// 255 characters, or a file that cannot be written.
bool WriteCalcConfigFiles(const std::string& programFolder, const std::string& address, const DemoUniverse& universe,
                          std::string& error, CalcConfigFault fault = CalcConfigFault::kNone);

}  // namespace Qn::Services
