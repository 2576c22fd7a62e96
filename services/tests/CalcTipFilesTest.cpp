// What the template tips offer, as the stand-in writes it: the two
// templates over the demo catalogue and the pictures, as 24-bit BMP files.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Bytes.h"
#include "platform/base/tests/TempFolder.h"
#include "services/BmpPicture.h"
#include "services/CalcConfigFiles.h"
#include "services/tests/CalcXml.h"
#include "services/CalcIndicatorCatalogue.h"
#include "services/CalcTemplates.h"
#include "services/CalcTipPictures.h"

namespace {

// One column of a template as its reader takes it.
struct TipColumn {
  std::map<std::string, std::string> values;  // element name → value
  int declaredCount = -1;                     // ParamValue's count, -1 without the element
  std::vector<std::string> params;
};

// Turns the root's children into columns in document order, except a Condition element, whose
// value goes to the out parameter. Without one the parameter keeps what the caller put in, so
// callers pass an empty string. Position matters: column 0 here is #1 in the condition text.
std::vector<TipColumn> TipColumns(const CalcXml& xml, std::string& condition) {
  std::vector<TipColumn> columns;
  for (xmlNodePtr item : CalcXmlChildren(xml.Root())) {
    if (CalcXmlName(item) == "Condition") {
      condition = CalcXmlAttribute(item, "value");
      continue;
    }
    TipColumn column;
    for (xmlNodePtr field : CalcXmlChildren(item)) {
      // ParamValue is the field with children of its own, so it is kept apart from the
      // name-to-value map. A field without a value attribute still gets an entry there, holding an
      // empty string.
      if (CalcXmlName(field) != "ParamValue") {
        column.values[CalcXmlName(field)] = CalcXmlAttribute(field, "value");
        continue;
      }
      // A ParamValue without a count gives std::stoi an empty string, which throws and so fails
      // the test. The count is kept beside the params it announces, so that ExpectSoundColumns can
      // compare the two.
      column.declaredCount = std::stoi(CalcXmlAttribute(field, "count"));
      for (xmlNodePtr param : CalcXmlChildren(field))
        column.params.push_back(CalcXmlAttribute(param, "value"));
    }
    columns.push_back(column);
  }
  return columns;
}

// Structure id → parameter count, from the struct.xml the stand-in writes.
std::map<int, int> TipStructSizes(const std::string& bytes) {
  std::map<int, int> sizes;
  const CalcXml xml(bytes);
  // Bytes that do not parse give a null root and so an empty map. The structSizes.at call in
  // ExpectSoundColumns then throws for the first indicator that has a structure.
  for (xmlNodePtr element : CalcXmlChildren(xml.Root()))
    sizes[std::stoi(CalcXmlAttribute(element, "value"))] = static_cast<int>(CalcXmlChildren(element).size());
  return sizes;
}

class CalcTipFilesTest : public testing::Test {
 protected:
  // Writes the whole configuration into the test's own folder, then builds the two lookup tables
  // the column checks need. The struct.xml must be on disk before it can be read, and a fatal
  // failure here keeps the test body from running.
  void SetUp() override {
    std::filesystem::create_directories(temp.Linux("program"));
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(temp.Linux("program"), "http://127.0.0.1:8123",
                                                   Qn::Services::MakeDemoUniverse(), error))
        << error;
    for (const auto& indicator : Qn::Services::DemoIndicatorCatalogue().indicators)
      indicators[indicator.id] = indicator;
    structSizes = TipStructSizes(temp.ReadFile("program/Config/Report/Common/struct.xml"));
  }

