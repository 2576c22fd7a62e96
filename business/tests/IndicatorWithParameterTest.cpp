// Indicators with parameters on the demo dictionary: parameter lists,
// defaults, value texts, the composite report key and the refusals.
#include <gtest/gtest.h>

#include <vector>

#include "business/indicators/IndicatorWithParameter.h"
#include "business/stat/FiscalYearNo.h"
#include "business/tests/StatWorld.h"
#include "platform/base/SimulatedClock.h"

namespace {

using Qn::Business::FiscalYearNo;
using Qn::Business::IndicatorWithParameter;
using Qn::Core::VariantData;

// The defaults for dates and report periods depend on today, so the fixture holds the time at 15
// August 2010, 10:00. The third field of SYSTEMTIME is the day of the week, not the day.
class IndicatorWithParameterTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    // The base starts before the simulated time is set, and TearDown ends the simulated time
    // before the base stops, so it covers the test body only.
    clock = std::make_unique<SimulatedClock>(SYSTEMTIME{2010, 8, 0, 15, 10, 0, 0, 0});
  }
  void TearDown() override {
    clock.reset();
    StatWorldTest::TearDown();
  }
  // The pointer lets the clock begin and end inside SetUp and TearDown instead of living as long
  // as the fixture object.
  std::unique_ptr<SimulatedClock> clock;
};

// The ids come in parameter order, so a position in the result is also the index that the value
// and type calls take.
std::vector<int> Descriptions(const IndicatorWithParameter& item) {
  std::vector<int> ids;
  for (int i = 0; i < item.GetParameterCount(); ++i)
    ids.push_back(item.GetParameterDescriptionId(i));
  return ids;
}

TEST_F(IndicatorWithParameterTest, AReportKeyedIndicatorTakesFourParametersForItsFirst) {
  const IndicatorWithParameter item(StatWorld::kReportKeyed);
  ASSERT_TRUE(item.IsValid());
  EXPECT_TRUE(item.HasReportKey());
  // Ids 1001 to 1003 are the report period and the consolidated and adjusted flags. They sit at
  // indexes 1 to 3, which the report key tests rely on when they set values.
  EXPECT_EQ(Descriptions(item), (std::vector<int>{3, 1001, 1002, 1003, 4}));
  const int types[] = {5, 5, 0, 0, 5};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(item.GetParameterType(i), types[i]) << i;
  std::vector<VariantData> values;
  item.GetParameterValueArray(values);
  ASSERT_EQ(values.size(), 5u);
  EXPECT_EQ(values[0].GetIntValue(), 0);
  EXPECT_EQ(static_cast<uint32_t>(values[1].GetIntValue()), FiscalYearNo(2010, Qn::Business::FISCAL_HALF_REPORT).GetPacked())
      << "August: the half-year report is due";
  EXPECT_TRUE(values[2].GetBoolValue());
  EXPECT_TRUE(values[3].GetBoolValue());
  EXPECT_EQ(values[4].GetIntValue(), 20100815) << "today";

  // With true the text starts with the first parameter's value, with false it leaves that one out.
  EXPECT_EQ(item.GetText2(true), CString(u"净利润(当前样本, 2010中报, true, true, 2010-08-15)"));
  EXPECT_EQ(item.GetText2(false), CString(u"净利润(2010中报, true, true, 2010-08-15)"));
  EXPECT_EQ(item.GetText1(),
            CString(u"净利润([dtype_int4], 报告期[dtype_int4], 使用合并报表[dtype_bool], 使用调整报表[dtype_bool], "
                    u"[dtype_int4])"))
      << "a report-keyed item names only its own three parameters";
  std::vector<unsigned long> stamp;
  ASSERT_TRUE(item.GetParametersStamp(stamp));
  // Each entry holds the type code in the high 16 bits and the description id below: (5 << 16) | 3
  // = 327683. Bool has type code 0, so 1002 and 1003 stand bare.
  EXPECT_EQ(stamp, (std::vector<unsigned long>{(5ul << 16) | 3, (5ul << 16) | 1001, 1002, 1003, (5ul << 16) | 4}));
}

