#include "formula/condition/CombinParse.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "formula/table/TableTemp.h"

namespace {

struct KeywordHit {
  int keyword = -1;  // list position, -1 when none occurs
  int pos = 0;
};

// The first keyword, in list order from `first`, that occurs in the
// lower-cased text, at its first occurrence.
KeywordHit FindKeyword(const std::vector<CString>& keywords, std::u16string_view lowered, int first) {
  for (int k = std::max(first, 0); k < static_cast<int>(keywords.size()); ++k) {
    const size_t pos = lowered.find(keywords[k].View());
    if (pos != std::u16string_view::npos) return {k, static_cast<int>(pos)};
  }
  return {};
}

// Appends a piece cut off beside a keyword, unless it is empty.
void AppendPiece(const CString& text, CombinParse::Items& items) {
  if (text.IsEmpty()) return;
  items.push_back({text, CombinParse::kItemUnknown});
  CombinParse::CheckItem(items.back());
}

// The token of condition k: "#1", "#2", ...
CString ConditionToken(int k) {
  CString token;
  token.Format(u"#%d", k);
  return token;
}

bool IsOpener(int kind) { return kind == CombinParse::kItemNot || kind == CombinParse::kItemOpen; }

}  // namespace

bool CombinParse::Parse(const CString& text) {
  m_errStart = 0;
  m_errLength = 0;
  m_errCode = kErrNone;
  ClearOp();
  if (m_conditions.empty()) {
    m_errCode = kErrNoConditions;
    m_errLength = text.GetLength();
    return false;
  }
  if (text.IsEmpty()) {
    m_errCode = kErrEmpty;
    return false;
  }
  m_combination = text;
  m_conditionCount = static_cast<int>(m_conditions.size());
  m_keywords = {CString(u"not"), CString(u"and"), CString(u"or"), CString(u"("), CString(u")")};
  for (int k = 1; k <= m_conditionCount; ++k) m_keywords.push_back(ConditionToken(k));

  Items items{{text, kItemUnknown}};
  Parse0(items);
  const auto unknown =
      std::find_if(items.begin(), items.end(), [](const parse_item& item) { return item.kind == kItemUnknown; });
  if (unknown != items.end()) return Fail(kErrUnknown, static_cast<int>(unknown - items.begin()), items);
  std::vector<std::pair<int, int>> pairs;
  if (!Parse2(items, pairs) || !Parse_Unary(items) || !CheckNodeCount(items)) return false;
  Parse3(items, 0, static_cast<int>(items.size()), m_tree);
  m_parsedConditions = m_conditions;
  m_parsed = true;
  return true;
}

int CombinParse::GetErrInfo(int& start, int& length) const {
  start = m_errStart;
  length = m_errLength;
  return m_errCode;
}

CString CombinParse::GetErrDescription(int code) {
  switch (code) {
    case kErrNoConditions: return CString(u"请先选择条件.");
    case kErrEmpty: return CString(u"组合表达式为空.");
    case kErrUnknown: return CString(u"包含未知内容.");
    case kErrNoOpen: return CString(u"缺少左括号.");
    case kErrNoClose: return CString(u"缺少右括号.");
    case kErrNoComparison: return CString(u"缺少比较符");
    case kErrNoCondition: return CString(u"缺少条件");
    default: return CString(u"未知错误");
  }
}

bool CombinParse::Calc(std::vector<int>& failing) {
  if (!m_parsed || !m_tree || m_conditions.empty() || m_conditions != m_parsedConditions) return false;
  int rowCount = 0;
  for (const auto& [token, condition] : m_conditions) {
    if (!condition || !condition->GetTable()) return false;
    const int rows = condition->GetTable()->GetRowCount();
    if (rowCount == 0)
      rowCount = rows;
    else if (rows != rowCount)
      return false;
  }
  failing.clear();
  for (int row = 0; row < rowCount; ++row)
    if (!m_tree->GetValue(row)) failing.push_back(row);
  return true;
}