  // Each column names a catalogue indicator with as many values as its
  // structure takes, and the format a new column of it starts with; a
  // compared column is a variable whose operator the indicator allows.
  void ExpectSoundColumns(const std::vector<TipColumn>& columns) {
    // The ASSERTs below return from this helper alone, so the calling test goes on with its own
    // checks after one fails.
    for (size_t i = 0; i < columns.size(); ++i) {
      // Counted from 1, so a failure names the column by the same number as the condition's #1, #2
      // and so on.
      SCOPED_TRACE("column " + std::to_string(i + 1));
      const TipColumn& column = columns[i];
      ASSERT_TRUE(column.values.contains("IndId"));
      const auto found = indicators.find(std::stoi(column.values.at("IndId")));
      ASSERT_NE(found, indicators.end());
      const auto& indicator = found->second;
      // Structure id 0 stands for an indicator without parameters. Another id must be in
      // struct.xml, because at() throws on one that is not.
      const int size = indicator.structId ? structSizes.at(indicator.structId) : 0;
      EXPECT_EQ(static_cast<int>(column.params.size()), size);
      // An indicator without parameters must have no ParamValue element at all: -1 is what
      // TipColumns leaves when it met none, while an element with count 0 would give 0 and fail.
      EXPECT_EQ(column.declaredCount, size ? size : -1);
      // An indicator shown in a unit other than 1 starts with two decimals whatever its own
      // setting; otherwise its own decimals count.
      const int decimals = indicator.showUnit && indicator.defaultUnit != 1 ? 2 : indicator.decimals;
      // The format packs two numbers into one: decimals in the low 16 bits, the unit above them.
      // Unit 3 with 2 decimals is 2 + 3 * 65536 = 196610.
      EXPECT_EQ(column.values.at("CurFormat"), std::to_string(decimals + 65536 * indicator.defaultUnit));
      // CompOp is packed in the same way, operator low and magnitude high. A column without the
      // element counts as 0, which means not compared.
      const int word = column.values.contains("CompOp") ? std::stoi(column.values.at("CompOp")) : 0;
      // A yes-or-no column is never compared (the screen would give it no
      // value); as a condition it is a variable by its own value.
      const bool flag = indicator.resultType == Qn::Services::kCalcBoolean;
      EXPECT_FALSE(flag && word);
      if (!flag)
        EXPECT_EQ(column.values.at("IsVariable"), word ? "1" : "0");
      if (word) {
        // Operators are bits and filterLogic is the set an indicator allows, so one shared bit is
        // enough. The mask drops the magnitude, which could otherwise match unrelated bits.
        EXPECT_NE(indicator.filterLogic & (word & 0xFFFF), 0) << "operator " << (word & 0xFFFF);
        EXPECT_FALSE(column.values.at("Limits").empty());
      }
    }
  }

  TempFolder temp;
  // Catalogue indicators by id, copied in SetUp; the columns refer to them through IndId.
  std::map<int, Qn::Services::CalcIndicator> indicators;
  // Parameter count by structure id, as read back from the written struct.xml and not from the
  // catalogue, so the templates are checked against the file that goes with them.
  std::map<int, int> structSizes;
};

TEST_F(CalcTipFilesTest, TheFilterTemplateComparesFourColumnsAndCombinesThem) {
  const CalcXml xml(temp.ReadFile("program/Config/Report/Common/filterTemplate.xml"));
  ASSERT_NE(xml.Root(), nullptr);
  EXPECT_EQ(CalcXmlName(xml.Root()), "data");
  EXPECT_EQ(CalcXmlName(CalcXmlChildren(xml.Root()).back()), "Condition") << "the reader takes the last child as it";
  std::string condition;
  const auto columns = TipColumns(xml, condition);
  ExpectSoundColumns(columns);
  EXPECT_EQ(condition, "(#1 or #2 or #3) and #4");
  // Guards the indexing of columns[2] below and asks for at least one plain output column after
  // the four compared ones.
  ASSERT_GE(columns.size(), 5u);
  for (size_t i = 0; i < columns.size(); ++i)
    EXPECT_EQ(columns[i].values.at("IsVariable"), i < 4 ? "1" : "0") << "the conditions come first";
  // 基金规模 between 2 and 50 亿: operator 256 with magnitude 5.
  EXPECT_EQ(columns[2].values.at("CompOp"), std::to_string(256 + 5 * 65536));
  EXPECT_EQ(columns[2].values.at("Limits"), "2,50");
}

TEST_F(CalcTipFilesTest, TheReportTemplateHasOutputColumnsOnly) {
  const CalcXml xml(temp.ReadFile("program/Config/Report/Common/reportTemplate.xml"));
  ASSERT_NE(xml.Root(), nullptr);
  EXPECT_EQ(CalcXmlName(xml.Root()), "data");
  std::string condition;
  const auto columns = TipColumns(xml, condition);
  ExpectSoundColumns(columns);
  // Both a missing Condition and one with an empty value pass here, since TipColumns leaves or
  // sets the empty string.
  EXPECT_EQ(condition, "");
  EXPECT_GE(columns.size(), 5u);
  std::set<int> types;
  for (const TipColumn& column : columns) {
    EXPECT_FALSE(column.values.contains("CompOp"));
    types.insert(indicators.at(std::stoi(column.values.at("IndId"))).resultType);
  }
  // Set equality works both ways: all three result types must turn up among the columns, and no
  // other may.
  EXPECT_EQ(types, (std::set<int>{2, 3, 5})) << "figures, names and dates";
}

