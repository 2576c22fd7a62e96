/*
 * Turns a command and its parameters into SQL and runs it in one of two ways. Execute opens a new
 * Recordset each time, which holds the rows; Run drops them and keeps its prepared statement, so
 * that repeated runs skip translating and preparing. Both take the text from Sql and the input
 * values from InputValue, in list order, as parameter names play no part in the binding.
 */
#include "core/ado/AdoCommand.h"

#include "core/ado/ComError.h"
#include "core/ado/FieldType.h"

namespace ADODB {

namespace {

// The parameter's value as the statement takes it, converted to the
// parameter's type; `converted` holds it when it had to be converted.
const _variant_t& InputValue(const Parameter& parameter, _variant_t& converted) {
  // The result refers to the parameter's own value or to `converted`, so both must outlive its
  // use.
  const VARTYPE type = VariantTypeOf(static_cast<uint16_t>(parameter.type));
  if (parameter.value.IsEmptyOrNull() || type == VT_EMPTY || parameter.value.Type() == type) return parameter.value;
  converted = parameter.value;
  converted.ChangeType(type);
  return converted;
}

bool IsInput(const Parameter& parameter) {
  return parameter.direction != adParamOutput && parameter.direction != adParamReturnValue;
}

}  // namespace

CString Command::Sql(int32_t options) const {
  const int32_t kind = options & (adCmdText | adCmdTable | adCmdStoredProc | adCmdUnknown | adCmdFile | adCmdTableDirect);
  if (kind == adCmdTable || kind == adCmdTableDirect) {
    // The name goes between brackets below, where a bracket of its own would end it early.
    if (text.FindOneOf(u"[]") >= 0) ThrowAdoError(AdoCode::InvalidArgument, u"Invalid table name.");
    return u"SELECT * FROM [" + text + u"]";
  }
  if (kind == adCmdStoredProc || kind == adCmdFile)
    ThrowAdoError(AdoCode::NotImplemented, u"Stored procedures and command files are not offered by this database.");
  return text;
}

RecordsetPtr Command::Execute(int32_t options, int32_t& affected) const {
  const CString sql = Sql(options);
  std::vector<_variant_t> values;
  for (const ParameterPtr& parameter : parameters) {
    _variant_t converted;
    if (IsInput(*parameter)) values.push_back(InputValue(*parameter, converted));
  }
  auto recordset = std::make_shared<Recordset>();
  affected = recordset->Open(connection, sql, values);
  return recordset;
}

int32_t Command::Run(int32_t options) {
  const CString sql = Sql(options);
  // The values first, as Execute converts them before it prepares.
  m_converted.resize(parameters.size());
  // m_inputs points into m_converted, so the resize has to come before the first pointer is taken.
  m_inputs.clear();
  for (size_t i = 0; i < parameters.size(); ++i)
    if (IsInput(*parameters[i])) m_inputs.push_back(&InputValue(*parameters[i], m_converted[i]));
  if (!connection) ThrowAdoError(AdoCode::ObjectClosed, u"The recordset has no connection.");
  sqlite3* db = connection->Handle();
  if (!m_prepared || m_preparedOpening != connection->OpenSerial() || m_preparedSql != sql) {
    // Dropped before the new one is prepared: if that throws, the next run finds none and prepares
    // again.
    m_prepared.reset();
    m_prepared.reset(new Statement(Statement::FromAccess(db, sql)));
    m_preparedSql = sql;
    m_preparedOpening = connection->OpenSerial();
  }
  // Reset whatever happens: a statement waiting for its next run holds no lock.
  struct ResetAfter {
    Statement& statement;
    ~ResetAfter() { statement.Reset(); }
  } resetAfter{*m_prepared};
  m_prepared->Bind(m_inputs);
  return m_prepared->Run();
}

}  // namespace ADODB
