#pragma once
// The language that combines numbered conditions, as in "#1 and (#2 or not
// #3)": keywords not, and, or, parentheses and the tokens "#1" to "#n" of the
// n conditions, matched without regard to case and needing no spaces. Parse
// checks a text and reports the first fault with its code, position and
// length; the tree it builds answers for each row of the conditions' tables,
// and Calc lists the rows that fail.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "formula/condition/BoolOp.h"
#include "platform/base/CString.h"

class CombinParse {
 public:
  // Error codes of GetErrInfo.
  static constexpr int kErrNone = 0;
  static constexpr int kErrNoConditions = 1;  // the condition map is empty
  static constexpr int kErrEmpty = 2;         // the text is empty
  static constexpr int kErrUnknown = 3;       // a piece is no keyword, token or blank
  static constexpr int kErrNoOpen = 4;        // a ")" closes nothing
  static constexpr int kErrNoClose = 5;       // a "(" stays open
  static constexpr int kErrNoComparison = 6;  // no step reports it
  static constexpr int kErrNoCondition = 7;   // "not" or "(" lacks its operand; or too many pieces
  // A text of more pieces than this (operators and condition tokens) is
  // refused with kErrNoCondition at the first piece beyond it: its tree would
  // be deep enough for evaluation to exhaust the stack.
  static constexpr int kMaxNodes = 1000;

  // Kinds of pieces; the token of condition k has kind kItemCondition + k.
  static constexpr int kItemBlank = -1;  // spaces and tabs only
  static constexpr int kItemUnknown = 0;
  static constexpr int kItemNot = 1;
  static constexpr int kItemAnd = 2;
  static constexpr int kItemOr = 3;
  static constexpr int kItemOpen = 4;
  static constexpr int kItemClose = 5;
  static constexpr int kItemCondition = 5;

  // One piece of a combination: an exact substring of it and its kind.
  struct parse_item {
    CString text;
    int kind = kItemUnknown;
  };
  using Items = std::vector<parse_item>;

  CombinParse() = default;
  CombinParse(const CombinParse&) = delete;
  CombinParse& operator=(const CombinParse&) = delete;
  virtual ~CombinParse() = default;

  // Parses the text over the conditions of the map; false with the error set.
  bool Parse(const CString& text);
  // The error code of the last parse, with the faulty range of its text.
  int GetErrInfo(int& start, int& length) const;
  // The text of an error code; "未知错误" for codes without one, 0 included.
  static CString GetErrDescription(int code);
  // Lists the rows whose combination fails. False without a parsed tree,
  // when the map no longer holds the conditions the tree was built over
  // (parse again), or when a condition has no table or the tables' row
  // counts differ.
  bool Calc(std::vector<int>& failing);
  void ClearOp();
  void ClearVarMap();

  // The steps of Parse. Parse0 cuts every unrecognised item into keywords,
  // condition tokens and the pieces between them (blank or unrecognised).
  void Parse0(Items& items) const;
  // One cut of a piece at the first keyword, in list order, that occurs in
  // it: appends the piece before it, the keyword and the piece after it, and
  // returns the keyword's list position, or -1 (nothing appended) when none
  // occurs.
  int Parse1(const CString& piece, Items& items) const;
  // Marks an unrecognised item of spaces and tabs only as blank.
  static void CheckItem(parse_item& item);
  // Matches the parentheses into (open, close) pairs; kErrNoOpen or kErrNoClose.
  bool Parse2(const Items& items, std::vector<std::pair<int, int>>& pairs);
  // Every "not" and "(" is followed by "not", "(" or a condition token; kErrNoCondition.
  bool Parse_Unary(const Items& items);
  // True when the items may start a binary operand list; kErrNoCondition at item 0 otherwise.
  bool Parse_Binary(const Items& items);
  // Builds the tree of items [from, to); blanks and ")" are skipped. Items
  // must have passed Parse's checks, which bound the nesting.
  void Parse3(const Items& items, int from, int to, std::unique_ptr<boolOP>& root) const;
  // Inserts a node by the operators' priorities; current is the node the
  // next one attaches to, and lies in root's tree (null while root is).
  static void Parse3_0(std::unique_ptr<boolOP>& root, boolOP*& current, std::unique_ptr<boolOP> node);
  // Builds the group of the "(" at `open` up to its matching ")", whose index
  // goes to close (the item count when it has none).
  void Parse4(const Items& items, int open, int& close, std::unique_ptr<boolOP>& group) const;
  // Sets the error range to the item at index; ignored outside the items.
  void SetErrPos(int index, const Items& items);

  // Filled by the owner: the token of each condition ("#1", "#2", ...) and
  // the condition. A tree shares the conditions it was built over, so an
  // entry may be replaced or removed at any time; Calc answers again after
  // the next parse.
  std::map<CString, std::shared_ptr<boolVar>> m_conditions;

 protected:
  std::vector<CString> m_keywords;
  CString m_combination;
  int m_conditionCount = 0;
  int m_errStart = 0;
  int m_errLength = 0;
  int m_errCode = kErrNone;
  std::unique_ptr<boolOP> m_tree;
  // The map the tree was built over; Calc compares it with m_conditions.
  std::map<CString, std::shared_ptr<boolVar>> m_parsedConditions;
  bool m_parsed = false;

 private:
  // Refuses more than kMaxNodes pieces that become nodes.
  bool CheckNodeCount(const Items& items);
  bool Fail(int code, int index, const Items& items);
};
