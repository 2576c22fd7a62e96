#pragma once
// The kinds of indicator parameters. A business type (a date, a report
// period, a statement kind, an industry, a security ...) has a name, a data
// type and a default value; its values are stored as texts (codes as decimal
// text, dates as yyyymmdd, report periods as year × 100 + period code).
// ConverseTranParam turns a stored value into the words of column titles and
// parameter lists; TranslateParam prepares a value for the calculation
// service.
#include "platform/base/CString.h"

// Data types of business types.
enum CalDataTypeId {
  kCalDataCode = 1,    // "数字": a code that stands for a word
  kCalDataNumber = 2,  // "数值": a plain number
  kCalDataText = 3     // "字符"
};

class CalDataType {
 public:
  // The name follows the id; an id outside the three data types has none.
  explicit CalDataType(int dataTypeId);
  CalDataType(const CalDataType&) = default;
  CalDataType& operator=(const CalDataType&) = default;
  virtual ~CalDataType() = default;

  int GetDataTypeId() const { return dataTypeId; }
  CString GetDataTypeName() const { return dataTypeName; }

 protected:
  int dataTypeId;
  CString dataTypeName;
};

class CalBusinessType : public CalDataType {
 public:
  // The data type follows the id: 1, 2 and 3 are their own data type, 22
  // and 23 are numbers, every other id is coded.
  CalBusinessType(int businessTypeId, const CString& name, const CString& defaultValue);
  CalBusinessType(const CalBusinessType&) = default;
  CalBusinessType& operator=(const CalBusinessType&) = default;
  ~CalBusinessType() override = default;

  int GetBusinessTypeId() const { return businessTypeId; }
  CString GetBusinessTypeName() const { return businessTypeName; }
  CString GetDefaultValue() const { return defaultValue; }
  void SetDefaultValue(CString value) { defaultValue = value; }

  // The value the calculation service is sent. Texts and reals go as they
  // are. Integers by type: a sample (4) below 1 becomes the index 4000208;
  // the dates 5, 6 and 7 are always yesterday; a year (8) before 1989 or
  // after this year becomes last year; a report period (9) is always
  // 20070005; other types keep the value.
  CString TranslateParam(const CString& value) const { return value; }
  double TranslateParam(double value) const { return value; }
  int TranslateParam(int value) const;

  // The display words of a stored value. A coded type reads the value as a
  // leading integer and looks its words up; a code without words, and every
  // value of the other data types, shows the value itself. With
  // `withTypeName` the words follow "[<type name>] " (a security or index
  // number, type 45, has its own prefixes). Samples (4, 14) with a code
  // below 1 show the value alone.
  CString ConverseTranParam(CString value, bool withTypeName) const;

 private:
  // Fields after the base, in the order the type is described.
  CString businessTypeName;
  CString defaultValue;
  int businessTypeId;
};
