#pragma once
// The comparison operators of condition columns. Each operator is one bit,
// so that the operators an indicator allows form a mask; CompOp names them
// (a symbol for titles, a Chinese word for choices), lists the bits of a mask
// and fills a combo box with them. Masks use their low 16 bits only.
#include <vector>

#include "platform/base/CString.h"

class CComboBox;

// Operator bits; 0 stands for no condition.
enum CompOpBit : int {
  kCompNone = 0,
  kCompEqual = 1,
  kCompNotEqual = 2,
  kCompLess = 4,
  kCompLessEqual = 8,
  kCompGreater = 16,
  kCompGreaterEqual = 32,
  kCompContains = 64,
  kCompNotContains = 128,
  kCompBetween = 256,  // two limits separated by ","
};

class CompOp {
 public:
  virtual ~CompOp() = default;

  // The symbol ("＝", "≠", ... "介于"), empty for anything but one operator bit.
  static CString GetText(int bit);
  // The word ("等于", "不等于", ...), empty for anything but one operator bit.
  static CString GetChineseText(int bit);
  // Every set bit of the mask, lowest first, with 介于 added when 大于等于 is set.
  static void ConvertId(int mask, std::vector<int>& ids);
  // The symbols or words of the set bits, lowest first; nothing added for 大于等于.
  static void ConvertText(int mask, std::vector<CString>& texts);
  static void ConvertChineseText(int mask, std::vector<CString>& texts);
  // Refills the box with "无条件" (item data 0) and the words of the operators
  // the mask offers (item data the bit), and selects the line of `current`,
  // else the first. Nothing happens without a window.
  static void FillToComboBox(int mask, CComboBox* box, int current);

 protected:
  CompOp() = default;

 private:
  // The low 16 bits of the mask, plus 介于 when 大于等于 is among them.
  static int Offered(int mask);
};
