#pragma once
// The Hong Kong stock statistics object: the stock object with a shorter
// sector-analysis row. The page keeps the stock's 20 columns (the virtual
// layout is the stock's), but a row fills only the name, code and quote
// cells: Hong Kong stocks have no turnover, money flow, price-earnings or
// share figures here. Its own 11-column layout is for callers that ask for it
// by this class.
#include "business/stock/QnStock.h"

namespace Qn::Business {

class QnStockHK : public QnStock {
  DECLARE_DYNCREATE(QnStockHK)

 public:
  QnStockHK() = default;

  using QnStock::GetBlockAnalysisCol;
  // Lays out columns 0 to 10 of the stock layout when the table has none. True.
  bool GetBlockAnalysisCol(Core::Table_Display& table);
  // Name and code at the cursor and the quote cells after them (c to c + 9);
  // the cursor ends at c + 11. True for a quote.
  bool SetBlockAnalysisBasicCol(Core::Table_Display& table, Data::SecurityQuotation* quote, int& col, int row,
                                int dataDate) override;
  // Write nothing. True.
  bool SetBlockAnalysisHslCol(Core::Table_Display& table, Data::SecurityQuotation* quote, int& col, int row) override;
  bool SetBlockAnalysisCol(Core::Table_Display& table, Data::SecurityQuotation* quote, int& col, int row) override;
};

}  // namespace Qn::Business
