#pragma once
// The desktop's clipboard (CLIPBOARD), on the GTK thread's behalf.
#include <optional>

#include "platform/base/CString.h"
#include "platform/gui/backend/Backend.h"

// Takes the clipboard over with the text, or with nothing other
// applications can paste (null).
void OfferDesktopClipboard(const CString* text);
// Takes the clipboard over with the picture.
void OfferDesktopImage(const ClipboardImage& image);
// True when the clipboard holds anything but our last offer (another
// application's, or the web engine's copy in our process), with the text
// it offers (empty for none).
bool DesktopClipboardOfOthers(CString& text);
// Null while the clipboard is ours, else whether the other application offers text.
std::optional<bool> OthersDesktopClipboardHasText();