// The header fields of a 24-bit BMP and its pixels (0xRRGGBB, top-down),
// read here on their own.
struct TipBmp {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Any header field that does not fit gives back an empty 0 by 0 picture, so callers notice a bad
// file through their check of width and height.
TipBmp ReadTipBmp(const std::string& file) {
  TipBmp bmp;
  // The length test comes first because the conditions after it read header fields up to offset
  // 33; && and || stop at the first that decides.
  if (file.size() < 54 || file.substr(0, 2) != "BM" || At<uint32_t>(file, 2) != file.size() ||
      At<uint32_t>(file, 10) != 54 || At<uint32_t>(file, 14) != 40 || At<uint16_t>(file, 26) != 1 ||
      At<uint16_t>(file, 28) != 24 || At<uint32_t>(file, 30) != 0)
    return bmp;
  const int width = At<int32_t>(file, 18);
  const int height = At<int32_t>(file, 22);
  // Rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and fill 12. A negative
  // width gives nonsense here, but the next condition tests the signs before it uses the row size.
  const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  if (width <= 0 || height <= 0 || At<uint32_t>(file, 34) != row * height || file.size() != 54 + row * height)
    return bmp;
  bmp.width = width;
  bmp.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The file stores the bottom row first, so y = 0 is read from the last row. In a picture 2
      // pixels high with 12-byte rows it starts at 54 + 12 = 66.
      const size_t at = 54 + (height - 1 - y) * row + x * 3;
      // The bytes lie in the order blue, green, red. The casts to uint8_t matter where char is
      // signed: a byte such as 0xCC would otherwise turn negative and fill the upper bits.
      bmp.pixels.push_back(static_cast<uint8_t>(file[at + 2]) << 16 | static_cast<uint8_t>(file[at + 1]) << 8 |
                           static_cast<uint8_t>(file[at]));
    }
  return bmp;
}

TEST(BmpCanvasTest, RowsGoBottomUpInBlueGreenRedPaddedToFourBytes) {
  // The arguments of FillRect are left, top, right and bottom, with right and bottom exclusive: -5
  // to 1 colours just x = 0, and 1 to 7 just the second row.
  Qn::Services::BmpCanvas canvas(3, 2, {1, 2, 3});
  canvas.FillRect(2, 0, 9, 1, {0xAA, 0xBB, 0xCC});  // cut at the right edge
  canvas.FillRect(-5, 1, 1, 7, {0x10, 0x20, 0x30});  // cut at the left and bottom
  const std::string file = canvas.EncodeBmp();
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  EXPECT_EQ(file.substr(54), Bytes({0x30, 0x20, 0x10, 3, 2, 1, 3, 2, 1, 0, 0, 0,  // the bottom row first
                                    3, 2, 1, 3, 2, 1, 0xCC, 0xBB, 0xAA, 0, 0, 0}));
  // Reading the file back also covers the 54 header bytes, which the comparison above leaves out.
  const TipBmp bmp = ReadTipBmp(file);
  EXPECT_EQ(bmp.width, 3);
  EXPECT_EQ(bmp.height, 2);
}

TEST_F(CalcTipFilesTest, ThePicturesAreFramedAndColourful) {
  const struct {
    const char* file;
  } cases[] = {{"Common/report.bmp"}, {"Common/filter.bmp"}, {"Fund/xg.bmp"}};
  // Equal pictures collapse into one entry, so the final size check fails if two of the files show
  // the same image.
  std::set<std::vector<uint32_t>> pictures;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const TipBmp bmp = ReadTipBmp(temp.ReadFile(std::string("program/Config/Report/") + c.file));
    // Stops before front() and back() are called on the empty pixel list that ReadTipBmp returns
    // for a bad file.
    ASSERT_EQ(bmp.width, Qn::Services::kTipPictureWidth);
    ASSERT_EQ(bmp.height, Qn::Services::kTipPictureHeight);
    // The top left pixel sets the frame colour; the bottom right corner and the middle of the left
    // edge must match it.
    const uint32_t frame = bmp.pixels.front();
    EXPECT_EQ(bmp.pixels.back(), frame);
    EXPECT_EQ(bmp.pixels[bmp.width * (bmp.height / 2)], frame) << "the left edge";
    std::map<uint32_t, int> colours;
    for (const uint32_t pixel : bmp.pixels)
      ++colours[pixel];
    EXPECT_GE(colours.size(), 6u);
    int inked = 0;  // pixels of neither the paper nor the frame
    // Sampled at column 5 of the fifth row from the bottom, a spot that has to stay inside the
    // frame and free of drawing for the ink count to mean anything.
    const uint32_t paper = bmp.pixels[bmp.width * (bmp.height - 5) + 5];
    for (const auto& [colour, count] : colours)
      inked += colour == paper || colour == frame ? 0 : count;
    // More than a tenth of the area must be drawn on, so a framed but nearly blank picture fails.
    EXPECT_GT(inked, bmp.width * bmp.height / 10);
    pictures.insert(bmp.pixels);
  }
  EXPECT_EQ(pictures.size(), std::size(cases));
}

}  // namespace
