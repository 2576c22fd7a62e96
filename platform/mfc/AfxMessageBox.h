#pragma once
// The application's message box: its caption is the application's name.
#include "platform/gui/MessageBox.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK);
