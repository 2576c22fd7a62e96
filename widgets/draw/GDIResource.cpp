// The font cache and the fixed sets of cursors, colours, pens and brushes.
#include "widgets/draw/GDIResource.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/WidgetsResource.h"

namespace {

constexpr const char16_t* kFaces[8] = {u"宋体", u"Fixedsys", u"黑体", u"楷体_GB2312", u"System",
                                       u"Arial Unicode MS", u"Arial", u"新宋体"};
// Negative heights make CreateFont match the character height; a positive one would mean the cell
// height, leading included.
constexpr int kHeights[4] = {-12, -14, -16, -20};

// A pen slot: style, width, and a colour or a colour slot.
struct PenRecipe {
  int style;
  int width;
  COLORREF color;
  int colorSlot = -1;  // reads colors[] when not -1
};

}  // namespace

GDIResource* GDIResource::GetInstance() {
  static GDIResource instance;
  return &instance;
}

GDIResource::~GDIResource() { _ReleaseFonts(); }

// Masking lets any int give a valid key: face 2, size 1, bold is 8 | 2 | 0x20 = 0x2A, and size 5
// counts as 1.
uint16_t GDIResource::FontKey(int face, int size, bool bold, bool italic, bool underline) {
  return static_cast<uint16_t>(((size & 3) << 3) | (face & 7) | (bold ? 0x20 : 0) | (italic ? 0x40 : 0) |
                               (underline ? 0x80 : 0));
}

// Key and CreateFont use the same masks, so face 10 finds the font of face 2. The map holds
// unique_ptrs, so pointers already handed out stay valid while further fonts are added.
CFont* GDIResource::GetFont(int face, int size, bool bold, bool italic, bool underline) {
  const uint16_t key = FontKey(face, size, bold, italic, underline);
  if (const auto found = m_fonts.find(key); found != m_fonts.end()) return found->second.get();
  auto font = std::make_unique<CFont>();
  font->CreateFont(kHeights[size & 3], 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? 1 : 0, underline ? 1 : 0, 0,
                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                   DEFAULT_PITCH | FF_DONTCARE, kFaces[face & 7]);
  return m_fonts.emplace(key, std::move(font)).first->second.get();
}

// GetColorRef has to run before GetPen and GetBrush, which copy values out of colors[]; in another
// order they would be built from zeros or from the previous set.
bool GDIResource::Init() {
  GetCursor();
  GetColorRef();
  GetPen();
  GetBrush();
  return true;
}

void GDIResource::GetCursor() {
  cursorArrow = LoadCursor(nullptr, IDC_ARROW);
  cursorWait = LoadCursor(nullptr, IDC_WAIT);
  const LPCTSTR hand = MAKEINTRESOURCE(IDC_WIDGETS_HAND);
  WidgetsResourceHandle();
  cursorHand = LoadCursor(FindCursorModule(hand), hand);
}

// Takes the system colours as they are at this moment; a later change of the desktop colours needs
// another Init to reach the pens and brushes too. For slot 3, blue 225 becomes 220 and blue 3
// wraps to 254.
void GDIResource::GetColorRef() {
  colors[0] = GetSysColor(COLOR_BTNFACE);
  colors[1] = GetSysColor(COLOR_BTNSHADOW);
  colors[2] = GetSysColor(COLOR_INFOBK);
  // Blue less 5 in byte arithmetic, red and green kept.
  colors[3] = (colors[2] & 0x0000FFFFu) | (static_cast<COLORREF>(static_cast<BYTE>(GetBValue(colors[2]) - 5)) << 16);
  const COLORREF setA[4] = {RGB(0, 255, 255), RGB(255, 255, 0), RGB(255, 128, 64), RGB(128, 128, 64)};
  const COLORREF setB[6] = {RGB(255, 255, 255), RGB(0, 255, 255), RGB(255, 255, 0),
                            RGB(0, 255, 0),     RGB(255, 0, 0),   RGB(255, 0, 255)};
  std::copy(std::begin(setA), std::end(setA), colors + 4);
  std::copy(std::begin(setB), std::end(setB), colors + 8);
}

