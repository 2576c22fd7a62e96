// Window records, classes, creation, destruction and the tree.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/base/Thread.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/StyleChange.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"

namespace {

std::u16string ClassKey(LPCTSTR name) {
  CString key(name);
  key.MakeLower();
  return key.Str();
}

WindowSystem* MakeWindowSystem() {
  auto* ws = new WindowSystem;
  WNDCLASSEX desktopClass{};
  desktopClass.lpfnWndProc = DefWindowProc;
  desktopClass.lpszClassName = u"#32769";
  RegisterClassInto(*ws, desktopClass);
  auto desktop = std::make_shared<WindowData>();
  desktop->handle = reinterpret_cast<HWND>(ws->nextHandle);
  ws->nextHandle += 4;
  desktop->windowClass = ws->classes[u"#32769"];
  desktop->proc = DefWindowProc;
  desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
  desktop->rect = VirtualScreenRect();
  desktop->client = {0, 0, desktop->rect.right - desktop->rect.left, desktop->rect.bottom - desktop->rect.top};
  ws->desktop = desktop->handle;
  ws->windows[desktop->handle] = desktop;
  RegisterSystemClasses(*ws);
  return ws;
}

POINT DefaultPosition(int index) {
  const RECT work = PrimaryMonitor(GetBackend().Monitors()).work;
  const int step = 26 * (index % 8);
  return {work.left + step, work.top + step};
}

}  // namespace

WindowSystem& Windows() {
  static WindowSystem* ws = MakeWindowSystem();
  return *ws;
}

WindowData* FindWindowData(HWND hwnd) {
  auto& windows = Windows().windows;
  const auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

WindowData* DesktopData() { return FindWindowData(Windows().desktop); }

bool IsTopLevel(const WindowData& w) { return w.parent == Windows().desktop; }

WindowData* TopLevelOf(WindowData* w) {
  while (w && !IsTopLevel(*w) && w->parent) w = FindWindowData(w->parent);
  return w;
}

RECT WindowScreenRect(const WindowData& w) {
  if (!w.parent || IsTopLevel(w)) return w.rect;
  const WindowData* parent = FindWindowData(w.parent);
  if (!parent) return w.rect;
  const POINT origin = ClientScreenOrigin(*parent);
  return {w.rect.left + origin.x, w.rect.top + origin.y, w.rect.right + origin.x, w.rect.bottom + origin.y};
}

POINT ClientScreenOrigin(const WindowData& w) {
  const RECT r = WindowScreenRect(w);
  return {r.left + w.client.left, r.top + w.client.top};
}

RECT ClientBounds(const WindowData& w) {
  return {0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
}

RECT ClientScreenRect(const WindowData& w) {
  const POINT o = ClientScreenOrigin(w);
  return {o.x, o.y, o.x + w.client.right - w.client.left, o.y + w.client.bottom - w.client.top};
}

bool IsReallyVisible(const WindowData& w) {
  for (const WindowData* p = &w; p; p = p->parent ? FindWindowData(p->parent) : nullptr) {
    if (!(p->style & WS_VISIBLE)) return false;
    if (p->handle == Windows().desktop) return true;
  }
  return true;
}

std::shared_ptr<WindowClassData> FindClassData(LPCTSTR name) {
  auto& ws = Windows();
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) {
    const ATOM atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    for (auto& [key, data] : ws.classes)
      if (data->atom == atom) return data;
    return nullptr;
  }
  const auto it = ws.classes.find(ClassKey(name));
  return it == ws.classes.end() ? nullptr : it->second;
}

std::vector<HWND>& SiblingList(WindowData& w) { return FindWindowData(w.parent)->children; }

void BumpGeneration() { ++Windows().generation; }

ATOM RegisterClassInto(WindowSystem& ws, const WNDCLASSEX& wc) {
  if (!wc.lpszClassName || IS_INTRESOURCE(wc.lpszClassName) || !wc.lpfnWndProc) return 0;
  const std::u16string key = ClassKey(wc.lpszClassName);
  if (ws.classes.count(key)) return 0;
  auto data = std::make_shared<WindowClassData>();
  data->name = wc.lpszClassName;
  data->atom = ws.nextAtom++;
  data->style = wc.style;
  data->proc = wc.lpfnWndProc;
  data->classExtra = std::max(wc.cbClsExtra, 0);
  data->windowExtra = std::max(wc.cbWndExtra, 0);
  data->instance = wc.hInstance;
  data->icon = wc.hIcon;
  data->cursor = wc.hCursor;
  data->background = wc.hbrBackground;
  data->extra.assign(static_cast<size_t>(data->classExtra), 0);
  ws.classes[key] = data;
  return data->atom;
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc) return 0;
  auto& ws = Windows();
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  return RegisterClassInto(ws, *wc);
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  const WNDCLASSEX ex = {sizeof(WNDCLASSEX), wc->style,     wc->lpfnWndProc,   wc->cbClsExtra,
                         wc->cbWndExtra,      wc->hInstance, wc->hIcon,         wc->hCursor,
                         wc->hbrBackground,   wc->lpszMenuName, wc->lpszClassName, nullptr};
  return RegisterClassEx(&ex);
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE) {
  auto& ws = Windows();
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  const auto data = FindClassData(className);
  if (!data) return FALSE;
  for (auto& [handle, w] : ws.windows)
    if (w->windowClass == data) return FALSE;
  ws.classes.erase(ClassKey(data->name));
  return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCTSTR className, WNDCLASSEX* wc) {
  auto& ws = Windows();
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  const auto data = FindClassData(className);
  if (!data || !wc) return FALSE;
  *wc = {sizeof(WNDCLASSEX), data->style,    data->proc,   data->classExtra, data->windowExtra,
         data->instance,     data->icon,     data->cursor, data->background, nullptr,
         className,          nullptr};
  return data->atom;
}

