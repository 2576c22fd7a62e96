#pragma once
// ADODB::Command and ADODB::Parameter: a statement with its parameters,
// behind CADOCommand and CADOParameter.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ado/AdoConnection.h"
#include "core/ado/AdoRecordset.h"
#include "core/ado/SqliteStatement.h"
#include "core/ado/Variant.h"

namespace ADODB {

// CommandTypeEnum values the command reads from its options.
inline constexpr int32_t adCmdText = 1;
inline constexpr int32_t adCmdTable = 2;
inline constexpr int32_t adCmdStoredProc = 4;
inline constexpr int32_t adCmdUnknown = 8;
inline constexpr int32_t adCmdFile = 256;
inline constexpr int32_t adCmdTableDirect = 512;

// ParameterDirectionEnum.
inline constexpr int32_t adParamUnknown = 0;
inline constexpr int32_t adParamInput = 1;
inline constexpr int32_t adParamOutput = 2;
inline constexpr int32_t adParamInputOutput = 3;
inline constexpr int32_t adParamReturnValue = 4;

struct Parameter {
  CString name;
  int32_t type = 0;  // an ADO data-type code
  int32_t direction = adParamInput;
  int32_t size = 0;
  uint8_t precision = 0;
  uint8_t scale = 0;
  _variant_t value;
};

using ParameterPtr = std::shared_ptr<Parameter>;

struct Command {
  ConnectionPtr connection;
  CString text;
  int32_t type = adCmdText;
  std::vector<ParameterPtr> parameters;

  // Runs the command as the command type in `options` says (a statement,
  // or a table name): the input parameters, converted to their types, go
  // in order to the statement's ? markers. Gives the recordset of its rows
  // (closed when it returns none) and the records changed (-1 for rows).
  RecordsetPtr Execute(int32_t options, int32_t& affected) const;
  // Runs it as Execute does and drops its rows; the records changed, or -1
  // for a statement that returns rows. The statement stays prepared for
  // the next run while its text and the connection's opening stay.
  int32_t Run(int32_t options);

 private:
  // The SQL of the command type in `options`; throws for the types not offered.
  CString Sql(int32_t options) const;

  std::unique_ptr<Statement> m_prepared;
  CString m_preparedSql;
  uint64_t m_preparedOpening = 0;
  // Kept between runs to spare their allocations: the parameters' values
  // converted to their types, and the input values in order.
  std::vector<_variant_t> m_converted;
  std::vector<const _variant_t*> m_inputs;
};

using CommandPtr = std::shared_ptr<Command>;

}  // namespace ADODB
