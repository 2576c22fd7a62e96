#pragma once
// The database layer's objects as the wrapper classes' headers name them,
// without SQLite or the layer's own headers.

namespace ADODB {
class Connection;
class Recordset;
struct Command;
struct Parameter;
}  // namespace ADODB

class _com_error;
