#pragma once
// The parser of condition formulas: numbered variables ("#1", "#2", ...)
// combined with AND, OR, NOT, comparisons, arithmetic, parentheses, the
// functions IF, BETWEEN and ABS, and constants (numbers, "texts", [dates]),
// with remarks "//" to the end of the line and "/* ... */". Recognition works
// on an upper-cased copy of the text. The tokenizer cuts the whole text into
// items of the kinds below, with no gaps; Parse builds the tree of nodes and
// accepts it only when it is boolean. Any text gives true or false, never
// more: parentheses nested deeper than kMaxNesting, texts of more than
// kMaxItems items and formulas of more than kMaxNodes nodes are refused.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/CString.h"

class CDC;
class CRect;
class ExprEditItem;
class ExprFunction;
class ExprValue;
class ExprVariable;

// Item kinds of the tokenizer.
enum tagExpressionEnum {
  kExprUnknown = 0,       // not (yet) recognised
  kExprError = 1,         // an unterminated text, date or block remark
  kExprOperator = 2,      // AND, NOT, OR or a symbol
  kExprKeyword = 3,       // ABS, BETWEEN, IF
  kExprVariable = 4,      // the name of an added variable
  kExprReserved5 = 5,     // not produced by the tokenizer
  kExprString = 6,        // a text constant, quotes included
  kExprNumber = 7,        // a number
  kExprDate = 8,          // a date constant, brackets included
  kExprReserved9 = 9,     // not produced by the tokenizer
  kExprLineRemark = 10,   // "//" up to the line break
  kExprBlockRemark = 11,  // "/*" to "*/" inclusive
  kExprBlank = 12,        // a run of blanks
  kExprTab = 13,          // one tab
  kExprReturn = 14,       // one "\r\n"
  kExprOpen = 15,         // "("
  kExprClose = 16,        // ")"
  kExprCallOpen = 17,     // "(" that opens a function's arguments
  kExprCallClose = 18,    // ")" that closes them
  kExprSeparator = 19,    // "," or ";"
};

class ExprParser {
 public:
  // One token: its place in the text and its kind.
  struct parse_item {
    parse_item() = default;
    parse_item(int start, int length, tagExpressionEnum kind) : start(start), length(length), kind(kind) {}
    int start = -1;
    int length = 0;
    tagExpressionEnum kind = kExprUnknown;
  };
  using Items = std::vector<parse_item>;

  // Deeper parentheses are refused, so building the tree recurses no deeper.
  static constexpr int kMaxNesting = 256;
  // Item positions fit 16 bits; longer formulas are refused.
  static constexpr int kMaxItems = 65535;
  // Operators of one priority chain ("NOT NOT ...", "1+1+..."), so a tree can
  // be as deep as it has nodes, and evaluating, typing and deleting it recurse
  // along its depth: formulas of more operators, keywords, variables,
  // constants and "(" than this are refused.
  static constexpr int kMaxNodes = 4096;

  // Empty text, no items, no variables, no tree.
  ExprParser();
  ExprParser(const ExprParser&) = delete;
  ExprParser& operator=(const ExprParser&) = delete;
  virtual ~ExprParser();

  // A new text of one unrecognised item; deletes the tree and the variables.
  void SetScript(const CString& text);
  // Takes ownership; null is ignored. Add after SetScript, before Parse.
  void AddVariable(ExprVariable* variable);
  // True when the text is a valid condition: a boolean tree was built.
  bool Parse();
  // The built tree (null before a successful Parse); owned by the parser.
  ExprValue* GetRootExpr() const { return root; }

  // The steps of Parse. Parse1 tokenizes (false while an unrecognised or
  // faulty item remains), Parse2 holds the formula to the limits, matches the
  // parentheses and marks the ones of function calls, Parse3 builds the tree.
  bool Parse1();
  bool Parse2();
  bool Parse3();
  // The passes of Parse1, in their order; each cuts only unrecognised items.
  void Parse1_Constant_Remark(Items& list) const;
  void Parse1_Return(Items& list) const;
  void Parse1_TAB(Items& list) const;
  void Parse1_Space(Items& list) const;
  void Parse1_GroupMark(Items& list) const;
  void Parse1_Token(Items& list) const;
  void Parse1_Operator(Items& list) const;
  void Parse1_Keywords(Items& list) const;
  void Parse1_Variables(Items& list) const;
  void Parse1_Constant_Number(Items& list) const;

  // The kind of an item; 1 (error) outside the items.
  int GetItemType(int index) const;
  // The item as a selection range: start in the low 16 bits, end in the
  // high 16 bits; 0 outside the items.
  uint32_t GetItemPosition(int index) const;
  const Items& GetItems() const { return items; }

  // Draws the tokenized text in colour in rect, with the DC's current font.
  void DrawExpression(CDC* dc, const CRect& rect) const;
  // The editor items of a formula over conditions "#1" to "#conditionCount":
  // its operators, variables, dates and parentheses, in text order.
  static void GenerateValidString(const CString& text, int conditionCount, std::vector<ExprEditItem>& editItems);
  // The editor items of the whole formula: every item but blanks, tabs and
  // line breaks, each of its own kind, in text order, so that the items
  // joined again give a formula of the same meaning (the formula editor).
  static void GenerateEditItems(const CString& text, int conditionCount, std::vector<ExprEditItem>& editItems);

 protected:
  // The items of the formula whose kinds `keep` takes, tokenised over the
  // variables "#1" to "#conditionCount".
  static void EditItems(const CString& text, int conditionCount, bool (*keep)(int kind),
                        std::vector<ExprEditItem>& editItems);
  // Runs the ten passes over the unrecognised items with the names of variableNames.
  void Tokenize();
  CString ItemText(const parse_item& item) const { return upperScript.Mid(item.start, item.length); }
  // The nearest item before (step -1) or after (step 1) index that is no
  // remark, blank, tab or line break; -1 when there is none.
  int NearestSignificant(int index, int step) const;

  // The node of one item, or null.
  ExprValue* _CreateExpression(const parse_item& item);
  // Builds one level of the tree from items[position] on, up to the item of
  // stopKind (-1: none); depth counts the enclosing levels. A level deeper
  // than kMaxNesting sets tooDeep and ends the building.
  void _create_tree(ExprValue*& tree, ExprValue*& last, int& position, int stopKind, int depth);
  // Links node into the level by the operators' priorities; false (node
  // deleted) when it cannot stand there.
  static bool Parse4_0(ExprValue*& tree, ExprValue*& last, ExprValue* node);
  // Builds the arguments of a function call whose "(" was just passed.
  void BuildArguments(ExprFunction* call, int& position, int depth);
  void DeleteTree();
  void DeleteVariables();

  CString script;
  CString upperScript;
  int stage = 0;
  Items items;
  std::map<CString, int> operatorIds;
  std::vector<CString> symbols;
  std::vector<CString> wordOperators;
  std::vector<CString> separators;
  std::vector<CString> keywords;
  std::vector<CString> variableNames;
  std::vector<ExprVariable*> variables;  // owned
  ExprValue* root = nullptr;             // owned
  bool tooDeep = false;                  // the last tree was cut at kMaxNesting levels
};
