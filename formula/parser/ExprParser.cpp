// The parser's state, its tokenizer and the matching of parentheses.
#include "formula/parser/ExprParser.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "formula/expr/ExprValue.h"
#include "platform/base/NumberParse.h"

namespace {

using Items = ExprParser::Items;
using parse_item = ExprParser::parse_item;

// A token found inside an unrecognised item: its place and kind; start -1
// when there is none.
struct FoundToken {
  int start = -1;
  int length = 0;
  tagExpressionEnum kind = kExprUnknown;
};

// Rebuilds the list, cutting every unrecognised item with cut(item, pieces);
// the pieces must cover the item in text order.
template <class Cut>
void CutUnknownItems(Items& list, Cut cut) {
  Items result;
  result.reserve(list.size());
  for (const parse_item& item : list) {
    if (item.kind == kExprUnknown)
      cut(item, result);
    else
      result.push_back(item);
  }
  list.swap(result);
}

// Cuts an item at every token that find(from, end) reports, from left to
// right; the text between tokens stays unrecognised.
template <class Find>
void CutAtTokens(const parse_item& item, Items& pieces, Find find) {
  const int end = item.start + item.length;
  int from = item.start;
  while (from < end) {
    const FoundToken token = find(from, end);
    if (token.start < 0) break;
    if (token.start > from) pieces.emplace_back(from, token.start - from, kExprUnknown);
    pieces.emplace_back(token.start, token.length, token.kind);
    from = token.start + token.length;
  }
  if (from < end) pieces.emplace_back(from, end - from, kExprUnknown);
}

// Index of sub in text within [from, end), or -1.
int FindIn(const CString& text, std::u16string_view sub, int from, int end) {
  const size_t at = text.View().substr(0, end).find(sub, from);
  return at == std::u16string_view::npos ? -1 : static_cast<int>(at);
}

// Cuts every occurrence of one character as an item of kind.
void CutCharacter(Items& list, const CString& text, char16_t ch, tagExpressionEnum kind) {
  CutUnknownItems(list, [&](const parse_item& item, Items& pieces) {
    CutAtTokens(item, pieces, [&](int from, int end) {
      for (int i = from; i < end; ++i)
        if (text[i] == ch) return FoundToken{i, 1, kind};
      return FoundToken{};
    });
  });
}

bool IsLeadingBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Whether an item of the kind can become a node of the tree.
bool MakesNode(tagExpressionEnum kind) {
  switch (kind) {
    case kExprOperator:
    case kExprKeyword:
    case kExprVariable:
    case kExprString:
    case kExprNumber:
    case kExprDate:
    case kExprOpen: return true;
    default: return false;
  }
}

}  // namespace

ExprParser::ExprParser()
    : operatorIds{{u"(", 2},  {u")", 2},  {u"NEG", 3}, {u"NOT", 4},  {u"*", 5},   {u"/", 6},
                  {u"+", 7},  {u"-", 8},  {u"<", 9},   {u">", 10},   {u"<=", 11}, {u">=", 12},
                  {u"==", 13}, {u"!=", 14}, {u"AND", 15}, {u"OR", 16}},
      symbols{u"!=", u">=", u"<=", u"==", u"<", u">", u"+", u"-", u"*", u"/", u"="},
      wordOperators{u"AND", u"NOT", u"OR"},
      separators{u",", u";"},
      keywords{u"ABS", u"BETWEEN", u"IF"} {}

ExprParser::~ExprParser() {
  DeleteTree();
  DeleteVariables();
}

void ExprParser::SetScript(const CString& text) {
  stage = 0;
  script = text;
  upperScript = text;
  upperScript.MakeUpper();
  items.assign(1, parse_item(0, text.GetLength(), kExprUnknown));
  DeleteTree();
  DeleteVariables();
  variableNames.clear();
}

void ExprParser::AddVariable(ExprVariable* variable) {
  if (variable) variables.push_back(variable);
}

bool ExprParser::Parse() { return Parse1() && Parse2() && Parse3(); }

void ExprParser::DeleteTree() {
  delete root;
  root = nullptr;
}

void ExprParser::DeleteVariables() {
  for (ExprVariable* variable : variables) delete variable;
  variables.clear();
}

