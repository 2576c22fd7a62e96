/*
 * Checks CADORecordset against a live test database. The fixture creates table t, in which row 1
 * fills every column, row 2 has only its key and row 3 a key and a name; a test then binds a
 * recordset to db, opens a query and works on the current record. Refusals come in two forms, and
 * the tests pin which one applies where: some calls return 0, often with the reason kept in
 * GetLastError, while others throw _com_error. Edits are staged between Edit or AddNew and Update,
 * and the table is read again through Records to see what was really stored.
 */
#include "core/ado/CADORecordset.h"

#include <gtest/gtest.h>

#include "core/ado/AdoRecordset.h"
#include "core/ado/CADOException.h"
#include "core/ado/ComError.h"
#include "core/ado/VariantRead.h"
#include "core/tests/AdoTestDatabase.h"

namespace Qn::Core::Testing {
namespace {

class RecordsetTest : public AdoTest {
 protected:
  // The values of row 1 are picked to expose conversions: 4294967296 is 2^32 and needs more than
  // 32 bits, 5.1 and 0.1 have no exact binary form, and 'Ab ' ends in a blank that must survive
  // reading. The blob is seven bytes ending in 07 D1, which later reads as the number 2001.
  RecordsetTest() {
    Run({u"Create Table t (F_ID INTEGER, F_BYTE BYTE, F_SHORT SMALLINT, F_BIG BIGINT, F_REAL REAL, F_FLOAT FLOAT, "
         u"F_MONEY CURRENCY, F_DATE DATETIME, F_FLAG BIT, F_NAME VARCHAR(32), F_NOTE MEMO, F_BLOB LONGBINARY, "
         u"F_DEC DECIMAL(10, 2), primary key (F_ID))",
         u"Insert Into t Values (1, 200, -5, 4294967296, 5.1, 0.1, 12.5, #2009-03-01 14:05:00#, 1, 'Ab ', 'note', "
         u"0x000000000007D1, 12.25)",
         u"Insert Into t (F_ID) Values (2)", u"Insert Into t (F_ID, F_NAME) Values (3, 'b')"});
  }

  // A recordset on the query, open.
  void Open(CADORecordset& recordset, const CString& query) { ASSERT_EQ(recordset.Open(query, 1), 1); }

