/*
 * Draws three illustrations with fixed pixel coordinates and returns each as an encoded BMP. Each
 * starts from the same framed paper with a title band and paints over it, so later shapes cover
 * earlier ones and the order of the calls is part of the picture. The coordinates are laid out for
 * the 400 x 300 canvas and do not scale with the size constants.
 */
#include "services/CalcTipPictures.h"

#include "services/BmpPicture.h"

namespace Qn::Services {

namespace {

// Components run red, green, blue: kRed leads with 214, kBlue ends with it.
constexpr BmpColour kPaper{246, 248, 251};
constexpr BmpColour kNavy{52, 92, 150};
constexpr BmpColour kWhite{255, 255, 255};
constexpr BmpColour kInk{64, 64, 72};
constexpr BmpColour kGrid{190, 198, 210};
constexpr BmpColour kStripe{232, 239, 248};
constexpr BmpColour kRed{214, 69, 65};
constexpr BmpColour kGreen{46, 160, 90};
constexpr BmpColour kOrange{240, 150, 40};
constexpr BmpColour kGold{250, 200, 70};
constexpr BmpColour kBlue{66, 133, 214};

// The paper with a frame and a title band whose white bar stands for the title.
BmpCanvas FramedPaper() {
  BmpCanvas canvas(kTipPictureWidth, kTipPictureHeight, kPaper);
  canvas.Frame(0, 0, kTipPictureWidth, kTipPictureHeight, 3, kNavy);
  // Starts at 3, where the frame's 3-pixel border ends.
  canvas.FillRect(3, 3, kTipPictureWidth - 3, 40, kNavy);
  canvas.FillRect(16, 16, 150, 26, kWhite);
  return canvas;
}

// Short dark bars, as text in a cell; their widths vary with the cell.
void TextBar(BmpCanvas& canvas, int left, int top, int cellWidth, int seed, BmpColour colour) {
  // The factor seed * 37 % 7 runs from 0 to 6, so the bar stays inside its cell. In a 73-pixel
  // cell, seed 13 gives 5, hence 24 + 26 = 50 pixels; the widest is 55, which ends at 61 with the
  // margin of 6.
  const int width = cellWidth / 3 + (seed * 37 % 7) * cellWidth / 14;
  canvas.FillRect(left + 6, top + 8, left + 6 + width, top + 14, colour);
}

void CheckMark(BmpCanvas& canvas, int left, int top, BmpColour colour) {
  // Both strokes share the point (left + 5, top + 11), so the tick has no gap at its corner.
  canvas.Line(left, top + 6, left + 5, top + 11, 3, colour);
  canvas.Line(left + 5, top + 11, left + 14, top, 3, colour);
}

}  // namespace

std::string EncodeReportPicture() {
  BmpCanvas canvas = FramedPaper();
  constexpr int kLeft = 16, kTop = 56, kRowHeight = 22, kRows = 10, kColumns = 5, kCellWidth = 73;
  canvas.FillRect(kLeft, kTop, kLeft + kColumns * kCellWidth, kTop + kRowHeight, kGrid);
  for (int row = 1; row < kRows; row += 2)
    canvas.FillRect(kLeft, kTop + row * kRowHeight, kLeft + kColumns * kCellWidth, kTop + (row + 1) * kRowHeight,
                    kStripe);
  // One line more than there are rows, to close the table at the bottom. The extra pixel on the
  // right fills the corner with the last vertical line.
  for (int row = 0; row <= kRows; ++row)
    canvas.FillRect(kLeft, kTop + row * kRowHeight, kLeft + kColumns * kCellWidth + 1, kTop + row * kRowHeight + 1,
                    kGrid);
  for (int column = 0; column <= kColumns; ++column)
    canvas.FillRect(kLeft + column * kCellWidth, kTop, kLeft + column * kCellWidth + 1, kTop + kRows * kRowHeight,
                    kGrid);
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      // Rises in red, falls in green, as the terminal shows them.
      const BmpColour colour = row == 0 ? kNavy : column < 2 ? kInk : (row + column) % 3 ? kRed : kGreen;
      TextBar(canvas, kLeft + column * kCellWidth, kTop + row * kRowHeight, kCellWidth, row * kColumns + column,
              colour);
    }
  return canvas.EncodeBmp();
}

std::string EncodeFilterPicture() {
  BmpCanvas canvas = FramedPaper();
  // Funds of every colour fall into the funnel; a few come out ticked.
  const BmpColour balls[] = {kRed, kGreen, kBlue, kGold, kRed, kBlue};
  // Balls are 22 wide and 26 apart, every second one 14 lower; the lowest ends at 88, above the
  // funnel's rim at 96.
  for (int i = 0; i < 6; ++i)
    canvas.FillEllipse(40 + i * 26, 52 + (i % 2) * 14, 62 + i * 26, 74 + (i % 2) * 14, balls[i]);
  canvas.FillTriangle(24, 96, 216, 96, 120, 196, kOrange);
  // Begins 10 pixels above the triangle's tip at 196, so that funnel and spout join.
  canvas.FillRect(108, 186, 132, 250, kOrange);
  canvas.Line(24, 96, 216, 96, 3, kNavy);
  for (int row = 0; row < 4; ++row) {
    const int top = 96 + row * 44;
    canvas.FillRect(240, top, 384, top + 32, row % 2 ? kStripe : kWhite);
    canvas.Frame(240, top, 384, top + 32, 1, kGrid);
    CheckMark(canvas, 250, top + 10, kGreen);
    TextBar(canvas, 270, top + 4, 110, row, kInk);
  }
  return canvas.EncodeBmp();
}

std::string EncodePickerPicture() {
  BmpCanvas canvas = FramedPaper();
  const BmpColour bars[] = {kBlue, kGreen, kRed, kGold, kBlue, kRed, kGreen, kOrange};
  const int heights[] = {90, 140, 200, 120, 170, 210, 100, 150};
  // Bars grow upwards from the baseline at 280, so the height of 210 starts at 70, clear of the
  // title band.
  for (int i = 0; i < 8; ++i)
    canvas.FillRect(24 + i * 44, 280 - heights[i], 56 + i * 44, 280, bars[i]);
  canvas.FillRect(16, 280, 384, 283, kInk);
  // A magnifier over the tallest bars.
  canvas.FillEllipse(170, 60, 290, 180, kNavy);
  // The smaller ellipse leaves a 10-pixel ring and hides the bars behind it, so a red strip is
  // drawn again inside the lens.
  canvas.FillEllipse(180, 70, 280, 170, kStripe);
  canvas.FillRect(245, 74, 257, 166, kRed);
  // The handle starts at the ring's outer edge, about 61 pixels from the centre (230, 120).
  canvas.Line(272, 164, 330, 226, 12, kNavy);
  return canvas.EncodeBmp();
}

}  // namespace Qn::Services