int GetClassName(HWND hwnd, LPTSTR buffer, int size) {
  auto& ws = Windows();
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  const int n = std::min(w->windowClass->name.GetLength(), size - 1);
  std::copy_n(w->windowClass->name.GetString(), n, buffer);
  buffer[n] = 0;
  return n;
}

CreateWindowHook SetCreateWindowHook(CreateWindowHook hook) {
  auto& ws = Windows();
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  return std::exchange(ws.createHook, hook);
}

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  auto& ws = Windows();
  ThreadData& thread = CurrentThread();
  HWND hwnd;
  CreateWindowHook hook;
  const bool visible = (style & WS_VISIBLE) != 0;
  {
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    const auto windowClass = FindClassData(className);
    if (!windowClass) return nullptr;
    WindowData* parentData = parent ? FindWindowData(parent) : nullptr;
    if ((style & WS_CHILD) && !parentData) return nullptr;

    auto w = std::make_shared<WindowData>();
    hwnd = reinterpret_cast<HWND>(ws.nextHandle);
    ws.nextHandle += 4;
    w->handle = hwnd;
    w->windowClass = windowClass;
    w->proc = windowClass->proc;
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    w->thread = thread.id;
    w->extra.assign(static_cast<size_t>(windowClass->windowExtra), 0);
    if (style & WS_CHILD) {
      w->parent = parent;
      w->id = reinterpret_cast<UINT_PTR>(menu);
    } else {
      w->parent = ws.desktop;
      w->menu = menu;
      if (parentData) {
        WindowData* root = TopLevelOf(parentData);
        w->owner = root ? root->handle : nullptr;
      }
      // Overlapped windows always have a caption and clip their siblings.
      if (!(style & WS_POPUP)) w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
      if (x == CW_USEDEFAULT) {
        const RECT work = PrimaryMonitor(GetBackend().Monitors()).work;
        const POINT p = (style & WS_POPUP) ? POINT{0, 0} : DefaultPosition(static_cast<int>(ws.windows.size()));
        x = p.x;
        y = p.y;
        if (width == CW_USEDEFAULT && !(style & WS_POPUP)) {
          width = (work.right - work.left) * 3 / 4;
          height = (work.bottom - work.top) * 3 / 4;
        }
      }
    }
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
    w->rect = WindowRectAt(x, y, width, height);
    w->client = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    WindowData* container = FindWindowData(w->parent);
    // A new top-level window goes on top; a new child goes below its siblings,
    // so the first control created stays first in z-order and tab order.
    if (style & WS_CHILD)
      container->children.push_back(hwnd);
    else
      container->children.insert(container->children.begin(), hwnd);
    if (IsTopLevel(*w)) w->surface = Surface::Create(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
    ws.windows[hwnd] = w;
    BumpGeneration();
    hook = ws.createHook;
  }
  if (!(style & WS_CHILD)) GetBackend().CreateTopLevel(hwnd);
  if (hook) hook(hwnd);

  CREATESTRUCT cs = {param, instance, menu, parent, height, width, y, x,
                     static_cast<LONG>(style), windowName, className, exStyle};
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  {
    RECT r;
    {
      std::lock_guard<std::recursive_mutex> guard(ws.lock);
      WindowData* w = FindWindowData(hwnd);
      if (!w) return nullptr;
      r = w->rect;
    }
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return nullptr;
    w->client = {r.left - w->rect.left, r.top - w->rect.top, r.right - w->rect.left, r.bottom - w->rect.top};
    BumpGeneration();
  }
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  RECT client;
  GetClientRect(hwnd, &client);
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  POINT origin = {0, 0};
  {
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    if (const WindowData* w = FindWindowData(hwnd))
      origin = {w->rect.left + w->client.left, w->rect.top + w->client.top};
  }
  SendMessage(hwnd, WM_MOVE, 0, MAKEPOINTLPARAM(origin.x, origin.y));
  if (visible && IsWindow(hwnd)) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

void CollectOwned(HWND owner, std::vector<HWND>& out) {
  for (HWND top : DesktopData()->children) {
    const WindowData* w = FindWindowData(top);
    if (w && w->owner == owner && std::find(out.begin(), out.end(), top) == out.end()) {
      out.push_back(top);
      CollectOwned(top, out);
    }
  }
}

namespace {

void CollectDescendants(const WindowData& w, std::vector<HWND>& out) {
  for (HWND child : w.children) {
    out.push_back(child);
    CollectDescendants(*FindWindowData(child), out);
  }
}

void SendDestroy(HWND hwnd) {
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    if (const WindowData* w = FindWindowData(hwnd)) children = w->children;
  }
  for (HWND child : children) SendDestroy(child);
}

void SendNcDestroyAndFree(HWND hwnd) {
  std::vector<HWND> children;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    if (const WindowData* w = FindWindowData(hwnd)) children = w->children;
  }
  for (HWND child : children) SendNcDestroyAndFree(child);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  bool topLevel = false;
  {
    auto& ws = Windows();
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return;
    topLevel = IsTopLevel(*w);
    if (WindowData* parent = FindWindowData(w->parent)) std::erase(parent->children, hwnd);
    for (auto& [handle, other] : ws.windows)
      if (other->owner == hwnd) other->owner = nullptr;
    if (ws.foreground == hwnd) ws.foreground = nullptr;
    ws.windows.erase(hwnd);
    BumpGeneration();
  }
  if (topLevel) GetBackend().DestroyTopLevel(hwnd);
}

