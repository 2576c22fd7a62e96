/*
 * Checks commands and their parameters against a real database file, and the parameter object on
 * its own. A command is built on the open connection, gets its parameters in the order of the
 * question marks and is run; the tests then read the table back as text. Parameters stay linked to
 * the command, so a new value set on one counts at the next run. Failures are checked on both
 * routes: the command throws, while a recordset that runs it returns 0 and keeps the code.
 */
#include "core/ado/CADOCommand.h"

#include <gtest/gtest.h>

#include "core/ado/AdoCommand.h"
#include "core/ado/CADOException.h"
#include "core/ado/CADOParameter.h"
#include "core/ado/ComError.h"
#include "core/ado/FieldType.h"
#include "core/tests/AdoTestDatabase.h"

namespace Qn::Core::Testing {
namespace {

using ADODB::adDate;
using ADODB::adDouble;
using ADODB::adInteger;
using ADODB::adNumeric;
using ADODB::adVarWChar;

// Each test gets its own fixture object and so a new database with an empty table t.
class CommandTest : public AdoTest {
 protected:
  CommandTest() { Run({u"Create Table t (F_ID INTEGER, F_NAME VARCHAR(32), F_DATE DATETIME, F_AMOUNT FLOAT)"}); }
};

TEST_F(CommandTest, ParametersGoInAsValuesNeverAsSql) {
  CADOCommand insert(&db, u"Insert Into t (F_ID, F_NAME, F_DATE, F_AMOUNT) Values (?, ?, ?, ?)", 4);
  EXPECT_EQ(insert.AddParameter(u"id", adInteger, CADOParameter::paramInput, 4, 70000), 1);
  // Pasted into the statement, the quote would end the text and the rest would run as SQL. As a
  // bound value it is stored whole, which the record read below shows.
  EXPECT_EQ(insert.AddParameter(u"name", adVarWChar, CADOParameter::paramInput, 32, u"it's'); Drop Table t; --"), 1);
  EXPECT_EQ(insert.AddParameter(u"date", adDate, CADOParameter::paramInput, 8, COleDateTime(2008, 5, 7, 9, 30, 0)), 1);
  EXPECT_EQ(insert.AddParameter(u"amount", adDouble, CADOParameter::paramInput, 8, 0.1), 1);
  EXPECT_EQ(insert.Execute(1), 1);
  // The command was built with type 4; the argument of Execute has replaced it.
  EXPECT_EQ(insert.GetType(), 1);
  EXPECT_EQ(insert.GetRecordsAffected(), 1);
  EXPECT_EQ(Records(u"Select * From t").Str(), u"70000|it's'); Drop Table t; --|2008-05-07 09:30:00|0.1;");
}

TEST_F(CommandTest, ParameterObjectsAreSharedWithTheCommand) {
  CADOParameter id(adInteger), name(adVarWChar, 32);
  CADOCommand insert(&db, u"Insert Into t (F_ID, F_NAME) Values (?, ?)");
  insert.AddParameter(&id);
  insert.AddParameter(&name);
  // The parameters are added once and only their values change, so each run must read them afresh.
  for (int32_t n : {1, 2}) {
    id.SetValue(n);
    name.SetValue(FormatString(u"n%d", n));
    insert.Execute();
  }
  id.SetValue(u"3");  // converted to the parameter's type
  // An empty text is held as VT_NULL and comes back as an empty field.
  name.SetValue(CString());
  insert.Execute();
  EXPECT_EQ(Records(u"Select F_ID, F_NAME From t Order By F_ID").Str(), u"1|n1;2|n2;3|;");

  CADOCommand update(&db, u"Update t Set F_AMOUNT = ? Where F_ID > ?");
  update.AddParameter(u"amount", adNumeric, CADOParameter::paramInput, 0, _variant_t(u"2.5"), 10, 2);
  // The output parameter stands between the two inputs and must not use up a question mark. If it
  // did, the condition would be F_ID > 99 and no record would change. With 1 bound instead,
  // records 2 and 3 get 2.5 each, hence the count 2 and the sum 5.
  update.AddParameter(u"result", adInteger, CADOParameter::paramOutput, 4, 99);
  update.AddParameter(u"id", adInteger, CADOParameter::paramInput, 4, 1);
  update.Execute();
  EXPECT_EQ(update.GetRecordsAffected(), 2);
  EXPECT_EQ(Records(u"Select Sum(F_AMOUNT) From t").Str(), u"5;");
}

// A command keeps its statement prepared between runs: each run must take
// its own values, the command's current text, and a reopened connection.
TEST_F(CommandTest, ARepeatedCommandTakesEachRunsValuesTextAndConnection) {
  CADOParameter id(adInteger), name(adVarWChar, 32);
  CADOCommand insert(&db, u"Insert Into t (F_ID, F_NAME) Values (?, ?)");
  insert.AddParameter(&id);
  insert.AddParameter(&name);
  id.SetValue(1);
  name.SetValue(u"a");
  insert.Execute();
  id.SetValue(2);
  name.SetValue(CString());
  insert.Execute();
  // The parameters stay while the text changes. Values go in by position and not by name, so the
  // one called name now fills F_AMOUNT.
  insert.SetText(u"Insert Into t (F_ID, F_AMOUNT) Values (?, ?)");
  id.SetValue(3);
  name.SetValue(u"2.5");
  insert.Execute();
  // A prepared statement belongs to its connection and cannot outlive it, so the next run has to
  // prepare the text again on the new one.
  db.Close();
  db.Open(ConnectionString(u"Asset.mdb"));
  id.SetValue(4);
  // Only id was changed, so the second value is still 2.5 and the record reads 4||2.5.
  insert.Execute();
  insert.SetText(u"Insert Into t (F_ID, F_NAME, F_AMOUNT) Values (?, ?, ?)");
  EXPECT_THROW(insert.Execute(), CADOException) << "a third value must not come from anywhere";
  // Four records and no fifth: the run with a missing third value inserted nothing.
  EXPECT_EQ(Records(u"Select F_ID, F_NAME, F_AMOUNT From t Order By F_ID").Str(), u"1|a|;2||;3||2.5;4||2.5;");
}

TEST_F(CommandTest, RecordsetTakesTheCommandsRows) {
  db.Execute(u"Insert Into t (F_ID, F_NAME) Values (1, 'a')");
  db.Execute(u"Insert Into t (F_ID, F_NAME) Values (2, 'b')");
  CADOCommand select(&db, u"Select F_NAME From t Where F_ID >= ? Order By F_ID");
  select.AddParameter(u"id", adInteger, CADOParameter::paramInput, 4, 2);
  CADORecordset recordset(&db);
  EXPECT_EQ(recordset.Execute(&select), 1);
  EXPECT_EQ(recordset.GetString(u"|", u";").Str(), u"b;");
  // With this type the text is a table name and not a statement, so both records come back. The
  // recordset is used again without being closed in between.
  CADOCommand table(&db, u"t", CADOCommand::typeCmdTable);
  EXPECT_EQ(recordset.Execute(&table), 1);
  EXPECT_EQ(recordset.GetRecordCount(), 2u);
  // No parameter is added for the question mark. The recordset reports this by returning 0,
  // whereas the next test expects an exception from the command itself.
  CADOCommand missing(&db, u"Select * From t Where F_ID = ?");
  EXPECT_EQ(recordset.Execute(&missing), 0);
  EXPECT_EQ(recordset.GetLastError(), AdoCode::MissingParameter);
}

TEST_F(CommandTest, AFailingCommandThrowsAndChangesNothing) {
  // The cases fail at different points: in the statement, in its parameters and in the command
  // type.
  for (const auto& [text, type, code] : {std::tuple{u"Insert Into nowhere Values (1)", 1, AdoCode::CommandError},
                                        std::tuple{u"Select * From t Where F_ID = ?", 1, AdoCode::MissingParameter},
                                        std::tuple{u"sp_counts", 4, AdoCode::NotImplemented}}) {
    CADOCommand command(&db, text, type);
    try {
      command.Execute(type);
      ADD_FAILURE() << "ran";
    } catch (const CADOException& e) {
      EXPECT_EQ(static_cast<uint32_t>(e.GetError()), code);
      EXPECT_EQ(command.GetLastError(), code);
      EXPECT_EQ(command.GetLastErrorString().Find(u"CADOCommand Error\n\tCode = "), 0);
    }
    // Checked after the exception was caught: a failed run must report 0 records.
    EXPECT_EQ(command.GetRecordsAffected(), 0);
  }
}

// Size 0 means not yet set, and SetValue then fills it from the value: 8 for a double or a date, 4
// for an int32_t, 5 for "abcde". A size given beforehand, such as 20, stays, and null leaves 0.
TEST(ParameterTest, SetValueSizesAnUnsizedParameter) {
  const struct {
    int32_t size;
    _variant_t value;
    int32_t sizeAfter;
  } cases[] = {
      {0, _variant_t(3.5), 8},
      {20, _variant_t(3.5), 20},
      {0, _variant_t(int32_t{70000}), 4},
      {0, _variant_t(u"abcde"), 5},
      {0, _variant_t::Null(), 0},
      {0, _variant_t(COleDateTime(2008, 5, 7, 0, 0, 0)), 8},
  };
  for (const auto& c : cases) {
    CADOParameter parameter(adVarWChar, c.size);
    // Sends each value through the SetValue overload of its own C++ type; null goes in as an empty
    // text.
    switch (c.value.Type()) {
      case VT_R8: parameter.SetValue(c.value.Double()); break;
      case VT_I4: parameter.SetValue(static_cast<int32_t>(c.value.Int64())); break;
      case VT_BSTR: parameter.SetValue(c.value.Text()); break;
      case VT_NULL: parameter.SetValue(CString()); break;
      default: parameter.SetValue(COleDateTime(c.value.Double())); break;
    }
    EXPECT_EQ(parameter.GetParameter()->size, c.sizeAfter);
    _variant_t held;
    parameter.GetValue(held);
    // The parameter is declared adVarWChar, yet the value keeps the kind it was given.
    EXPECT_EQ(held.Type(), c.value.Type());
  }
}

TEST(ParameterTest, GetValueReadsByTheParametersTable) {
  CADOParameter parameter(adInteger);
  parameter.SetValue(70000);
  int32_t number = 0;
  EXPECT_EQ(parameter.GetValue(number), 1);
  EXPECT_EQ(number, 70000) << "all 32 bits";
  CString text;
  parameter.SetValue(_variant_t::OfDouble(VT_DECIMAL, 12.25));
  EXPECT_EQ(parameter.GetValue(text), 1);
  EXPECT_EQ(text.Str(), u"12.25");
  parameter.SetValue(_variant_t::Null());
  // Null counts as read: the result is 1 and the earlier "12.25" is cleared.
  EXPECT_EQ(parameter.GetValue(text), 1);
  EXPECT_TRUE(text.IsEmpty());
  parameter.SetValue(_variant_t(COleCurrency(1, 0)));
  // The 7 is a marker: a currency can be read neither as text nor as a double, and the failed read
  // must leave the target alone.
  double real = 7;
  EXPECT_EQ(parameter.GetValue(text), 0);
  EXPECT_EQ(parameter.GetValue(real), 0);
  EXPECT_EQ(real, 7);
  parameter.SetValue(COleDateTime(2009, 3, 1, 14, 5, 0));
  COleDateTime date;
  EXPECT_EQ(parameter.GetValue(date), 1);
  EXPECT_EQ(parameter.GetValue(text, u"%d/%m/%Y"), 1);
  EXPECT_EQ(text.Str(), u"01/03/2009");
  parameter.SetName(u"renamed");
  EXPECT_EQ(parameter.GetName().Str(), u"renamed");
  // SetName changes the name that GetName returns but not the one in the underlying parameter.
  EXPECT_TRUE(parameter.GetParameter()->name.IsEmpty());
}

}  // namespace
}  // namespace Qn::Core::Testing
