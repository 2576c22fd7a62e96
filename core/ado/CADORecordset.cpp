/*
 * Opens, walks, edits and searches rows by forwarding to a shared ADODB::Recordset, and keeps the
 * state around it: query text, edit status, last search and bookmarks. Calls made through Guarded
 * turn a database error into a recorded last error and 0, while plain forwards such as the moves
 * let it propagate. An edit starts with AddNew or Edit, passes through the field setters and ends
 * with Update or CancelUpdate. Find stores its criteria, direction and match, and FindNext
 * continues from them.
 */
#include "core/ado/CADORecordset.h"

#include "core/ado/AdoCommand.h"
#include "core/ado/AdoConnection.h"
#include "core/ado/AdoRecordset.h"
#include "core/ado/CADOCommand.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/ComError.h"
#include "platform/base/TextConvert.h"

int32_t CADOFieldRef::IndexIn(const ADODB::Recordset& recordset) const {
  if (m_byName) return recordset.FieldIndex(m_name);
  recordset.FieldAt(m_index);  // throws for an index out of range
  return m_index;
}

uint64_t RowVersionOf(const std::vector<uint8_t>& bytes) {
  uint64_t value = 0;
  // Each step moves the earlier bytes up by eight bits, so the bytes 01 02 give 0x0102, which is
  // 258. Bytes after the eighth are ignored, and no bytes give 0.
  for (size_t i = 0; i < bytes.size() && i < 8; ++i) value = value << 8 | bytes[i];
  return value;
}

CADORecordset::CADORecordset() : m_pRecordset(std::make_shared<ADODB::Recordset>()) {}

CADORecordset::CADORecordset(CADODatabase* database) : CADORecordset() {
  m_pConnection = database->GetActiveConnection();
}

CADORecordset::~CADORecordset() { Close(); }

void CADORecordset::SetQuery(const char* query) { m_strQuery = FromAnsi(query ? query : ""); }

int CADORecordset::IsConnectionOpen() const { return m_pConnection && m_pConnection->IsOpen() ? 1 : 0; }

int CADORecordset::IsOpen() const { return m_pRecordset && IsConnectionOpen() && m_pRecordset->IsOpen() ? 1 : 0; }

void CADORecordset::dump_com_error(const _com_error& error) {
  m_dwLastError = error.Error();
  m_strLastError = u"Query = " + m_strQuery + u"\n" + FormatComErrorReport(u"CADORecordset", error);
}

int CADORecordset::RecordError(uint32_t code, const CString& description) {
  dump_com_error(_com_error(code, description));
  return 0;
}

int CADORecordset::RecordUnsupported(const char16_t* what) {
  return RecordError(AdoCode::NotImplemented, CString(what) + u" is not offered by this database.");
}

int CADORecordset::Open(const std::shared_ptr<ADODB::Connection>& connection, const CString& query, int mode) {
  Close();
  // An empty query reuses the text left by SetQuery or by an earlier Open.
  if (!query.IsEmpty()) m_strQuery = query;
  if (!m_pConnection) m_pConnection = connection;
  m_strQuery.TrimLeft();
  if (mode == openStoredProc) return RecordUnsupported(u"A stored procedure");
  // Unlike the stored-procedure mode, an unknown mode records no error, so the last error stays as
  // it was. By now the previous rows are already closed and the query text replaced.
  if (mode != openUnknown && mode != openQuery && mode != openTable) return 0;
  const bool opened = Guarded([&] {
    if (mode != openTable) {
      m_pRecordset->Open(connection, m_strQuery);
      return;
    }
    // The name goes in as one bracketed identifier.
    if (m_strQuery.FindOneOf(u"[]") >= 0) ThrowAdoError(AdoCode::InvalidArgument, u"Invalid table name.");
    // A bracket in the name could end the identifier early, hence the check before this. The name
    // Orders becomes SELECT * FROM [Orders], while m_strQuery keeps the bare name, so the table
    // can be opened again with an empty query.
    m_pRecordset->Open(connection, u"SELECT * FROM [" + m_strQuery + u"]");
  });
  return opened && m_pRecordset->IsOpen() ? 1 : 0;
}

int CADORecordset::Open(const CString& query, int mode) { return Open(m_pConnection, query, mode); }

int CADORecordset::Execute(CADOCommand* command) {
  if (IsOpen()) Close();
  return Guarded([&] {
    int32_t affected = 0;
    // The command's result replaces the recordset object, so a pointer taken earlier from
    // GetRecordset still refers to the old one. m_pConnection is not changed, and IsOpen gives 1
    // only if this object already holds an open connection.
    m_pRecordset = command->GetCommand()->Execute(command->GetType(), affected);
  });
}

int CADORecordset::OpenXML(const CString&) { return RecordUnsupported(u"A recordset saved as XML"); }

int CADORecordset::SaveAsXML(const CString&) { return RecordUnsupported(u"Saving a recordset as XML"); }

int CADORecordset::OpenSchema(int, const CString&) { return RecordUnsupported(u"A schema recordset"); }

int CADORecordset::Requery() {
  // With nothing open there is nothing to run again, and that counts as success.
  if (!IsOpen()) return 1;
  return Guarded([&] { m_pRecordset->Requery(); });
}

int CADORecordset::Clone(CADORecordset& other) {
  return Guarded([&] {
    // The clone is made first, so if it throws, other keeps both its recordset and its connection.
    // The query text, edit status and bookmarks are not carried over.
    other.m_pRecordset = m_pRecordset->Clone();
    other.m_pConnection = m_pConnection;
  });
}