void CombinParse::ClearOp() {
  m_tree.reset();
  m_parsedConditions.clear();
  m_parsed = false;
}

void CombinParse::ClearVarMap() {
  // A tree without its conditions has nothing to answer, so it goes with them.
  ClearOp();
  m_conditions.clear();
}

void CombinParse::Parse0(Items& items) const {
  // Each unrecognised item is cut through a stack of ranges of its
  // lower-cased text, not by rescanning copies of what is left, so that the
  // work grows with the length of a text rather than its square; the pieces
  // come out in the order of the text. A keyword that a range lacks is not
  // looked for again in its parts. The pieces are those of cutting the first
  // unrecognised item again and again, as every item is cut on its own.
  struct Range {
    int start, end;
    int first;    // keywords before this list position do not occur in the range
    int keyword;  // > 0: the range is this keyword's kind
  };
  Items cut;
  for (parse_item& item : items) {
    CString lowered(item.text);
    lowered.MakeLower();
    // Recognised items, and unrecognised ones without keywords (blank or not), stay as they are.
    if (item.kind != kItemUnknown || FindKeyword(m_keywords, lowered.View(), 0).keyword < 0) {
      cut.push_back(std::move(item));
      continue;
    }
    std::vector<Range> pending{{0, item.text.GetLength(), 0, 0}};
    while (!pending.empty()) {
      const Range range = pending.back();
      pending.pop_back();
      const int length = range.end - range.start;
      if (range.keyword > 0) {
        cut.push_back({item.text.Mid(range.start, length), range.keyword});
        continue;
      }
      const KeywordHit hit = FindKeyword(m_keywords, lowered.View().substr(range.start, length), range.first);
      if (hit.keyword < 0) {
        AppendPiece(item.text.Mid(range.start, length), cut);
        continue;
      }
      const int at = range.start + hit.pos;
      const int after = at + m_keywords[hit.keyword].GetLength();
      pending.push_back({after, range.end, hit.keyword, 0});
      pending.push_back({at, after, 0, hit.keyword + 1});
      pending.push_back({range.start, at, hit.keyword, 0});
    }
  }
  items = std::move(cut);
}

int CombinParse::Parse1(const CString& piece, Items& items) const {
  CString lowered(piece);
  lowered.MakeLower();
  const KeywordHit hit = FindKeyword(m_keywords, lowered.View(), 0);
  if (hit.keyword < 0) return -1;
  const int length = m_keywords[hit.keyword].GetLength();
  AppendPiece(piece.Left(hit.pos), items);
  items.push_back({piece.Mid(hit.pos, length), hit.keyword + 1});
  AppendPiece(piece.Mid(hit.pos + length), items);
  return hit.keyword;
}

void CombinParse::CheckItem(parse_item& item) {
  if (item.kind != kItemUnknown || item.text.IsEmpty()) return;
  const std::u16string_view text = item.text.View();
  if (text.find_first_not_of(u" \t") == std::u16string_view::npos) item.kind = kItemBlank;
}

bool CombinParse::Parse2(const Items& items, std::vector<std::pair<int, int>>& pairs) {
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    if (items[i].kind == kItemOpen) {
      open.push_back(i);
    } else if (items[i].kind == kItemClose) {
      if (open.empty()) return Fail(kErrNoOpen, i, items);
      pairs.emplace_back(open.back(), i);
      open.pop_back();
    }
  }
  return open.empty() || Fail(kErrNoClose, open.back(), items);
}

bool CombinParse::Parse_Unary(const Items& items) {
  int previous = -1;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const int kind = items[i].kind;
    if (i > 0 && kind == kItemBlank) continue;
    const bool operand = kind == kItemNot || kind == kItemOpen || kind > kItemCondition;
    if (previous >= 0 && IsOpener(items[previous].kind) && !operand) return Fail(kErrNoCondition, previous, items);
    previous = i;
  }
  return previous < 0 || !IsOpener(items[previous].kind) || Fail(kErrNoCondition, previous, items);
}

