/*
 * Keeps the fund alerts' settings and their recorded hits in XML files. LoadExt brings the
 * configuration into two numbers and two element trees, which SaveExt writes back. SaveResult
 * moves rows from a hit table into a result file, and LoadRes fills a table from such a file.
 * LoadFlag turns the recorded hits into the keys held in m_keys. Loading and saving both go
 * through a fresh document, so the file on disk changes only when a save is reached.
 */
#include "business/alerts/CFundWarn_Cfg.h"

#include <iterator>

#include "business/alerts/FundWarnXml.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "platform/base/FileReplace.h"
#include "platform/base/FileSystem.h"
#include "profile/SystemPath.h"
#include "widgets/panes/DecimalText.h"

namespace Qn::Business {

using Data::CXmlDocumentWrapper;
using Data::CXmlNodeWrapper;
using Data::IXMLDOMNodePtr;
using FundWarnXml::Elements;
using FundWarnXml::NewRoot;

namespace {

// A result Record's attributes, in the order of the hit tables' first columns.
constexpr const char16_t* kRecordAttributes[] = {u"name", u"description", u"limit", u"fundnames", u"date"};

CString ConfigPath() { return Core::SystemPath::GetInstance()->GetWarningPath() + u"\\Fund_warncfg.xml"; }

void WriteConfig(CXmlNodeWrapper config, int last, int pause) {
  config.SetValue(u"last", last);
  config.SetValue(u"pause", pause);
}

// The root's child element `name`, made at `position` when missing.
IXMLDOMNodePtr ChildOrNew(CXmlNodeWrapper& root, const char16_t* name, int position) {
  if (IXMLDOMNodePtr child = root.FindNode(name))
    return child;
  return root.InsertNode(position, name);
}

// `node`'s place under the root taken by a copy of `memory` (a new empty
// element when there is none in memory), or the copy made at `position`.
void PutSection(CXmlNodeWrapper& root, const char16_t* name, int position, CXmlNodeWrapper& memory) {
  IXMLDOMNodePtr source = memory.IsValid() ? memory.Interface() : NewRoot(name);
  // Replacing the old element in place leaves the root's other children and their order alone; the
  // position counts only when the element is missing.
  if (IXMLDOMNodePtr old = root.FindNode(name))
    root.ReplaceNode(old, source);
  else
    root.InsertNode(position, source);
}

// Copies the portfolios' elements with the attributes of the file format.
void CopyPortfolios(CXmlNodeWrapper& from, CXmlNodeWrapper to, std::initializer_list<const char16_t*> fundKeys,
                    std::initializer_list<const char16_t*> itemKeys) {
  for (const IXMLDOMNodePtr& fundNode : Elements(from)) {
    CXmlNodeWrapper fund(fundNode);
    // Inserting at NumNodes() appends, so the funds, and the items below them, keep their order.
    // Attributes outside the key lists are not carried over.
    CXmlNodeWrapper copy(to.InsertNode(to.NumNodes(), u"Fund"));
    for (const char16_t* key : fundKeys)
      copy.SetValue(key, fund.GetValue(key));
    for (const IXMLDOMNodePtr& itemNode : Elements(fund)) {
      CXmlNodeWrapper item(itemNode);
      CXmlNodeWrapper itemCopy(copy.InsertNode(copy.NumNodes(), u"Item"));
      for (const char16_t* key : itemKeys)
        itemCopy.SetValue(key, item.GetValue(key));
    }
  }
}

}  // namespace

// The instance is made at the first call, which is also when the constructor reads the recorded
// hits.
CFundWarn_Cfg* CFundWarn_Cfg::GetInstance() {
  static CFundWarn_Cfg instance;
  return &instance;
}

CFundWarn_Cfg::CFundWarn_Cfg() : m_nDay(FundWarnXml::Today()) {
  for (Core::Table* table : {&m_curHits, &m_dayHits})
    for (uint32_t col = 0; col < kHitColumns; ++col)
      table->AddCol(Core::dtype_val_string, false);
  LoadFlag();
}

void CFundWarn_Cfg::LoadFlag() {
  m_keys.clear();
  CXmlDocumentWrapper document;
  if (!document.Load(FundWarnXml::ResultPath(CString())))
    return;
  CXmlNodeWrapper root(document.AsNode());
  const int today = FundWarnXml::Today();
  for (const IXMLDOMNodePtr& node : Elements(root)) {
    CXmlNodeWrapper record(node);
    // The key is name, day and description joined by bars. The day comes from Today(), not from
    // the record's own date attribute, so every key built in one load carries the same day.
    m_keys.insert(FormatString(u"%s|%d|%s", record.GetValue(u"name").GetString(), today,
                               record.GetValue(u"description").GetString()));
  }
}

CString CFundWarn_Cfg::LoadExt() { return LoadExt(ConfigPath()); }

// Returns the XML of the Warn section, or an empty string when the file does not load. In that
// case both sections become new empty elements and the two numbers keep their values.
CString CFundWarn_Cfg::LoadExt(CString path) {
  m_bChanged = false;
  CXmlDocumentWrapper document;
  if (!document.Load(path)) {
    m_warnNode = NewRoot(u"Warn");
    m_subNode = NewRoot(u"WarnSub");
    return CString();
  }
  CXmlNodeWrapper root(document.AsNode());
  if (IXMLDOMNodePtr config = root.FindNode(u"Config")) {
    CXmlNodeWrapper wrapper(config);
    m_nLast = UI::DecimalInt(wrapper.GetValue(u"last"));
    m_nPause = UI::DecimalInt(wrapper.GetValue(u"pause"));
  } else {
    m_nLast = 5;
  }
  IXMLDOMNodePtr warn = root.FindNode(u"Warn");
  IXMLDOMNodePtr sub = root.FindNode(u"WarnSub");
  // A section missing from the file gets an empty element, so that GetXML below and a later
  // SaveExt have a node to work on.
  m_warnNode = warn ? warn : NewRoot(u"Warn");
  m_subNode = sub ? sub : NewRoot(u"WarnSub");
  return m_warnNode.GetXML();
}

bool CFundWarn_Cfg::SaveExt() { return SaveExt(ConfigPath()); }

// A file that loads is updated in place: its three sections are renewed and anything else under
// the root stays. Otherwise the document is built from a bare Data root, and the portfolios go in
// with only the attributes listed here.
bool CFundWarn_Cfg::SaveExt(CString path) {
  CXmlDocumentWrapper document;
  if (document.Load(path)) {
    CXmlNodeWrapper root(document.AsNode());
    // The sections are handled in the order of their positions 0, 1 and 2, so that in an empty
    // root each insertion finds the earlier ones already there.
    WriteConfig(CXmlNodeWrapper(ChildOrNew(root, u"Config", 0)), m_nLast, m_nPause);
    PutSection(root, u"Warn", 1, m_warnNode);
    PutSection(root, u"WarnSub", 2, m_subNode);
  } else {
    if (!document.LoadXML(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><Data></Data>"))
      return false;
    CXmlNodeWrapper root(document.AsNode());
    WriteConfig(CXmlNodeWrapper(root.InsertNode(0, u"Config")), m_nLast, m_nPause);
    CopyPortfolios(m_warnNode, CXmlNodeWrapper(root.InsertNode(1, u"Warn")), {u"id", u"name", u"stop"},
                   {u"id", u"limit"});
    CopyPortfolios(m_subNode, CXmlNodeWrapper(root.InsertNode(2, u"WarnSub")), {u"id"},
                   {u"id", u"date", u"value"});
  }
  m_bChanged = true;
  return document.Save(path) == 1;
}

// The table is cleared and given its five text columns before the file is looked at, so after a
// false return it still has the columns but no rows. Rows follow the order of the records in the
// file.
bool CFundWarn_Cfg::LoadRes(Core::Table& table, CString name) {
  table.Clear();
  for (size_t col = 0; col < std::size(kRecordAttributes); ++col)
    table.AddCol(Core::dtype_val_string, false);
  const CString path = FundWarnXml::ResultPath(name);
  CXmlDocumentWrapper document;
  if (path.IsEmpty() || !document.Load(path))
    return false;
  CXmlNodeWrapper root(document.AsNode());
  for (const IXMLDOMNodePtr& node : Elements(root)) {
    CXmlNodeWrapper record(node);
    // The count taken before AddRow is the index of the row being added.
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    for (uint32_t col = 0; col < std::size(kRecordAttributes); ++col)
      table.SetCell(col, row, record.GetValue(kRecordAttributes[col]));
  }
  return true;
}

bool CFundWarn_Cfg::SaveResult(Core::Table& table, int count, CString name) {
  const uint32_t rows = table.GetRowCount();
  // A count of zero or less, or one above the number of rows, means all rows: with 4 rows, 0 and 9
  // both move 4, while 3 moves 3. The sign is tested before the cast, which would turn a negative
  // count into a huge one.
  const uint32_t moved = count <= 0 || static_cast<uint32_t>(count) > rows ? rows : static_cast<uint32_t>(count);
  const CString path = FundWarnXml::ResultPath(name);
  if (path.IsEmpty())
    return false;
  try {
    CXmlDocumentWrapper document;
    if (!document.Load(path)) {
      // A day's hits are not thrown away with a broken file: it is kept aside.
      if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES)
        MoveFileEx(path, path + u".bad", MOVEFILE_REPLACE_EXISTING);
      if (!document.LoadXML(u"<?xml version=\"1.0\" encoding=\"utf-8\"?><Data></Data>"))
        return false;
    }
    CXmlNodeWrapper root(document.AsNode());
    for (uint32_t row = 0; row < moved; ++row) {
      // Each record goes in at the front, so rows a, b, c end up as c, b, a ahead of the older
      // records, and LoadRes then gives the latest first.
      CXmlNodeWrapper record(root.InsertNode(0, u"Record"));
      for (uint32_t col = 0; col < std::size(kRecordAttributes); ++col) {
        CString text;
        table.GetCellString(col, row, text);
        record.SetValue(kRecordAttributes[col], text);
      }
    }
    if (document.Save(path) != 1)
      return false;
    // Rows leave the table only once the file is saved. After a failed save or an XML error they
    // are all still there for another call, and rows beyond the moved ones stay in any case.
    table.DeleteRow(0, moved);
    return true;
  } catch (const _com_error& error) {
    FundWarnXml::ShowXmlError(error);
    return false;
  }
}

}  // namespace Qn::Business
