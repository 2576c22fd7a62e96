/*
 * Stores lists of equally sized images as plain pixel arrays and draws them, clipped, into a DC. A
 * handle is only a key into one process-wide table, so each call first looks its list up there and
 * gives its failure answer when the key is unknown. Both ways of adding images go through one
 * routine that cuts a bitmap strip into cells and works out a transparency flag for each pixel.
 * Drawing reads those stored cells and does not need the source bitmap again.
 */
#include "platform/gui/controls/ImageList.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gui/gdi/GdiPaint.h"

namespace {

// The two vectors run in parallel: AddImages pushes to both, so an image index is good for both or
// for neither.
struct ImageListData {
  int cx;
  int cy;
  UINT flags;
  // Each image: cx * cy pixels and whether each is transparent.
  std::vector<std::vector<uint32_t>> pixels;
  std::vector<std::vector<bool>> clear;
};

struct ImageLists {
  std::mutex lock;
  std::unordered_map<HIMAGELIST, std::unique_ptr<ImageListData>> lists;
  uintptr_t next = 0x60000000;
};

// Allocated once and not deleted, so the table still exists for code that runs during program
// exit.
ImageLists& AllImageLists() {
  static ImageLists* lists = new ImageLists;
  return *lists;
}

// The lock covers the lookup only. The pointer stays good until ImageList_Destroy erases the
// entry, since later inserts do not move the data behind the unique_ptr.
ImageListData* FindImageList(HIMAGELIST list) {
  std::lock_guard<std::mutex> guard(AllImageLists().lock);
  const auto it = AllImageLists().lists.find(list);
  return it == AllImageLists().lists.end() ? nullptr : it->second.get();
}

int AddImages(ImageListData& data, const Surface& image, const Surface* mask, bool keyed, uint32_t key) {
  if (data.cx <= 0 || image.height < data.cy) return -1;
  const int first = static_cast<int>(data.pixels.size());
  // Only whole cells are taken: a bitmap 50 wide with cx 16 gives cells at 0, 16 and 32, and the
  // last 2 columns are ignored.
  for (int left = 0; left + data.cx <= image.width; left += data.cx) {
    std::vector<uint32_t> pixels(static_cast<size_t>(data.cx) * data.cy);
    std::vector<bool> clear(pixels.size(), false);
    for (int y = 0; y < data.cy; ++y)
      for (int x = 0; x < data.cx; ++x) {
        const size_t i = static_cast<size_t>(y) * data.cx + x;
        pixels[i] = image.Row(y)[left + x] & 0x00FFFFFF;
        // A colour key marks pixels whatever the list's flags are; a mask bitmap counts only in a
        // list created with ILC_MASK.
        if (keyed) clear[i] = pixels[i] == key;
        else if (mask && (data.flags & ILC_MASK)) clear[i] = (mask->Row(y)[left + x] & 0x00FFFFFF) != 0;
      }
    data.pixels.push_back(std::move(pixels));
    data.clear.push_back(std::move(clear));
  }
  // A bitmap narrower than one cell adds nothing and answers -1.
  return static_cast<int>(data.pixels.size()) > first ? first : -1;
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0) return nullptr;
  auto data = std::make_unique<ImageListData>(ImageListData{cx, cy, flags, {}, {}});
  std::lock_guard<std::mutex> guard(AllImageLists().lock);
  HIMAGELIST handle = reinterpret_cast<HIMAGELIST>(AllImageLists().next);
  // Handles only count up, so a destroyed list's handle is not given to the next list.
  AllImageLists().next += 4;
  AllImageLists().lists[handle] = std::move(data);
  return handle;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  std::lock_guard<std::mutex> guard(AllImageLists().lock);
  return AllImageLists().lists.erase(list) > 0;
}

int ImageList_GetImageCount(HIMAGELIST list) {
  const ImageListData* data = FindImageList(list);
  return data ? static_cast<int>(data->pixels.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  const ImageListData* data = FindImageList(list);
  if (!data || !cx || !cy) return FALSE;
  *cx = data->cx;
  *cy = data->cy;
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  ImageListData* data = FindImageList(list);
  const BitmapData* bitmap = FindBitmap(image);
  if (!data || !bitmap) return -1;
  const BitmapData* maskBitmap = FindBitmap(mask);
  return AddImages(*data, *bitmap->surface, maskBitmap ? maskBitmap->surface.get() : nullptr, false, 0);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
  ImageListData* data = FindImageList(list);
  const BitmapData* bitmap = FindBitmap(image);
  if (!data || !bitmap) return -1;
  return AddImages(*data, *bitmap->surface, nullptr, true, bitmap->surface->Encode(maskColor));
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  const ImageListData* data = FindImageList(list);
  const DrawTarget t = ResolveDc(hdc);
  if (!data || !t || index < 0 || index >= static_cast<int>(data->pixels.size())) return FALSE;
  const auto& pixels = data->pixels[static_cast<size_t>(index)];
  const auto& clear = data->clear[static_cast<size_t>(index)];
  // A list with ILC_MASK skips its clear pixels even when drawn with ILD_NORMAL.
  const bool transparent = (style & ILD_TRANSPARENT) || (data->flags & ILC_MASK);
  const POINT p = t.ToDevice(POINT{x, y});
  t.clip->ForEachIn(RECT{p.x, p.y, p.x + data->cx, p.y + data->cy}, [&](const RECT& r) {
    for (int py = r.top; py < r.bottom; ++py) {
      uint32_t* row = t.surface->Row(py + t.origin.y) + t.origin.x;
      for (int px = r.left; px < r.right; ++px) {
        // Clipping may start inside the image, so the index is taken from the image's corner: with
        // p at (10, 20) and cx 16, pixel (13, 22) reads 2 * 16 + 3 = 35.
        const size_t i = static_cast<size_t>(py - p.y) * data->cx + (px - p.x);
        if (transparent && clear[i]) continue;
        row[px] = t.surface->Quantize(pixels[i]);
      }
    }
  });
  return TRUE;
}
