#pragma once
// The overlay list of each fund: "Klinesubstock.ini" in the user's folder,
// section "SUB_STOCK_SET", key "SUB_%06ld", ids "%06ld" joined by "-".
#include <cstdint>
#include <vector>

namespace Qn::MarketView {

// Ids whose security exists and is not only issued, in file order.
void ReadSubStockSet(std::vector<int32_t>& ids, int32_t fundId);
void WriteSubStockSet(const std::vector<int32_t>& ids, int32_t fundId);

}  // namespace Qn::MarketView
