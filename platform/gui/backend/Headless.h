#pragma once
// The headless backend (the default): a virtual screen of fixed size whose
// monitors a test may set, and nothing shown anywhere. With any backend,
// every window's pixels can be read here and written to PNG files.
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/backend/Backend.h"

std::unique_ptr<Backend> MakeHeadlessBackend();
// One 1920 x 1080 monitor whose work area leaves a 40-pixel task bar at the bottom.
std::vector<MonitorDesc> DefaultHeadlessMonitors();
// Replaces the monitors (the primary first); the desktop takes their bounds.
// Does nothing unless the headless backend is in use.
void SetHeadlessMonitors(const std::vector<MonitorDesc>& monitors);

// Where the input method was last placed in a top-level window (the caret,
// in the window's coordinates); false when never, or with another backend.
bool HeadlessInputMethodPlace(HWND topLevel, RECT* caret);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The whole window, frame included, as last drawn.
Image CaptureWindow(HWND hwnd);
Image CaptureClient(HWND hwnd);
// The desktop with the visible top-level windows over it in z-order, layered
// windows blended by their alpha and colour key.
Image CaptureScreen();
bool WritePng(const Image& image, const std::string& path);
bool WriteWindowPng(HWND hwnd, const std::string& path);
