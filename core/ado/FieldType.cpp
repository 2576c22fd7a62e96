/*
 * Decides the field type of a column, either from its declaration or, through the survey, from its
 * values, and then turns stored values into values of that type. VariantTypeOf is the central
 * mapping: IsFixedType and FieldValue both build on it, so a new type code has to be entered there
 * first. Conversion never fails towards the caller; a value that does not convert comes back as it
 * was stored.
 */
#include "core/ado/FieldType.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ado/ComError.h"
#include "core/ado/DbDateTime.h"

namespace ADODB {

namespace {

// The defined size given to long text and long binary, whatever length the declaration states.
constexpr int32_t LONG_SIZE = 0x7FFFFFFF;

// Names are in upper case because the lookup compares them exactly with an upper-cased word. TEXT
// has no entry, since its type depends on whether a length is given.
struct TypeName {
  const char* name;
  DataTypeEnum type;
};

// Access and SQL names of column types.
constexpr TypeName TYPE_NAMES[] = {
    {"AUTOINCREMENT", adInteger}, {"COUNTER", adInteger},         {"INTEGER", adInteger},
    {"INT", adInteger},           {"LONG", adInteger},            {"INTEGER4", adInteger},
    {"BIGINT", adBigInt},         {"INTEGER8", adBigInt},         {"SMALLINT", adSmallInt},
    {"SHORT", adSmallInt},        {"INTEGER2", adSmallInt},       {"BYTE", adUnsignedTinyInt},
    {"TINYINT", adUnsignedTinyInt}, {"INTEGER1", adUnsignedTinyInt}, {"REAL", adSingle},
    {"SINGLE", adSingle},         {"FLOAT4", adSingle},           {"IEEESINGLE", adSingle},
    {"FLOAT", adDouble},          {"DOUBLE", adDouble},           {"FLOAT8", adDouble},
    {"IEEEDOUBLE", adDouble},     {"NUMBER", adDouble},           {"DECIMAL", adNumeric},
    {"NUMERIC", adNumeric},       {"DEC", adNumeric},             {"CURRENCY", adCurrency},
    {"MONEY", adCurrency},        {"DATETIME", adDate},           {"DATE", adDate},
    {"TIME", adDate},             {"TIMESTAMP", adDate},          {"BIT", adBoolean},
    {"BOOLEAN", adBoolean},       {"LOGICAL", adBoolean},         {"LOGICAL1", adBoolean},
    {"YESNO", adBoolean},         {"VARCHAR", adVarWChar},        {"NVARCHAR", adVarWChar},
    {"STRING", adVarWChar},       {"ALPHANUMERIC", adVarWChar},   {"CHAR", adWChar},
    {"NCHAR", adWChar},           {"CHARACTER", adWChar},         {"MEMO", adLongVarWChar},
    {"LONGTEXT", adLongVarWChar}, {"LONGCHAR", adLongVarWChar},   {"NOTE", adLongVarWChar},
    {"NTEXT", adLongVarWChar},    {"CLOB", adLongVarWChar},       {"BINARY", adBinary},
    {"VARBINARY", adVarBinary},   {"LONGBINARY", adLongVarBinary}, {"GENERAL", adLongVarBinary},
    {"OLEOBJECT", adLongVarBinary}, {"IMAGE", adLongVarBinary},   {"BLOB", adLongVarBinary},
};

// The default covers doubles, dates, currency and 64-bit integers, but also every code not listed,
// so it is meaningful only for fixed types.
int32_t FixedSize(uint16_t type) {
  switch (type) {
    case adUnsignedTinyInt:
    case adTinyInt: return 1;
    case adSmallInt:
    case adUnsignedSmallInt:
    case adBoolean: return 2;
    case adInteger:
    case adUnsignedInt:
    case adSingle: return 4;
    case adNumeric:
    case adDecimal: return 19;
    default: return 8;
  }
}

// The finite test matters because truncating an infinity gives the same infinity.
bool IsIntegral(double value) { return std::isfinite(value) && std::trunc(value) == value; }

// Works on a copy and returns the original when ChangeType throws: 70000 in an adSmallInt field
// overflows and stays a VT_I8.
_variant_t Converted(const _variant_t& stored, VARTYPE type) {
  _variant_t value = stored;
  try {
    value.ChangeType(type);
    return value;
  } catch (const _com_error&) {
    return stored;
  }
}

}  // namespace

// Only the first word and the first number after '(' count. "varchar(50)" gives adVarWChar with
// size 50; "DECIMAL(10,2)" gives adNumeric with its fixed size, and the 10 is dropped.
FieldType FieldTypeOfDeclaration(std::string_view declared) {
  std::string word;
  size_t i = 0;
  while (i < declared.size() && declared[i] == ' ') ++i;
  for (; i < declared.size() && declared[i] != ' ' && declared[i] != '('; ++i)
    word += static_cast<char>(declared[i] >= 'a' && declared[i] <= 'z' ? declared[i] - 'a' + 'A' : declared[i]);
  int32_t size = 0;
  const size_t open = declared.find('(');
  if (open != std::string_view::npos) {
    for (i = open + 1; i < declared.size() && declared[i] == ' '; ++i) {
    }
    // The limit stops the loop at nine digits at most after leading zeros, so size cannot
    // overflow.
    for (; i < declared.size() && declared[i] >= '0' && declared[i] <= '9' && size < 100000000; ++i)
      size = size * 10 + (declared[i] - '0');
  }
  // TEXT(50) is short text of 50 characters, while TEXT alone is long text.
  if (word == "TEXT") return size > 0 ? FieldType{adVarWChar, size} : FieldType{adLongVarWChar, LONG_SIZE};
  for (const TypeName& name : TYPE_NAMES) {
    if (word != name.name) continue;
    if (IsLongType(name.type)) return {name.type, LONG_SIZE};
    if (!IsFixedType(name.type)) return {name.type, size > 0 ? size : 255};
    return {name.type, FixedSize(name.type)};
  }
  return {};
}

// The flags only accumulate, so the order of the values does not matter, and NULLs leave the
// survey unchanged.
void ValueTypeSurvey::Add(const _variant_t& stored) {
  switch (stored.Type()) {
    case VT_I8:
      m_integer = true;
      // One integer outside 32 bits, such as 3000000000, makes the whole column adBigInt.
      m_wide = m_wide || stored.Int64() < INT32_MIN || stored.Int64() > INT32_MAX;
      break;
    case VT_R8: m_real = true; break;
    case VT_BSTR:
      m_text = true;
      m_longest = std::max(m_longest, stored.Text().GetLength());
      break;
    case VT_BYTES: m_bytes = true; break;
    default: break;
  }
}

// The most general kind seen wins. Any text makes the column text, and so do bytes mixed with
// numbers; 5 and 2.5 together give adDouble. With no values, or only NULLs, the result is text of
// 255.
FieldType ValueTypeSurvey::Result() const {
  if (m_text || (m_bytes && (m_integer || m_real))) return {adVarWChar, std::max(m_longest, 255)};
  if (m_bytes) return {adLongVarBinary, LONG_SIZE};
  if (m_real) return {adDouble, 8};
  if (m_integer) return m_wide ? FieldType{adBigInt, 8} : FieldType{adInteger, 4};
  return {adVarWChar, 255};
}

VARTYPE VariantTypeOf(uint16_t type) {
  switch (type) {
    case adSmallInt: return VT_I2;
    case adInteger: return VT_I4;
    case adSingle: return VT_R4;
    case adDouble: return VT_R8;
    case adCurrency: return VT_CY;
    case adDate:
    case adDBDate:
    case adDBTime:
    case adDBTimeStamp: return VT_DATE;
    case adBSTR:
    case adChar:
    case adWChar:
    case adVarChar:
    case adLongVarChar:
    case adVarWChar:
    case adLongVarWChar: return VT_BSTR;
    case adBoolean: return VT_BOOL;
    case adDecimal:
    case adNumeric: return VT_DECIMAL;
    case adTinyInt: return VT_I1;
    case adUnsignedTinyInt: return VT_UI1;
    case adUnsignedSmallInt: return VT_UI2;
    case adUnsignedInt: return VT_UI4;
    case adBigInt: return VT_I8;
    case adUnsignedBigInt: return VT_UI8;
    case adBinary:
    case adVarBinary:
    case adLongVarBinary: return VT_BYTES;
    default: return VT_EMPTY;
  }
}

bool IsLongType(uint16_t type) {
  return type == adLongVarChar || type == adLongVarWChar || type == adLongVarBinary;
}

bool IsFixedType(uint16_t type) {
  const VARTYPE vt = VariantTypeOf(type);
  return vt != VT_EMPTY && vt != VT_BSTR && vt != VT_BYTES;
}

// The result may be of another kind than the field type suggests, so callers must look at its Type
// before reading it.
_variant_t FieldValue(const _variant_t& stored, uint16_t type) {
  const VARTYPE vt = VariantTypeOf(type);
  if (stored.IsNull() || vt == VT_EMPTY || vt == stored.Type()) return stored;
  const bool number = stored.Type() == VT_I8 || stored.Type() == VT_R8;
  switch (vt) {
    case VT_R4:
    case VT_R8:
    case VT_DECIMAL:
    case VT_CY:
    case VT_BOOL: return number ? Converted(stored, vt) : stored;
    case VT_DATE: {
      // Read in place: every date of a query passes here.
      COleDateTime date;
      // Text that does not parse stays text, and a number in a date column stays a number.
      if (stored.Type() == VT_BSTR && ParseDbDateTime(stored.Text().View(), date)) return _variant_t(date);
      return stored;
    }
    case VT_BSTR: return number ? Converted(stored, vt) : stored;
    case VT_BYTES: return stored;
    default:  // the integer kinds
      // ChangeType would round the fraction away, turning 2.5 into 2, so such a value is returned
      // before it; 3.0 goes on and becomes 3.
      if (stored.Type() == VT_R8 && !IsIntegral(stored.Double())) return stored;
      return number ? Converted(stored, vt) : stored;
  }
}

// Follows the kind the value really has: the text "abc" kept in an adInteger field has size 3, not
// 4.
int32_t ActualSizeOf(const _variant_t& value, uint16_t type) {
  switch (value.Type()) {
    case VT_EMPTY:
    case VT_NULL: return 0;
    case VT_BSTR: return value.Text().GetLength();
    case VT_BYTES: return static_cast<int32_t>(value.Bytes().size());
    default: return FixedSize(type);
  }
}

}  // namespace ADODB
