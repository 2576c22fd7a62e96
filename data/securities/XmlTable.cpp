#include "data/securities/XmlTable.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/table/VariantData.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "platform/base/BadCast.h"
#include "platform/base/TextConvert.h"

namespace Qn::Data {

namespace {

bool IsElement(CXmlNodeWrapper& node, const char16_t* name) {
  return node.IsValid() && node.NodeType() == CString(u"element") && node.Name().CompareNoCase(name) == 0;
}

// The children of a node, as wrappers.
template <class Visit>
void ForEachChild(CXmlNodeWrapper& parent, Visit visit) {
  const LONG count = parent.NumNodes();
  for (LONG i = 0; i < count; ++i) {
    CXmlNodeWrapper child(parent.GetNode(static_cast<int>(i)));
    visit(child, static_cast<int>(i) + 1);
  }
}

// A child named "t%d" with its position and holding one node.
bool IsNumberedCell(CXmlNodeWrapper& node, int position) {
  CString name;
  name.Format(u"t%d", position);
  return IsElement(node, name) && node.NumNodes() == 1;
}

std::optional<int32_t> NonNegative(const CString& text) {
  const std::string digits = ToUtf8(text.Str());
  int32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size() || value < 0)
    return std::nullopt;
  return value;
}

bool HasMeaning(CXmlNodeWrapper& table, const CString& meaning) {
  const int count = table.NumAttributes();
  for (int i = 0; i < count; ++i) {
    if (table.GetAttribName(i).CompareNoCase(u"datamean") != 0)
      continue;
    CString value = table.GetAttribVal(i);
    if (value.MakeLower() == meaning)
      return true;
  }
  return false;
}

// The columns of the first `columnname` that gives any; true when it did.
bool AddColumns(CXmlNodeWrapper& columnName, Core::Table& table) {
  bool added = false;
  ForEachChild(columnName, [&](CXmlNodeWrapper& cell, int position) {
    if (!IsNumberedCell(cell, position))
      return;
    const int count = cell.NumAttributes();
    for (int i = 0; i < count; ++i) {
      if (cell.GetAttribName(i).CompareNoCase(u"datatype") != 0)
        continue;
      const auto type = NonNegative(cell.GetAttribVal(i));
      if (!type)
        continue;
      // A type no column can hold is skipped like a malformed one.
      try {
        table.AddCol(NormalisedXmlColumnType(*type), false);
        added = true;
      } catch (const BadCast&) {
      }
    }
  });
  return added;
}

void AddRow(CXmlNodeWrapper& tr, Core::Table& table) {
  table.AddRow(1);
  const uint32_t row = table.GetRowCount() - 1;
  ForEachChild(tr, [&](CXmlNodeWrapper& cell, int position) {
    const auto col = static_cast<uint32_t>(position - 1);
    if (col >= table.GetColCount() || !IsNumberedCell(cell, position))
      return;
    CXmlNodeWrapper text(cell.GetNode(0));
    if (text.NodeType() != CString(u"text"))
      return;
    Core::VariantData value(table.GetColType(col));
    table.SetCell(col, row, value.FromString(text.GetText()));
  });
}

}  // namespace

Core::tagDataType NormalisedXmlColumnType(int32_t type) {
  switch (type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
      return Core::dtype_int4;
    case 9:
    case 10:
    case 11:
      return Core::dtype_double;
    case 17:
    case 18:
    case 19:
    case 20:
      return Core::dtype_val_string;
    default:
      return static_cast<Core::tagDataType>(type);
  }
}

void ParseXmlTable(const CString& meaning, const CString& path, Core::Table& table) {
  table.Clear();
  if (path.IsEmpty())
    return;
  CXmlDocumentWrapper document;
  if (!document.Load(path))
    return;
  CXmlNodeWrapper root(document.AsNode());
  if (!IsElement(root, u"data"))
    return;

  bool columns = false;
  ForEachChild(root, [&](CXmlNodeWrapper& tableNode, int) {
    if (columns || !IsElement(tableNode, u"table") || !HasMeaning(tableNode, meaning))
      return;
    ForEachChild(tableNode, [&](CXmlNodeWrapper& head, int) {
      if (!IsElement(head, u"thead"))
        return;
      ForEachChild(head, [&](CXmlNodeWrapper& columnName, int) {
        if (!columns && IsElement(columnName, u"columnname"))
          columns = AddColumns(columnName, table);
      });
    });
  });
  if (!columns)
    return;

  ForEachChild(root, [&](CXmlNodeWrapper& tableNode, int) {
    if (!IsElement(tableNode, u"table") || !HasMeaning(tableNode, meaning))
      return;
    ForEachChild(tableNode, [&](CXmlNodeWrapper& body, int) {
      if (!IsElement(body, u"tbody"))
        return;
      ForEachChild(body, [&](CXmlNodeWrapper& tr, int) {
        if (IsElement(tr, u"tr"))
          AddRow(tr, table);
      });
    });
  });
}

}  // namespace Qn::Data
