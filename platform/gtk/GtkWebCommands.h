#pragma once
// The engine commands (WebCommand) on a WebKitGTK view. GTK thread only.
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/gui/WebEngine.h"

void RunWebCommand(WebKitWebView* view, WebCommand command, const std::string& text);
// Answers done(enabled) on the GTK thread, now or once the page has answered.
void AskCanRunWebCommand(WebKitWebView* view, WebCommand command, std::function<void(bool)> done);
