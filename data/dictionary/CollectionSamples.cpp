// The members of the collections: sample files read at start, on demand and
// again on reload, the leaf keys and the user's custom indices.
#include <algorithm>
#include <cstring>
#include <string>

#include "data/datafile/DataFileIO.h"
#include "data/datafile/DataFileNormal.h"
#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/CollectionManager.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/records/KeyOnlyRecord.h"
#include "data/status/DataStatus.h"
#include "driver/engine/FileHeads.h"
#include "profile/SystemPath.h"

namespace Qn::Data {

namespace {

constexpr int64_t kSampleHead = sizeof(blk_QnExFile_FileHead);
const char16_t kPrivateIndexKey[] = u"private_index";
const char16_t kCustomBlockIndexKey[] = u"custom_block_index";

// The int32 at `pos` of the body; bytes past its end read as 0.
int32_t IntAt(const std::string& body, int64_t pos) {
  uint32_t value = 0;
  for (int64_t i = 3; i >= 0; --i) {
    const int64_t at = pos + i;
    value = value << 8 | (at < static_cast<int64_t>(body.size()) ? static_cast<uint8_t>(body[static_cast<size_t>(at)])
                                                                  : 0u);
  }
  return static_cast<int32_t>(value);
}

template <class... Values>
void LogSample(const char16_t* format, const Values&... values) {
  LogDataFile(FormatString(format, values...));
}

}  // namespace

bool CollectionManager::IsLimited(int32_t id) const {
  SecurityObjectStore* store = SecurityCodeMap::GetObjectStore();
  return store && store->IsLimited(id);
}

std::vector<int32_t> CollectionManager::GetLoadedList() const {
  const std::lock_guard hold(sampleLock);
  return loadedList;
}

void CollectionManager::MarkLoaded(int32_t id) {
  Collection* collection = GetCollection(id);
  if (!collection)
    return;
  collection->Loaded();
  if (std::find(loadedList.begin(), loadedList.end(), id) == loadedList.end())
    loadedList.push_back(id);
}

bool CollectionManager::ReadSampleFile(int32_t target, const CString& path, SampleBlock blocks) {
  sampleFilePath = path;
  if (path.IsEmpty()) {
    LogSample(u"加载集合[%d]样本：文件名不能为空", target);
    return false;
  }
  CFile file;
  if (!OpenShared(file, path)) {
    LogSample(u"加载集合[%d]样本：打开文件[%s]失败", target, path);
    return false;
  }
  const int64_t length = FileLength(file);
  if (length <= kSampleHead || length > kLargestDataFile)
    return false;
  std::string body(static_cast<size_t>(length - kSampleHead), '\0');
  file.Seek(kSampleHead, CFile::begin);
  const int64_t got = ReadBytes(file, body.data(), static_cast<int64_t>(body.size()));
  body.resize(got < 0 ? 0 : static_cast<size_t>(got));
  // Counts come from the file: every step is checked against the bytes there are.
  const int32_t len = static_cast<int32_t>(body.size());
  ObjectKindTable* kinds = ObjectKindTable::GetInstance();
  int64_t pos = 0;
  while (pos < len) {
    const int32_t id = IntAt(body, pos);
    pos += 4;
    if (pos >= len) {
      LogSample(u"加载集合[%d]样本a：文件[%s]数据非法，在读取集合[%d]后即越界[len=%d,pos=%d]", target, path, id, len,
                static_cast<int32_t>(pos));
      break;
    }
    if (!kinds || kinds->GetKind(id, false) == 0) {
      LogSample(u"加载集合[%d]样本b：文件[%s]数据非法，集合[%d]索引类型未知", target, path, id);
      break;
    }
    const int32_t n = IntAt(body, pos);
    pos += 4;
    if (pos >= len) {
      LogSample(u"加载集合[%d]样本c：文件[%s]数据非法，在读取集合样本数量[%d]后即越界[len=%d,pos=%d]", target, path,
                n, len, static_cast<int32_t>(pos));
      break;
    }
    if (n < 0) {
      LogSample(u"加载集合[%d]样本d：文件[%s]，集合样本数量[%d]非法[len=%d,pos=%d]", target, path, n, len,
                static_cast<int32_t>(pos));
      break;
    }
    Collection* collection = GetCollection(id);
    if (!collection) {
      // The block of a collection not registered is passed over.
      const int64_t end = pos + int64_t{4} * n;
      if (end > len) {
        const int32_t index = static_cast<int32_t>((len - pos) / 4);
        LogSample(u"加载集合[%d]样本2：文件[%s]，集合[%d]样本数[%d][index=%d],越界[len=%d,pos=%d]", target, path, id,
                  n, index, len, static_cast<int32_t>(pos + int64_t{4} * (index + 1)));
        break;
      }
      pos = end;
      continue;
    }
    // A replacing block is filled aside, so that readers meanwhile see the
    // collection's old items, never an empty or partial list.
    const bool replacing = blocks == SampleBlock::kReplacing;
    Collection fresh(id);
    fresh.SetSampleInVector(collection->IsSampleInVector());
    Collection& filled = replacing ? fresh : *collection;
    bool cut = false;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t item = IntAt(body, pos);
      pos += 4;
      if (pos > len) {
        LogSample(u"加载集合[%d]样本1：文件[%s]，集合[%d]样本[count=%d,id=%d,index=%d]非法,越界[len=%d,pos=%d]",
                  target, path, id, n, item, i, len, static_cast<int32_t>(pos));
        cut = true;
        break;
      }
      if (!IsLimited(item))
        filled.AddItem(item);
    }
    if (replacing)
      collection->Copy(fresh, true);
    if (cut)
      break;
  }
  MarkLoaded(target);
  return true;
}

