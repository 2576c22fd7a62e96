/*
 * Defines the runtime class data that DECLARE_DYNCREATE declared for CalcInfo.
 */
#include "formula/calc/ProgressInterface.h"

IMPLEMENT_DYNCREATE(CalcInfo, CObject)
