/*
 * Cuts exported page text down, reads the tables of a page into rows of cell texts, and writes
 * such rows as tab-separated text. CutExportHtml works on the raw string, while ReadHtmlTables
 * parses with libxml2 and walks the tree: FindTables looks for tables, ReadRows collects their
 * rows, and CellText and Span handle one cell. The result of ReadHtmlTables is what
 * TablesAsPasteText takes. Both walks count the same depth, so a table deep in the page has fewer
 * levels left for its rows.
 */
#include "widgets/web/HtmlTableExport.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/base/TextConvert.h"

namespace {

// A cell spans at most the spreadsheet's width, whatever the page says.
constexpr long kMaxSpan = 256;
// Elements deeper than this are not looked into, so hostile nesting cannot exhaust the stack.
constexpr int kMaxDepth = 256;

bool IsElement(const xmlNode* node, const char* name) {
  return node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// Text with every run of white space (no-break spaces too) made one blank, trimmed.
CString Collapse(const CString& text) {
  CString out;
  bool blank = false;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t ch = text[i];
    if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\f' || ch == 0xA0) {
      // A blank is only noted here and written before the next visible character, so leading and
      // trailing ones vanish: " a \n b " gives "a b".
      blank = !out.IsEmpty();
      continue;
    }
    if (blank) out.AppendChar(u' ');
    blank = false;
    out.AppendChar(ch);
  }
  return out;
}

CString CellText(xmlNode* cell) {
  // libxml2 returns a new string with the text of all descendants, so a nested table's text lands
  // in the outer cell. It has to be released with xmlFree.
  xmlChar* content = xmlNodeGetContent(cell);
  const CString text = content ? FromUtf8(reinterpret_cast<const char*>(content)) : CString();
  xmlFree(content);
  return Collapse(text);
}

int Span(xmlNode* cell) {
  xmlChar* value = xmlGetProp(cell, reinterpret_cast<const xmlChar*>("colspan"));
  int span = 1;
  if (value) {
    // Text without a number reads as 0 and becomes 1; "300" becomes 256.
    span = static_cast<int>(std::clamp(std::strtol(reinterpret_cast<const char*>(value), nullptr, 10), 1L, kMaxSpan));
    xmlFree(value);
  }
  return span;
}

// The rows of the table: its tr elements, directly or through row groups, not those of nested tables.
void ReadRows(xmlNode* parent, HtmlTableRows& rows, int depth) {
  if (depth > kMaxDepth) return;
  for (xmlNode* node = parent->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE || IsElement(node, "table")) continue;
    if (!IsElement(node, "tr")) {
      ReadRows(node, rows, depth + 1);
      continue;
    }
    std::vector<CString> row;
    for (xmlNode* cell = node->children; cell; cell = cell->next) {
      if (!IsElement(cell, "td") && !IsElement(cell, "th")) continue;
      row.push_back(CellText(cell));
      // Empty cells fill the rest of the span, so later cells keep their column: a second cell
      // with colspan 3 makes the row 4 long.
      row.resize(row.size() + static_cast<size_t>(Span(cell) - 1));
    }
    if (!row.empty()) rows.push_back(std::move(row));
  }
}

void FindTables(xmlNode* parent, std::vector<HtmlTableRows>& tables, int depth) {
  if (depth > kMaxDepth) return;
  for (xmlNode* node = parent->children; node; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) continue;
    // A found table is not searched further, so tables nested in it get no entry of their own.
    if (IsElement(node, "table")) {
      HtmlTableRows rows;
      ReadRows(node, rows, depth + 1);
      tables.push_back(std::move(rows));
    } else {
      FindTables(node, tables, depth + 1);
    }
  }
}

}  // namespace

CString CutExportHtml(const CString& bodyHtml) {
  // Used for searching only. Its positions are applied to html, so both strings must be cut alike.
  CString lowered = bodyHtml;
  lowered.MakeLower();
  CString html = bodyHtml;
  const int first = lowered.Find(u"<table");
  const int second = first < 0 ? -1 : lowered.Find(u"<table", first + 1);
  if (second >= 0) {
    // An unclosed table runs to the end.
    const int close = lowered.Find(u"</table", second);
    const int closeEnd = close < 0 ? -1 : lowered.Find(u'>', close);
    const int end = closeEnd < 0 ? html.GetLength() : closeEnd + 1;
    html = html.Left(second) + html.Mid(end);
    lowered = lowered.Left(second) + lowered.Mid(end);
  }
  // Searched after the cut, so an input inside the removed table does not count.
  const int input = lowered.Find(u"<input");
  return input < 0 ? html : html.Left(input) + u"</body>";
}

std::vector<HtmlTableRows> ReadHtmlTables(const CString& html) {
  std::vector<HtmlTableRows> tables;
  const std::string text = ToUtf8(html.View());
  // The text was just converted to UTF-8, so the encoding is named here and not left to the page's
  // own declaration. HTML_PARSE_NONET keeps the parser off the network.
  htmlDocPtr document = htmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                           HTML_PARSE_NONET | HTML_PARSE_NOBLANKS);
  if (!document) return tables;
  // The document node's children: the root element, whatever it is.
  FindTables(reinterpret_cast<xmlNode*>(document), tables, 0);
  xmlFreeDoc(document);
  return tables;
}

CString TablesAsPasteText(const std::vector<HtmlTableRows>& tables) {
  CString text;
  for (size_t t = 0; t < tables.size(); ++t) {
    // Each row already ends its line, so this adds an empty line between two tables.
    if (t > 0) text += u"\r\n";
    for (const auto& row : tables[t]) {
      for (size_t c = 0; c < row.size(); ++c) {
        if (c > 0) text.AppendChar(u'\t');
        text += row[c];
      }
      text += u"\r\n";
    }
  }
  return text;
}
