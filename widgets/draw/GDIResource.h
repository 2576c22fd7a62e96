#pragma once
// The process-wide cache of the toolkit's fonts: each font is created once,
// on its first request, and every later caller gets the same CFont. A font
// key is one byte: face index (bits 0-2), size index (bits 3-4), bold 0x20,
// italic 0x40, underline 0x80; key 0 (12-pixel "宋体") is the toolkit's
// default font and 0x20 its bold form. Init fills fixed sets of cursors,
// colours, pens and brushes besides; Release frees them. UI thread only.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/mfc/CGdiObject.h"

class GDIResource {
 public:
  static constexpr int kColorCount = 14;
  static constexpr int kBrushCount = 15;
  static constexpr int kPenCount = 38;

  // Built on first use; destroyed at process exit.
  static GDIResource* GetInstance();
  static CFont* Font(int face = 0, int size = 0, bool bold = false, bool italic = false, bool underline = false) {
    return GetInstance()->GetFont(face, size, bold, italic, underline);
  }
  // The key of the masked indices and flags.
  static uint16_t FontKey(int face, int size, bool bold, bool italic, bool underline);

  // The cached font of the key (created on a miss); never freed by callers,
  // valid until Release or process exit.
  CFont* GetFont(int face, int size, bool bold, bool italic, bool underline);
  // GetCursor, GetColorRef, GetPen, GetBrush in this order; true. A second
  // Init frees the pens and brushes of the first.
  bool Init();
  void GetCursor();
  void GetColorRef();
  void GetPen();
  void GetBrush();
  // Frees the pens (the 32 owned ones), brushes and fonts; true.
  bool Release();

  HCURSOR cursorArrow = nullptr;
  HCURSOR cursorWait = nullptr;
  HCURSOR cursorHand = nullptr;
  // 0 button face, 1 button shadow, 2 info background, 3 the latter with
  // blue less 5, 4-7 set A, 8-13 set B.
  COLORREF colors[kColorCount] = {};
  CBrush* brushes[kBrushCount] = {};
  // Slots 9-14 alias slots 15-20.
  CPen* pens[kPenCount] = {};

  ~GDIResource();
  GDIResource(const GDIResource&) = delete;
  GDIResource& operator=(const GDIResource&) = delete;

 protected:
  GDIResource() = default;
  void _ReleaseFonts();
  void _ReleasePen();
  void _ReleaseBrush();

 private:
  std::map<uint16_t, std::unique_ptr<CFont>> m_fonts;
};

// A geometric pen (PS_GEOMETRIC, solid brush) that owns its CPen and changes
// style, width or colour in place: the CPen stays, its GDI object is replaced.
class AutoPen {
 public:
  AutoPen();
  AutoPen(UINT style, int width, COLORREF color);
  AutoPen(const AutoPen& other);
  AutoPen& operator=(const AutoPen& other);
  virtual ~AutoPen();

  // The style word (with PS_GEOMETRIC), width and colour, read from the pen.
  UINT GetStyle() const;
  int GetWidth() const;
  COLORREF GetColor() const;
  // Nothing when equal to the current style word, else recreated with
  // style | PS_GEOMETRIC.
  void SetStyle(UINT style);
  // Below 1 counts as 1.
  void SetWidth(int width);
  void SetColor(COLORREF color);
  // Always recreates.
  void SetPen(UINT style, int width, COLORREF color);
  CPen* AsCPen() { return m_pen.get(); }
  operator CPen*() { return m_pen.get(); }

 private:
  EXTLOGPEN Describe() const;
  void Recreate(UINT styleWord, int width, COLORREF color);

  std::unique_ptr<CPen> m_pen;
};
