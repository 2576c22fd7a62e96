/*
 * Keeps the process's clipboard in a single store, a map from format to handle, guarded by one
 * mutex. The free functions at the end take the mutex and check that the calling thread has the
 * clipboard open; the store's own methods do neither and rely on them. Opening brings in text that
 * another application has put on the desktop, setting and emptying mark the store as changed, and
 * closing offers a changed store to the desktop. The missing text format is made from the other
 * one on demand, then kept like any other block.
 */
#include "platform/gui/Clipboard.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/base/TextConvert.h"
#include "platform/base/Thread.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/gdi/GdiData.h"

namespace {

class ClipboardStore {
 public:
  ~ClipboardStore() { Empty(); }

  std::mutex mutex;
  // Ownership goes by thread, not by window: a second open on the same thread succeeds without
  // nesting, and a single close ends both.
  DWORD openedBy = 0;  // thread id; 0 while closed
  // Set by EmptyClipboard and SetClipboardData only. Text taken from the desktop leaves it false,
  // so closing does not offer another application's text back as ours.
  bool changed = false;  // since it was opened: offered to the desktop at closing

  bool OpenHere() const { return openedBy != 0 && openedBy == GetCurrentThreadId(); }

  // Frees every handle held, so blocks handed out by Get are dead afterwards.
  void Empty() {
    for (const auto& [format, block] : m_blocks)
      Free(format, block);
    m_blocks.clear();
    m_synthesised.clear();
  }

  // Takes over the block and frees what the format held. With CF_TEXT "A" set and CF_UNICODETEXT
  // converted from it, setting CF_TEXT "B" drops the converted "A", so the next Get converts "B".
  // A CF_UNICODETEXT block that was set explicitly stays.
  void Set(UINT format, HGLOBAL block) {
    // Text synthesised from the text being replaced goes with it.
    if (format == CF_TEXT || format == CF_UNICODETEXT)
      Drop(format == CF_TEXT ? CF_UNICODETEXT : CF_TEXT, true);
    Drop(format, false);
    m_blocks[format] = block;
    m_synthesised.erase(format);
  }

  // A converted block is stored before it is returned, so the store owns it and later calls give
  // the same handle. A failed conversion is not stored, and the next call tries again.
  HGLOBAL Get(UINT format) {
    const auto found = m_blocks.find(format);
    if (found != m_blocks.end())
      return found->second;
    HGLOBAL block = nullptr;
    if (format == CF_TEXT && m_blocks.contains(CF_UNICODETEXT))
      block = AnsiFromUnicode(m_blocks[CF_UNICODETEXT]);
    else if (format == CF_UNICODETEXT && m_blocks.contains(CF_TEXT))
      block = UnicodeFromAnsi(m_blocks[CF_TEXT]);
    if (block) {
      m_blocks[format] = block;
      m_synthesised.insert(format);
    }
    return block;
  }

  // Another application that took the desktop's clipboard replaces ours.
  void TakeDesktopText() {
    // When the backend reports nothing from others, our data stay. Otherwise they all go, pictures
    // included, even if the text that arrived is empty.
    CString text;
    if (!GetBackend().ClipboardOfOthers(text)) return;
    Empty();
    if (!text.IsEmpty())
      m_blocks[CF_UNICODETEXT] = Copy(text.GetString(), text.GetLength() * sizeof(char16_t), sizeof(char16_t));
  }

  void OfferToDesktop() {
    // Text goes before a picture. If only CF_TEXT was set, this Get converts it and leaves the
    // result in the store.
    HGLOBAL block = Available(CF_UNICODETEXT) ? Get(CF_UNICODETEXT) : nullptr;
    if (!block) {
      if (const std::optional<ClipboardImage> image = Picture()) GetBackend().OfferClipboardImage(*image);
      else GetBackend().OfferClipboardText(nullptr);
      return;
    }
    // GlobalSize counts bytes, so it is halved into UTF-16 units. It bounds the search for the
    // zero, as a block need not contain one.
    const size_t units = GlobalSize(block) / sizeof(char16_t);
    const auto* text = static_cast<const char16_t*>(GlobalLock(block));
    const CString copy(text, static_cast<int>(Length(text, units)));
    GlobalUnlock(block);
    GetBackend().OfferClipboardText(&copy);
  }