  // A read that fails leaves its output alone, so "unread" coming back means that GetFieldValue
  // converted nothing.
  CString Text(CADORecordset& recordset, const CADOFieldRef& field) {
    CString text = u"unread";
    recordset.GetFieldValue(field, text);
    return text;
  }

};

TEST_F(RecordsetTest, FieldsReportTheAdoTypesOfTheirDeclarations) {
  CADORecordset recordset(&db);
  // The two added columns are expressions. The first has no alias and is reported under its own
  // text, "F_ID + 1"; the alias of the second is longer than a field name may be and comes back
  // cut to 49 characters, ending in "forty-nin".
  Open(recordset, u"Select *, F_ID + 1, 'x' || F_NAME As [an expression whose name is longer than forty-nine "
                  u"characters] From t");
  const struct {
    const char16_t* name;
    int16_t type;
    int32_t definedSize;
    // Measured on the current record, here row 1: 'Ab ' counts 3 characters, the blob 7 bytes, and
    // 'x' joined to 'Ab ' counts 4. Fixed-size types repeat their defined size.
    int32_t actualSize;
  } fields[] = {
      {u"F_ID", 3, 4, 4},          {u"F_BYTE", 17, 1, 1},      {u"F_SHORT", 2, 2, 2},  {u"F_BIG", 20, 8, 8},
      {u"F_REAL", 4, 4, 4},        {u"F_FLOAT", 5, 8, 8},      {u"F_MONEY", 6, 8, 8},  {u"F_DATE", 7, 8, 8},
      {u"F_FLAG", 11, 2, 2},       {u"F_NAME", 202, 32, 3},    {u"F_NOTE", 203, 0x7FFFFFFF, 4},
      {u"F_BLOB", 205, 0x7FFFFFFF, 7}, {u"F_DEC", 131, 19, 19}, {u"F_ID + 1", 3, 4, 4},
      {u"an expression whose name is longer than forty-nin", 202, 255, 4},
  };
  ASSERT_EQ(recordset.GetFieldCount(), static_cast<int32_t>(std::size(fields)));
  for (int32_t i = 0; i < recordset.GetFieldCount(); ++i) {
    CADOFieldInfo info;
    EXPECT_EQ(recordset.GetFieldInfo(i, &info), 1);
    EXPECT_EQ(std::u16string(info.m_strName), fields[i].name);
    EXPECT_EQ(info.m_nType, fields[i].type) << i;
    EXPECT_EQ(info.m_lDefinedSize, fields[i].definedSize) << i;
    EXPECT_EQ(info.m_lSize, fields[i].actualSize) << i;
  }
  CADOFieldInfo info;
  // The column was declared F_ID, so this lookup also shows that field names match without regard
  // to case.
  recordset.GetFieldInfo(u"f_id", &info);
  EXPECT_EQ(info.m_lAttributes & 0x8004, 0x8004) << "key column, updatable";
  // An index out of range throws here, unlike GetFieldValue, which returns 0 and records the
  // error.
  EXPECT_THROW(recordset.GetFieldInfo(99, &info), _com_error);
  recordset.MoveLast();
  recordset.MoveNext();
  // Past the last record the field can still be described, but there is no value to measure, so
  // the actual size must be 0.
  recordset.GetFieldInfo(0, &info);
  EXPECT_EQ(info.m_lSize, 0) << "at the end";
}

TEST_F(RecordsetTest, ReadsEveryFieldAsTextAsTheLedgerDoes) {
  CADORecordset recordset(&db);
  Open(recordset, u"Select * From t Order By F_ID");
  // Text forms differ by type: money has six decimals, a set flag reads "T", and a double shows
  // enough digits to reveal that 0.1 is stored as 0.10000000000000000555. A blob has no text form,
  // so row 1 keeps "unread", yet a NULL blob reads as empty text like every other NULL.
  const struct {
    const char16_t* field;
    const char16_t* first;
    const char16_t* second;  // the NULL row
  } cases[] = {
      {u"F_ID", u"1", u"2"},
      {u"F_BYTE", u"200", u""},
      {u"F_SHORT", u"-5", u""},
      {u"F_BIG", u"4294967296", u""},
      {u"F_REAL", u"5.099999905", u""},  // single precision, as Access keeps it
      {u"F_FLOAT", u"0.10000000000000000555", u""},
      {u"F_MONEY", u"12.500000", u""},
      {u"F_DATE", u"2009-03-01 14:05:00", u""},
      {u"F_FLAG", u"T", u""},
      {u"F_NAME", u"Ab ", u""},
      {u"F_NOTE", u"note", u""},
      {u"F_BLOB", u"unread", u""},
      {u"F_DEC", u"12.25", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(recordset, c.field).Str(), std::u16string(c.first)) << ToUtf8(c.field);
  recordset.MoveNext();
  for (const auto& c : cases) {
    EXPECT_EQ(Text(recordset, c.field).Str(), std::u16string(c.second)) << ToUtf8(c.field);
    // F_ID is the only column that row 2 fills. The names are compared through u16string because
    // comparing two char16_t pointers would test addresses, not characters.
    EXPECT_EQ(recordset.IsFieldNull(c.field), c.field == std::u16string(u"F_ID") ? 0 : 1);
    EXPECT_EQ(recordset.IsFieldEmpty(c.field), c.field == std::u16string(u"F_ID") ? 0 : 1);
  }
}

// Date texts as stored read as text the same way whether or not they take
// the shortcut for the database's own form.
TEST_F(RecordsetTest, StoredDateTextsReadAsTheirValueWould) {
  // The list mixes texts in the full "yyyy-mm-dd hh:mm:ss" shape with shorter or differently
  // separated ones. Some have the right shape but no valid date, such as February 29 in 2009,
  // which is not a leap year, or month 13, so matching the shape alone is not enough.
  const char16_t* texts[] = {u"2009-03-01 14:05:00", u"2008-02-29 23:59:59", u"2009-02-29 00:00:00",
                             u"2009-13-01 00:00:00", u"0099-01-01 00:00:00", u"2009-3-1",
                             u"2009-03-01",          u"2009/03/01 14:05",    u"2009-03-01T14:05:00",
                             u"not a date"};
  // Keys from 10 up stay clear of the fixture's rows 1 to 3, and ordering by them returns the rows
  // in the order of the array.
  int id = 10;
  for (const char16_t* text : texts)
    db.Execute(FormatString(u"Insert Into t (F_ID, F_DATE) Values (%d, '%s')", id++, text));
  CADORecordset recordset(&db);
  Open(recordset, u"Select F_DATE From t Where F_ID >= 10 Order By F_ID");
  for (const char16_t* text : texts) {
    // The expected text is not written out: the value is fetched as a variant and converted by
    // ReadValue, and the direct text read must agree with that, even for texts that are no date.
    _variant_t value;
    ASSERT_EQ(recordset.GetFieldValue(0, value), 1);
    CString expected;
    ASSERT_EQ(ReadValue(value, expected, CString()), 1);
    EXPECT_EQ(Text(recordset, 0).Str(), expected.Str()) << ToUtf8(text);
    recordset.MoveNext();
  }
  EXPECT_TRUE(recordset.IsEOF());
}

TEST_F(RecordsetTest, TypedReaders) {
  CADORecordset recordset(&db);
  Open(recordset, u"Select * From t Where F_ID = 1");
  int32_t number = 7;
  EXPECT_EQ(recordset.GetFieldValue(u"F_BYTE", number), 1);
  EXPECT_EQ(number, 200);
  EXPECT_EQ(recordset.GetFieldValue(u"F_FLAG", number), 1);
  // A set flag read as an integer is -1, the value of VARIANT_TRUE, not 1.
  EXPECT_EQ(number, -1);
  EXPECT_EQ(recordset.GetFieldValue(u"F_FLOAT", number), 0) << "a double is not an int";
  // The refused read must leave the -1 of the previous read in place.
  EXPECT_EQ(number, -1);
  double real = 0;
  EXPECT_EQ(recordset.GetFieldValue(u"F_MONEY", real), 1);
  EXPECT_EQ(real, 12.5);
  EXPECT_EQ(recordset.GetFieldValue(u"F_BIG", real), 1);
  EXPECT_EQ(real, 4294967296.0);
  bool flag = false;
  EXPECT_EQ(recordset.GetFieldValue(u"F_FLAG", flag), 1);
  EXPECT_TRUE(flag);
  COleDateTime date;
  EXPECT_EQ(recordset.GetFieldValue(u"F_DATE", date), 1);
  EXPECT_TRUE(date == COleDateTime(2009, 3, 1, 14, 5, 0));
  COleCurrency money;
  EXPECT_EQ(recordset.GetFieldValue(u"F_MONEY", money), 1);
  // Currency is held as an integer count of ten-thousandths, so 12.5 becomes 125000.
  EXPECT_EQ(money.m_cur.int64, 125000);
  uint64_t stamp = 0;
  EXPECT_EQ(recordset.GetFieldTimeStamp(u"F_BLOB", stamp), 1);
  // The bytes are read with the most significant first: 07 D1 is 7 * 256 + 209 = 2001.
  EXPECT_EQ(stamp, 2001u);
  EXPECT_EQ(recordset.GetFieldTimeStamp(u"F_NAME", stamp), 0);
  // With all eight bytes present, the first one lands in the top byte, so a leading 1 gives 2^56.
  EXPECT_EQ(RowVersionOf({1, 0, 0, 0, 0, 0, 0, 0}), uint64_t{1} << 56);
}

TEST_F(RecordsetTest, AFieldItDoesNotHaveIsRecordedNotThrown) {
  CADORecordset recordset(&db);
  Open(recordset, u"  Select F_ID From t");
  // The blanks before Select are gone from the stored query, which is also the text that error
  // messages quote.
  EXPECT_EQ(recordset.GetQuery().Str(), u"Select F_ID From t");
  // Three ways to miss: an unknown name, an index past the single field and a negative index. Each
  // must return 0, keep the caller's text and record the same error.
  for (const CADOFieldRef& field : {CADOFieldRef(u"F_NOPE"), CADOFieldRef(5), CADOFieldRef(-1)}) {
    CString text = u"kept";
    EXPECT_EQ(recordset.GetFieldValue(field, text), 0);
    EXPECT_EQ(text.Str(), u"kept");
    EXPECT_EQ(recordset.GetLastError(), AdoCode::ItemNotFound);
    // A result of 0 from Find means that the message begins with this text, so the query must come
    // first.
    EXPECT_EQ(recordset.GetLastErrorString().Find(u"Query = Select F_ID From t\nCADORecordset Error\n\tCode = 800a0cc1\n"),
              0);
  }
}

TEST_F(RecordsetTest, WalksAndCountsTheRecords) {
  CADORecordset recordset(&db);
  Open(recordset, u"Select F_ID From t Order By F_ID");
  EXPECT_EQ(recordset.GetRecordCount(), 3u);
  EXPECT_EQ(db.GetRecordCount(recordset.GetRecordset()), 3u);
  EXPECT_EQ(recordset.GetAbsolutePosition(), 1) << "counting does not move";
  EXPECT_EQ(recordset.IsBOF(), 0);
  recordset.MovePrevious();
  EXPECT_EQ(recordset.IsBOF(), 1);
  EXPECT_EQ(recordset.GetAbsolutePosition(), CADORecordset::positionBOF);
  // Stepping before the first record is allowed once, which sets BOF; a further step back from
  // there throws. MoveNext behaves the same way at the other end.
  EXPECT_THROW(recordset.MovePrevious(), _com_error);
  recordset.MoveLast();
  EXPECT_EQ(Text(recordset, 0).Str(), u"3");
  recordset.MoveNext();
  EXPECT_EQ(recordset.IsEOF(), 1);
  EXPECT_EQ(recordset.GetAbsolutePosition(), CADORecordset::positionEOF);
  EXPECT_THROW(recordset.MoveNext(), _com_error);
  // Three records in pages of two make two pages, the second holding only record 3. Pages and
  // positions count from 1, so position 2 is the record with F_ID 2.
  recordset.SetPageSize(2);
  EXPECT_EQ(recordset.GetPageCount(), 2);
  recordset.SetAbsolutePage(2);
  EXPECT_EQ(Text(recordset, 0).Str(), u"3");
  EXPECT_EQ(recordset.GetAbsolutePage(), 2);
  recordset.SetAbsolutePosition(2);
  EXPECT_EQ(Text(recordset, 0).Str(), u"2");

  // The recordset is opened again without a Close in between. An empty result is at BOF and EOF at
  // once, and even MoveFirst has nowhere to go.
  Open(recordset, u"Select F_ID From t Where F_ID > 5");
  EXPECT_EQ(recordset.GetRecordCount(), 0u);
  EXPECT_EQ(recordset.IsEOF(), 1);
  EXPECT_EQ(recordset.IsBOF(), 1);
  EXPECT_THROW(recordset.MoveFirst(), _com_error);
}

TEST_F(RecordsetTest, OpenModes) {
  CADORecordset recordset(&db);
  EXPECT_EQ(recordset.Open(u"t", CADORecordset::openTable), 1);
  EXPECT_EQ(recordset.GetRecordCount(), 3u);
  // The brackets inside the text must not end the table name early; taken whole, it names no
  // table, so the open fails.
  EXPECT_EQ(recordset.Open(u"t] Where 1 = 0 Or [t", CADORecordset::openTable), 0);
  EXPECT_EQ(recordset.Open(u"Select * From t", 5), 0);
  // A failed Open does not keep the earlier result: table t, opened above, is no longer open.
  EXPECT_EQ(recordset.IsOpen(), 0);
  EXPECT_EQ(recordset.Open(u"t", CADORecordset::openStoredProc), 0);
  EXPECT_EQ(recordset.GetLastError(), AdoCode::NotImplemented);
  EXPECT_EQ(recordset.Open(u"", CADORecordset::openQuery), 0) << "reuses the stored query";
  // A statement without rows runs and leaves the recordset closed.
  EXPECT_EQ(recordset.Open(u"Update t Set F_NAME = 'z' Where F_ID = 2", CADORecordset::openQuery), 0);
  // Open returned 0 for the Update statement, yet the row has changed, so that 0 does not mean the
  // statement was not run.
  EXPECT_EQ(Records(u"Select F_NAME From t Where F_ID = 2").Str(), u"z;");
  CADORecordset unbound;
  // A recordset that was never given a database returns 0 and does not throw.
  EXPECT_EQ(unbound.Open(u"Select * From t", CADORecordset::openQuery), 0);
  EXPECT_EQ(recordset.OpenXML(u"C:\\a.xml"), 0);
  EXPECT_EQ(recordset.SaveAsXML(u"C:\\a.xml"), 0);
  EXPECT_EQ(recordset.OpenSchema(20), 0);
  EXPECT_EQ(recordset.GetLastError(), AdoCode::NotImplemented);
  CADORecordBinding binding;
  EXPECT_THROW(recordset.RecordBinding(binding), _com_error);
  EXPECT_EQ(recordset.AddNew(binding), 0);
}

TEST_F(RecordsetTest, EditsWriteBackToTheTable) {
  CADORecordset recordset(&db);
  Open(recordset, u"Select F_ID, F_NAME, F_MONEY, F_DATE From t Order By F_ID");
  // Without a preceding Edit or AddNew, setting a field is refused.
  EXPECT_EQ(recordset.SetFieldValue(u"F_NAME", u"no edit"), 0);
  recordset.Edit();
  // The key itself changes in this edit, so Update has to locate the row by its old key, 1, while
  // writing 70000.
  EXPECT_EQ(recordset.SetFieldValue(u"F_ID", 70000), 1);
  EXPECT_EQ(recordset.SetFieldValue(u"F_NAME", u"it's"), 1);
  // The raw currency value 12345 stands for 1.2345.
  EXPECT_EQ(recordset.SetFieldValue(u"F_MONEY", COleCurrency(CURRENCY{12345})), 1);
  EXPECT_EQ(recordset.Update(), 1);
  EXPECT_EQ(recordset.SetFieldValue(u"F_NAME", u"after"), 0) << "the edit is over";
  recordset.MoveNext();
  recordset.Edit();
  EXPECT_EQ(recordset.SetFieldValue(u"F_DATE", u"2010-01-02 03:04:05"), 1);
  COleCurrency invalid;
  invalid.SetStatus(COleCurrency::invalid);
  // A refused value does not end the edit: after both failures below, Update still succeeds and
  // stores the date that was set first.
  EXPECT_EQ(recordset.SetFieldValue(u"F_MONEY", invalid), 0);
  EXPECT_EQ(recordset.SetFieldValue(u"F_DATE", u"never"), 0);
  EXPECT_EQ(recordset.GetLastError(), AdoCode::TypeMismatch);
  EXPECT_EQ(recordset.Update(), 1);
  recordset.MoveNext();
  recordset.Edit();
  EXPECT_EQ(recordset.SetFieldValue(u"F_NAME", CString()), 1) << "writes NULL";
  EXPECT_EQ(recordset.Update(), 1);

  EXPECT_EQ(recordset.AddNew(), 1);
  EXPECT_EQ(recordset.SetFieldValue(u"F_ID", 9), 1);
  EXPECT_EQ(recordset.SetFieldValue(u"F_MONEY", 0.5), 1);
  EXPECT_EQ(recordset.Update(), 1);
  // After Update the added record is the current one.
  EXPECT_EQ(Text(recordset, u"F_ID").Str(), u"9");
  EXPECT_EQ(recordset.GetRecordCount(), 4u);

  // The rows come back in the order of the changed keys. Empty places are NULLs, among them the
  // name of row 3, which was 'b' until the null CString replaced it.
  EXPECT_EQ(Records(u"Select F_ID, F_NAME, F_MONEY, F_DATE From t Order By F_ID").Str(),
            u"2|||2010-01-02 03:04:05;3|||;9||0.5|;70000|it's|1.2345|2009-03-01 14:05:00;");

  // A key that is taken: the update fails, is recorded and cancelled.
  recordset.MoveFirst();
  // The first record is still the one edited above: changing its key to 70000 did not move it
  // within the open recordset.
  recordset.Edit();
  recordset.SetFieldValue(u"F_ID", 3);
  EXPECT_EQ(recordset.Update(), 0);
  EXPECT_EQ(recordset.GetLastError(), AdoCode::IntegrityViolation);
  // The failed Update discards the staged 3, so the field shows the stored key again.
  EXPECT_EQ(Text(recordset, u"F_ID").Str(), u"70000");
}

TEST_F(RecordsetTest, AnEditOfAChangedRecordFails) {
  CADORecordset recordset(&db);
  Open(recordset, u"Select F_NAME From t Where F_ID = 3");
  // The row changes after the recordset has fetched it. F_ID is not selected, so Update can only
  // look for the old name 'b', which no row holds any more.
  db.Execute(u"Update t Set F_NAME = 'changed' Where F_ID = 3");
  recordset.Edit();
  recordset.SetFieldValue(u"F_NAME", u"mine");
  EXPECT_EQ(recordset.Update(), 0) << "no key in the recordset: the record is found by its old values";
  EXPECT_NE(recordset.GetLastErrorString().Find(u"Row cannot be located for updating"), -1);
  Open(recordset, u"Select F_ID + 1 From t");
  recordset.Edit();
  // A computed column has no table column to write to, and the refusal comes when the value is
  // set, not at Update.
  EXPECT_EQ(recordset.SetFieldValue(0, 5), 0) << "an expression";
  EXPECT_EQ(recordset.GetLastError(), AdoCode::NotUpdatable);
}

TEST_F(RecordsetTest, DeleteRemovesTheRecordAndMovesOn) {
  Run({u"Create Table d (n INTEGER)", u"Insert Into d Values (1)", u"Insert Into d Values (1)",
       u"Insert Into d Values (2)"});
  CADORecordset recordset(&db);
  // Descending order puts the single 2 first, a row whose value alone identifies it, so the first
  // Delete succeeds.
  Open(recordset, u"Select n From d Order By n Desc");
  EXPECT_EQ(recordset.Delete(), 1);
  EXPECT_THROW(recordset.Delete(), _com_error) << "the current record is gone";
  // Deleting does not move the position; the recordset stays on the deleted record until the next
  // move.
  recordset.MoveNext();
  EXPECT_EQ(Text(recordset, 0).Str(), u"1");
  EXPECT_EQ(recordset.GetRecordCount(), 2u);
  // A delete by value would match both remaining rows, so it must throw and remove neither, as the
  // following query confirms.
  EXPECT_THROW(recordset.Delete(), _com_error) << "two rows are alike and the table has no key";
  EXPECT_EQ(Records(u"Select n From d Order By n").Str(), u"1;1;");
}

TEST_F(RecordsetTest, ChunksOfLongValues) {
  CADORecordset recordset(&db);
  Open(recordset, u"Select F_ID, F_NOTE, F_BLOB From t Order By F_ID");
  CString note;
  EXPECT_EQ(recordset.GetChunk(u"F_NOTE", note), 1);
  EXPECT_EQ(note.Str(), u"note");
  uint8_t buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  // The blob has 7 bytes and the buffer is offered as 6. Nothing is copied, not even a part, so
  // the first byte keeps its 9.
  EXPECT_EQ(recordset.GetChunk(u"F_BLOB", buffer, 6), 0) << "the value does not fit";
  EXPECT_EQ(buffer[0], 9);
  EXPECT_EQ(recordset.GetChunk(u"F_BLOB", buffer, 8), 1);
  EXPECT_EQ(buffer[6], 0xD1);
  // Only the value's 7 bytes are written; the spare byte at the end keeps its old content.
  EXPECT_EQ(buffer[7], 9);
  EXPECT_EQ(recordset.GetChunk(u"F_NOTE", buffer, 8), 0);
  recordset.MoveNext();
  EXPECT_EQ(recordset.GetChunk(u"F_NOTE", note), 1);
  // Reading a NULL succeeds and clears the "note" left from the previous record.
  EXPECT_TRUE(note.IsEmpty());
  // Chunks are accepted before Edit is called and collect in order; the Edit that follows must not
  // drop them, and Update stores them as one value, 01 02 03.
  EXPECT_EQ(recordset.AppendChunk(u"F_BLOB", "\x01\x02", 2), 1);
  EXPECT_EQ(recordset.AppendChunk(u"F_BLOB", "\x03", 1), 1);
  recordset.Edit();
  EXPECT_EQ(recordset.Update(), 1);
  EXPECT_EQ(recordset.AppendChunk(u"F_NOTE", "x", 1), 0);
  uint64_t stamp = 0;
  recordset.GetFieldTimeStamp(u"F_BLOB", stamp);
  EXPECT_EQ(stamp, 0x010203u);
}

TEST_F(RecordsetTest, FindFilterSortAndBookmarks) {
  // Row 4 gives the search for 'b' a second match that differs only in case.
  Run({u"Insert Into t (F_ID, F_NAME, F_DATE) Values (4, 'B', #2010-06-01#)"});
  CADORecordset recordset(&db);
  Open(recordset, u"Select F_ID, F_NAME, F_DATE From t Order By F_ID");
  EXPECT_EQ(recordset.Find(u"F_NAME = 'b'"), 1) << "text compares without case";
  EXPECT_EQ(Text(recordset, 0).Str(), u"3");
  // FindNext repeats the last condition from the record after the current one; when nothing is
  // left, it returns 0 and the recordset stands at EOF.
  EXPECT_EQ(recordset.FindNext(), 1);
  EXPECT_EQ(Text(recordset, 0).Str(), u"4");
  EXPECT_EQ(recordset.FindNext(), 0);
  EXPECT_EQ(recordset.IsEOF(), 1);
  EXPECT_EQ(recordset.Find(u"F_ID = 1", 0), 0);
  recordset.MoveLast();
  // Searching back from record 4 passes 'B', 'b' and a NULL before 'Ab ' matches the pattern.
  EXPECT_EQ(recordset.Find(u"F_NAME Like 'a*'", CADORecordset::searchBackward), 1);
  EXPECT_EQ(Text(recordset, 0).Str(), u"1");
  EXPECT_EQ(recordset.FindFirst(u"F_DATE > #2010-01-01#"), 1);
  EXPECT_EQ(Text(recordset, 0).Str(), u"4");
  // The position is remembered inside the recordset, which is why SetBookmark below takes no
  // argument. It must survive the filters and sorts in between.
  recordset.GetBookmark();

  // Rows 2 and 3 have no date and pass only through the Is Null part; row 1 passes by its date and
  // row 4 is left out.
  EXPECT_EQ(recordset.SetFilter(u"F_DATE < #2010-01-01# Or F_DATE Is Null"), 1);
  EXPECT_EQ(recordset.GetRecordCount(), 3u);
  EXPECT_EQ(recordset.SetSort(u"F_NAME DESC, [F_ID]"), 1);
  // In descending order the NULL name comes last. GetString puts the column separator between
  // fields and the row separator after every row, the last included.
  EXPECT_EQ(recordset.GetString(u",", u";").Str(), u"3,b,;1,Ab ,2009-03-01 14:05:00;2,,;");
  EXPECT_EQ(recordset.SetFilter(u"F_NOPE = 1"), 0);
  EXPECT_EQ(recordset.SetSort(u"F_NOPE"), 0);
  // An empty filter and an empty sort undo the earlier ones, so all four records return in the
  // order of the query.
  EXPECT_EQ(recordset.SetFilter(CString()), 1);
  EXPECT_EQ(recordset.SetSort(CString()), 1);
  EXPECT_EQ(recordset.GetString().Str(), u"1\tAb \t2009-03-01 14:05:00\r2\t\t\r3\tb\t\r4\tB\t2010-06-01 00:00:00\r");
  EXPECT_EQ(recordset.SetBookmark(), 1);
  EXPECT_EQ(Text(recordset, 0).Str(), u"4");
}

TEST_F(RecordsetTest, ClonesAndRequery) {
  CADORecordset recordset(&db), clone;
  Open(recordset, u"Select F_ID From t Order By F_ID");
  recordset.MoveLast();
  EXPECT_EQ(recordset.Clone(clone), 1);
  // The source stands on its last record, yet the clone starts on its first.
  EXPECT_EQ(Text(clone, 0).Str(), u"1") << "a clone has its own position";
  db.Execute(u"Insert Into t (F_ID) Values (8)");
  // The recordset holds the rows it fetched, so a row inserted through db stays unseen until
  // Requery runs the query again.
  EXPECT_EQ(recordset.GetRecordCount(), 3u);
  EXPECT_EQ(recordset.Requery(), 1);
  EXPECT_EQ(recordset.GetRecordCount(), 4u);
  recordset.Close();
  EXPECT_EQ(recordset.Requery(), 1) << "nothing to do when closed";
}

}  // namespace
}  // namespace Qn::Core::Testing
