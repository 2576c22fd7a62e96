#include "portfolio/windows/PortfolioResource.h"

#include "platform/gui/Resource.h"

namespace Qn::AM::UI {

HINSTANCE PortfolioModule() {
  static const HINSTANCE module = RegisterResourceModule("Portfolio");
  return module;
}

bool RegisterPortfolioDialog(UINT id, const DialogTemplateBuilder& builder) {
  RegisterDialogResource(PortfolioModule(), id, builder.Block());
  return true;
}

}  // namespace Qn::AM::UI
