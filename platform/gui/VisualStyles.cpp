/*
 * Answers FALSE to both theme queries, whatever the system state.
 */
#include "platform/gui/VisualStyles.h"

BOOL IsThemeActive() { return FALSE; }

BOOL IsAppThemed() { return FALSE; }
