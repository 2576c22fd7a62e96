#pragma once
// The boundary to what shows windows: the screen and its monitors, a surface
// per top-level window, and the pixels presented on it. Input comes back
// through the functions of Input.h. The backend is chosen once, by the
// environment variable QN_BACKEND (headless, the default, or gtk).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

class WebEngine;
struct IconPixels;

struct MonitorDesc {
  RECT monitor;  // screen coordinates
  RECT work;     // the part outside task bars
  bool primary = false;  // without a primary in the list, the first one is
};

// The primary monitor of a list that is never empty.
const MonitorDesc& PrimaryMonitor(const std::vector<MonitorDesc>& monitors);
size_t PrimaryMonitorIndex(const std::vector<MonitorDesc>& monitors);

// A picture for the desktop's clipboard: 0x00RRGGBB pixels, top-down rows.
struct ClipboardImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// The icon of a file's content type: `size` pixels square, 0x00RRGGBB,
// top-down rows, drawn over white; `type` names the content type.
struct FileTypeIcon {
  std::string type;
  std::vector<uint32_t> pixels;
};

struct PresentFrame {
  const uint32_t* pixels;  // 0x00RRGGBB, top-down rows
  int width;
  int height;
  ptrdiff_t stride;  // in pixels
  RECT screenRect;
  bool visible;
  bool minimized;  // shown only in the desktop's task bar
  DWORD layeredFlags;  // LWA_*
  BYTE alpha;
  COLORREF colorKey;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual const char* Name() const = 0;
  // The primary monitor first.
  virtual std::vector<MonitorDesc> Monitors() const = 0;
  virtual void CreateTopLevel(HWND hwnd) = 0;
  virtual void DestroyTopLevel(HWND hwnd) = 0;
  // Called after the window painted, moved, showed or hid, on the thread that did it.
  virtual void Present(HWND hwnd, const PresentFrame& frame) = 0;
  // A top-level window's text, for the desktop's task bar and switcher.
  virtual void SetTitle(HWND, const CString& /*text*/) {}
  // A top-level window's big icon (WM_SETICON), for the desktop's task bar
  // and switcher; null takes it away.
  virtual void SetIcon(HWND, const IconPixels* /*icon*/) {}
  // The cursor shown over our windows (SetCursor's; null for none).
  virtual void ShowCursor(HCURSOR) {}
  // The window system made a top-level window the active one.
  virtual void ActivateTopLevel(HWND) {}
  // Where the input method shows what is being composed: the caret, in the
  // top-level window's coordinates.
  virtual void PlaceInputMethod(HWND /*topLevel*/, const RECT& /*caret*/) {}
  // The desktop's clipboard, where there is one. Offering takes it over with
  // our text (null: with nothing that other applications can paste). True
  // when another application holds it since, with the text it offers (empty
  // for none). The cheaper question: null while it is ours, else whether the
  // other application offers text.
  virtual void OfferClipboardText(const CString* /*text*/) {}
  // Offered in place of text when our clipboard holds a bitmap or DIB and no text.
  virtual void OfferClipboardImage(const ClipboardImage& /*image*/) {}
  virtual bool ClipboardOfOthers(CString& /*text*/) { return false; }
  virtual std::optional<bool> OthersClipboardHasText() { return std::nullopt; }
  // A web page over the host window; the null engine of NullWebEngine.h where the backend shows none.
  virtual std::unique_ptr<WebEngine> CreateWebEngine(HWND host);
  // The desktop theme's icon of the file's type, guessed from its name
  // alone; none where the backend has no theme (the caller then uses one
  // generic program icon).
  virtual std::optional<FileTypeIcon> IconOfFileType(const CString& /*path*/, int /*size*/) { return std::nullopt; }
};

using BackendFactory = std::unique_ptr<Backend> (*)();
// A backend library registers itself by name when it is loaded.
void RegisterBackend(const char* name, BackendFactory factory);
Backend& GetBackend();
// The bounding rectangle of all monitors.
RECT VirtualScreenRect();
