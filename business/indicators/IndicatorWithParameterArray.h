#pragma once
// An ordered list of indicators with their parameters that builds one
// indicator table: three key columns (security, entity, institution), the
// parameter columns, then one indicator column per item with parameters. The
// display table shows the last columns with the items' names as titles and
// shares its columns with the indicator table.
//
// Stat fills the table for a list of securities; StatFull has the data engine
// supply every row it holds; BuildTableIndicator builds StatFull's columns
// without filling them. The last two take the parameter layout of the first
// item for all items; an empty list builds the key columns only.
#include <vector>

#include "business/indicators/IndicatorWithParameter.h"
#include "business/stat/QnBusiness.h"
#include "driver/tables/Table_Display.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Business {

class IndicatorWithParameterArray : public std::vector<IndicatorWithParameter> {
 public:
  static constexpr int kDefaultCollection = 60000454;
  static constexpr uint32_t kKeyColumns = 3;

  IndicatorWithParameterArray() = default;
  IndicatorWithParameterArray(const IndicatorWithParameterArray&) = delete;
  IndicatorWithParameterArray& operator=(const IndicatorWithParameterArray&) = delete;
  virtual ~IndicatorWithParameterArray() = default;

  // The securities of the collection (kDefaultCollection for 0), ascending.
  void Stat(int collectionId);
  // One row per id (one row without keys for an empty list); unknown ids keep the keys of a new row.
  void Stat(std::vector<int>& securityIds);
  void StatFull();
  void BuildTableIndicator();

  QnBusiness& GetBusiness() { return m_business; }
  Core::Table_Display& GetTableDisplay() { return m_tableDisplay; }
  Core::Table_Indicator& GetTableIndicator() { return m_tableIndicator; }

 private:
  // A parameter column range: the first column in the low 16 bits, the last in the high; 0 for none.
  using Range = uint32_t;

  void StartTables();
  // The parameter columns shared by all items, from the first item's layout.
  std::vector<Range> AddSharedParameterColumns();
  // The per-item parameter columns of Stat.
  std::vector<Range> AddItemParameterColumns();
  void AddIndicatorColumns(const std::vector<Range>& ranges);

  QnBusiness m_business;
  Core::Table_Display m_tableDisplay;
  Core::Table_Indicator m_tableIndicator;
};

}  // namespace Qn::Business