TEST_F(IndicatorWithParameterTest, CompositeReportKeys) {
  // ((institution x 10000 + year) x 10 + period index) x 100 + 10 consolidated + 1 adjusted, worked by hand:
  // ((12 x 10000 + 2009) x 10 + 3) x 100 + 10 = 122009310; the other rows checked with Python.
  IndicatorWithParameter item(StatWorld::kReportKeyed);
  // The period in the key is an index of its own, not the packed period: 2 becomes 3, 4 becomes 9,
  // 7 becomes 4 and 12 becomes 0. For 7 in 2008 that is (72008 x 10 + 4) x 100 = 72008400. The
  // third key does not fit 32 bits.
  const struct {
    int institution, year, period;
    bool consolidated, adjusted;
    int64_t key;
  } rows[] = {
      {12, 2009, 2, true, false, 122009310},
      {12, 2009, 2, false, true, 122009301},
      {6000001, 2024, 4, true, true, 600000120249ll * 100 + 11},
      {7, 2008, 7, false, false, 72008400},
      {7, 2008, 12, false, false, 72008000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.institution << " " << row.year << "/" << row.period);
    std::vector<VariantData> values;
    // The item is reused for all rows. Indexes 1 to 3 are overwritten on each pass, so nothing of
    // an earlier row reaches the next key.
    item.GetParameterValueArray(values);
    values[1] = static_cast<int32_t>((row.year << 16) | row.period);
    // The flags must go in as bool, since an int in their place makes SetParameterValue refuse the
    // whole vector.
    values[2] = row.consolidated;
    values[3] = row.adjusted;
    item.SetParameterValue(values);
    EXPECT_EQ(item.GetReportKey(row.institution), row.key);
  }
}

TEST_F(IndicatorWithParameterTest, DefaultsAndValueTextsByDescription) {
  IndicatorWithParameter item(StatWorld::kDated);
  ASSERT_EQ(Descriptions(item), (std::vector<int>{1, 23, 15, 22}));
  std::vector<VariantData> values;
  item.GetParameterValueArray(values);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[1].GetIntValue(), 20100815);
  EXPECT_EQ(values[2].GetDataType(), Qn::Core::dtype_int2);
  EXPECT_EQ(values[2].GetShortValue(), 1);
  EXPECT_EQ(values[3].GetIntValue(), 0) << "no default for an id without fixed handling";

  // The written types match the parameters' own, int4, int2 and int4; otherwise the old values
  // would stay and the texts would show the defaults.
  values[1] = int32_t{20090630};
  values[2] = int16_t{12};
  values[3] = int32_t{77};
  item.SetParameterValue(values);
  // The first parameter has a fixed text although its value is 0, and the last has none although
  // it is set to 77.
  const char16_t* texts[] = {u"当前样本", u"2009-06-30", u"12", u""};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(item.GetParameterValueText(i), CString(texts[i])) << i;
  EXPECT_EQ(item.GetParameterValueText(4), CString()) << "out of range";
  EXPECT_EQ(item.GetText2(false), CString(u"区间收益(2009-06-30, 12)"))
      << "the empty last text goes with its trimmed separator";
  EXPECT_EQ(item.GetText1(), CString(u"区间收益([dtype_int4], [dtype_int4], [dtype_int2], 参数2[dtype_int4])"))
      << "descriptions from the dictionary, empty where it has none";

  const IndicatorWithParameter shortDate(StatWorld::kDatedOfType3);
  EXPECT_EQ(shortDate.GetParameterValueText(1), CString()) << "a date parameter of type 3 has no text";
  // Without parameters there is no first value to show either, so the brackets stay empty even
  // with true.
  const IndicatorWithParameter bare(StatWorld::kBare);
  EXPECT_EQ(bare.GetText1(), CString(u"常数()"));
  EXPECT_EQ(bare.GetText2(true), CString(u"常数()"));
}

