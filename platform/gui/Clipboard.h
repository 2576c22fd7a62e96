#pragma once
// The clipboard: one store per process that one thread at a time opens.
// Data are global memory blocks, or GDI objects for CF_BITMAP and CF_PALETTE;
// what is set on the clipboard belongs to it.
// Text in one of the two text formats is also offered in the other, converted
// between UTF-16 and the 8-bit code page (CP936) when first asked for.
// Where the backend has a desktop clipboard, the text is offered to other
// applications when the clipboard is closed after a change, and text they
// put there replaces ours when it is next opened or asked about.
#include "platform/base/GlobalMemory.h"
#include "platform/gui/WinDef.h"

constexpr UINT CF_TEXT = 1;          // 8-bit text ending in a zero byte
constexpr UINT CF_BITMAP = 2;        // an HBITMAP
constexpr UINT CF_DIB = 8;           // a packed DIB: BITMAPINFO, colour table, pixels
constexpr UINT CF_PALETTE = 9;       // an HPALETTE
constexpr UINT CF_UNICODETEXT = 13;  // UTF-16 text ending in a zero unit

// FALSE while another thread has the clipboard open.
BOOL OpenClipboard(HWND owner);
// The following four need the clipboard open on the calling thread.
BOOL CloseClipboard();
// Frees everything on the clipboard.
BOOL EmptyClipboard();
// Takes the data (freeing what the format held); null on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block, which the caller must not free; null when the
// format is not there.
HANDLE GetClipboardData(UINT format);
// Needs no open clipboard.
BOOL IsClipboardFormatAvailable(UINT format);
