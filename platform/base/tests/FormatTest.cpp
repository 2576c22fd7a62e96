#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/base/CString.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct Case {
  const char16_t* format;
  std::vector<FormatArg> args;
  const char16_t* expected;
};

std::u16string Run(const Case& c) {
  CString s = u">";
  s.AppendFormatArgs(c.format, c.args.data(), c.args.size());
  return s.Str().substr(1);
}

void ExpectAll(const std::vector<Case>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(Run(c), c.expected) << testing::PrintToString(std::u16string(c.format));
}

TEST(FormatTest, IntegersTakeTheWindowsWidthOfTheConversion) {
  ExpectAll({
      {u"%d", {0xFFFFFFFFu}, u"-1"},
      {u"%d|%i", {int64_t{0x100000005}, int64_t{0x180000000}}, u"5|-2147483648"},
      {u"%ld", {int64_t{0x100000001}}, u"1"},
      {u"%I32d", {int64_t{0x100000007}}, u"7"},
      {u"%u", {-1}, u"4294967295"},
      {u"%I64d|%I64d", {-5, int64_t{1} << 40}, u"-5|1099511627776"},
      {u"%I64u", {-1}, u"18446744073709551615"},
      {u"%lld|%llu", {std::numeric_limits<int64_t>::min(), uint64_t{1} << 63},
       u"-9223372036854775808|9223372036854775808"},
      {u"%Id|%zu|%td|%jd", {int64_t{1} << 33, -1, int64_t{-1} << 33, int64_t{1} << 35},
       u"8589934592|18446744073709551615|-8589934592|34359738368"},
      {u"%hd|%hu|%hd", {70000, -1, 32768}, u"4464|65535|-32768"},
      {u"%hhd|%hhu", {200, 300}, u"-56|44"},
      {u"%x|%X|%I64x|%o|%hx", {-1, 0xABCDEFu, -1, 8, 0x12345}, u"ffffffff|ABCDEF|ffffffffffffffff|10|2345"},
      {u"%d|%u|%d", {true, static_cast<unsigned char>(200), static_cast<signed char>(-3)}, u"1|200|-3"},
  });
}

TEST(FormatTest, IntegerFlagsWidthAndPrecision) {
  ExpectAll({
      {u"[%5d][%-5d][%05d][%05d]", {42, 42, 42, -42}, u"[   42][42   ][00042][-0042]"},
      {u"[%+d][% d][%+d][% d][%+ d]", {5, 5, -5, -5, 5}, u"[+5][ 5][-5][-5][+5]"},
      {u"[%+u][% x]", {5u, 255}, u"[5][ff]"},
      {u"[%.3d][%08.3d][%-6.3d]", {7, -7, 7}, u"[007][    -007][007   ]"},
      {u"[%.0d][%5.0d][%.0x][%#.0o]", {0, 0, 0, 0}, u"[][     ][][0]"},
      {u"[%#x][%#X][%#o][%#x][%#o]", {255, 255, 8, 0, 0}, u"[0xff][0XFF][010][0][0]"},
      {u"[%#08x][%-#8x][%-06d]", {255, 255, 3}, u"[0x0000ff][0xff    ][3     ]"},
      {u"[%*d][%-*d][%.*d][%*d]", {5, 42, 4, 7, 3, 9, -4, 1}, u"[   42][7   ][009][1   ]"},
      {u"[%*.*d]", {6, -1, 5}, u"[     5]"},
  });
}

TEST(FormatTest, CharactersAndText) {
  const char16_t* nullText = nullptr;
  const char* nullAnsi = nullptr;
  ExpectAll({
      {u"%c%c%C%lc%hc%wc", {u'A', 0x4E2D, u'B', u'c', u'd', u'e'}, u"A中Bcde"},
      {u"[%c][%3c][%-3c][%03c]", {0, u'x', u'y', u'z'}, u"[][  x][y  ][00z]"},
      {u"%c", {0x10041}, u"A"},
      {u"%s %S %ls %hs %ws", {u"a", u"b", "c", "d", u"e"}, u"a b c d e"},
      {u"%s|%S", {"\xBB\xF9\xBD\xF0", "\xBE\xBB\xD6\xB5"}, u"基金|净值"},
      {u"[%5s][%-5s][%.2s][%5.1s][%.0s][%05s]", {u"ab", u"ab", u"abc", u"xyz", u"abc", u"ab"},
       u"[   ab][ab   ][ab][    x][][000ab]"},
      {u"[%.1s][%3s]", {u"基金", "\xBB\xF9"}, u"[基][  基]"},
      {u"%s|%s|%s|%.3s", {nullText, nullAnsi, nullptr, nullText}, u"(null)|(null)|(null)|(nu"},
      {u"%s|%s|%5s|%s", {-5, 4294967295u, 42, 1.5}, u"-5|4294967295|   42|1.5"},
      {u"%s", {reinterpret_cast<const void*>(0xABC)}, u"0000000000000ABC"},
  });
}

