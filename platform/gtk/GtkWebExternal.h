#pragma once
// The page script behind window.external (WebExternal) in WebKitGTK pages:
// injected at the start of the top frame of the offered hosts' pages only,
// it keeps the page's copy of the values and posts the setter's calls on
// kWebExternalChannel as [token, key, value]. The token, which only the
// injected script knows, tells its messages from those any other page can
// post on the channel, and guards the member through which the engine
// changes a value of the page shown.
#include <string>
#include <vector>

#include "platform/gui/WebEngine.h"

inline constexpr char kWebExternalChannel[] = "qnExternal";

// The script that makes window.external at the start of a page.
std::string WebExternalScript(const WebExternal& external, const std::string& token);
// The script that changes one value of the copy of a page that has the object; nothing in another page.
std::string WebExternalValueScript(const WebExternal& external, const std::string& token, const CString& key,
                                   const CString& value);
// The engine's address patterns of the pages that get the object.
std::vector<std::string> WebExternalPatterns(const WebExternal& external);
// A script's string literal of the text (ASCII only).
std::string WebScriptString(std::u16string_view text);
