// CArchive reading outside bytes: the first bytes choose what to read (text in
// either form, counts, numbers, archived cell values), the rest is the archive.
// Whatever was read and written back must read again to the same values, so
// that writing them a second time gives the same bytes.
#include <cstdint>
#include <vector>

#include "core/table/VariantData.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/CArchive.h"
#include "platform/base/CMemFile.h"

namespace {

template <class T>
void CopyValue(CArchive& in, CArchive& out) {
  T value{};
  in >> value;
  out << value;
}

void CopyOne(uint8_t what, CArchive& in, CArchive& out) {
  switch (what % 8) {
    case 0: return CopyValue<CString>(in, out);
    case 1: return out.WriteCount(in.ReadCount());
    case 2: return CopyValue<int32_t>(in, out);
    case 3: return CopyValue<double>(in, out);
    case 4: return CopyValue<bool>(in, out);
    case 5: return CopyValue<int64_t>(in, out);
    case 6: return CopyValue<WORD>(in, out);
    default: return CopyValue<Qn::Core::VariantData>(in, out);
  }
}

std::vector<BYTE> ContentOf(CMemFile& file) {
  std::vector<BYTE> bytes(file.GetLength());
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Reads the steps from the bytes and writes each value read; returns how many
// steps were read whole.
size_t Copy(const std::vector<uint8_t>& steps, const std::vector<BYTE>& bytes, CMemFile& written) {
  CMemFile source;
  source.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  source.SeekToBegin();
  CArchive in(&source, CArchive::load);
  CArchive out(&written, CArchive::store);
  size_t done = 0;
  try {
    for (; done < steps.size(); ++done) CopyOne(steps[done], in, out);
  } catch (const CArchiveException&) {
  }
  out.Close();
  return done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t stepCount = std::min<size_t>(data[0] % 16, size - 1);
  std::vector<uint8_t> steps(data + 1, data + 1 + stepCount);
  const std::vector<BYTE> archive(data + 1 + stepCount, data + size);

  CMemFile first;
  steps.resize(Copy(steps, archive, first));
  const std::vector<BYTE> firstBytes = ContentOf(first);
  CMemFile second;
  FUZZ_CHECK(Copy(steps, firstBytes, second) == steps.size(), "what was written does not read back whole");
  FUZZ_CHECK(ContentOf(second) == firstBytes, "what was written reads back as other values");
  return 0;
}