bool CombinParse::Parse_Binary(const Items& items) {
  if (items.empty()) return true;
  const int kind = items.front().kind;
  return kind == kItemBlank || kind == kItemUnknown || IsOpener(kind) || Fail(kErrNoCondition, 0, items);
}

bool CombinParse::CheckNodeCount(const Items& items) {
  int nodes = 0;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (items[i].kind != kItemBlank && items[i].kind != kItemClose && ++nodes > kMaxNodes)
      return Fail(kErrNoCondition, i, items);
  return true;
}

void CombinParse::Parse3(const Items& items, int from, int to, std::unique_ptr<boolOP>& root) const {
  root.reset();
  boolOP* current = nullptr;
  to = std::min(to, static_cast<int>(items.size()));
  for (int i = std::max(from, 0); i < to; ++i) {
    const parse_item& item = items[i];
    std::unique_ptr<boolOP> node;
    if (item.kind == kItemNot) {
      node = std::make_unique<notOP>();
    } else if (item.kind == kItemAnd) {
      node = std::make_unique<andOP>();
    } else if (item.kind == kItemOr) {
      node = std::make_unique<orOP>();
    } else if (item.kind == kItemOpen) {
      int close = i;
      Parse4(items, i, close, node);
      i = close;
    } else if (item.kind > kItemCondition) {
      const int k = item.kind - kItemCondition;
      const auto found = m_conditions.find(ConditionToken(k));
      node = std::make_unique<condiOP>(boolOP::kTypeCondition + k,
                                       found == m_conditions.end() ? nullptr : found->second);
    } else {
      continue;  // blanks and ")"
    }
    Parse3_0(root, current, std::move(node));
  }
}

void CombinParse::Parse3_0(std::unique_ptr<boolOP>& root, boolOP*& current, std::unique_ptr<boolOP> node) {
  boolOP* const added = node.get();
  if (!added) return;
  if (!current) {
    root = std::move(node);
    current = added;
    return;
  }
  const int priority = added->GetPRI();
  if (current->GetPRI() < priority) {
    while (current->GetRight() && current->GetRight()->GetPRI() < priority) current = current->GetRight();
    added->SetLeft(current->TakeRight());
    current->SetRight(std::move(node));
    if (!added->IsOperand()) current = added;
    return;
  }
  while (current != root.get() && current->GetParent() && current->GetParent()->GetPRI() >= priority)
    current = current->GetParent();
  boolOP* const parent = current->GetParent();
  assert((parent ? parent->GetRight() == current : root.get() == current) &&
         "the current node lies on the right edge of the tree");
  std::unique_ptr<boolOP> displaced = parent ? parent->TakeRight() : std::move(root);
  if (added->GetType() == boolOP::kTypeNot)
    added->SetRight(std::move(displaced));
  else
    added->SetLeft(std::move(displaced));
  if (parent)
    parent->SetRight(std::move(node));
  else
    root = std::move(node);
  current = added;
}

void CombinParse::Parse4(const Items& items, int open, int& close, std::unique_ptr<boolOP>& group) const {
  const int count = static_cast<int>(items.size());
  close = count;
  for (int i = open + 1, depth = 0; i < count; ++i) {
    if (items[i].kind == kItemOpen) {
      ++depth;
    } else if (items[i].kind == kItemClose && depth-- == 0) {
      close = i;
      break;
    }
  }
  std::unique_ptr<boolOP> inner;
  Parse3(items, open + 1, close, inner);
  auto node = std::make_unique<groupOP>();
  node->SetRight(std::move(inner));
  group = std::move(node);
}

void CombinParse::SetErrPos(int index, const Items& items) {
  if (index < 0 || index >= static_cast<int>(items.size())) return;
  int start = 0;
  for (int i = 0; i < index; ++i) start += items[i].text.GetLength();
  m_errStart = start;
  m_errLength = items[index].text.GetLength();
}

bool CombinParse::Fail(int code, int index, const Items& items) {
  m_errCode = code;
  SetErrPos(index, items);
  return false;
}
