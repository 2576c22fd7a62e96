#pragma once
// The ADO data-type codes the wrapper reports for SQLite columns, and the
// conversion of a value as SQLite holds it to the value of a field's type.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/ado/Variant.h"

namespace ADODB {

enum DataTypeEnum : uint16_t {
  adEmpty = 0,
  adSmallInt = 2,
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adCurrency = 6,
  adDate = 7,
  adBSTR = 8,
  adBoolean = 11,
  adDecimal = 14,
  adTinyInt = 16,
  adUnsignedTinyInt = 17,
  adUnsignedSmallInt = 18,
  adUnsignedInt = 19,
  adBigInt = 20,
  adUnsignedBigInt = 21,
  adBinary = 128,
  adChar = 129,
  adWChar = 130,
  adNumeric = 131,
  adDBDate = 133,
  adDBTime = 134,
  adDBTimeStamp = 135,
  adVarChar = 200,
  adLongVarChar = 201,
  adVarWChar = 202,
  adLongVarWChar = 203,
  adVarBinary = 204,
  adLongVarBinary = 205,
};

// Field attributes (FieldAttributeEnum) the wrapper reports.
enum FieldAttributeEnum : int32_t {
  adFldUpdatable = 0x4,
  adFldFixed = 0x10,
  adFldIsNullable = 0x20,
  adFldMayBeNull = 0x40,
  adFldLong = 0x80,
  adFldKeyColumn = 0x8000,
};

struct FieldType {
  DataTypeEnum type = adEmpty;
  int32_t definedSize = 0;
};

// The type of a column declared as `declared` (the Access and SQL type
// names: INTEGER, SMALLINT, BYTE, BIGINT, REAL, FLOAT, DECIMAL, CURRENCY,
// DATETIME, BIT, VARCHAR(n), MEMO, BINARY, LONGBINARY and their synonyms);
// adEmpty for a name it does not know.
FieldType FieldTypeOfDeclaration(std::string_view declared);
// The type that fits the values (as SQLite holds them) of a column without
// a declared type (an expression, or a column declared without one), told
// one value at a time.
class ValueTypeSurvey {
 public:
  void Add(const _variant_t& stored);
  FieldType Result() const;

 private:
  bool m_integer = false, m_real = false, m_text = false, m_bytes = false, m_wide = false;
  int32_t m_longest = 0;
};

// The variant kind of a field type; VT_EMPTY for adEmpty.
VARTYPE VariantTypeOf(uint16_t type);
bool IsLongType(uint16_t type);
bool IsFixedType(uint16_t type);

// A value as SQLite holds it (NULL, VT_I8, VT_R8, VT_BSTR or a byte array)
// as the value of a field of the type. A value the type cannot hold without
// loss (text in a number column, a fraction in an integer column) keeps its
// own kind, so nothing stored is ever lost or invented.
_variant_t FieldValue(const _variant_t& stored, uint16_t type);
// The ActualSize of a field value: characters of text, bytes of binary, the
// fixed size of other types, 0 for NULL.
int32_t ActualSizeOf(const _variant_t& value, uint16_t type);

}  // namespace ADODB