// The table lists the 32 owned pens in slot order, without the aliases, so an inserted row moves
// the pens after it. Dotted rows stay at width 1 because CreatePen draws wider ones solid.
void GDIResource::GetPen() {
  // Slot 4 + i is set A's colour i, slot 8 + i set B's.
  const PenRecipe owned[] = {
      {PS_SOLID, 1, RGB(0, 0, 0)},      {PS_SOLID, 1, RGB(0, 0, 255)},  {PS_SOLID, 1, RGB(255, 255, 0)},
      {PS_SOLID, 1, RGB(255, 0, 255)},  {PS_SOLID, 1, 0, 4},            {PS_SOLID, 1, 0, 5},
      {PS_SOLID, 1, 0, 6},              {PS_SOLID, 1, 0, 7},            {PS_SOLID, 1, RGB(255, 255, 255)},
      // 15-20
      {PS_SOLID, 2, 0, 8},              {PS_SOLID, 1, 0, 9},            {PS_DOT, 1, 0, 10},
      {PS_DOT, 1, 0, 11},               {PS_DOT, 1, 0, 12},             {PS_DOT, 1, 0, 13},
      // 21-26
      {PS_SOLID, 4, 0, 8},              {PS_SOLID, 3, 0, 9},            {PS_SOLID, 2, 0, 10},
      {PS_SOLID, 1, 0, 11},             {PS_DOT, 1, 0, 12},             {PS_DASHDOT, 1, 0, 13},
      // 27-37
      {PS_SOLID, 1, RGB(255, 0, 0)},    {PS_SOLID, 1, RGB(160, 0, 0)},  {PS_SOLID, 1, RGB(0, 255, 0)},
      {PS_SOLID, 1, RGB(0, 94, 0)},     {PS_SOLID, 1, 0, 0},            {PS_SOLID, 1, RGB(238, 238, 238)},
      {PS_SOLID, 1, 0, 1},              {PS_DOT, 1, RGB(255, 255, 255)}, {PS_DOT, 1, RGB(0, 255, 0)},
      {PS_DOT, 1, RGB(160, 0, 0)},      {PS_DOT, 1, 0, 1},
  };
  _ReleasePen();  // a second Init replaces the first set
  int slot = 0;
  for (const PenRecipe& recipe : owned) {
    // After nine rows the target jumps by six: row 9, counted from 0, fills slot 15 and row 31 the
    // last slot, 37.
    if (slot == 9) slot = 15;  // 9-14 are aliases, filled below
    pens[slot++] = new CPen(recipe.style, recipe.width, recipe.colorSlot < 0 ? recipe.color : colors[recipe.colorSlot]);
  }
  // Copies pointers, not pens, so it must follow the loop that fills 15-20.
  for (int i = 0; i < 6; ++i) pens[9 + i] = pens[15 + i];
}

void GDIResource::GetBrush() {
  const COLORREF solid[kBrushCount] = {RGB(255, 255, 255), RGB(0, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                       RGB(255, 0, 0),     RGB(160, 0, 0), RGB(0, 0, 255),   RGB(0, 0, 160),
                                       colors[0],          colors[1],      0,                RGB(0, 255, 255),
                                       colors[2],          colors[3],      RGB(0, 64, 128)};
  _ReleaseBrush();  // a second Init replaces the first set
  for (int i = 0; i < kBrushCount; ++i) {
    brushes[i] = new CBrush;
    if (i != 10) {
      brushes[i]->CreateSolidBrush(solid[i]);
      continue;
    }
    const LPCTSTR checker = MAKEINTRESOURCE(IDB_WIDGETS_CHECKER);
    WidgetsResourceHandle();
    // The brush keeps its own copy of the pattern, so the bitmap may go at the end of this block.
    CBitmap pattern;
    pattern.Attach(LoadBitmap(FindBitmapModule(checker), checker));
    brushes[i]->CreatePatternBrush(&pattern);
  }
}

// Font pointers handed out before are dangling after this. GetFont makes fonts again on demand,
// but pens and brushes stay null until Init, GetPen or GetBrush runs.
bool GDIResource::Release() {
  _ReleasePen();
  _ReleaseBrush();
  _ReleaseFonts();
  return true;
}

void GDIResource::_ReleaseFonts() { m_fonts.clear(); }

void GDIResource::_ReleasePen() {
  for (int i = 0; i < kPenCount; ++i) {
    // Deleting 9-14 as well would free the pens of 15-20 twice. Nulling each slot lets the release
    // run again, as it does inside GetPen.
    if (i < 9 || i > 14) delete pens[i];
    pens[i] = nullptr;
  }
}

void GDIResource::_ReleaseBrush() {
  // Taken by reference, so that the null reaches the array and not a copy.
  for (CBrush*& brush : brushes) {
    delete brush;
    brush = nullptr;
  }
}
