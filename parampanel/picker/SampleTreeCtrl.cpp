/*
 * Supplies the run-time class data that DECLARE_DYNAMIC declares for the tree.
 */
#include "parampanel/picker/SampleTreeCtrl.h"

IMPLEMENT_DYNAMIC(SampleTreeCtrl, PickerTreeCtrl)
