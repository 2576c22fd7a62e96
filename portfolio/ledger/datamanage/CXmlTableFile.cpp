// The table file's writer and readers over the XML wrappers.
#include "portfolio/ledger/datamanage/CXmlTableFile.h"

#include "core/ado/ComError.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "platform/base/FileContent.h"
#include "platform/base/NumberParse.h"
#include "portfolio/ledger/datamanage/Gb2312Text.h"

namespace Qn::AM::DataManage {
namespace xmltablefile {

using Qn::Data::CXmlDocumentWrapper;
using Qn::Data::CXmlNodeWrapper;

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

// A child list can hold text and comment nodes as well as elements, so the readers filter with
// this before they go by a node's name.
bool IsElement(CXmlNodeWrapper& node) { return node.IsValid() && node.NodeType() == u"element"; }

bool IsElementNamed(CXmlNodeWrapper& node, const char16_t* lowerName) {
  return IsElement(node) && Lower(node.Name()) == lowerName;
}

// The children of a node in order; walking siblings keeps a long tbody linear.
std::vector<CXmlNodeWrapper> Children(CXmlNodeWrapper& parent) {
  std::vector<CXmlNodeWrapper> children;
  if (parent.NumNodes() <= 0) return children;
  CXmlNodeWrapper child(parent.GetNode(0));
  // The last child has no next sibling; the wrapper made from that is not valid and ends the walk.
  while (child.IsValid()) {
    children.push_back(child);
    child = CXmlNodeWrapper(child.GetNextSibling());
  }
  return children;
}

// The document loaded and its `table` element, when the file holds exactly
// data/table with a dataMean of the expected name.
bool CheckHeader(const CXmlTableFile& file, CXmlDocumentWrapper& document, CXmlNodeWrapper& table) {
  if (file.path.IsEmpty() || file.tableName.IsEmpty()) return false;
  if (!document.IsValid() || !document.Load(file.path)) return false;
  CXmlNodeWrapper root(document.AsNode());
  // The root must be the data element with a single child, so a file with anything beside its
  // table is refused as a whole.
  if (!IsElementNamed(root, u"data") || root.NumNodes() != 1) return false;
  table = CXmlNodeWrapper(root.GetNode(0));
  if (!IsElementNamed(table, u"table")) return false;
  const int count = table.NumAttributes();
  for (int i = 0; i < count; ++i) {
    // The attribute's name is compared in lower case, but its value must match exactly: a dataMean
    // of "SysUser" passes for the table name "SysUser" and not for "sysuser".
    if (Lower(table.GetAttribName(i)) == u"datamean" && table.GetAttribVal(i) == file.tableName) return true;
  }
  return false;
}

// The column elements of the header row.
bool HeaderColumns(CXmlNodeWrapper& table, std::vector<CXmlNodeWrapper>& columns) {
  // The leading slashes search from the document root, so the header is found although it sits
  // inside thead and not directly under the table.
  CXmlNodeWrapper header(table.FindNode(u"//ColumnName"));
  if (!header.IsValid()) return false;
  columns.clear();
  for (CXmlNodeWrapper& child : Children(header))
    if (IsElement(child)) columns.push_back(child);
  return true;
}

// The header element of a column by its field name; invalid when absent.
CXmlNodeWrapper FindColumnHeader(CXmlNodeWrapper& table, const CString& columnName) {
  // A quote would end the XPath literal early; no such column exists anyway.
  if (columnName.Find(u'\'') >= 0) return CXmlNodeWrapper();
  // The element found is named like the column's cells. If F_ACCOUNT is column 2 its header is T2,
  // and callers take that name to find the T2 cell in each row.
  return CXmlNodeWrapper(table.FindNode(FormatString(u"//ColumnName//*[@fieldName='%s']", columnName)));
}

// The first child element of a row with that name; invalid when absent.
CXmlNodeWrapper FindCell(std::vector<CXmlNodeWrapper>& cells, const CString& name) {
  for (CXmlNodeWrapper& cell : cells)
    if (IsElement(cell) && cell.Name() == name) return cell;
  return CXmlNodeWrapper();
}

}  // namespace xmltablefile

using namespace xmltablefile;

// Builds a thead whose ColumnName holds one element per column, T0, T1 and so on, with field name,
// type and size as attributes, and a tbody with one tr per row whose cells reuse those names.
// ReadColumn and LookupRow depend on the names, ReadRows on the order, so a change here must suit
// both.
int CXmlTableFile::WriteTable(const Qn::Core::Table& rows, const Qn::AM::GL::CTableDef& columns) const {
  const int columnCount = columns.columns.GetSize();
  // These refusals come before ReplaceFileContent is reached, so a file already at the path is
  // left as it was.
  if (columnCount == 0 || static_cast<uint32_t>(columnCount) != rows.GetColCount()) return 0;
  if (path.IsEmpty() || tableName.IsEmpty()) return 0;
  try {
    CXmlDocumentWrapper document;
    if (!document.LoadXML(u"<data></data>")) return 0;
    CXmlNodeWrapper root(document.AsNode());
    CXmlNodeWrapper table(root.InsertNode(0, u"table"));
    table.SetValue(u"dataMean", static_cast<const WCHAR*>(tableName));
    CXmlNodeWrapper head(table.InsertNode(0, u"thead"));
    CXmlNodeWrapper header(head.InsertNode(0, u"ColumnName"));
    std::vector<CString> cellNames(columnCount);
    for (int i = 0; i < columnCount; ++i) {
      const Qn::AM::GL::CColDef& def = columns.columns[i];
      cellNames[i] = FormatString(u"T%d", i);
      // A null reference node means append, so the header elements stand in column order;
      // inserting at the front would reverse them.
      CXmlNodeWrapper column(header.InsertBefore(nullptr, cellNames[i]));
      column.SetValue(u"fieldName", static_cast<const WCHAR*>(def.name));
      column.SetValue(u"dataType", static_cast<const WCHAR*>(FormatString(u"%d", def.type)));
      column.SetValue(u"dataSize", static_cast<const WCHAR*>(FormatString(u"%d", def.size)));
    }
    CXmlNodeWrapper body(table.InsertBefore(nullptr, u"tbody"));
    CString text;
    for (uint32_t row = 0; row < rows.GetRowCount(); ++row) {
      CXmlNodeWrapper line(body.InsertBefore(nullptr, u"tr"));
      for (int col = 0; col < columnCount; ++col) {
        CXmlNodeWrapper cell(line.InsertBefore(nullptr, cellNames[col]));
        // Resetting the text keeps a cell that GetCell does not fill from repeating the one before
        // it. The element is written even when the text is empty: without it, later cells would
        // move one place to the left in ReadRows, and ReadColumn would fail on the row.
        text = CString();
        rows.GetCell(static_cast<uint32_t>(col), row, text);
        if (!text.IsEmpty()) cell.SetText(text);
      }
    }
    // The wrapper saves in UTF-8 here (its text documents declare no
    // encoding), so the bytes are made here in GB2312.
    const CString xml = document.GetXML();
    const int declarationEnd = xml.Find(u"?>");
    // Cuts off the declaration the wrapper wrote, since a document may carry only one and the next
    // lines supply it. With "?>" at index 19 the content starts at 21; with none found (-1) the
    // whole text is kept.
    const std::u16string_view content =
        std::u16string_view(xml).substr(declarationEnd < 0 ? 0 : static_cast<size_t>(declarationEnd) + 2);
    // The encoding named here must be the one XmlToGb2312 produces, because a parser decodes the
    // bytes by it when the file is loaded again.
    std::string bytes = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";
    bytes += XmlToGb2312(content);
    return ReplaceFileContent(path, bytes.data(), bytes.size()) ? 1 : 0;
  } catch (const _com_error&) {
    // A COM error raised anywhere while the document is built becomes the same 0 as a refused
    // table.
    return 0;
  }
}

int CXmlTableFile::ReadColDefs(Qn::AM::GL::CTableDef& columns) const {
  try {
    CXmlDocumentWrapper document;
    CXmlNodeWrapper table;
    if (!CheckHeader(*this, document, table)) return 0;
    columns.SetTableName(tableName);
    std::vector<CXmlNodeWrapper> headers;
    if (!HeaderColumns(table, headers)) return 0;
    if (headers.size() > static_cast<size_t>(kMaxFileColumns)) return 1;
    columns.columns.SetSize(static_cast<int>(headers.size()));
    for (size_t j = 0; j < headers.size(); ++j) {
      const CString name = headers[j].GetValue(u"fieldName");
      const int type = ParseLong(std::u16string_view(headers[j].GetValue(u"dataType")));
      // The stored size is used for varchar columns alone; for other types the file's dataSize is
      // ignored and 0 is set.
      const int size = type == Qn::AM::GL::kColVarChar ? ParseLong(std::u16string_view(headers[j].GetValue(u"dataSize"))) : 0;
      Qn::AM::GL::CColDef def;
      def.Set(name, type, size);
      columns.columns[static_cast<int>(j)] = def;
    }
    return 1;
  } catch (const _com_error&) {
    return 0;
  }
}

int CXmlTableFile::ReadRows(Qn::Core::Table& rows) const {
  // Cleared before the file is even opened, so a failed read does not leave the rows of an earlier
  // table behind.
  rows.Clear();
  try {
    CXmlDocumentWrapper document;
    CXmlNodeWrapper table;
    if (!CheckHeader(*this, document, table)) return 0;
    std::vector<CXmlNodeWrapper> headers;
    if (!HeaderColumns(table, headers)) return 0;
    const uint32_t columnCount = static_cast<uint32_t>(headers.size());
    // The header alone fixes the width, and each column is a string column whatever its dataType
    // says; the types come from ReadColDefs.
    for (uint32_t i = 0; i < columnCount; ++i) rows.AddCol(Qn::Core::dtype_val_string, false);
    for (CXmlNodeWrapper& body : Children(table)) {
      if (!IsElementNamed(body, u"tbody")) continue;
      std::vector<CXmlNodeWrapper> lines = Children(body);
      const uint32_t first = rows.GetRowCount();
      rows.AddRow(static_cast<uint32_t>(lines.size()));
      for (size_t k = 0; k < lines.size(); ++k) {
        if (!IsElementNamed(lines[k], u"tr")) continue;
        std::vector<CXmlNodeWrapper> cells = Children(lines[k]);
        // Cells are placed by position, not by their T names. Cells beyond the header's width are
        // dropped, and a short row leaves its remaining columns unset.
        for (size_t l = 0; l < cells.size() && l < columnCount; ++l)
          rows.SetCell(static_cast<uint32_t>(l), first + static_cast<uint32_t>(k), cells[l].GetText());
      }
    }
    return 1;
  } catch (const _com_error&) {
    return 0;
  }
}

int CXmlTableFile::ReadColumn(const CString& columnName, std::vector<CString>& values) const {
  values.clear();
  try {
    CXmlDocumentWrapper document;
    CXmlNodeWrapper table;
    if (!CheckHeader(*this, document, table)) return 0;
    CXmlNodeWrapper header = FindColumnHeader(table, columnName);
    if (!header.IsValid()) return 0;
    // From here on the field name no longer matters: the rows are searched for cells with the
    // header element's own name.
    const CString cellName = header.Name();
    for (CXmlNodeWrapper& body : Children(table)) {
      if (!IsElementNamed(body, u"tbody")) continue;
      for (CXmlNodeWrapper& line : Children(body)) {
        if (!IsElementNamed(line, u"tr")) continue;
        std::vector<CXmlNodeWrapper> cells = Children(line);
        CXmlNodeWrapper cell = FindCell(cells, cellName);
        // A row without the cell fails the whole read instead of leaving a gap, so after success
        // the values are in step with the tr rows. Values read before the failure stay in the
        // list.
        if (!cell.IsValid()) return 0;
        values.push_back(cell.GetText());
      }
    }
    return 1;
  } catch (const _com_error&) {
    return 0;
  }
}

// The list works both ways: it brings field names in and takes the matching row's values out at
// the same positions. With F_FUND and F_TRADE passed in, a match leaves the row's cash table name
// at 0 and its trade table name at 1.
int CXmlTableFile::LookupRow(const CString& keyColumn, const CString& keyValue,
                             std::vector<CString>& columns) const {
  try {
    CXmlDocumentWrapper document;
    CXmlNodeWrapper table;
    if (!CheckHeader(*this, document, table)) return 0;
    CXmlNodeWrapper keyHeader = FindColumnHeader(table, keyColumn);
    if (!keyHeader.IsValid()) return 0;
    const CString keyName = keyHeader.Name();
    std::vector<CString> cellNames(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      CXmlNodeWrapper header = FindColumnHeader(table, columns[i]);
      // The cell name has to be saved before the next statement empties the entry that held the
      // field name. A field the file does not have keeps an empty cell name and yields an empty
      // value instead of a failure.
      if (header.IsValid()) cellNames[i] = header.Name();
      columns[i] = CString();
    }
    for (CXmlNodeWrapper& body : Children(table)) {
      if (!IsElementNamed(body, u"tbody")) continue;
      bool matched = false;
      for (CXmlNodeWrapper& line : Children(body)) {
        if (!IsElementNamed(line, u"tr")) continue;
        std::vector<CXmlNodeWrapper> cells = Children(line);
        CXmlNodeWrapper key = FindCell(cells, keyName);
        // A row without a key cell ends the search in this body, and the values then come back
        // empty.
        if (!key.IsValid()) break;
        if (key.GetText() != keyValue) continue;
        for (size_t i = 0; i < columns.size(); ++i) {
          CXmlNodeWrapper cell = cellNames[i].IsEmpty() ? CXmlNodeWrapper() : FindCell(cells, cellNames[i]);
          columns[i] = cell.IsValid() ? cell.GetText() : CString();
        }
        matched = true;
        // The first row with the key wins; later rows with the same key are not looked at.
        break;
      }
      // No match is not a failure: the answer is still 1 with the values empty, so a caller that
      // needs the row has to look at the values as well as the result.
      if (!matched)
        for (CString& value : columns) value = CString();
    }
    return 1;
  } catch (const _com_error&) {
    return 0;
  }
}

}  // namespace Qn::AM::DataManage
