#include "platform/base/CArchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/CMemFile.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

Bytes Utf16Le(const CString& s) {
  Bytes bytes;
  for (const char16_t unit : s.View()) {
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>(unit >> 8));
  }
  return bytes;
}

Bytes ContentOf(CFile& file) {
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
  return bytes;
}

Bytes Store(const std::function<void(CArchive&)>& write, UINT bufferSize = 4096) {
  CMemFile file;
  CArchive ar(&file, CArchive::store, bufferSize);
  write(ar);
  ar.Close();
  return ContentOf(file);
}

// A memory file holding bytes, positioned at its start.
void Fill(CMemFile& file, const Bytes& bytes) {
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
}

CString Load(const Bytes& bytes) {
  CMemFile file;
  Fill(file, bytes);
  CArchive ar(&file, CArchive::load);
  CString s;
  ar >> s;
  return s;
}

int CauseOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::none;
}

TEST(CArchiveTest, StoresStringsInTheUnicodeFormAndReadsThemBack) {
  struct Case {
    CString text;
    Bytes head;
  };
  const Case cases[] = {
      {u"", {0xFF, 0xFE, 0xFF, 0x00}},
      {u"ab", {0xFF, 0xFE, 0xFF, 0x02}},
      {u"基金", {0xFF, 0xFE, 0xFF, 0x02}},
      {CString(u'x', 254), {0xFF, 0xFE, 0xFF, 0xFE}},
      {CString(u'x', 255), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
      {CString(u'x', 0xFFFD), {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
      {CString(u'x', 0xFFFE), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {CString(u'x', 0x10000), {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.GetLength());
    const Bytes expected = Concat(c.head, Utf16Le(c.text));
    EXPECT_EQ(Store([&](CArchive& ar) { ar << c.text; }), expected);
    EXPECT_EQ(Load(expected), c.text);
  }
  EXPECT_EQ(Store([](CArchive& ar) { ar << CString(u"ab"); }),
            (Bytes{0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x62, 0x00}));
}

TEST(CArchiveTest, ReadsTheEightBitFormAsCp936) {
  struct Case {
    Bytes bytes;
    CString text;
  };
  const Case cases[] = {
      {{0x00}, u""},
      {{0x02, 'a', 'b'}, u"ab"},
      {{0x04, 0xBB, 0xF9, 0xBD, 0xF0}, u"基金"},
      {Concat({0xFF, 0xFF, 0x00}, Bytes(255, 'a')), CString(u'a', 255)},
      {Concat({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, Bytes(0x10000, 'a')), CString(u'a', 0x10000)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Load(c.bytes), c.text) << c.text.GetLength();
}

struct NumberCase {
  const char* name;
  std::function<void(CArchive&)> write;
  std::function<bool(CArchive&)> readsBack;
  Bytes bytes;
};

template <class T>
NumberCase Number(const char* name, T value, Bytes bytes) {
  return {name, [value](CArchive& ar) { ar << value; },
          [value](CArchive& ar) {
            T read{};
            ar >> read;
            return read == value;
          },
          std::move(bytes)};
}

TEST(CArchiveTest, NumbersRoundTripInTheirLittleEndianLayout) {
  const NumberCase cases[] = {
      Number<bool>("bool true", true, {0x01}),
      Number<bool>("bool false", false, {0x00}),
      Number<char>("char", 'A', {0x41}),
      Number<BYTE>("BYTE", 0xAB, {0xAB}),
      Number<char16_t>("char16_t", u'基', {0xFA, 0x57}),
      Number<WORD>("WORD", 0x1234, {0x34, 0x12}),
      Number<int16_t>("int16_t", -2, {0xFE, 0xFF}),
      Number<int32_t>("LONG", -2, {0xFE, 0xFF, 0xFF, 0xFF}),
      Number<DWORD>("DWORD", 0x01020304, {0x04, 0x03, 0x02, 0x01}),
      Number<int64_t>("int64_t", -2, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
      Number<uint64_t>("uint64_t", 0x0102030405060708, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}),
      Number<float>("float", 1.5f, {0x00, 0x00, 0xC0, 0x3F}),
      Number<double>("double", -2.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0}),
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Store(c.write), c.bytes);
    CMemFile file;
    Fill(file, c.bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(c.readsBack(ar));
  }
  CMemFile file;
  Fill(file, {0x02});
  CArchive ar(&file, CArchive::load);
  bool b = false;
  ar >> b;
  EXPECT_TRUE(b);
}

TEST(CArchiveTest, CountsAreAWordBelow0xFFFFAndEscapedFromThere) {
  struct Case {
    DWORD count;
    Bytes bytes;
  };
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {0xFFFE, {0xFE, 0xFF}},
      {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes) << c.count;
    CMemFile file;
    Fill(file, c.bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(ar.ReadCount(), c.count);
  }
}

TEST(CArchiveTest, ReadingPastTheEndThrowsEndOfFile) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(CArchive&)> read;
  };
  CString s;
  int32_t n;
  BYTE b;
  const Case cases[] = {
      {"empty file", {}, [&](CArchive& ar) { ar >> b; }},
      {"cut value", {0x01, 0x02, 0x03}, [&](CArchive& ar) { ar >> n; }},
      {"cut count", {0xFF, 0xFF, 0x01, 0x00}, [&](CArchive& ar) { ar.ReadCount(); }},
      {"cut Unicode text", {0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00}, [&](CArchive& ar) { ar >> s; }},
      {"cut 8-bit text", {0x05, 'a', 'b'}, [&](CArchive& ar) { ar >> s; }},
      {"cut length", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF}, [&](CArchive& ar) { ar >> s; }},
  };
  for (const auto& c : cases) {
    CMemFile file;
    Fill(file, c.bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_EQ(CauseOf([&] { c.read(ar); }), CArchiveException::endOfFile) << c.name;
  }
  CMemFile file;
  Fill(file, {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF});
  CArchive ar(&file, CArchive::load);
  EXPECT_EQ(CauseOf([&] { ar >> s; }), CArchiveException::badIndex) << "a second Unicode tag";
}

TEST(CArchiveTest, DamagedStringLengthThrowsBeforeTakingTheText) {
  struct Case {
    Bytes bytes;
    ULONGLONG lengthEnd;  // where the length ends and the text would start
  };
  const Case cases[] = {
      {{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x61, 0x00}, 10},
      {{0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}, 7},
  };
  for (const auto& c : cases) {
    CMemFile file;
    Fill(file, c.bytes);
    CArchive ar(&file, CArchive::load);
    CString s;
    EXPECT_EQ(CauseOf([&] { ar >> s; }), CArchiveException::endOfFile);
    ar.Close();
    EXPECT_EQ(file.GetPosition(), c.lengthEnd);
  }
}

TEST(CArchiveTest, ReadingAStoreAndWritingALoadThrow) {
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  BYTE b = 0;
  EXPECT_EQ(CauseOf([&] { storing >> b; }), CArchiveException::writeOnly);
  CArchive loading(&file, CArchive::load);
  EXPECT_EQ(CauseOf([&] { loading << b; }), CArchiveException::readOnly);
}

// Writes a mix of small values and a block larger than small buffers.
void WriteMix(CArchive& ar) {
  ar << BYTE{1} << CString(u"基金 fund") << int64_t{-3} << 2.5;
  const Bytes block(10000, 0x5A);
  ar.Write(block.data(), static_cast<UINT>(block.size()));
  ar << WORD{7};
}

TEST(CArchiveTest, BufferSizeDoesNotChangeTheBytes) {
  const Bytes expected = Store(WriteMix, 4096);
  for (const UINT bufferSize : {1u, 3u, 64u, 20000u}) {
    SCOPED_TRACE(bufferSize);
    EXPECT_EQ(Store(WriteMix, bufferSize), expected);
    CMemFile file;
    Fill(file, expected);
    CArchive ar(&file, CArchive::load, bufferSize);
    BYTE b;
    CString s;
    int64_t i;
    double d;
    Bytes block(10000);
    WORD w;
    ar >> b >> s;
    ar >> i >> d;
    EXPECT_EQ(ar.Read(block.data(), static_cast<UINT>(block.size())), block.size());
    ar >> w;
    EXPECT_EQ(b, 1);
    EXPECT_EQ(s, u"基金 fund");
    EXPECT_EQ(i, -3);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(block, Bytes(10000, 0x5A));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(ar.Read(&b, 1), 0u);
  }
}

TEST(CArchiveTest, StoringReachesTheFileOnFlushAndLoadingGivesBackItsReadAhead) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << DWORD{1} << DWORD{2};
    EXPECT_EQ(file.GetLength(), 0u);
    ar.Flush();
    EXPECT_EQ(file.GetLength(), 8u);
    ar << DWORD{3};
  }
  EXPECT_EQ(file.GetLength(), 12u) << "the destructor flushes";
  {
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar << DWORD{4};
  }
  EXPECT_EQ(file.GetLength(), 12u) << "bNoFlushOnDelete drops the buffer";

  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  DWORD first;
  ar >> first;
  EXPECT_EQ(file.GetPosition(), 12u);
  ar.Close();
  EXPECT_EQ(file.GetPosition(), 4u);
  EXPECT_EQ(ar.GetFile(), nullptr);
}

TEST(CArchiveTest, RoundTripsThroughAFileOnDisk) {
  const TempFolder temp;
  const CString path = temp.Windows(u"archive.dat");
  {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    WriteMix(ar);
  }
  CMemFile memory;
  {
    CArchive ar(&memory, CArchive::store);
    WriteMix(ar);
  }
  CFile file(path, CFile::modeRead);
  EXPECT_EQ(ContentOf(file), ContentOf(memory));
}

}  // namespace
