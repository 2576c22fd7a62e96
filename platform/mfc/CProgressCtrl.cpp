/*
 * Supplies the runtime class data that DECLARE_DYNAMIC promises for CProgressCtrl.
 */
#include "platform/mfc/CProgressCtrl.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
