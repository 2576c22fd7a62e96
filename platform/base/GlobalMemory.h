#pragma once
// Windows global memory blocks: the form in which data is handed to and
// taken from the clipboard. A block is allocated, locked to reach its bytes,
// unlocked, and freed by whoever owns it (the clipboard, once it was set).
#include <cstddef>

#include "platform/base/Types.h"

using HGLOBAL = void*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_SHARE = 0x2000;
constexpr UINT GMEM_DDESHARE = GMEM_SHARE;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null when the memory cannot be had. The content is zero with GMEM_ZEROINIT
// and unspecified otherwise; the other flags change nothing here.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// The block's bytes; null for a null block. Every lock needs an unlock.
void* GlobalLock(HGLOBAL block);
// TRUE while the block is still locked.
BOOL GlobalUnlock(HGLOBAL block);
// Null on success, as on Windows.
HGLOBAL GlobalFree(HGLOBAL block);
// 0 for a null block.
size_t GlobalSize(HGLOBAL block);
