/*
 * Supplies the runtime class data that DECLARE_DYNAMIC promises for CScrollBar.
 */
#include "platform/mfc/CScrollBar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