bool ExprParser::Parse1() {
  if (stage >= 1) return true;
  variableNames.clear();
  for (const ExprVariable* variable : variables) variableNames.push_back(variable->GetVarName());
  Tokenize();
  const bool recognised = std::none_of(items.begin(), items.end(), [](const parse_item& item) {
    return item.kind == kExprUnknown || item.kind == kExprError;
  });
  if (!recognised) return false;
  stage = 1;
  return true;
}

void ExprParser::Tokenize() {
  Parse1_Constant_Remark(items);
  Parse1_Return(items);
  Parse1_TAB(items);
  Parse1_Space(items);
  Parse1_GroupMark(items);
  Parse1_Token(items);
  Parse1_Operator(items);
  Parse1_Keywords(items);
  Parse1_Variables(items);
  Parse1_Constant_Number(items);
}

void ExprParser::Parse1_Constant_Remark(Items& list) const {
  const CString& text = upperScript;
  // The earliest mark and the item it opens, up to its closing mark; an item
  // without closing mark runs to the end as an error.
  const auto find = [&](int from, int end) {
    for (int i = from; i < end; ++i) {
      const char16_t c = text[i];
      const char16_t next = i + 1 < end ? text[i + 1] : u'\0';
      int close = -1, closeLength = 1;
      tagExpressionEnum kind;
      if (c == u'"') {
        kind = kExprString;
        for (int at = FindIn(text, u"\"", i + 1, end); at >= 0; at = FindIn(text, u"\"", at + 1, end))
          if (text[at - 1] != u'\\') {
            close = at;
            break;
          }
      } else if (c == u'/' && next == u'/') {
        const int lineEnd = FindIn(text, u"\r\n", i + 2, end);
        return FoundToken{i, (lineEnd < 0 ? end : lineEnd) - i, kExprLineRemark};
      } else if (c == u'[') {
        kind = kExprDate;
        close = FindIn(text, u"]", i + 1, end);
      } else if (c == u'/' && next == u'*') {
        kind = kExprBlockRemark;
        close = FindIn(text, u"*/", i + 2, end);
        closeLength = 2;
      } else {
        continue;
      }
      if (close < 0) return FoundToken{i, end - i, kExprError};
      return FoundToken{i, close + closeLength - i, kind};
    }
    return FoundToken{};
  };
  CutUnknownItems(list, [&](const parse_item& item, Items& pieces) { CutAtTokens(item, pieces, find); });
}

void ExprParser::Parse1_Return(Items& list) const {
  CutUnknownItems(list, [&](const parse_item& item, Items& pieces) {
    CutAtTokens(item, pieces, [&](int from, int end) {
      const int at = FindIn(upperScript, u"\r\n", from, end);
      return at < 0 ? FoundToken{} : FoundToken{at, 2, kExprReturn};
    });
  });
}

void ExprParser::Parse1_TAB(Items& list) const { CutCharacter(list, upperScript, u'\t', kExprTab); }

void ExprParser::Parse1_Space(Items& list) const {
  CutUnknownItems(list, [&](const parse_item& item, Items& pieces) {
    CutAtTokens(item, pieces, [&](int from, int end) {
      int i = from;
      while (i < end && upperScript[i] != u' ') ++i;
      if (i == end) return FoundToken{};
      int j = i;
      while (j < end && upperScript[j] == u' ') ++j;
      return FoundToken{i, j - i, kExprBlank};
    });
  });
}

void ExprParser::Parse1_GroupMark(Items& list) const {
  CutCharacter(list, upperScript, u'(', kExprOpen);
  CutCharacter(list, upperScript, u')', kExprClose);
}

void ExprParser::Parse1_Token(Items& list) const {
  CutUnknownItems(list, [&](const parse_item& item, Items& pieces) {
    CutAtTokens(item, pieces, [&](int from, int end) {
      for (int i = from; i < end; ++i)
        for (const CString& separator : separators)
          if (upperScript[i] == separator[0]) return FoundToken{i, 1, kExprSeparator};
      return FoundToken{};
    });
  });
}