  // True also for a text format that Get would have to convert first; nothing is converted here.
  bool Available(UINT format) const {
    return m_blocks.contains(format) || (format == CF_TEXT && m_blocks.contains(CF_UNICODETEXT)) ||
           (format == CF_UNICODETEXT && m_blocks.contains(CF_TEXT));
  }

 private:
  // The bitmap, or else the DIB, as a picture for the desktop.
  std::optional<ClipboardImage> Picture() const {
    // A CF_BITMAP decides alone: if its pixels cannot be read, the DIB is not tried.
    if (const auto bitmap = m_blocks.find(CF_BITMAP); bitmap != m_blocks.end())
      return PixelsOf(static_cast<HBITMAP>(bitmap->second));
    const auto dib = m_blocks.find(CF_DIB);
    if (dib == m_blocks.end()) return std::nullopt;
    HBITMAP bitmap = BitmapOfDib(dib->second);
    if (!bitmap) return std::nullopt;
    std::optional<ClipboardImage> image = PixelsOf(bitmap);
    // The bitmap was made only to read its pixels, which the image now holds as its own copy.
    DeleteObject(bitmap);
    return image;
  }
  static std::optional<ClipboardImage> PixelsOf(HBITMAP bitmap) {
    BITMAP bm{};
    if (!GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return std::nullopt;
    ClipboardImage image{bm.bmWidth, bm.bmHeight, std::vector<uint32_t>(static_cast<size_t>(bm.bmWidth) * bm.bmHeight)};
    BITMAPINFO info{};
    // The negative height asks for rows from the top down, the order in which the image's pixels
    // are filled.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    if (GetDIBits(nullptr, bitmap, 0, static_cast<UINT>(bm.bmHeight), image.pixels.data(), &info, DIB_RGB_COLORS) !=
        bm.bmHeight)
      return std::nullopt;
    return image;
  }
  // A bitmap of a packed 24- or 32-bit DIB that its block holds whole; null otherwise.
  static HBITMAP BitmapOfDib(HGLOBAL block) {
    const size_t size = GlobalSize(block);
    if (size < sizeof(BITMAPINFOHEADER)) return nullptr;
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    BITMAPINFO info{};
    std::memcpy(&info.bmiHeader, bytes, sizeof(BITMAPINFOHEADER));
    const BITMAPINFOHEADER& h = info.bmiHeader;
    // Negative for a top-down DIB. Widening before negating keeps the lowest 32-bit height from
    // overflowing.
    const long long rows = h.biHeight < 0 ? -static_cast<long long>(h.biHeight) : h.biHeight;
    const size_t masks = h.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0;
    // The pixels follow the header, the three masks if any and the colour table: 40 + 12 + 0 = 52
    // for a plain header with masks and no colours.
    const size_t offset = static_cast<size_t>(h.biSize) + masks + 4 * static_cast<size_t>(h.biClrUsed);
    HBITMAP bitmap = nullptr;
    // The order matters: offset <= size is tested before size - offset, which is unsigned and
    // would wrap. A 10 by 5 picture of 32 bits with offset 40 needs 40 * 5 = 200 bytes of pixels,
    // so a block of at least 240. The limits on width and rows keep the product small.
    const bool usable = h.biSize >= sizeof(BITMAPINFOHEADER) && (h.biBitCount == 24 || h.biBitCount == 32) &&
                        (h.biCompression == BI_RGB || (h.biCompression == BI_BITFIELDS && h.biBitCount == 32)) &&
                        h.biWidth > 0 && h.biWidth <= 0x8000 && rows > 0 && rows <= 0x8000 && offset <= size &&
                        static_cast<long long>(DibStride(h.biWidth, h.biBitCount)) * rows <=
                            static_cast<long long>(size - offset);
    if (usable) {
      bitmap = CreateBitmap(h.biWidth, static_cast<int>(rows), 1, 32, nullptr);
      SetDIBits(nullptr, bitmap, 0, static_cast<UINT>(rows), bytes + offset, &info, DIB_RGB_COLORS);
    }
    GlobalUnlock(block);
    return bitmap;
  }

