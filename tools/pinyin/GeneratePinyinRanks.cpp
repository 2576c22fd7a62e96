// Writes the pinyin rank table of core/util/PinyinRank.h as a C++ source.
//
// The order is ICU's Chinese pinyin collation of U+4E00 to U+9FA5, with the
// moves of a fix-up list applied where the program's order differs (another
// reading of a character, or a character ICU has no reading for). Every
// character's initial is then checked against the bounds of the header: ICU's
// index letter for a character that stayed, the fix-up's reading for one that
// moved. Any mismatch fails the run and nothing is written.
//
// Usage: GeneratePinyinRanks FIXUPS OUTPUT
// Fix-up lines: "moved anchor reading" (UTF-8), the moved character going
// right after the anchor ('^': to the front); '#' starts a comment.
#include <unicode/alphaindex.h>
#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/util/PinyinRank.h"

namespace {

namespace Pinyin = Qn::Core::Pinyin;

struct Fixup {
  UChar32 moved;
  UChar32 anchor;  // 0: to the front
  std::string reading;
};

[[noreturn]] void Fail(const std::string& message) {
  std::cerr << "GeneratePinyinRanks: " << message << "\n";
  std::exit(1);
}

void Check(UErrorCode status, const char* what) {
  if (U_FAILURE(status))
    Fail(std::string(what) + ": " + u_errorName(status));
}

UChar32 CharacterOf(const std::string& utf8) {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
  if (text.countChar32() != 1)
    Fail("not one character: " + utf8);
  const UChar32 c = text.char32At(0);
  if (c < Pinyin::kFirst || c > Pinyin::kLast)
    Fail("outside the ranked block: " + utf8);
  return c;
}

std::vector<Fixup> ReadFixups(const char* path) {
  std::ifstream in(path);
  if (!in)
    Fail(std::string("cannot read ") + path);
  std::vector<Fixup> fixups;
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream fields(line);
    std::string moved, anchor, reading;
    if (!(fields >> moved))
      continue;
    if (!(fields >> anchor >> reading))
      Fail("incomplete line: " + line);
    fixups.push_back({CharacterOf(moved), anchor == "^" ? 0 : CharacterOf(anchor), reading});
  }
  return fixups;
}

std::vector<UChar32> CollatedBlock() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("zh@collation=pinyin"), status));
  Check(status, "collator");
  std::vector<std::pair<std::string, UChar32>> keys;
  for (UChar32 c = Pinyin::kFirst; c <= Pinyin::kLast; ++c) {
    const icu::UnicodeString text(c);
    const int32_t size = collator->getSortKey(text, nullptr, 0);
    std::string key(static_cast<size_t>(size), '\0');
    collator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), size);
    keys.emplace_back(std::move(key), c);
  }
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<UChar32> order;
  for (const auto& entry : keys)
    order.push_back(entry.second);
  return order;
}

void ApplyFixups(std::vector<UChar32>& order, const std::vector<Fixup>& fixups) {
  for (const Fixup& fixup : fixups) {
    order.erase(std::find(order.begin(), order.end(), fixup.moved));
    auto at = order.begin();
    if (fixup.anchor != 0) {
      at = std::find(order.begin(), order.end(), fixup.anchor);
      if (at == order.end())
        Fail("anchor not found");
      ++at;
    }
    order.insert(at, fixup.moved);
  }
}

// The initial each character must have: the fix-up's reading for a moved
// one, else ICU's index letter.
std::map<UChar32, char> Initials(const std::vector<Fixup>& fixups) {
  UErrorCode status = U_ZERO_ERROR;
  icu::AlphabeticIndex index(icu::Locale("zh"), status);
  Check(status, "alphabetic index");
  std::vector<std::string> labels;
  for (index.resetBucketIterator(status); index.nextBucket(status);) {
    std::string label;
    index.getBucketLabel().toUTF8String(label);
    labels.push_back(label);
  }
  std::map<UChar32, char> initials;
  for (UChar32 c = Pinyin::kFirst; c <= Pinyin::kLast; ++c) {
    const std::string& label = labels.at(static_cast<size_t>(index.getBucketIndex(icu::UnicodeString(c), status)));
    initials[c] = label.size() == 1 ? label[0] : '?';
  }
  Check(status, "index letters");
  for (const Fixup& fixup : fixups)
    initials[fixup.moved] = static_cast<char>(std::toupper(static_cast<unsigned char>(fixup.reading[0])));
  return initials;
}

void CheckInitials(const std::vector<UChar32>& order, const std::map<UChar32, char>& initials) {
  for (size_t i = 0; i < order.size(); ++i) {
    const int rank = static_cast<int>(i) + 1;
    const char expected = static_cast<char>(Pinyin::InitialOfRank(rank));
    if (initials.at(order[i]) != expected) {
      char text[96];
      std::snprintf(text, sizeof text, "U+%04X at rank %d reads %c, the bounds give %c", order[i], rank,
                    initials.at(order[i]), expected);
      Fail(text);
    }
  }
}

void Write(const char* path, const std::vector<UChar32>& order) {
  std::vector<int> ranks(Pinyin::kCount);
  for (size_t i = 0; i < order.size(); ++i)
    ranks[static_cast<size_t>(order[i] - Pinyin::kFirst)] = static_cast<int>(i) + 1;
  std::ofstream out(path);
  out << "// Generated by tools/pinyin/generate.sh from ICU's pinyin collation and\n"
         "// tools/pinyin/fixups.txt. Do not edit.\n"
         "#include \"core/util/PinyinRank.h\"\n\n"
         "namespace Qn::Core::Pinyin {\n\n"
         "const uint16_t kRanks[kCount] = {\n";
  for (size_t i = 0; i < ranks.size(); ++i)
    out << (i % 16 == 0 ? "    " : " ") << ranks[i] << (i % 16 == 15 || i + 1 == ranks.size() ? ",\n" : ",");
  out << "};\n\n}  // namespace Qn::Core::Pinyin\n";
  if (!out)
    Fail(std::string("cannot write ") + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3)
    Fail("usage: GeneratePinyinRanks FIXUPS OUTPUT");
  const std::vector<Fixup> fixups = ReadFixups(argv[1]);
  std::vector<UChar32> order = CollatedBlock();
  ApplyFixups(order, fixups);
  CheckInitials(order, Initials(fixups));
  Write(argv[2], order);
  return 0;
}
