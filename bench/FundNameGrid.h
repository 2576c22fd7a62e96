#pragma once
// The scene of the grid-drawing benchmarks: a 1920 x 1080 screen of 40 rows
// by 50 cells, each a fund's short name, with grid lines between.
namespace bench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr int kCellWidth = kWidth / kColumns;
constexpr int kCellHeight = kHeight / kRows;
const char16_t* const kNames[] = {u"华夏成长", u"嘉实增长", u"南方积配", u"易方达", u"博时价值", u"广发稳健"};
const char* const kNamesUtf8[] = {"华夏成长", "嘉实增长", "南方积配", "易方达", "博时价值", "广发稳健"};

}  // namespace bench