// Forgets the window in the thread's focus, activation and capture, and
// drops its timers and frame scroll bars.
void ForgetInThread(const std::vector<HWND>& tree) {
  for (HWND h : tree) ForgetWindowScrollBars(h);
  ThreadData& thread = CurrentThread();
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    for (HWND h : tree) {
      if (thread.focus == h) thread.focus = nullptr;
      if (thread.capture == h) thread.capture = nullptr;
    }
  }
  std::lock_guard<std::mutex> guard(thread.mutex);
  std::erase_if(thread.timers, [&](const TimerData& t) {
    return std::find(tree.begin(), tree.end(), t.hwnd) != tree.end();
  });
}

}  // namespace

BOOL DestroyWindow(HWND hwnd) {
  auto& ws = Windows();
  std::vector<HWND> owned;
  std::vector<HWND> tree;
  {
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w || w->destroying || hwnd == ws.desktop || w->thread != GetCurrentThreadId()) return FALSE;
    w->destroying = true;
    for (HWND top : DesktopData()->children) {
      const WindowData* o = FindWindowData(top);
      if (o && o->owner == hwnd) owned.push_back(top);
    }
    tree.push_back(hwnd);
    CollectDescendants(*w, tree);
  }
  for (HWND o : owned) DestroyWindow(o);
  if (IsWindowVisible(hwnd))
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  {
    // The focus leaves a window that is going away.
    HWND focus = GetFocus();
    if (focus && std::find(tree.begin(), tree.end(), focus) != tree.end()) SetFocus(nullptr);
    HWND capture = GetCapture();
    if (capture && std::find(tree.begin(), tree.end(), capture) != tree.end()) ReleaseCapture();
  }
  SendDestroy(hwnd);
  ForgetInThread(tree);
  SendNcDestroyAndFree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  if (!hwnd) return FALSE;
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  return FindWindowData(hwnd) != nullptr;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

