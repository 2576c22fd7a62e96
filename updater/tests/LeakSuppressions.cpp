#include "platform/gui/tests/LeakSuppressions.h"
