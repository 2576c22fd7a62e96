/*
 * Asks the main window for the fund's page by a posted command, without waiting for it.
 */
#include "marketview/shared/ChartMessages.h"

#include "platform/mfc/CWinThread.h"
#include "platform/mfc/CWnd.h"

namespace Qn::MarketView {

void PostSecurityPageCommand() {
  if (CWnd* main = AfxGetMainWnd(); main && ::IsWindow(main->m_hWnd))
    main->PostMessage(WM_COMMAND, kSecurityPageCommand, 0);
}

}  // namespace Qn::MarketView
