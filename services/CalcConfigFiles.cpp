/*
 * Sets up a program folder's calculation configuration: dictionaries, indicator catalogue,
 * templates, pictures, sample list and service addresses. WriteCalcConfigFiles checks the folder
 * and the address before it writes anything, then gets each file's bytes from an encoder and stops
 * at the first file that fails. The sample list is encoded here, from the universe's funds joined
 * by id with the base information. A requested fault is handed on to the parameter, structure and
 * sample list encoders alone.
 */
#include "services/CalcConfigFiles.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_set>
#include <vector>

#include "services/CalcIndicatorCatalogue.h"
#include "services/CalcParamDictionary.h"
#include "services/CalcTemplates.h"
#include "services/CalcTipPictures.h"
#include "services/DemoBaseInfo.h"
#include "services/FileStore.h"
#include "services/SettingsFile.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

// The terminal reads config.ini's addresses into 255 characters.
constexpr size_t kMaxConfigAddress = 255;

// The code is cut at its first dot, so "000001.OF" gives "000001"; a code without a dot stays
// whole. The id is text so that a fault can put a non-number there.
std::string SampleElement(const std::string& id, const BaseInfoRecord& record) {
  const std::string code = record.code.substr(0, record.code.find('.'));
  return "  <sample id=\"" + XmlEscaped(id) + "\" code=\"" + XmlEscaped(code) + "\" name=\"" +
         XmlEscaped(record.name) + "\"/>\n";
}

// The address without its trailing "/"; none unless it is an http or https
// URL with a host, of printable ASCII without blanks.
std::optional<std::string> ServiceAddress(std::string address) {
  while (!address.empty() && address.back() == '/')
    address.pop_back();
  // Searching backwards from position 0 matches only at the start, so this is a case-sensitive
  // prefix test that gives the prefix's length, or 0 for neither.
  const size_t scheme = address.rfind("http://", 0) == 0 ? 7 : address.rfind("https://", 0) == 0 ? 8 : 0;
  if (scheme == 0 || address.size() == scheme ||
      !std::all_of(address.begin(), address.end(), [](char c) { return c > ' ' && c < 0x7F; }))
    return std::nullopt;
  return address;
}

}  // namespace

std::string EncodeCalcSecurityXml(const DemoUniverse& universe, CalcConfigFault fault) {
  if (fault == CalcConfigFault::kNoRoot)
    return kXmlDeclaration;
  // The securities tell which ids are funds, while the names come from the base information
  // records; the set joins the two.
  std::unordered_set<int32_t> funds;
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      funds.insert(security.id);
  std::string xml = std::string(kXmlDeclaration) + "<samples>\n";
  const std::vector<BaseInfoRecord> records = DemoBaseInfo(universe);
  const BaseInfoRecord* first = nullptr;
  for (const BaseInfoRecord& record : records) {
    if (!funds.contains(record.id))
      continue;
    // first is still null only at the first fund, so just that one gets the faulty id.
    xml += SampleElement(!first && fault == CalcConfigFault::kNonNumeric ? "abc" : std::to_string(record.id), record);
    if (!first)
      first = &record;
  }
  // The copy keeps the id and code and changes only the name. Without a fund there is nothing to
  // repeat.
  if (first && fault == CalcConfigFault::kRepeatedIds) {
    BaseInfoRecord again = *first;
    again.name = "重复";
    xml += SampleElement(std::to_string(again.id), again);
  }
  return xml + "</samples>\n";
}

bool WriteCalcConfigFiles(const std::string& programFolder, const std::string& address, const DemoUniverse& universe,
                          std::string& error, CalcConfigFault fault) {
  namespace fs = std::filesystem;
  std::error_code code;
  // With an error code the test does not throw; a folder that cannot be queried counts as missing.
  if (!fs::is_directory(programFolder, code)) {
    error = "no program folder " + programFolder;
    return false;
  }
  const auto server = ServiceAddress(address);
  if (!server) {
    error = "the address " + address + " is no http URL";
    return false;
  }
  const std::string calcService = *server + kCalcServicePath;
  const std::string serviceList = *server + kServiceListPath;
  // Both service paths are 29 characters long, so a server address may have up to 226.
  if (std::max(calcService.size(), serviceList.size()) > kMaxConfigAddress) {
    error = "the address " + address + " is too long for config.ini";
    return false;
  }
  const fs::path common = fs::path(programFolder) / kCalcCommonFolder;
  const fs::path fund = fs::path(programFolder) / kCalcFundFolder;
  const fs::path ini = common / kCalcConfigIniFile;
  // The existing file is the starting point, which keeps its other keys; one that cannot be read
  // counts as empty.
  const std::string iniBytes = WithUnicodeIniValues(ReadWholeFile(ini).value_or(""),
                                                    {{"Svr", "Address", calcService}, {"Dns", "Address", serviceList}});
  // The chain stops at the first failure and leaves the files already written in place. config.ini
  // comes last, so its addresses change only once all the others are written.
  if (!WriteWholeFile(common / kParameterXmlFile, EncodeParameterXml(fault)) ||
      !WriteWholeFile(common / kStructXmlFile, EncodeStructXml(fault)) ||
      !WriteWholeFile(common / kReportTemplateFile, EncodeReportTemplateXml()) ||
      !WriteWholeFile(common / kFilterTemplateFile, EncodeFilterTemplateXml()) ||
      !WriteWholeFile(common / kReportPictureFile, EncodeReportPicture()) ||
      !WriteWholeFile(common / kFilterPictureFile, EncodeFilterPicture()) ||
      !WriteIndicatorCatalogue(fund, DemoIndicatorCatalogue()) ||
      !WriteWholeFile(fund / kPickerPictureFile, EncodePickerPicture()) ||
      !WriteWholeFile(fund / kCalcSecurityXmlFile, EncodeCalcSecurityXml(universe, fault)) ||
      !WriteWholeFile(ini, iniBytes)) {
    error = "cannot write the calculation configuration into " + programFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