TEST_F(IndicatorWithParameterTest, ValuesOfAnotherShapeAreRefused) {
  IndicatorWithParameter item(StatWorld::kReportKeyed);
  std::vector<VariantData> before;
  item.GetParameterValueArray(before);
  std::vector<VariantData> longer = before;
  longer.push_back(int32_t{1});
  std::vector<VariantData> intForBool = before;
  // The count is right and only the type is wrong. The default at this index is true, so even a 0
  // converted to bool would show up as a change.
  intForBool[2] = int32_t{0};
  for (const auto* values : {&longer, &intForBool}) {
    item.SetParameterValue(*values);
    std::vector<VariantData> after;
    item.GetParameterValueArray(after);
    // A refusal is silent and leaves every value as it was, not only the one that did not fit.
    EXPECT_EQ(after, before);
  }

  IndicatorWithParameter a(StatWorld::kDated), b(StatWorld::kDated);
  std::vector<VariantData> values;
  b.GetParameterValueArray(values);
  values[1] = int32_t{20200101};
  b.SetParameterValue(values);
  // With false only the parameter lists are compared, with true the values as well. The two items
  // differ in one date.
  EXPECT_TRUE(a.HasSameParameters(b, false));
  EXPECT_FALSE(a.HasSameParameters(b, true));
  a.CopyParameters(b);
  EXPECT_TRUE(a.HasSameParameters(b, true));
  // The report-keyed item has five parameters and `a` has four, so the copy is refused and `a`
  // keeps the values it took from `b`.
  a.CopyParameters(item);
  EXPECT_TRUE(a.HasSameParameters(b, true)) << "another parameter list is not copied";
  EXPECT_FALSE(a.HasSameParameters(IndicatorWithParameter(), false));
}

TEST_F(IndicatorWithParameterTest, WithoutARecordEveryAnswerIsFixed) {
  // An item built without an id and one built with an id the dictionary lacks must answer alike.
  // The second reports id 0, not the id it was asked for.
  for (const IndicatorWithParameter& item : {IndicatorWithParameter(), IndicatorWithParameter(39999999)}) {
    EXPECT_FALSE(item.IsValid());
    EXPECT_EQ(item.GetId(), 0);
    EXPECT_EQ(item.GetName(), CString());
    EXPECT_EQ(item.GetPrecision(), 0);
    EXPECT_EQ(item.GetDataType(), 99);
    EXPECT_EQ(item.GetRatio(), 1.0);
    EXPECT_EQ(item.GetParameterCount(), 0);
    EXPECT_EQ(item.GetParameterType(0), 99);
    EXPECT_EQ(item.GetParameterDescriptionId(0), 0);
    EXPECT_EQ(item.GetText1(), CString());
    EXPECT_EQ(item.GetText2(true), CString());
    // The vector starts with a 9 to show that a failed call leaves the caller's stamp untouched.
    std::vector<unsigned long> stamp{9};
    EXPECT_FALSE(item.GetParametersStamp(stamp));
    EXPECT_EQ(stamp, std::vector<unsigned long>{9});
  }
}

TEST(DataTypeTextTest, CodesAndTheirTexts) {
  EXPECT_EQ(IndicatorWithParameter::DataType2EnumText(0), CString(u"dtype_bool"));
  EXPECT_EQ(IndicatorWithParameter::DataType2EnumText(7), CString(u"dtype_int8"));
  // Code 20 is the last with a text; 21 and -1 check both sides of the range.
  EXPECT_EQ(IndicatorWithParameter::DataType2EnumText(20), CString(u"dtype_val_unic_string"));
  EXPECT_EQ(IndicatorWithParameter::DataType2EnumText(21), CString(u"unknow"));
  EXPECT_EQ(IndicatorWithParameter::DataType2EnumText(-1), CString(u"unknow"));
  // 99 is the type an item without a record reports, and it comes out as int4 here.
  EXPECT_EQ(IndicatorWithParameter::DataType2Enum(99), Qn::Core::dtype_int4);
  EXPECT_EQ(IndicatorWithParameter::DataType2Enum(10), Qn::Core::dtype_double);
  EXPECT_EQ(IndicatorWithParameter::Int2DataTypeEnum(0), Qn::Core::dtype_bool);
  // A code past the range gives dtype_bool, the same answer as the valid code 0, so a caller
  // cannot tell the two apart by the result.
  EXPECT_EQ(IndicatorWithParameter::Int2DataTypeEnum(21), Qn::Core::dtype_bool);
  EXPECT_EQ(IndicatorWithParameter::Int2DataTypeEnum(18), Qn::Core::dtype_val_string);
}

}  // namespace
