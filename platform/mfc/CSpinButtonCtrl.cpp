/*
 * Supplies the runtime class data that DECLARE_DYNAMIC promises for CSpinButtonCtrl.
 */
#include "platform/mfc/CSpinButtonCtrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
