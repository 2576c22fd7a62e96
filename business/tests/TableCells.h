#pragma once
// Reading the statistics' results in tests: a cell of the asked type (0 or
// empty when the table has no such cell), the UTF-8 texts of a title vector,
// the check that a failed service call left its ids and no values, and the
// user's server list pointed at the in-process stand-in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/table/NoValue.h"
#include "core/table/Table.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoServerList.h"

namespace TableCells {

inline double Cell(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  double value = 0;
  table.GetCell(col, row, value);
  return value;
}

inline int IntAt(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  int32_t value = 0;
  table.GetCell(col, row, value);
  return value;
}

inline std::string TextAt(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  CString text;
  table.GetCell(col, row, text);
  return ToUtf8(text.GetString());
}

inline std::vector<std::string> Texts(const std::vector<CString>& titles) {
  std::vector<std::string> texts;
  for (const CString& title : titles)
    texts.push_back(ToUtf8(title.GetString()));
  return texts;
}

// The ids in column 0 and no value in the `columns` columns after it.
inline void ExpectIdsWithoutValues(const Qn::Core::Table& table, const std::vector<int>& ids, uint32_t columns) {
  ASSERT_EQ(table.GetRowCount(), ids.size());
  ASSERT_EQ(table.GetColCount(), columns + 1);
  for (uint32_t row = 0; row < ids.size(); ++row) {
    EXPECT_EQ(IntAt(table, 0, row), ids[row]);
    for (uint32_t col = 1; col <= columns; ++col)
      EXPECT_TRUE(Qn::Core::IsNoValue(Cell(table, col, row))) << "row " << row << " col " << col;
  }
}

// The demo server list (NAV growth service and all) at the stand-in's port.
inline void UseDemoServerList(int port) {
  EngineHome().WriteFile("ServerList0.ini", Qn::Services::DemoServerList("http://127.0.0.1:" + std::to_string(port)));
  Qn::Core::UserInfo::SysInfo()->Load();
}

}  // namespace TableCells
