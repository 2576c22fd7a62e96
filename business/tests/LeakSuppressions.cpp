// The statistics show the progress window, which draws text.
#include "platform/gui/tests/LeakSuppressions.h"
