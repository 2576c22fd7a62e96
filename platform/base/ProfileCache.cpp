#include "platform/base/ProfileCache.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/base/FileContent.h"

namespace ProfileCache {
namespace {

int64_t Nanoseconds(const timespec& time) { return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

// File times come from the kernel's real-time clock, not from the program's
// replaceable clock, so that is the clock they are compared with.
int64_t RealTimeNs() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return Nanoseconds(now);
}

struct Stamp {
  dev_t device;
  ino_t inode;
  off_t size;
  int64_t modified;
  int64_t changed;
  bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

struct Entry {
  Stamp stamp;
  // Changed more than a tick before it was read: any later change, even one
  // that keeps the size and the modification time, gives a later change time.
  bool settled;
  std::vector<BYTE> content;
  std::shared_ptr<const ParsedProfile> parsed;
  uint64_t lastUse = 0;
};

class Cache {
 public:
  std::shared_ptr<const ParsedProfile> FindSettled(const std::string& path, const Stamp& stamp) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto entry = m_entries.find(path);
    if (entry == m_entries.end() || !entry->second.settled || entry->second.stamp != stamp)
      return nullptr;
    entry->second.lastUse = ++m_uses;
    return entry->second.parsed;
  }

  std::shared_ptr<const ParsedProfile> FindContent(const std::string& path, const std::vector<BYTE>& content) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto entry = m_entries.find(path);
    return entry != m_entries.end() && entry->second.content == content ? entry->second.parsed : nullptr;
  }

  void Store(const std::string& path, Entry entry) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    entry.lastUse = ++m_uses;
    m_entries.insert_or_assign(path, std::move(entry));
    if (m_entries.size() > kMaxFiles)
      m_entries.erase(std::min_element(m_entries.begin(), m_entries.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      }));
  }

  void Forget(const std::string& path) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.erase(path);
  }

 private:
  std::mutex m_mutex;
  std::unordered_map<std::string, Entry> m_entries;
  uint64_t m_uses = 0;
};

// Never destroyed, since settings are read and written at exit.
Cache& TheCache() {
  static auto* cache = new Cache;
  return *cache;
}

std::shared_ptr<const ParsedProfile> EmptyProfile() {
  static const auto* empty = new std::shared_ptr<const ParsedProfile>(std::make_shared<ParsedProfile>(std::vector<BYTE>()));
  return *empty;
}

// Reads and parses the file, reusing the parsed file when the content is the same.
std::shared_ptr<const ParsedProfile> Load(const std::string& path) {
  // The time is taken before the status, so any change after the status was
  // taken has a later change time.
  const int64_t now = RealTimeNs();
  struct stat st;
  std::vector<BYTE> content;
  if (!ReadLinuxFileContent(path, content, st))
    return EmptyProfile();
  std::shared_ptr<const ParsedProfile> parsed = TheCache().FindContent(path, content);
  if (!parsed)
    parsed = std::make_shared<const ParsedProfile>(content);
  if (content.size() <= kMaxFileSize) {
    const Stamp stamp = StampOf(st);
    TheCache().Store(path, {stamp, stamp.changed + kTimestampTickNs <= now, std::move(content), parsed});
  }
  return parsed;
}

}  // namespace

std::shared_ptr<const ParsedProfile> Read(const std::string& linuxPath) {
  struct stat st;
  if (::stat(linuxPath.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    return EmptyProfile();
  if (auto parsed = TheCache().FindSettled(linuxPath, StampOf(st)))
    return parsed;
  return Load(linuxPath);
}

void Forget(const std::string& linuxPath) { TheCache().Forget(linuxPath); }

}  // namespace ProfileCache