  // With onlySynthesised, a block that was set explicitly is left alone.
  void Drop(UINT format, bool onlySynthesised) {
    const auto found = m_blocks.find(format);
    if (found == m_blocks.end() || (onlySynthesised && !m_synthesised.contains(format)))
      return;
    Free(format, found->second);
    m_blocks.erase(found);
    m_synthesised.erase(format);
  }

  // Bitmaps and palettes are GDI objects; every other format a memory block.
  static void Free(UINT format, HANDLE data) {
    if (format == CF_BITMAP || format == CF_PALETTE) DeleteObject(data);
    else GlobalFree(data);
  }
  // Both read up to the first zero or the end of the block.
  static HGLOBAL AnsiFromUnicode(HGLOBAL source) {
    const size_t units = GlobalSize(source) / sizeof(char16_t);
    const auto* text = static_cast<const char16_t*>(GlobalLock(source));
    const std::string bytes = ToAnsi(std::u16string_view(text, units).substr(0, Length(text, units)));
    GlobalUnlock(source);
    return Copy(bytes.data(), bytes.size(), 1);
  }
  static HGLOBAL UnicodeFromAnsi(HGLOBAL source) {
    const size_t size = GlobalSize(source);
    const auto* text = static_cast<const char*>(GlobalLock(source));
    const CString units = FromAnsi(std::string_view(text, size).substr(0, Length(text, size)));
    GlobalUnlock(source);
    return Copy(units.GetString(), units.GetLength() * sizeof(char16_t), sizeof(char16_t));
  }
  template <class Unit>
  static size_t Length(const Unit* text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != 0)
      ++length;
    return length;
  }
  // A new block with the bytes and a zero terminator of the given width.
  static HGLOBAL Copy(const void* bytes, size_t size, size_t terminator) {
    // The zeroed allocation supplies the terminator: "ab" in UTF-16 takes 4 + 2 bytes, of which
    // only the first 4 are copied over.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + terminator);
    if (block && size > 0) {
      std::memcpy(GlobalLock(block), bytes, size);
      GlobalUnlock(block);
    }
    return block;
  }

  std::map<UINT, HGLOBAL> m_blocks;
  // Always a subset of the formats in m_blocks.
  std::set<UINT> m_synthesised;  // formats converted from the other text format
};

ClipboardStore g_clipboard;

}  // namespace

BOOL OpenClipboard(HWND) {
  std::lock_guard lock(g_clipboard.mutex);
  if (g_clipboard.openedBy != 0 && !g_clipboard.OpenHere())
    return FALSE;
  // Only a clipboard that was closed is refreshed; opening again on the same thread must not
  // replace what that thread has just set.
  if (g_clipboard.openedBy == 0) g_clipboard.TakeDesktopText();
  g_clipboard.openedBy = GetCurrentThreadId();
  return TRUE;
}

BOOL CloseClipboard() {
  std::lock_guard lock(g_clipboard.mutex);
  if (!g_clipboard.OpenHere())
    return FALSE;
  // The backend is called with the mutex held, so it must not call back into these functions on
  // this thread.
  if (g_clipboard.changed) g_clipboard.OfferToDesktop();
  g_clipboard.changed = false;
  g_clipboard.openedBy = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  std::lock_guard lock(g_clipboard.mutex);
  if (!g_clipboard.OpenHere())
    return FALSE;
  g_clipboard.Empty();
  g_clipboard.changed = true;
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  std::lock_guard lock(g_clipboard.mutex);
  // On failure the store has not taken the data, and they remain the caller's to free.
  if (!g_clipboard.OpenHere() || !data)
    return nullptr;
  g_clipboard.Set(format, data);
  g_clipboard.changed = true;
  return data;
}

HANDLE GetClipboardData(UINT format) {
  std::lock_guard lock(g_clipboard.mutex);
  return g_clipboard.OpenHere() ? g_clipboard.Get(format) : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  std::lock_guard lock(g_clipboard.mutex);
  // Another application's clipboard is only asked about; it is read when opened.
  if (g_clipboard.openedBy == 0)
    if (const std::optional<bool> othersText = GetBackend().OthersClipboardHasText())
      return *othersText && (format == CF_TEXT || format == CF_UNICODETEXT) ? TRUE : FALSE;
  // Reached while some thread has the clipboard open, or when the backend has no answer about
  // others.
  return g_clipboard.Available(format) ? TRUE : FALSE;
}