bool CollectionManager::LoadCollectionSample(int32_t id) {
  Collection* collection = GetCollection(id);
  if (!collection)
    return false;
  const std::lock_guard hold(sampleLock);
  if (collection->IsLoaded())
    return true;
  if (id == GetRootCollectionId(0))
    LoadCustomIndexCollection();
  const int32_t fileKind =
      DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), u"collection_samples_file");
  DataFileNormal<blk_QnExFile_FileHead, KeyOnlyRecord<4>> file;
  file.pathOnly = true;
  if (!file.Load(true, true, id, fileKind))
    return false;
  return ReadSampleFile(id, file.GetFileName(), SampleBlock::kAdded);
}

bool CollectionManager::LoadRciSample(int32_t n) { return LoadCollectionSample(GetRootCollectionId(n)); }

bool CollectionManager::ReLoadCollection() {
  const CString folder = Core::SystemPath::GetInstance()->GetSystemDataPath();
  const std::lock_guard hold(sampleLock);
  const std::vector<int32_t> loaded = loadedList;
  for (const int32_t id : loaded)
    ReadSampleFile(id, FormatString(u"%s\\%d.dat", folder, id), SampleBlock::kReplacing);
  return true;
}

void CollectionManager::AddCollectionItem(int32_t collectionId, int32_t itemId, const CString& name) {
  if (collectionId <= 0 || itemId <= 0)
    return;
  const std::lock_guard hold(sharedLock);
  std::unique_ptr<Collection>& collection = registry[collectionId];
  if (!collection)
    collection = std::make_unique<Collection>(collectionId);
  collection->SetKind(Collection::kTypeIndex);
  collection->SetName(name);
  collection->AddItem(itemId);
}

int32_t CollectionManager::GetRootCollectionId(int32_t n) const {
  return IniInt(u"root_collection_id", FormatString(u"rci%d", n));
}

int32_t CollectionManager::GetLeafCollectionId(const CString& key) const {
  if (key.IsEmpty())
    return -1;
  const CString value = IniString(u"leaf_collection_id", key);
  return value.IsEmpty() ? -1 : ParseLeafValue(value).id;
}

bool CollectionManager::LoadLeafSamples(const CString& key) {
  const CString value = key.IsEmpty() ? CString() : IniString(u"leaf_collection_id", key);
  if (value.IsEmpty())
    return false;
  return LoadRciSample(ParseLeafValue(value).rci);
}

bool CollectionManager::IsLeafCollectionSample(const CString& key, int32_t id) {
  const int32_t leafId = GetLeafCollectionId(key);
  if (leafId < 0)
    return false;
  LoadLeafSamples(key);
  const Collection* leaf = GetCollection(leafId);
  return leaf && leaf->Contains(id, false);
}

bool CollectionManager::LoadCustomIndexCollection() {
  const int32_t leafId = GetLeafCollectionId(kPrivateIndexKey);
  Collection* collection = leafId < 0 ? nullptr : GetCollection(leafId);
  if (!collection)
    return false;
  const std::lock_guard hold(sampleLock);
  if (collection->IsLoaded())
    return true;
  auto* file = GetGlobalDataFile<7>();
  if (file)
    file->EnsureLoaded();
  if (!file || file->count <= 0)
    return false;
  const int32_t excluded = GetLeafCollectionId(kCustomBlockIndexKey);
  for (int32_t i = 0; i < file->count; ++i) {
    const int32_t index = file->GetDataByIndex(i)->indexId;
    if (index != excluded)
      collection->AddItem(index);
  }
  collection->Loaded();
  return true;
}

bool CollectionManager::SetCustomIndexMember(int32_t indexId, bool add) {
  const int32_t leafId = GetLeafCollectionId(kPrivateIndexKey);
  Collection* collection = leafId < 0 ? nullptr : GetCollection(leafId);
  if (!collection)
    return false;
  if (add) {
    collection->AddItem(indexId);
    return true;
  }
  collection->RemoveItem(indexId, false);
  if (SecurityObjectStore* store = SecurityCodeMap::GetObjectStore())
    store->RemoveSecurity(indexId);
  return true;
}

}  // namespace Qn::Data