TEST(FormatTest, FloatingPointAsTheWindowsRuntimePrintsIt) {
  ExpectAll({
      {u"%f|%.2f|%.0f|%.3f", {1.5, 2.675, 2.5, -0.0}, u"1.500000|2.67|2|-0.000"},
      {u"%f", {1e20}, u"100000000000000000000.000000"},
      {u"%e|%E|%.3e|%e", {1e6, 1.5e-10, 1e301, 1e-300}, u"1.000000e+06|1.500000E-10|1.000e+301|1.000000e-300"},
      {u"%g|%g|%g|%G|%g", {1e6, 0.0001, 100000.0, 1e-5, 0.1}, u"1e+06|0.0001|100000|1E-05|0.1"},
      {u"%#g|%#.0f|%#.0e", {1.0, 1.0, 1.0}, u"1.00000|1.|1.e+00"},
      {u"[%+.1f][% .1f][%+.1f]", {1.0, 1.0, -1.0}, u"[+1.0][ 1.0][-1.0]"},
      {u"[%08.2f][%-8.2f][%8.2f][%+08.1f]", {-3.14159, -3.14159, -3.14159, 2.0}, u"[-0003.14][-3.14   ][   -3.14][+00002.0]"},
      {u"%a|%A|%.1a|%a", {1.0, -2.0, 1.0, 0.0}, u"0x1.0000000000000p+0|-0X1.0000000000000P+1|0x1.0p+0|0x0.0000000000000p+0"},
      {u"[%012.1a]", {1.0}, u"[0x00001.0p+0]"},
      {u"%Lf|%f", {1.25L, 0.5f}, u"1.250000|0.500000"},
      {u"%.*f|%.*f", {-1, 1.5, 1, 1.25}, u"1.500000|1.2"},
  });
}

TEST(FormatTest, InfinityAndNanAreWords) {
  ExpectAll({
      {u"%f|%F|%e|%E|%g|%G|%a|%A", {kInf, kInf, kInf, kInf, kInf, kInf, kInf, kInf},
       u"inf|INF|inf|INF|inf|INF|inf|INF"},
      {u"%f|%E|%+f|% g", {-kInf, -kInf, kInf, kInf}, u"-inf|-INF|+inf| inf"},
      {u"%f|%G|%f|%e", {kNan, kNan, -kNan, std::copysign(kNan, -1.0)}, u"nan|NAN|nan|nan"},
      {u"[%06f][%-6f][%6.2f]", {kInf, -kInf, kNan}, u"[   inf][-inf  ][   nan]"},
  });
}

TEST(FormatTest, MismatchedArgumentsConvertInsteadOfMisreading) {
  ExpectAll({
      {u"%d|%d|%d|%d", {3.99, -3.99, 1e20, -1e20}, u"3|-3|2147483647|-2147483648"},
      {u"%d|%u|%u|%x", {kNan, -1.0, 1e10, 255.9}, u"0|0|4294967295|ff"},
      {u"%I64d|%I64d|%I64u|%hd|%hhu", {1e30, -kInf, kInf, 1e6, 300.0},
       u"9223372036854775807|-9223372036854775808|18446744073709551615|32767|255"},
      {u"%c", {65.7}, u"A"},
      {u"%f|%.1f|%g|%e", {3, -1, std::numeric_limits<uint64_t>::max(), 5u}, u"3.000000|-1.0|1.84467e+19|5.000000e+00"},
      {u"%p|%p|%18p|%-17p|", {reinterpret_cast<const void*>(0x1234), nullptr, 0xABCDu, -1},
       u"0000000000001234|0000000000000000|  000000000000ABCD|FFFFFFFFFFFFFFFF |"},
  });
}

TEST(FormatTest, MissingExtraAndUnknownConversions) {
  ExpectAll({
      {u"[%d][%s][%f][%5d][%c]", {}, u"[][][][][]"},
      {u"%d %d", {1}, u"1 "},
      {u"%*d|", {5}, u"|"},
      {u"%d", {1, 2, 3}, u"1"},
      {u"a%nb%d", {0, 7}, u"ab7"},
      {u"100%% %d%%", {5}, u"100% 5%"},
      {u"%y|%-5k|%d|%", {4}, u"%y|%-5k|4|%"},
      {u"%l", {}, u"%l"},
      {u"基金%s\U0001F600", {u"净值"}, u"基金净值\U0001F600"},
  });
}

TEST(FormatTest, FormatTakesCStringsAndMayFormatItself) {
  CString name = u"基金";
  CString s;
  s.Format(u"%s=%d", name, 5);
  EXPECT_EQ(s, u"基金=5");
  s.Format(u"[%s]%s", s, std::u16string(u"!"));
  EXPECT_EQ(s, u"[基金=5]!");
  s.AppendFormat(u"%s", s);
  EXPECT_EQ(s, u"[基金=5]![基金=5]!");
  EXPECT_EQ(FormatString(u"%s\\QnExFile\\%d\\%d.dat", u"C:", 3, 20240105), u"C:\\QnExFile\\3\\20240105.dat");
  s.Format(nullptr);
  EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
