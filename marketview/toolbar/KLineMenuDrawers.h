#pragma once
// The looks of the chart toolbar's items: pictures cut from the library's
// strip (KLineBmpMenuDrawer) and texts on the black background of the quote
// colours (BlackBKMenuDrawer).
#include <memory>

#include "widgets/draw/BmpList.h"
#include "widgets/menu/MenuDrawer.h"

namespace Qn::MarketView {

class KLineBmpMenuDrawer : public MenuDrawer {
 public:
  // Takes the strip of the current colour scheme.
  KLineBmpMenuDrawer();
  ~KLineBmpMenuDrawer() override;

  void Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state) override;
  // Always 24 x 23.
  CSize GetFitSize(const MenuNodeData& item) const override;

  // The strip's cell for the item in the state (non-zero: highlighted).
  static int CellOf(const MenuNodeData& item, int state);
  const BmpList* GetBmpList() const { return m_bmpList.get(); }

 private:
  std::unique_ptr<BmpList> m_bmpList;
};

class BlackBKMenuDrawer : public MenuDrawer {
 public:
  void Draw(CDC* dc, const CRect& rect, const MenuNodeData& item, int state) override;
};

}  // namespace Qn::MarketView
