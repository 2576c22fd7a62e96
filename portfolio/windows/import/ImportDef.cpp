/*
 * Converts import definitions to and from a small XML file and checks their column order. The file
 * has a root with the definition's name, one import element with three attributes, and one element
 * of three children for each column. LoadImportDef reads attributes and children by position, so
 * the order in which SaveImportDef writes them is part of the format and the two must change
 * together. The separator travels as its index in kSeparators, not as text.
 */
#include "portfolio/windows/import/ImportDef.h"

#include <iterator>

#include "data/xml/CXmlDocumentWrapper.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "platform/base/NumberParse.h"

namespace Qn::AM::UI::DLG {

namespace importdef {

using Data::CXmlNodeWrapper;

int DecimalOf(const CString& text) {
  return ParseDecimalLong(text.View());
}

CString LowerName(CXmlNodeWrapper& node) {
  CString name = node.Name();
  name.MakeLower();
  return name;
}

bool IsElementNamed(CXmlNodeWrapper& node, const WCHAR* name) {
  return node.IsValid() && node.NodeType() == u"element" && LowerName(node) == name;
}

CString LowerAttribName(CXmlNodeWrapper& node, int index) {
  CString name = node.GetAttribName(index);
  name.MakeLower();
  return name;
}

// No backslash is put between the parts, so the folder must already end with one.
CString FilePath(const CString& folder, const CString& name) {
  return FormatString(u"%s%s.xml", folder, name);
}

}  // namespace importdef

int SeparatorIndex(const CString& separator) {
  for (int i = 0; i < static_cast<int>(std::size(kSeparators)); ++i)
    if (separator == kSeparators[i]) return i;
  return -1;
}

CString RoleName(int role, bool cash) {
  // The role may be any number read from a file, hence the range test. The same number differs by
  // table: role 3 is 代码 for trades and 金额 for cash.
  if (cash) return role >= 0 && role < static_cast<int>(std::size(kCashRoleNames)) ? kCashRoleNames[role] : u"";
  return role >= 0 && role < static_cast<int>(std::size(kTradeRoleNames)) ? kTradeRoleNames[role] : u"";
}

int LoadImportDef(const CString& folder, const CString& name, CImportDef& def) {
  using importdef::CXmlNodeWrapper;
  Data::CXmlDocumentWrapper doc;
  if (!doc.Load(importdef::FilePath(folder, name))) return 0;
  CXmlNodeWrapper root(doc.AsNode());
  if (!importdef::IsElementNamed(root, u"file") || root.NumNodes() != 1) return 0;
  CString fileName;
  for (int i = 0; i < root.NumAttributes(); ++i)
    if (importdef::LowerAttribName(root, i) == u"name") fileName = root.GetAttribVal(i);
  // The name inside must equal the requested one, so a trade definition copied over the cash file
  // is refused.
  if (fileName.IsEmpty() || fileName != name) return 0;

  CXmlNodeWrapper import(root.GetNode(0));
  if (!importdef::IsElementNamed(import, u"import") || import.NumAttributes() != 3) return 0;
  constexpr const WCHAR* kAttributes[] = {u"seperator", u"isautocalcfee", u"itemcount"};
  // With the names confirmed in this order, the values below can be fetched by index 0, 1 and 2.
  for (int i = 0; i < 3; ++i)
    if (importdef::LowerAttribName(import, i) != kAttributes[i]) return 0;
  const int separator = importdef::DecimalOf(import.GetAttribVal(0));
  // An index outside 0 to 3 becomes 0, the tab, and so cannot reach past kSeparators.
  def.separator = kSeparators[separator >= 0 && separator <= 3 ? separator : 0];
  def.autoCalcFee = importdef::DecimalOf(import.GetAttribVal(1)) != 0 ? 1 : 0;
  const int itemCount = importdef::DecimalOf(import.GetAttribVal(2));
  if (import.NumNodes() != itemCount) return 0;

  for (int i = 0; i < itemCount; ++i) {
    CXmlNodeWrapper item(import.GetNode(i));
    if (item.NumNodes() != 3) continue;
    def.items.emplace_back(importdef::DecimalOf(CXmlNodeWrapper(item.GetNode(0)).GetText()),
                           importdef::DecimalOf(CXmlNodeWrapper(item.GetNode(1)).GetText()),
                           CXmlNodeWrapper(item.GetNode(2)).GetText());
  }
  return 1;
}

int SaveImportDef(const CString& name, const CString& folder, const CImportDef& def) {
  using importdef::CXmlNodeWrapper;
  if (folder.IsEmpty() || name.IsEmpty()) return 0;
  Data::CXmlDocumentWrapper doc;
  // The name goes in as an attribute value, so a name with markup in it
  // cannot change the document's shape.
  doc.LoadXML(u"<?xml version=\"1.0\" encoding=\"gb2312\"?><file name=\"\"/>");
  CXmlNodeWrapper root(doc.AsNode());
  root.SetValue(u"name", name.GetString());
  CXmlNodeWrapper import(root.InsertNode(0, u"import"));
  const int separator = SeparatorIndex(def.separator);
  import.SetValue(u"seperator", FormatString(u"%d", separator < 0 ? 0 : separator).GetString());
  import.SetValue(u"isautocalcfee", FormatString(u"%d", def.autoCalcFee ? 1 : 0).GetString());
  import.SetValue(u"itemcount", FormatString(u"%d", static_cast<int>(def.items.size())).GetString());
  // Inserting at i keeps the column order, which the line parser relies on to match pieces to
  // columns.
  for (int i = 0; i < static_cast<int>(def.items.size()); ++i) {
    const CImportDefItem& item = def.items[i];
    CXmlNodeWrapper defitem(import.InsertNode(i, u"defitem"));
    CXmlNodeWrapper(defitem.InsertNode(0, u"description")).SetText(FormatString(u"%d", item.role).GetString());
    CXmlNodeWrapper(defitem.InsertNode(1, u"datatype")).SetText(FormatString(u"%d", item.dataType).GetString());
    CXmlNodeWrapper(defitem.InsertNode(2, u"dataformat")).SetText(item.format.GetString());
  }
  doc.Save(importdef::FilePath(folder, name).GetString());
  return 1;
}

// Compares the first type column with the first code column; a definition lacking either passes.
// The order matters because the line parser picks the fund table for a code by the kind already
// read from the same line. Code at 0 and type at 1 is refused, since 0 < 1.
int CheckImportDef(const CImportDef& def, CString& message) {
  int typeAt = -1;
  int codeAt = -1;
  for (int i = 0; i < static_cast<int>(def.items.size()); ++i) {
    if (def.items[i].role == kRoleType && typeAt < 0) typeAt = i;
    if (def.items[i].role == kRoleCode && codeAt < 0) codeAt = i;
  }
  if (typeAt >= 0 && codeAt >= 0 && codeAt < typeAt) {
    message = u"类型必须排在代码前面！";
    return 0;
  }
  message = u"OK";
  return 1;
}

}  // namespace Qn::AM::UI::DLG
