#pragma once
// CADORecordset: a recordset of the ADO wrapper. It reads a query's rows
// at once (a static client-side cursor), walks them, reads and writes field
// values in the program's own types and writes edits back to the base
// table. Errors inside the guarded members are recorded and give 0; the
// other members let _com_error through.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/ado/AdoForward.h"
#include "core/ado/CADOFieldInfo.h"
#include "core/ado/COleCurrency.h"
#include "core/ado/ComError.h"
#include "core/ado/Variant.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class CADODatabase;
class CADOCommand;
// The base of the platform's record bindings; no database of this build
// offers binding.
class CADORecordBinding {
 public:
  virtual ~CADORecordBinding() = default;
};

// A field named by its zero-based index or by its name (any letter case).
class CADOFieldRef {
 public:
  CADOFieldRef(int32_t index) : m_index(index) {}
  CADOFieldRef(const CString& name) : m_name(name), m_byName(true) {}
  CADOFieldRef(const char16_t* name) : m_name(name), m_byName(true) {}

  // Throws _com_error when the recordset has no such field.
  int32_t IndexIn(const ADODB::Recordset& recordset) const;

 private:
  int32_t m_index = 0;
  CString m_name;
  bool m_byName = false;
};

// An eight-byte row version as one number, the first byte most significant;
// a shorter value counts as the low-order bytes.
uint64_t RowVersionOf(const std::vector<uint8_t>& bytes);

class CADORecordset {
 public:
  enum cadoOpenEnum { openUnknown = 0, openQuery = 1, openTable = 2, openStoredProc = 3 };
  enum cadoEditEnum { dbEditNone = 0, dbEditNew = 1, dbEdit = 2 };
  enum cadoPositionEnum { positionUnknown = -1, positionBOF = -2, positionEOF = -3 };
  enum cadoSearchEnum { searchForward = 1, searchBackward = -1 };

  CADORecordset();
  explicit CADORecordset(CADODatabase* database);
  CADORecordset(const CADORecordset&) = default;
  CADORecordset& operator=(const CADORecordset&) = default;
  virtual ~CADORecordset();

  std::shared_ptr<ADODB::Recordset> GetRecordset() const { return m_pRecordset; }
  std::shared_ptr<ADODB::Connection> GetActiveConnection() const { return m_pConnection; }
  CString GetQuery() const { return m_strQuery; }
  // 8-bit text in the system code page.
  void SetQuery(const char* query);
  uint32_t GetLastError() const { return m_dwLastError; }
  // "Query = ", the query, a line feed, then the report.
  CString GetLastErrorString() const { return m_strLastError; }
  int IsConnectionOpen() const;
  int IsOpen() const;

  // Modes: 0 and 1 a query text, 2 a table name; 3 (stored procedures,
  // which SQLite has not) and others open nothing. 1 when open afterwards.
  int Open(const std::shared_ptr<ADODB::Connection>& connection, const CString& query = CString(),
           int mode = openUnknown);
  int Open(const CString& query = CString(), int mode = openUnknown);
  int Execute(CADOCommand* command);
  // XML persistence and schema recordsets are not offered: these record
  // an error and give 0.
  int OpenXML(const CString& file);
  int SaveAsXML(const CString& file);
  int OpenSchema(int schema, const CString& schemaId = CString());
  int Requery();
  int Clone(CADORecordset& other);
  void Close();

  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  int IsEOF() const;
  int IsBOF() const;
  int IsEof() const { return IsEOF(); }
  int IsBof() const { return IsBOF(); }
  int32_t GetAbsolutePosition() const;
  void SetAbsolutePosition(int32_t position);
  int32_t GetAbsolutePage() const;
  void SetAbsolutePage(int32_t page);
  int32_t GetPageSize() const;
  void SetPageSize(int32_t size);
  int32_t GetPageCount() const;
  int32_t GetFieldCount() const;
  uint32_t GetRecordCount() const;