namespace {

bool ReadExtra(const std::vector<BYTE>& extra, int index, size_t size, LONG_PTR* value) {
  if (index < 0 || static_cast<size_t>(index) + size > extra.size()) return false;
  if (size == sizeof(LONG)) {
    LONG v;
    std::memcpy(&v, extra.data() + index, sizeof v);
    *value = v;
  } else {
    std::memcpy(value, extra.data() + index, sizeof *value);
  }
  return true;
}

bool WriteExtra(std::vector<BYTE>& extra, int index, size_t size, LONG_PTR value) {
  if (index < 0 || static_cast<size_t>(index) + size > extra.size()) return false;
  if (size == sizeof(LONG)) {
    const LONG v = static_cast<LONG>(value);
    std::memcpy(extra.data() + index, &v, sizeof v);
  } else {
    std::memcpy(extra.data() + index, &value, sizeof value);
  }
  return true;
}

LONG_PTR GetWindowValue(HWND hwnd, int index, size_t size) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->IsChild() ? w->parent : w->owner);
    case GWLP_ID: return w->IsChild() ? static_cast<LONG_PTR>(w->id) : reinterpret_cast<LONG_PTR>(w->menu);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWLP_USERDATA: return w->userData;
  }
  LONG_PTR value = 0;
  ReadExtra(w->extra, index, size, &value);
  return value;
}

LONG_PTR SetStyleValue(HWND hwnd, int index, DWORD value) {
  STYLESTRUCT change{};
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w) return 0;
    change = {index == GWL_STYLE ? w->style : w->exStyle, value};
  }
  SendMessage(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    WindowData* w = FindWindowData(hwnd);
    if (!w) return 0;
    if (index == GWL_STYLE) {
      w->style = change.styleNew;
    } else {
      if (!(change.styleNew & WS_EX_LAYERED)) w->layeredFlags = 0;
      w->exStyle = change.styleNew;
    }
    BumpGeneration();
  }
  SendMessage(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
  return static_cast<LONG_PTR>(static_cast<LONG>(change.styleOld));
}

// Stores value in a field of any type and answers the field's old value.
template <class T>
LONG_PTR Replace(T& field, LONG_PTR value) {
  LONG_PTR old;
  if constexpr (std::is_pointer_v<T>) {
    old = reinterpret_cast<LONG_PTR>(field);
    field = reinterpret_cast<T>(value);
  } else {
    old = static_cast<LONG_PTR>(field);
    field = static_cast<T>(value);
  }
  return old;
}

