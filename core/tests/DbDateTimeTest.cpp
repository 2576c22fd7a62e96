/*
 * Checks the text form in which date-times are exchanged with the database: which spellings
 * ParseDbDateTime accepts, and that FormatDbDateTime writes one fixed layout whose text order
 * matches time order.
 */
#include "core/ado/DbDateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DbDateTimeTest, ReadsTheDateFormsOfTheDialect) {
  const struct {
    const char16_t* text;
    const char16_t* stored;  // nullptr: refused
  } cases[] = {
      {u"2008-05-07 09:30:00", u"2008-05-07 09:30:00"},
      {u" 2008/5/7T9:30 ", u"2008-05-07 09:30:00"},
      {u"5/7/2008 23:59:59", u"2008-05-07 23:59:59"},
      {u"2008-05-07", u"2008-05-07 00:00:00"},
      {u"09:30:05", u"1899-12-30 09:30:05"},
      {u"0100-01-01", u"0100-01-01 00:00:00"},
      {u"2009-02-29", nullptr},
      {u"2008-05-07 24:00", nullptr},
      {u"2008-05", nullptr},
      {u"20080507", nullptr},
      {u"2008-05-07 9:30:00 PM", nullptr},
      {u"", nullptr},
  };
  for (const auto& c : cases) {
    COleDateTime value;
    const bool read = ParseDbDateTime(c.text, value);
    EXPECT_EQ(read, c.stored != nullptr) << testing::PrintToString(std::u16string(c.text));
    // EXPECT_EQ does not end the loop on a mismatch, and a string must not be built from nullptr.
    if (read && c.stored) {
      EXPECT_EQ(FormatDbDateTime(value).Str(), std::u16string(c.stored));
    }
  }
}

TEST(DbDateTimeTest, TextOrderIsTimeOrder) {
  // The year is padded to four digits; as plain text "999" would sort after "1000".
  const COleDateTime earlier(999, 12, 31, 23, 59, 59), later(1000, 1, 1, 0, 0, 0);
  EXPECT_LT(FormatDbDateTime(earlier).Str(), FormatDbDateTime(later).Str());
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  EXPECT_TRUE(FormatDbDateTime(invalid).IsEmpty());
}

}  // namespace
