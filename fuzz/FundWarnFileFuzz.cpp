// The fund-portfolio alert files on outside bytes: the configuration as
// LoadExt reads it and the check walks it (the n-th element of Warn with the
// n-th of WarnSub, each with its elements), and a day's result file as
// LoadRes reads it. A configuration that does not load gives empty Warn and
// WarnSub nodes and keeps the pop-up settings; one that loads reads back the
// same after a save into a new file and into the file itself. A result file
// gives one row per element of its root, with that element's attributes,
// and the rows moved into a new day's file read back newest first.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "business/alerts/CFundWarn_Cfg.h"
#include "business/alerts/FundWarnXml.h"
#include "core/table/Table.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"

namespace {

using Qn::Business::CFundWarn_Cfg;
using Qn::Data::CXmlNodeWrapper;
namespace FundWarnXml = Qn::Business::FundWarnXml;

constexpr int kUnset = -7;
constexpr const char16_t* kRecordKeys[] = {u"name", u"description", u"limit", u"fundnames", u"date"};

// An instance of its own for each input; the process-wide one is never made.
class FundWarnFuzzCfg : public CFundWarn_Cfg {};

// The warning folder in the temporary folder; its path.
CString StartWarningFolder() {
  const TempFolder& temp = StartDriverForFuzzing();
  setenv("QN_HOME", temp.Linux("").c_str(), 1);
  auto* paths = Qn::Core::SystemPath::GetInstance();
  paths->SetUserName(u"fuzz");
  paths->CreateUserPath();
  FUZZ_CHECK(paths->GetWarningPath() == temp.Windows(u"Users\\fuzz\\Warning"),
             "the warning folder lies outside the temporary folder");
  return paths->GetWarningPath();
}

CString WarningFile(const char16_t* name) {
  static const CString folder = StartWarningFolder();
  return folder + u"\\" + name;
}

void RemoveFile(const CString& path) { std::filesystem::remove(ToLinuxPath(path.GetString())); }

// Per element of a section, the values of the keys, then those of the item
// keys for each of its elements: what the check and the save take.
using Walked = std::vector<std::vector<CString>>;

Walked Walk(CXmlNodeWrapper& section, std::initializer_list<const char16_t*> keys,
            std::initializer_list<const char16_t*> itemKeys) {
  Walked walked;
  for (const auto& node : FundWarnXml::Elements(section)) {
    CXmlNodeWrapper element(node);
    std::vector<CString>& values = walked.emplace_back();
    for (const char16_t* key : keys)
      values.push_back(element.GetValue(key));
    for (const auto& itemNode : FundWarnXml::Elements(element)) {
      CXmlNodeWrapper item(itemNode);
      for (const char16_t* key : itemKeys)
        values.push_back(item.GetValue(key));
    }
  }
  return walked;
}

struct FundWarnRead {
  Walked portfolios;
  Walked holdings;
  int last = 0;
  int pause = 0;
  bool operator==(const FundWarnRead&) const = default;
};

FundWarnRead ReadOf(CFundWarn_Cfg& cfg) {
  return {Walk(cfg.m_warnNode, {u"id", u"name", u"stop"}, {u"id", u"limit"}),
          Walk(cfg.m_subNode, {u"id"}, {u"id", u"date", u"value"}), cfg.m_nLast, cfg.m_nPause};
}

void CheckConfiguration(const CString& path) {
  FundWarnFuzzCfg cfg;
  cfg.m_nLast = cfg.m_nPause = kUnset;
  const CString warn = cfg.LoadExt(path);
  FUZZ_CHECK(!cfg.m_bChanged, "a read left the configuration marked changed");
  FUZZ_CHECK(cfg.m_warnNode.Name() == u"Warn" && cfg.m_subNode.Name() == u"WarnSub",
             "the nodes are not Warn and WarnSub");
  Qn::Data::CXmlDocumentWrapper document;
  if (!document.Load(path)) {
    FUZZ_CHECK(warn.IsEmpty() && cfg.m_warnNode.NumNodes() == 0 && cfg.m_subNode.NumNodes() == 0,
               "a file that does not load gave portfolios");
    FUZZ_CHECK(cfg.m_nLast == kUnset && cfg.m_nPause == kUnset, "a file that does not load changed the settings");
    return;
  }
  FUZZ_CHECK(warn == cfg.m_warnNode.GetXML(), "the text is not the Warn node's");
  const FundWarnRead read = ReadOf(cfg);
  const CString copy = WarningFile(u"saved.xml");
  RemoveFile(copy);
  for (const CString& target : {copy, path}) {
    FUZZ_CHECK(cfg.SaveExt(target), "the configuration was not saved");
    FundWarnFuzzCfg again;
    again.LoadExt(target);
    FUZZ_CHECK(ReadOf(again) == read, "a saved configuration reads back otherwise");
  }
  RemoveFile(copy);
}

std::vector<std::vector<CString>> RowsOf(const Qn::Core::Table& table) {
  std::vector<std::vector<CString>> rows(table.GetRowCount());
  for (uint32_t row = 0; row < table.GetRowCount(); ++row)
    for (uint32_t col = 0; col < table.GetColCount(); ++col)
      table.GetCellString(col, row, rows[row].emplace_back());
  return rows;
}

void CheckResults(const CString& path, const char16_t* name) {
  FundWarnFuzzCfg cfg;
  Qn::Core::Table table;
  const bool read = cfg.LoadRes(table, name);
  FUZZ_CHECK(table.GetColCount() == std::size(kRecordKeys), "a result table without its five columns");
  Qn::Data::CXmlDocumentWrapper document;
  FUZZ_CHECK(read == (document.Load(path) != 0), "a result file read when it does not load, or not when it does");
  if (!read) {
    FUZZ_CHECK(table.GetRowCount() == 0, "rows from a file that does not load");
    return;
  }
  CXmlNodeWrapper root(document.AsNode());
  const auto records = FundWarnXml::Elements(root);
  const std::vector<std::vector<CString>> rows = RowsOf(table);
  FUZZ_CHECK(rows.size() == records.size(), "not one row per record");
  for (size_t row = 0; row < rows.size(); ++row) {
    CXmlNodeWrapper record(records[row]);
    for (size_t col = 0; col < std::size(kRecordKeys); ++col)
      FUZZ_CHECK(rows[row][col] == record.GetValue(kRecordKeys[col]), "a row's text is not its record's");
  }

  const CString next = WarningFile(u"20240103.xml");
  RemoveFile(next);
  FUZZ_CHECK(cfg.SaveResult(table, 0, u"\\20240103.xml") && table.GetRowCount() == 0, "the rows were not moved");
  Qn::Core::Table back;
  FUZZ_CHECK(cfg.LoadRes(back, u"20240103.xml"), "a saved result file does not read");
  FUZZ_CHECK(RowsOf(back) == std::vector<std::vector<CString>>(rows.rbegin(), rows.rend()),
             "moved rows read back otherwise");
  RemoveFile(next);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WarningFile(u"");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CString configuration = WarningFile(u"Fund_warncfg.xml");
  const CString results = WarningFile(u"20240102.xml");
  for (const CString& path : {configuration, results})
    if (!Qn::Drive::IO::File::WriteBytes(path.GetString(), data, static_cast<unsigned>(size)))
      return 0;
  CheckConfiguration(configuration);
  CheckResults(results, u"20240102.xml");
  RemoveFile(configuration);
  RemoveFile(results);
  return 0;
}
