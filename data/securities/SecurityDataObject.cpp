#include "data/securities/SecurityDataObject.h"

#include <array>
#include <utility>

#include "data/securities/SecurityDataKinds.h"

namespace Qn::Data {

namespace {

template <class File>
class DataFileObject final : public SecurityDataObject {
 public:
  void* Pointer() override { return &file; }
  void SetPathOnly() override { file.pathOnly = true; }
  void SetHistoryType(int32_t type) override {
    if constexpr (requires { file.FileIndex; })
      file.FileIndex = type;
  }
  void SetPlainFile() override {
    file.Asyn = false;
    file.buildMaps = false;
  }
  bool Load(bool download, int32_t id, int32_t fileKind) override { return file.Load(download, true, id, fileKind); }
  bool LoadDay(bool download, int32_t id, int32_t date) override {
    if constexpr (requires { file.FileIndex; })
      return file.Load(download, false, id, date);
    else
      return false;
  }
  bool IsOfAnotherDay(int32_t date) override {
    if constexpr (requires { file.FileIndex; })
      return file.Fid > 0 && file.Fid != date;
    else
      return false;
  }
  bool IsLoaded() override { return file.IsLoaded(file.Fid); }
  int32_t Query(int32_t value, int32_t what, bool countOnly) override {
    file.EnsureLoaded();
    if (countOnly)
      return file.count;
    switch (what) {
      case DataFileReturn_Count:
        return file.count;
      case DataFileReturn_IndexById:
        return file.GetIndexByID(value);
      case DataFileReturn_IndexByDate:
        return file.GetIndexByDate(value);
      case DataFileReturn_KeyByIndex:
        return value < 0 ? -1 : file.GetKeyByIndex(value);
      default:
        return -1;
    }
  }
  bool Parse(const unsigned char* data, int32_t count, bool withHead) override {
    if constexpr (std::is_trivially_copyable_v<std::remove_pointer_t<decltype(file.records)>>)
      return file.Parse(count, data, withHead);
    else
      return false;
  }

 private:
  File file;
};

template <class Record>
class BufferObject final : public SecurityDataObject {
 public:
  void* Pointer() override { return &buffer; }
  void SetPathOnly() override {}
  void SetHistoryType(int32_t) override {}
  void SetPlainFile() override {}
  bool Load(bool, int32_t, int32_t) override { return true; }
  bool LoadDay(bool, int32_t, int32_t) override { return false; }
  bool IsOfAnotherDay(int32_t) override { return false; }
  bool IsLoaded() override { return true; }
  int32_t Query(int32_t, int32_t, bool) override { return buffer.GetCount(); }
  bool Parse(const unsigned char*, int32_t, bool) override { return false; }

 private:
  DataRecordBuffer<Record> buffer;
};

template <class Object>
struct ObjectFor {
  using type = DataFileObject<Object>;
};
template <class Record>
struct ObjectFor<DataRecordBuffer<Record>> {
  using type = BufferObject<Record>;
};

template <size_t Kind>
std::unique_ptr<SecurityDataObject> MakeDataObject() {
  using Object = std::tuple_element_t<Kind, SecurityDataTypes>;
  if constexpr (std::is_void_v<Object>)
    return nullptr;
  else
    return std::make_unique<typename ObjectFor<Object>::type>();
}

template <size_t... Kinds>
constexpr auto Makers(std::index_sequence<Kinds...>) {
  return std::array<std::unique_ptr<SecurityDataObject> (*)(), sizeof...(Kinds)>{&MakeDataObject<Kinds>...};
}

constexpr auto kMakers = Makers(std::make_index_sequence<kDataKindCount>());

}  // namespace

std::unique_ptr<SecurityDataObject> MakeSecurityDataObject(int32_t kind) {
  if (kind < 0 || kind >= kDataKindCount)
    return nullptr;
  return kMakers[static_cast<size_t>(kind)]();
}

}  // namespace Qn::Data
