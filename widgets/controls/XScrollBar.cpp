/*
 * Defines the run-time class data that lets IsKindOf recognise CXScrollBar.
 */
#include "widgets/controls/XScrollBar.h"

IMPLEMENT_DYNAMIC(CXScrollBar, CScrollBar)