  int GetFieldValue(const CADOFieldRef& field, _variant_t& value);
  int GetFieldValue(const CADOFieldRef& field, CString& value, const CString& dateFormat = CString());
  // Windows' int and long readers are one: both are 32 bits.
  int GetFieldValue(const CADOFieldRef& field, int32_t& value);
  int GetFieldValue(const CADOFieldRef& field, uint32_t& value);
  int GetFieldValue(const CADOFieldRef& field, double& value);
  int GetFieldValue(const CADOFieldRef& field, bool& value);
  int GetFieldValue(const CADOFieldRef& field, COleDateTime& value);
  int GetFieldValue(const CADOFieldRef& field, COleCurrency& value);

  // Each writes only while a record is added or edited.
  int SetFieldValue(const CADOFieldRef& field, const _variant_t& value);
  // An empty text writes NULL.
  int SetFieldValue(const CADOFieldRef& field, const CString& value);
  int SetFieldValue(const CADOFieldRef& field, const char16_t* value) { return SetFieldValue(field, CString(value)); }
  int SetFieldValue(const CADOFieldRef& field, int32_t value);
  int SetFieldValue(const CADOFieldRef& field, uint32_t value);
  int SetFieldValue(const CADOFieldRef& field, double value);
  int SetFieldValue(const CADOFieldRef& field, bool value);
  int SetFieldValue(const CADOFieldRef& field, const COleDateTime& value);
  // A currency whose status is invalid is not written.
  int SetFieldValue(const CADOFieldRef& field, const COleCurrency& value);
  int SetFieldEmpty(const CADOFieldRef& field);
  int IsFieldNull(const CADOFieldRef& field);
  int IsFieldEmpty(const CADOFieldRef& field);

  // Raises _com_error for a field it does not have.
  int GetFieldInfo(const CADOFieldRef& field, CADOFieldInfo* info);
  // A binary value into the buffer; 0 without writing when it does not fit.
  int GetChunk(const CADOFieldRef& field, void* buffer, uint32_t bufferSize);
  int GetChunk(const CADOFieldRef& field, CString& value);
  int AppendChunk(const CADOFieldRef& field, const void* data, uint32_t size);
  int GetFieldTimeStamp(const CADOFieldRef& field, uint64_t& value);

  int AddNew();
  void Edit() { m_nEditStatus = dbEdit; }
  int Update();
  void CancelUpdate();
  int Delete();
  // Not offered: RecordBinding raises _com_error, AddNew records it and gives 0.
  int RecordBinding(CADORecordBinding& binding);
  int AddNew(CADORecordBinding& binding);

  // Criteria are Access expressions over the field names ("F_ID = 3").
  int Find(const CString& criteria, int direction = searchForward);
  int FindFirst(const CString& criteria);
  int FindNext();
  int SetFilter(const CString& criteria);
  int SetSort(const CString& criteria);
  void GetBookmark();
  int SetBookmark();
  CString GetString(const CString& columnDelimiter = CString(), const CString& rowDelimiter = CString(),
                    const CString& nullText = CString(), int32_t rows = 0);

 protected:
  // Records the error as the last error and its report.
  void dump_com_error(const _com_error& error);
  int PutFieldValue(const CADOFieldRef& field, const _variant_t& value);

 private:
  // Runs a guarded action: a database error is recorded and gives 0.
  template <class Action>
  int Guarded(Action action) {
    try {
      action();
      return 1;
    } catch (const _com_error& error) {
      dump_com_error(error);
      return 0;
    }
  }
  // Reads the field's value into `out` through the reading table.
  template <class T, class... Extra>
  int Read(const CADOFieldRef& field, T& out, const Extra&... extra);
  // Records an error of this wrapper's own; 0.
  int RecordError(uint32_t code, const CString& description);
  int RecordUnsupported(const char16_t* what);

  std::shared_ptr<ADODB::Recordset> m_pRecordset;
  std::shared_ptr<ADODB::Connection> m_pConnection;
  int32_t m_nSearchDirection = searchForward;
  CString m_strFind;
  _variant_t m_varBookFind;
  _variant_t m_varBookmark;
  int32_t m_nEditStatus = dbEditNone;
  CString m_strLastError;
  uint32_t m_dwLastError = 0;
  CString m_strQuery;
};
