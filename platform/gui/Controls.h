#pragma once
// The standard controls' window classes, registered in every process.
#include "platform/gui/Window.h"

// "Button": push buttons.
WNDCLASSEX ButtonClass();