// Cutting the first symbol of the list that occurs, again and again on the
// pieces, comes to a scan from the left that takes the two-character symbol
// starting at a place before a one-character one: two-character symbols
// come first in the list, and the only overlaps ("<==", ">==", "!==",
// "===") resolve to the left one either way. The scan is linear where
// repeated searching would be quadratic in long formulas.
void ExprParser::Parse1_Operator(Items& list) const {
  const auto symbolAt = [&](int i, int end) {
    for (const CString& symbol : symbols) {
      const int length = symbol.GetLength();
      if (i + length <= end && upperScript.View().substr(i, length) == symbol.View()) return length;
    }
    return 0;
  };
  CutUnknownItems(list, [&](const parse_item& item, Items& pieces) {
    const size_t first = pieces.size();
    CutAtTokens(item, pieces, [&](int from, int end) {
      for (int i = from; i < end; ++i)
        if (const int length = symbolAt(i, end)) return FoundToken{i, length, kExprOperator};
      return FoundToken{};
    });
    for (size_t k = first; k < pieces.size(); ++k)
      if (pieces[k].kind == kExprUnknown &&
          std::find(wordOperators.begin(), wordOperators.end(), ItemText(pieces[k])) != wordOperators.end())
        pieces[k].kind = kExprOperator;
  });
}

void ExprParser::Parse1_Keywords(Items& list) const {
  for (parse_item& item : list)
    if (item.kind == kExprUnknown && std::find(keywords.begin(), keywords.end(), ItemText(item)) != keywords.end())
      item.kind = kExprKeyword;
}

void ExprParser::Parse1_Variables(Items& list) const {
  for (parse_item& item : list)
    if (item.kind == kExprUnknown &&
        std::find(variableNames.begin(), variableNames.end(), ItemText(item)) != variableNames.end())
      item.kind = kExprVariable;
}

void ExprParser::Parse1_Constant_Number(Items& list) const {
  for (parse_item& item : list) {
    if (item.kind != kExprUnknown || item.length == 0) continue;
    const std::u16string_view text = upperScript.View().substr(item.start, item.length);
    size_t consumed = 0;
    const double value = ParseDouble(text, &consumed);
    // An overflow is a range error; "INF" itself is read without one.
    const bool rangeError = std::isinf(value) && text.find_first_of(u"0123456789") != text.npos;
    if (!IsLeadingBlank(text[0]) && consumed == text.size() && !rangeError) item.kind = kExprNumber;
  }
}

bool ExprParser::Parse2() {
  if (stage == 0) return false;
  if (stage > 1) return true;
  if (items.size() > static_cast<size_t>(kMaxItems)) return false;
  if (std::count_if(items.begin(), items.end(), [](const parse_item& item) { return MakesNode(item.kind); }) >
      kMaxNodes)
    return false;
  std::vector<int> open;
  std::vector<std::pair<int, int>> pairs;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[i].kind == kExprOpen) {
      if (static_cast<int>(open.size()) == kMaxNesting) return false;
      open.push_back(i);
    } else if (items[i].kind == kExprClose) {
      if (open.empty()) return false;
      pairs.emplace_back(open.back(), i);
      open.pop_back();
    }
  }
  if (!open.empty()) return false;
  for (const auto& [openAt, closeAt] : pairs) {
    const int before = NearestSignificant(openAt, -1);
    if (before >= 0 && items[before].kind == kExprKeyword) {
      items[openAt].kind = kExprCallOpen;
      items[closeAt].kind = kExprCallClose;
    }
  }
  stage = 2;
  return true;
}

int ExprParser::NearestSignificant(int index, int step) const {
  for (int i = index + step; i >= 0 && i < static_cast<int>(items.size()); i += step)
    if (items[i].kind < kExprLineRemark || items[i].kind > kExprReturn) return i;
  return -1;
}

int ExprParser::GetItemType(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return kExprError;
  return items[index].kind;
}

uint32_t ExprParser::GetItemPosition(int index) const {
  if (index < 0 || index >= static_cast<int>(items.size())) return 0;
  const parse_item& item = items[index];
  const uint32_t start = static_cast<uint32_t>(item.start) & 0xFFFF;
  const uint32_t end = static_cast<uint32_t>(item.start + item.length) & 0xFFFF;
  return start | (end << 16);
}
