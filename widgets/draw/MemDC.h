#pragma once
// Flicker-free painting: a memory device context laid over a rectangle of a
// real one. The caller draws into it like into any CDC; the destructor copies
// the picture back in one block, unturned or a quarter turn either way. The
// class also carries the toolkit's static drawing routines; each leaves the
// DC's selected objects, text colour and background mode as it found them.
#include <vector>

#include "platform/mfc/CDC.h"
#include "platform/mfc/CWnd.h"

namespace Qn::UI {

class MemDC : public CDC {
  DECLARE_DYNAMIC(MemDC)

 public:
  // With a quarter turn the caller draws in the turned frame: the surface is
  // the rectangle's height wide and its width high.
  enum tagEnumRotate { ROTATE_NONE = 0, ROTATE_CLOCKWISE = 1, ROTATE_COUNTERCLOCKWISE = 2 };
  // The background that starts the surface as a copy of the target.
  static constexpr COLORREF kCopyTarget = 0xFFFFFFFF;

  // An empty rect covers the target's clip box. A DC that cannot be made
  // leaves the object inert: it draws nowhere and copies nothing.
  MemDC(CDC* target, const CRect& rect = CRect(), COLORREF background = kCopyTarget,
        tagEnumRotate rotation = ROTATE_NONE);
  ~MemDC() override;

  // Copies the target's pixels under the rectangle into the surface, turned
  // into the surface's frame.
  void FromDC();
  // Cancels the copy-back.
  void Discard() { m_valid = false; }
  CBitmap* GetBitmap() { return &m_bitmap; }

  using CDC::FillRect;
  // A two-colour gradient, top to bottom when vertical is not 0, else left to right.
  static void FillRect(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int vertical);
  // A bar shaded edge, middle, edge across its width (vert) or height (hori).
  static void Draw_vert_bar(CDC* dc, const CRect& rect, COLORREF edge, COLORREF middle);
  static void Draw_hori_bar(CDC* dc, const CRect& rect, COLORREF edge, COLORREF middle);
  // A small solid arrow: direction 0 up, 1 down, 2 left, 3 right (others draw nothing).
  static void DrawTriangle(CDC* dc, const CRect& rect, int direction, COLORREF color);
  // The text's size as DrawText with DT_CALCRECT measures it on the screen.
  static CSize GetTextSize(const CString& text, CFont* font);
  // Rotation 1 reads top to bottom (always centred on one line), 2 bottom
  // to top with the caller's format; others draw unturned.
  static void DrawTextRotate(CDC* dc, const CString& text, const CRect& rect, UINT format, tagEnumRotate rotation);
  // One character (or string) under the other; align 0 top, 1 centre,
  // 2 bottom, 3 spread (any other draws nothing). Leaves the DC without a
  // clipping region.
  static void DrawTextVertically(CDC* dc, const CString& text, const CRect& rect, int spacing, int align);
  static void DrawTextVertically(CDC* dc, const std::vector<CString>& lines, const CRect& rect, int spacing,
                                 int align);
  static void ReplaceColor(CDC* dc, const CRect& rect, COLORREF from, COLORREF to);
  // Grey (6 green + 3 red + blue) / 10 in every channel.
  static void GrayRect(CDC* dc, const CRect& rect);
  // Turns a block a quarter; nothing unless the rectangles are non-empty
  // and each one's width is the other's height.
  static void Rotate90(CDC* src, const CRect& srcRect, CDC* dst, const CRect& dstRect, bool clockwise);
  static void Draw3DButton(CDC* dc, const CRect& rect, bool pressed);
  // Writes a BMP file at the display's depth (24 bits on true colour),
  // beside the target and renamed over it; false, with no file left, on failure.
  static bool SaveBmp(HBITMAP bitmap, const CString& path);
  // The client rectangle rect, or without it the whole window with its frame.
  static bool SaveBmp(CWnd* wnd, const CString& path, CRect* rect = nullptr);

 private:
  CDC* m_target = nullptr;
  CRect m_rect;
  CBitmap m_bitmap;
  CBitmap* m_previous = nullptr;
  bool m_valid = false;
  tagEnumRotate m_rotation = ROTATE_NONE;
  CSize m_size;  // of the surface
};

}  // namespace Qn::UI