void CADORecordset::Close() {
  // IsOpen also needs an open connection, so once that is closed this returns without touching the
  // recordset or a pending edit.
  if (!IsOpen()) return;
  if (m_nEditStatus != dbEditNone) CancelUpdate();
  m_pRecordset->Close();
}

void CADORecordset::MoveFirst() { m_pRecordset->MoveFirst(); }
void CADORecordset::MoveNext() { m_pRecordset->MoveNext(); }
void CADORecordset::MovePrevious() { m_pRecordset->MovePrevious(); }
void CADORecordset::MoveLast() { m_pRecordset->MoveLast(); }
int CADORecordset::IsEOF() const { return m_pRecordset->IsEOF() ? 1 : 0; }
int CADORecordset::IsBOF() const { return m_pRecordset->IsBOF() ? 1 : 0; }
int32_t CADORecordset::GetAbsolutePosition() const { return m_pRecordset->GetAbsolutePosition(); }
void CADORecordset::SetAbsolutePosition(int32_t position) { m_pRecordset->SetAbsolutePosition(position); }
int32_t CADORecordset::GetAbsolutePage() const { return m_pRecordset->GetAbsolutePage(); }
void CADORecordset::SetAbsolutePage(int32_t page) { m_pRecordset->SetAbsolutePage(page); }
int32_t CADORecordset::GetPageSize() const { return m_pRecordset->GetPageSize(); }
void CADORecordset::SetPageSize(int32_t size) { m_pRecordset->SetPageSize(size); }
int32_t CADORecordset::GetPageCount() const { return m_pRecordset->GetPageCount(); }
int32_t CADORecordset::GetFieldCount() const { return m_pRecordset->FieldCount(); }
uint32_t CADORecordset::GetRecordCount() const { return static_cast<uint32_t>(m_pRecordset->RecordCount()); }

int CADORecordset::AddNew() {
  // Cleared before the call, so that if the recordset throws, no edit counts as pending and
  // PutFieldValue refuses writes.
  m_nEditStatus = dbEditNone;
  m_pRecordset->AddNew();
  m_nEditStatus = dbEditNew;
  return 1;
}

int CADORecordset::Update() {
  if (m_nEditStatus == dbEditNone) return 1;
  const int result = Guarded([&] { m_pRecordset->Update(); });
  // A failed update is cancelled at once, so the caller cannot correct one field and retry; it has
  // to begin again with AddNew or Edit.
  if (!result) m_pRecordset->CancelUpdate();
  m_nEditStatus = dbEditNone;
  return result;
}

void CADORecordset::CancelUpdate() {
  m_pRecordset->CancelUpdate();
  m_nEditStatus = dbEditNone;
}

int CADORecordset::Delete() {
  m_pRecordset->Delete();
  m_nEditStatus = dbEditNone;
  return 1;
}

int CADORecordset::RecordBinding(CADORecordBinding&) {
  throw _com_error(AdoCode::NotImplemented, u"Record binding is not offered by this database.");
}

int CADORecordset::AddNew(CADORecordBinding&) { return RecordUnsupported(u"Record binding"); }

int CADORecordset::Find(const CString& criteria, int direction) {
  // Stored before the search runs, so FindNext uses these criteria even when this search finds
  // nothing.
  m_strFind = criteria;
  m_nSearchDirection = direction;
  if (direction != searchForward && direction != searchBackward) {
    m_nSearchDirection = searchForward;
    return 0;
  }
  // With a skip count of 0 and no start bookmark, the search begins at the current row and
  // includes it. Database errors are not caught here.
  if (!m_pRecordset->Find(criteria, 0, direction, _variant_t())) return 0;
  m_varBookFind = m_pRecordset->GetBookmark();
  return 1;
}

int CADORecordset::FindFirst(const CString& criteria) {
  MoveFirst();
  return Find(criteria, searchForward);
}

int CADORecordset::FindNext() {
  // The search starts from the last match rather than the current row, so moving the cursor in
  // between does not change the outcome. Skipping 1 keeps it from finding the same row again:
  // after a match in row 5 it goes on at row 6, or at row 4 when searching backward.
  if (!m_pRecordset->Find(m_strFind, 1, m_nSearchDirection, m_varBookFind)) return 0;
  m_varBookFind = m_pRecordset->GetBookmark();
  return 1;
}

int CADORecordset::SetFilter(const CString& criteria) {
  return Guarded([&] { m_pRecordset->SetFilter(criteria); });
}

int CADORecordset::SetSort(const CString& criteria) {
  return Guarded([&] { m_pRecordset->SetSort(criteria); });
}

void CADORecordset::GetBookmark() { m_varBookmark = m_pRecordset->GetBookmark(); }

int CADORecordset::SetBookmark() {
  // Nothing was saved by GetBookmark yet, so the cursor stays where it is. Find keeps its match in
  // a separate bookmark and does not affect this one.
  if (m_varBookmark.IsEmptyOrNull()) return 0;
  m_pRecordset->SetBookmark(m_varBookmark);
  return 1;
}

CString CADORecordset::GetString(const CString& columnDelimiter, const CString& rowDelimiter, const CString&,
                                 int32_t rows) {
  // 0 asks for as many rows as the recordset counts.
  if (rows == 0) rows = static_cast<int32_t>(GetRecordCount());
  return m_pRecordset->GetString(columnDelimiter.IsEmpty() ? CString(u"\t") : columnDelimiter,
                                 rowDelimiter.IsEmpty() ? CString(u"\r") : rowDelimiter, CString(), rows);
}
