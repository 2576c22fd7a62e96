// Writes the initials table of HZPY (formula/pinyin/HZPYTable.cpp).
//
// Its Chinese characters are those of GB 2312 (Unihan's kGB0), each with one
// to three initial letters: first the initial of the character's place in
// the pinyin rank table (core/util/PinyinRank.h), so that both searches agree
// on the main reading, then the other initials of its modern readings
// (kMandarin, kXHC1983, kTGHZ2013, in that order, each letter once). Digits,
// capitals and fullwidth capitals stand for themselves. Any count that
// differs from the expected one fails the run and nothing is written.
//
// Usage: GenerateHZPYTable UNIHAN_READINGS UNIHAN_OTHER_MAPPINGS OUTPUT
// (the uncompressed Unihan_Readings.txt and Unihan_OtherMappings.txt).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/util/PinyinRank.h"

namespace {

namespace Pinyin = Qn::Core::Pinyin;

constexpr char32_t kHanFirst = 0x4E00;
constexpr char32_t kHanLast = 0x9FA0;
constexpr size_t kExpectedHan = 6763;  // GB 2312's two levels
constexpr size_t kMaxInitials = 3;
const char* const kReadingFields[] = {"kMandarin", "kXHC1983", "kTGHZ2013"};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "GenerateHZPYTable: " << message << "\n";
  std::exit(1);
}

std::string Hex(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// Calls fn(code point, field, value) for every data line of a Unihan file.
template <class Fn>
void ReadUnihan(const char* path, Fn fn) {
  std::ifstream in(path);
  if (!in) Fail(std::string("cannot read ") + path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab1 = line.find('\t');
    const size_t tab2 = line.find('\t', tab1 + 1);
    if (line.compare(0, 2, "U+") != 0 || tab1 == std::string::npos || tab2 == std::string::npos)
      Fail("unexpected line: " + line);
    const char32_t c = static_cast<char32_t>(std::stoul(line.substr(2, tab1 - 2), nullptr, 16));
    fn(c, line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1));
  }
}

// The upper-case initial of a toneless or tone-marked pinyin syllable.
char InitialOf(const std::string& reading) {
  if (reading.empty()) Fail("empty reading");
  const unsigned char first = static_cast<unsigned char>(reading[0]);
  if (first >= 'a' && first <= 'z') return static_cast<char>(first - 'a' + 'A');
  static const std::map<std::string, char> marked = {
      {"à", 'A'}, {"á", 'A'}, {"ā", 'A'}, {"ǎ", 'A'}, {"è", 'E'}, {"é", 'E'}, {"ê", 'E'}, {"ē", 'E'},
      {"ě", 'E'}, {"ế", 'E'}, {"ề", 'E'}, {"ò", 'O'}, {"ó", 'O'}, {"ō", 'O'}, {"ǒ", 'O'}, {"ń", 'N'},
      {"ň", 'N'}, {"ǹ", 'N'}, {"ḿ", 'M'}};
  for (const auto& [letter, initial] : marked) {
    if (reading.compare(0, letter.size(), letter) == 0) return initial;
  }
  Fail("no initial known for the reading " + reading);
}

// The readings of one field's value: "yī yí" (kMandarin) or
// "1351.020:yī 1360.040,1360.050:yí" (dictionary positions, then the reading).
std::vector<std::string> ReadingsOf(const std::string& value) {
  std::vector<std::string> readings;
  std::istringstream tokens(value);
  for (std::string token; tokens >> token;) {
    const size_t colon = token.find(':');
    readings.push_back(colon == std::string::npos ? token : token.substr(colon + 1));
  }
  return readings;
}

std::map<char32_t, std::string> HanInitials(const char* readingsPath, const char* mappingsPath) {
  std::set<char32_t> gb2312;
  ReadUnihan(mappingsPath, [&](char32_t c, const std::string& field, const std::string&) {
    if (field == "kGB0" && c >= kHanFirst && c <= kHanLast) gb2312.insert(c);
  });
  if (gb2312.size() != kExpectedHan)
    Fail("GB 2312 has " + std::to_string(gb2312.size()) + " characters here, expected " + std::to_string(kExpectedHan));
  std::map<char32_t, std::map<std::string, std::string>> fields;
  ReadUnihan(readingsPath, [&](char32_t c, const std::string& field, const std::string& value) {
    if (gb2312.count(c)) fields[c][field] = value;
  });
  std::map<char32_t, std::string> initials;
  for (const char32_t c : gb2312) {
    if (!Pinyin::IsRanked(static_cast<char16_t>(c))) Fail(Hex(c) + " is outside the rank table");
    std::string letters(1, static_cast<char>(Pinyin::InitialOfRank(Pinyin::RankOf(static_cast<char16_t>(c)))));
    bool read = false;
    for (const char* field : kReadingFields) {
      const auto value = fields[c].find(field);
      if (value == fields[c].end()) continue;
      for (const std::string& reading : ReadingsOf(value->second)) {
        read = true;
        const char initial = InitialOf(reading);
        if (letters.find(initial) == std::string::npos) letters += initial;
      }
    }
    if (!read) Fail(Hex(c) + " has no reading");
    if (letters.size() > kMaxInitials) Fail(Hex(c) + " has more than three initials: " + letters);
    initials[c] = letters;
  }
  return initials;
}

void Write(const char* path, const std::map<char32_t, std::string>& han) {
  std::vector<std::pair<char32_t, std::string>> entries;
  for (char c = '0'; c <= '9'; ++c) entries.emplace_back(c, std::string(1, c));
  for (char c = 'A'; c <= 'Z'; ++c) entries.emplace_back(c, std::string(1, c));
  for (const auto& entry : han) entries.push_back(entry);
  for (char c = 'A'; c <= 'Z'; ++c) entries.emplace_back(0xFF21 + (c - 'A'), std::string(1, c));
  if (entries.size() != 10 + 26 + kExpectedHan + 26) Fail("wrong number of entries");
  std::ofstream out(path);
  out << "// Generated by tools/pinyin/generate-hzpy.sh from Unihan's readings of the\n"
         "// GB 2312 characters and core/util/PinyinRankTable.cpp. Do not edit.\n"
         "#include \"formula/pinyin/HZPYTable.h\"\n\n"
         "#include <iterator>\n\n"
         "const HZPYEntry kHZPYTable[] = {\n";
  for (size_t i = 0; i < entries.size(); ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "{0x%04X, u\"%s\"},", static_cast<unsigned>(entries[i].first),
                  entries[i].second.c_str());
    out << (i % 6 == 0 ? "    " : " ") << text << (i % 6 == 5 || i + 1 == entries.size() ? "\n" : "");
  }
  out << "};\n\nconst size_t kHZPYTableSize = std::size(kHZPYTable);\n";
  if (!out) Fail(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) Fail("usage: GenerateHZPYTable UNIHAN_READINGS UNIHAN_OTHER_MAPPINGS OUTPUT");
  Write(argv[3], HanInitials(argv[1], argv[2]));
  return 0;
}
