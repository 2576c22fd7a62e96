#pragma once
// What the web view's export takes from a page: the body's HTML cut as the
// export wants it, its tables read into rows of cell texts with libxml2's
// HTML parser, and those rows as the tab-separated text that a spreadsheet
// paste reads. Tags are found ignoring case, as engines give them in
// either case.
#include <vector>

#include "platform/base/CString.h"

using HtmlTableRows = std::vector<std::vector<CString>>;

// The second table is cut out when the page has two or more (from its
// "<table" to the end of the first "</table>" after it); then everything
// from the first "<input" on is dropped. A page with fewer than two tables
// keeps them all.
CString CutExportHtml(const CString& bodyHtml);

// The tables that no other table holds, in document order. Each row holds
// its cells' texts (white space collapsed, a nested table's text included);
// a cell spanning n columns is followed by n - 1 empty cells, so columns
// line up. Rows without cells are left out.
std::vector<HtmlTableRows> ReadHtmlTables(const CString& html);

// One line per row, cells separated by tabs, an empty line between two
// tables; tabs and line breaks never occur inside a cell's text.
CString TablesAsPasteText(const std::vector<HtmlTableRows>& tables);
