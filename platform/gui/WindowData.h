#pragma once
// The window system's own records: classes, windows and the tree, kept under
// one lock. Window procedures are never called while the lock is held.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gui/gdi/RegionData.h"
#include "platform/gui/gdi/Surface.h"
#include "platform/gui/Window.h"

struct WindowClassData {
  CString name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::vector<BYTE> extra;
};

struct WindowData {
  HWND handle = nullptr;
  std::shared_ptr<WindowClassData> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  CString text;
  HWND parent = nullptr;  // the desktop for top-level windows
  HWND owner = nullptr;
  std::vector<HWND> children;  // z-order, top first
  RECT rect{};    // in the parent's client coordinates (the screen for top-level windows)
  RECT client{};  // in window coordinates
  RECT restore{};  // the normal rectangle while maximised
  bool restoreMaximized = false;  // minimised from maximised: restoring maximises again
  UINT_PTR id = 0;
  HMENU menu = nullptr;
  HINSTANCE instance = nullptr;
  LONG_PTR userData = 0;
  HICON bigIcon = nullptr;  // WM_SETICON's, not owned
  HICON smallIcon = nullptr;
  std::vector<BYTE> extra;
  std::vector<std::pair<std::u16string, HANDLE>> props;
  DWORD thread = 0;

  RegionData update;  // client coordinates
  bool erase = false;
  bool frame = false;  // WM_NCPAINT due
  bool internalPaint = false;
  bool ncActive = false;
  bool destroying = false;

  DWORD layeredFlags = 0;
  BYTE alpha = 255;
  COLORREF colorKey = 0;

  std::shared_ptr<Surface> surface;  // top-level windows and the desktop
  bool presentDue = false;

  bool IsChild() const { return (style & WS_CHILD) != 0; }
};

struct WindowSystem {
  std::recursive_mutex lock;
  std::unordered_map<HWND, std::shared_ptr<WindowData>> windows;
  std::unordered_map<std::u16string, std::shared_ptr<WindowClassData>> classes;  // lower-case names
  ATOM nextAtom = 0xC000;
  uintptr_t nextHandle = 0x10000;
  // Bumped by every change of geometry, visibility, z-order or style, so
  // that device contexts know when to recompute what they may draw on.
  uint64_t generation = 1;
  // Bumped by every invalidation. With the generation it tells a thread's
  // queue whether a window can have become due for painting since its last
  // search of the tree found none.
  uint64_t invalidations = 0;
  HWND desktop = nullptr;
  HWND foreground = nullptr;
  POINT cursor{};
  CreateWindowHook createHook = nullptr;
};

// The one instance; never destroyed, so windows may outlive static objects.
WindowSystem& Windows();

// With the lock held.
WindowData* FindWindowData(HWND hwnd);
WindowData* DesktopData();
bool IsTopLevel(const WindowData& w);
WindowData* TopLevelOf(WindowData* w);
// The rectangle of a window placed at (x, y) with the size cx x cy, held to
// the range window places travel in (WM_MOVE and WM_SIZE carry 16 bits, and
// an X11 window has no more): x and y to -32768..32767, each size to
// 0..32767. The sums of a window's edges and its ancestors' places then stay
// far inside int, whatever a caller asks for.
RECT WindowRectAt(int x, int y, int cx, int cy);
// The window's rectangle in screen coordinates.
RECT WindowScreenRect(const WindowData& w);
// The origin of the window's client area in screen coordinates.
POINT ClientScreenOrigin(const WindowData& w);
// The window's client area in client coordinates.
RECT ClientBounds(const WindowData& w);
// The window's client area in screen coordinates.
RECT ClientScreenRect(const WindowData& w);
// The window under a screen point, passing through the given windows (those
// whose hit test answered HTTRANSPARENT) to what lies beneath them.
HWND WindowAtPoint(POINT screenPt, const std::vector<HWND>& passed);
// Visible, and every ancestor visible.
bool IsReallyVisible(const WindowData& w);
std::shared_ptr<WindowClassData> FindClassData(LPCTSTR name);
// The parent's z-order list that holds the window.
std::vector<HWND>& SiblingList(WindowData& w);
void BumpGeneration();
// Registers a class into a registry that is still being built.
ATOM RegisterClassInto(WindowSystem& ws, const WNDCLASSEX& wc);
// The classes every process has (the standard controls), registered once.
void RegisterSystemClasses(WindowSystem& ws);
// Who moves the activation: the program, which asks the desktop for the
// focus too, or the desktop, whose focus is there already (asking again
// could bring back a focus the desktop has moved on from since).
enum class ActivatedBy { kProgram, kDesktop };
// SetActiveWindow's work.
HWND Activate(HWND hwnd, ActivatedBy by);
// Activates another window of the thread when the active one hides or goes.
void ActivateAnotherWindow(HWND leaving);
// Shows a top-level window's pixels through the backend.
void PresentWindow(HWND topLevel);
// Adds the top-level windows that owner owns, directly or not, in z-order.
void CollectOwned(HWND owner, std::vector<HWND>& out);
