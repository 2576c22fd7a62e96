/*
 * Creates the Portfolio resource module on first use and files dialog templates under it.
 */
#include "portfolio/windows/PortfolioResource.h"

#include "platform/gui/Resource.h"
#include "portfolio/windows/PortfolioBitmaps.h"

namespace Qn::AM::UI {

HINSTANCE PortfolioModule() {
  // A local static, so the module exists even when another file's static initializer asks first,
  // and its bitmaps are registered just once.
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("Portfolio");
    RegisterPortfolioBitmaps(handle);
    return handle;
  }();
  return module;
}

bool RegisterPortfolioDialog(UINT id, const DialogTemplateBuilder& builder) {
  RegisterDialogResource(PortfolioModule(), id, builder.Block());
  return true;
}

}  // namespace Qn::AM::UI
