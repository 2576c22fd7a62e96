#pragma once
// The basic Windows types of the window system: handles, message parameters,
// points, rectangles and colours, with the Windows widths.
#include <cstdint>

#include "platform/base/Types.h"

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using LONG_PTR = intptr_t;
using ULONG_PTR = uintptr_t;
using DWORD_PTR = uintptr_t;
using ATOM = WORD;
using COLORREF = DWORD;
using HANDLE = void*;
using LPVOID = void*;
using LPCVOID = const void*;

#define CALLBACK

#define QN_DECLARE_HANDLE(name) \
  struct name##__;              \
  using name = name##__*

QN_DECLARE_HANDLE(HWND);
QN_DECLARE_HANDLE(HDC);
QN_DECLARE_HANDLE(HINSTANCE);
QN_DECLARE_HANDLE(HMENU);
QN_DECLARE_HANDLE(HICON);
QN_DECLARE_HANDLE(HMONITOR);
QN_DECLARE_HANDLE(HBRUSH);
QN_DECLARE_HANDLE(HPEN);
QN_DECLARE_HANDLE(HFONT);
QN_DECLARE_HANDLE(HBITMAP);
QN_DECLARE_HANDLE(HRGN);
QN_DECLARE_HANDLE(HPALETTE);
QN_DECLARE_HANDLE(HHOOK);
using HMODULE = HINSTANCE;
using HCURSOR = HICON;
using HGDIOBJ = void*;

struct POINT {
  LONG x;
  LONG y;
};
struct SIZE {
  LONG cx;
  LONG cy;
};
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>(c >> 8); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>(c >> 16); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr WORD MAKEWORD(BYTE low, BYTE high) { return static_cast<WORD>(low | (high << 8)); }
constexpr LONG MAKELONG(WORD low, WORD high) {
  return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<DWORD>(MAKELONG(low, high)); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return static_cast<DWORD>(MAKELONG(low, high)); }
constexpr LRESULT MAKELRESULT(WORD low, WORD high) { return static_cast<DWORD>(MAKELONG(low, high)); }
// Signed coordinates packed in a message parameter.
constexpr int GET_X_LPARAM(LPARAM l) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(l))); }
constexpr int GET_Y_LPARAM(LPARAM l) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(l))); }
constexpr LPARAM MAKEPOINTLPARAM(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(x)), static_cast<WORD>(static_cast<int16_t>(y)));
}

// A resource named by number rather than by text.
inline LPCTSTR MAKEINTRESOURCE(uintptr_t id) { return reinterpret_cast<LPCTSTR>(id & 0xFFFF); }
inline bool IS_INTRESOURCE(LPCTSTR name) { return (reinterpret_cast<uintptr_t>(name) >> 16) == 0; }