LONG_PTR SetWindowValue(HWND hwnd, int index, size_t size, LONG_PTR value) {
  if (index == GWL_STYLE || index == GWL_EXSTYLE) return SetStyleValue(hwnd, index, static_cast<DWORD>(value));
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  WindowData* w = FindWindowData(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return Replace(w->proc, value);
    case GWLP_HINSTANCE: return Replace(w->instance, value);
    case GWLP_HWNDPARENT: return w->IsChild() ? 0 : Replace(w->owner, value);
    case GWLP_ID: return Replace(w->id, value);
    case GWLP_USERDATA: return Replace(w->userData, value);
  }
  LONG_PTR old = 0;
  ReadExtra(w->extra, index, size, &old);
  WriteExtra(w->extra, index, size, value);
  return old;
}

}  // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) { return GetWindowValue(hwnd, index, sizeof(LONG_PTR)); }

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  return SetWindowValue(hwnd, index, sizeof(LONG_PTR), value);
}

ULONG_PTR GetClassLongPtr(HWND hwnd, int index) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w) return 0;
  const WindowClassData& c = *w->windowClass;
  switch (index) {
    case GCLP_HBRBACKGROUND: return reinterpret_cast<ULONG_PTR>(c.background);
    case GCLP_HCURSOR: return reinterpret_cast<ULONG_PTR>(c.cursor);
    case GCLP_HICON: return reinterpret_cast<ULONG_PTR>(c.icon);
    case GCL_CBWNDEXTRA: return static_cast<ULONG_PTR>(c.windowExtra);
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c.proc);
    case GCL_STYLE: return c.style;
  }
  LONG_PTR value = 0;
  ReadExtra(c.extra, index, sizeof value, &value);
  return static_cast<ULONG_PTR>(value);
}

ULONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  WindowData* w = FindWindowData(hwnd);
  if (!w) return 0;
  WindowClassData& c = *w->windowClass;
  const ULONG_PTR old = GetClassLongPtr(hwnd, index);
  switch (index) {
    case GCLP_HBRBACKGROUND: c.background = reinterpret_cast<HBRUSH>(value); break;
    case GCLP_HCURSOR: c.cursor = reinterpret_cast<HCURSOR>(value); break;
    case GCLP_HICON: c.icon = reinterpret_cast<HICON>(value); break;
    case GCLP_WNDPROC: c.proc = reinterpret_cast<WNDPROC>(value); break;
    case GCL_STYLE: c.style = static_cast<UINT>(value); break;
    default: WriteExtra(c.extra, index, sizeof value, value); break;
  }
  return old;
}

namespace {

std::u16string PropKey(LPCTSTR name) {
  if (IS_INTRESOURCE(name)) return u"#" + CString(FormatString(u"%u", static_cast<unsigned>(reinterpret_cast<uintptr_t>(name)))).Str();
  return ClassKey(name);
}

}  // namespace

BOOL SetProp(HWND hwnd, LPCTSTR name, HANDLE data) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  WindowData* w = FindWindowData(hwnd);
  if (!w || !name) return FALSE;
  const std::u16string key = PropKey(name);
  for (auto& [k, v] : w->props)
    if (k == key) {
      v = data;
      return TRUE;
    }
  w->props.emplace_back(key, data);
  return TRUE;
}

HANDLE GetProp(HWND hwnd, LPCTSTR name) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || !name) return nullptr;
  const std::u16string key = PropKey(name);
  for (const auto& [k, v] : w->props)
    if (k == key) return v;
  return nullptr;
}

HANDLE RemoveProp(HWND hwnd, LPCTSTR name) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  WindowData* w = FindWindowData(hwnd);
  if (!w || !name) return nullptr;
  const std::u16string key = PropKey(name);
  for (auto it = w->props.begin(); it != w->props.end(); ++it)
    if (it->first == key) {
      HANDLE data = it->second;
      w->props.erase(it);
      return data;
    }
  return nullptr;
}

BOOL SetWindowText(HWND hwnd, LPCTSTR text) {
  return IsWindow(hwnd) && SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u""));
}

int GetWindowText(HWND hwnd, LPTSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

CString GetWindowTextString(HWND hwnd) {
  const int length = GetWindowTextLength(hwnd);
  CString text;
  const int n = GetWindowText(hwnd, text.GetBuffer(length + 1), length + 1);
  text.ReleaseBuffer(n);
  return text;
}

HWND GetDesktopWindow() { return Windows().desktop; }

HWND GetParent(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w) return nullptr;
  return w->IsChild() ? w->parent : w->owner;
}

