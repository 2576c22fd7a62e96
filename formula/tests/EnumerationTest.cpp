#include "formula/param/Enumeration.h"

#include <gtest/gtest.h>

namespace {

TEST(EnumerationManagerTest, BuiltInsAnswerAndRegistrationKeepsTakenIds) {
  EnumerationManager* enumerations = EnumerationManager::GetInstance();
  EXPECT_EQ(enumerations->GetItemCount(3), 4);
  EXPECT_EQ(enumerations->GetItemCount(4), 4) << "the quarter words";
  EXPECT_EQ(enumerations->GetItemCount(7), -1);

  const struct {
    unsigned short id;
    int code;
    const char16_t* text;  // null: no text
  } lookups[] = {{3, 5, u"三季报"}, {3, 2, nullptr},      {1, 2, u"否"},     {2, 3, u"合并报表(调整后)"},
                 {4, 4, u"第三季报"}, {4, 3, nullptr}, {7, 1, nullptr}};
  for (const auto& row : lookups) {
    SCOPED_TRACE(testing::Message() << row.id << "/" << row.code);
    CString text = u"left";
    EXPECT_EQ(enumerations->GetEnumValue(row.id, row.code, text), row.text != nullptr);
    EXPECT_EQ(text, row.text ? row.text : u"left");
  }
  int value = 7;
  EXPECT_FALSE(enumerations->GetEnumValue(1, 1, value));
  EXPECT_EQ(value, 0) << "the texts have no numbers";
  value = 7;
  EXPECT_FALSE(enumerations->GetEnumValue(7, 1, value));
  EXPECT_EQ(value, 7);

  auto* again = new EnumerationDataTypeString({{1, u"x"}});
  EXPECT_FALSE(enumerations->RegEnumerationDataType(1, again));
  delete again;  // refused, so still ours
  EXPECT_EQ(enumerations->GetItemCount(1), 2);

  CObject* made = RUNTIME_CLASS(EnumerationDataTypeString)->CreateObject();
  ASSERT_TRUE(made && made->IsKindOf(RUNTIME_CLASS(EnumerationDataType)));
  EXPECT_TRUE(enumerations->RegEnumerationDataType(10, static_cast<EnumerationDataType*>(made)));
  EXPECT_EQ(enumerations->GetItemCount(10), 0);
  EXPECT_TRUE(enumerations->UnRegEnumerationDataType(10, nullptr));
  EXPECT_EQ(enumerations->GetItemCount(10), -1);
  EXPECT_TRUE(enumerations->UnRegEnumerationDataType(10, nullptr)) << "not registered: nothing changes";
  EXPECT_EQ(enumerations->GetItemCount(3), 4);
}

}  // namespace
