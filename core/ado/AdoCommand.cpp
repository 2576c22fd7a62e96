#include "core/ado/AdoCommand.h"

#include "core/ado/ComError.h"
#include "core/ado/FieldType.h"

namespace ADODB {

RecordsetPtr Command::Execute(int32_t options, int32_t& affected) const {
  const int32_t kind = options & (adCmdText | adCmdTable | adCmdStoredProc | adCmdUnknown | adCmdFile | adCmdTableDirect);
  CString sql = text;
  if (kind == adCmdTable || kind == adCmdTableDirect) {
    if (text.FindOneOf(u"[]") >= 0) ThrowAdoError(AdoCode::InvalidArgument, u"Invalid table name.");
    sql = u"SELECT * FROM [" + text + u"]";
  } else if (kind == adCmdStoredProc || kind == adCmdFile) {
    ThrowAdoError(AdoCode::NotImplemented, u"Stored procedures and command files are not offered by this database.");
  }
  std::vector<_variant_t> values;
  for (const ParameterPtr& parameter : parameters) {
    if (parameter->direction == adParamOutput || parameter->direction == adParamReturnValue) continue;
    _variant_t value = parameter->value;
    const VARTYPE type = VariantTypeOf(static_cast<uint16_t>(parameter->type));
    if (!value.IsEmptyOrNull() && type != VT_EMPTY) value.ChangeType(type);
    values.push_back(value);
  }
  auto recordset = std::make_shared<Recordset>();
  affected = recordset->Open(connection, sql, values);
  return recordset;
}

}  // namespace ADODB