HWND SetParent(HWND child, HWND newParent) {
  auto& ws = Windows();
  bool becameTop = false;
  bool leftTop = false;
  HWND old;
  {
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    WindowData* w = FindWindowData(child);
    if (!newParent) newParent = ws.desktop;
    WindowData* np = FindWindowData(newParent);
    if (!w || !np || child == ws.desktop) return nullptr;
    for (const WindowData* p = np; p; p = p->parent ? FindWindowData(p->parent) : nullptr)
      if (p->handle == child) return nullptr;
    old = w->parent;
    const bool wasTop = IsTopLevel(*w);
    std::erase(SiblingList(*w), child);
    w->parent = newParent;
    np->children.insert(np->children.begin(), child);
    becameTop = !wasTop && IsTopLevel(*w);
    leftTop = wasTop && !IsTopLevel(*w);
    if (becameTop) w->surface = Surface::Create(w->rect.right - w->rect.left, w->rect.bottom - w->rect.top);
    if (leftTop) w->surface.reset();
    BumpGeneration();
  }
  if (becameTop) GetBackend().CreateTopLevel(child);
  if (leftTop) GetBackend().DestroyTopLevel(child);
  InvalidateRect(child, nullptr, TRUE);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  auto& ws = Windows();
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  WindowData* w = FindWindowData(hwnd);
  if (!w || hwnd == ws.desktop) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return TopLevelOf(w)->handle;
    case GA_ROOTOWNER: {
      WindowData* root = TopLevelOf(w);
      while (root->owner)
        if (WindowData* o = FindWindowData(root->owner)) root = o;
        else break;
      return root->handle;
    }
  }
  return nullptr;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  WindowData* w = FindWindowData(hwnd);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  if (hwnd == Windows().desktop) return nullptr;
  const auto& list = SiblingList(*w);
  const auto it = std::find(list.begin(), list.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV: return it == list.begin() ? nullptr : *(it - 1);
  }
  return nullptr;
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

BOOL IsChild(HWND parent, HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  while (w && w->IsChild()) {
    if (w->parent == parent) return TRUE;
    w = FindWindowData(w->parent);
  }
  return FALSE;
}

HWND GetDlgItem(HWND parent, int id) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(parent);
  if (!w) return nullptr;
  for (HWND child : w->children)
    if (static_cast<int>(FindWindowData(child)->id) == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  return w && w->IsChild() ? static_cast<int>(w->id) : 0;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (processId) *processId = w ? 1 : 0;
  return w ? w->thread : 0;
}

namespace {

BOOL EnumList(const std::vector<HWND>& list, WNDENUMPROC proc, LPARAM lParam) {
  for (HWND h : list)
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> list;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(parent ? parent : GetDesktopWindow());
    if (!w) return FALSE;
    CollectDescendants(*w, list);
  }
  return EnumList(list, proc, lParam);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> list;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    list = DesktopData()->children;
  }
  return EnumList(list, proc, lParam);
}

BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> list;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    for (HWND h : DesktopData()->children)
      if (FindWindowData(h)->thread == threadId) list.push_back(h);
  }
  return EnumList(list, proc, lParam);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || !rect) return FALSE;
  *rect = WindowScreenRect(*w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || !rect) return FALSE;
  *rect = {0, 0, std::max(w->client.right - w->client.left, 0), std::max(w->client.bottom - w->client.top, 0)};
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || !pt) return FALSE;
  const POINT o = ClientScreenOrigin(*w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w || !pt) return FALSE;
  const POINT o = ClientScreenOrigin(*w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  POINT a{0, 0};
  POINT b{0, 0};
  if (from) {
    const WindowData* w = FindWindowData(from);
    if (!w) return 0;
    a = ClientScreenOrigin(*w);
  }
  if (to) {
    const WindowData* w = FindWindowData(to);
    if (!w) return 0;
    b = ClientScreenOrigin(*w);
  }
  const int dx = a.x - b.x;
  const int dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}
