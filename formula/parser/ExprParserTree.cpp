// Building the tree of a tokenized formula: the node of each item, linked
// by the operators' priorities.
#include "formula/date/CalendarDate.h"
#include "formula/expr/ExprOperator.h"
#include "formula/function/SysFunc.h"
#include "formula/parser/ExprParser.h"
#include "platform/base/NumberParse.h"

namespace {

// The value of a leading decimal integer after blanks and a sign; 0 when the
// text starts with none.
int LeadingDecimal(const CString& text) {
  int i = 0;
  while (i < text.GetLength() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  const bool negative = i < text.GetLength() && text[i] == u'-';
  if (i < text.GetLength() && (text[i] == u'-' || text[i] == u'+')) ++i;
  int value = 0;
  for (; i < text.GetLength() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = value * 10 + (text[i] - u'0');
  return negative ? -value : value;
}

ExprValue* NewOperator(const CString& text) {
  if (text == u"AND") return new ExprOpAND;
  if (text == u"NOT") return new ExprOpNOT;
  if (text == u"OR") return new ExprOpOR;
  if (text == u"!=") return new ExprOpNE;
  if (text == u">=") return new ExprOpGE;
  if (text == u"<=") return new ExprOpLE;
  if (text == u"=") return new ExprOpEQ;
  if (text == u"<") return new ExprOpLT;
  if (text == u">") return new ExprOpGT;
  if (text == u"+") return new ExprOpAdd;
  if (text == u"-") return new ExprOpSub;
  if (text == u"*") return new ExprOpMul;
  if (text == u"/") return new ExprOpDiv;
  return nullptr;  // "==" has no node
}

ExprValue* NewDate(const CString& text) {
  auto* date = new ExprConstDate;
  if (text.GetLength() != 10) {
    date->SetValue(0, TodayAsInt());
    return date;
  }
  const int v = LeadingDecimal(text.Mid(1, 8));
  *date = COleDateTime(v / 10000, v % 10000 / 100, v % 100, 0, 0, 0);
  return date;
}

ExprValue* NewText(const CString& item) {
  if (item.GetLength() < 2) return new ExprConstString;
  CString text = item.Mid(1, item.GetLength() - 2);
  text.Replace(u"\\\"", u"\"");
  return new ExprConstString(text);
}

ExprOperator* AsOperator(ExprValue* node) {
  return node && node->IsKindOf(RUNTIME_CLASS(ExprOperator)) ? static_cast<ExprOperator*>(node) : nullptr;
}

}  // namespace

bool ExprParser::Parse3() {
  if (stage < 2) return false;
  if (stage > 2) return true;
  DeleteTree();
  ExprValue* last = nullptr;
  int position = 0;
  tooDeep = false;
  _create_tree(root, last, position, -1, 0);
  if (!root) return false;
  if (tooDeep || root->GetDataType() != 4) {
    DeleteTree();
    return false;
  }
  stage = 4;
  return true;
}

ExprValue* ExprParser::_CreateExpression(const parse_item& item) {
  const CString text = ItemText(item);
  switch (item.kind) {
    case kExprOperator: return NewOperator(text);
    case kExprKeyword:
      if (text == u"ABS") return new SysFunc_ABS;
      if (text == u"BETWEEN") return new SysFunc_BETWEEN;
      if (text == u"IF") return new SysFunc_IF;
      return nullptr;
    case kExprVariable:
      for (ExprVariable* variable : variables)
        if (variable->GetVarName() == text) return variable->GetReference();
      return nullptr;
    case kExprString: return NewText(text);
    case kExprNumber: return new ExprConstDouble(ParseDouble(text.View()));
    case kExprDate: return NewDate(text);
    case kExprOpen: return new ExprOpGroup;
    default: return nullptr;
  }
}

// Parse2 refuses parentheses nested deeper than kMaxNesting, so a formula
// whose calls have their arguments never nests levels deeper. Calls short of
// arguments leave their ")" to an enclosing level and could nest further;
// such a formula is refused rather than recursed into.
void ExprParser::_create_tree(ExprValue*& tree, ExprValue*& last, int& position, int stopKind, int depth) {
  const int count = static_cast<int>(items.size());
  if (depth > kMaxNesting) {
    tooDeep = true;
    position = count;
    return;
  }
  while (position < count) {
    const parse_item& item = items[position];
    if (item.kind == stopKind) {
      ++position;
      return;
    }
    ExprValue* node = nullptr;
    if (item.kind == kExprKeyword) {
      const int open = NearestSignificant(position, 1);
      if (open < 0 || items[open].kind != kExprCallOpen) {
        ++position;
        return;
      }
      position = open + 1;
      node = _CreateExpression(item);
      if (node && node->IsKindOf(RUNTIME_CLASS(ExprFunction))) {
        BuildArguments(static_cast<ExprFunction*>(node), position, depth);
      } else {
        while (position < count && items[position].kind != kExprCallClose) ++position;
        if (position < count) ++position;
      }
    } else if (item.kind == kExprOpen) {
      ++position;
      ExprValue* inner = nullptr;
      ExprValue* innerLast = nullptr;
      _create_tree(inner, innerLast, position, kExprClose, depth + 1);
      node = new ExprOpGroup(inner);
    } else {
      node = _CreateExpression(item);
      ++position;
    }
    if (node && !Parse4_0(tree, last, node)) {
      delete tree;
      tree = last = nullptr;
      return;
    }
  }
}

void ExprParser::BuildArguments(ExprFunction* call, int& position, int depth) {
  const int count = call->GetParameterCount();
  for (int index = 0; index < count; ++index) {
    ExprValue* argument = nullptr;
    ExprValue* argumentLast = nullptr;
    _create_tree(argument, argumentLast, position, index + 1 < count ? kExprSeparator : kExprCallClose, depth + 1);
    if (!argument) continue;
    ExprValue* previous = nullptr;
    if (call->AssignParameter(index, argument, previous))
      delete previous;
    else
      delete argument;
  }
}

bool ExprParser::Parse4_0(ExprValue*& tree, ExprValue*& last, ExprValue* node) {
  if (!tree) {
    tree = last = node;
    return true;
  }
  ExprOperator* lastOperator = AsOperator(last);
  if (ExprOperator* nodeOperator = AsOperator(node)) {
    if (lastOperator && nodeOperator->GetPRI() >= lastOperator->GetPRI()) {
      // Equal priorities group to the right: a - b - c is a - (b - c).
      delete nodeOperator->AssignLeft(lastOperator->AssignRight(nullptr));
      lastOperator->AssignRight(nodeOperator);
      last = node;
      return true;
    }
    ExprValue* previous = nodeOperator->AssignLeft(tree);
    tree = last = node;
    if (!previous) return true;
    delete previous;
    return false;
  }
  if (!lastOperator) {
    delete node;
    return false;
  }
  ExprValue* previous = lastOperator->AssignRight(node);
  if (!previous) return true;
  delete previous;
  return false;
}
