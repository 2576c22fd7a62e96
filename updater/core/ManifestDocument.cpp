#include "updater/core/ManifestDocument.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/base/FileSystem.h"
#include "platform/base/NumberParse.h"
#include "platform/base/PathConvert.h"

namespace Qn::Updater {
namespace {

constexpr char16_t kFilesQuery[] = u"manifest/file";
constexpr char16_t kUpdateCheckTimeQuery[] = u"manifest/deployment/updateCheckTime";
constexpr char16_t kInstallationTimeQuery[] = u"manifest/deployment/installationTime";

// An integer attribute as "%d" scans it: text without a number leaves the
// field as it was. True when the field was set.
bool ScanInteger(const CXMLNode& element, const char16_t* name, int32_t& field) {
  CString text;
  if (element.GetAttribute(name, text) != S_OK)
    return false;
  size_t consumed = 0;
  const int32_t value = ParseDecimalLong(text.View(), &consumed);
  if (consumed == 0)
    return false;
  field = value;
  return true;
}

// A size attribute as a signed decimal number: text without one gives 0.
void ReadSize(const CXMLNode& element, const char16_t* name, int32_t& field) {
  CString text;
  if (element.GetAttribute(name, text) == S_OK)
    field = ParseDecimalLong(text.View());
}

void ReadEntry(const CXMLNode& element, FileEntry& entry) {
  ScanInteger(element, u"id", entry.id);
  element.GetAttribute(u"name", entry.name);
  ScanInteger(element, u"version", entry.version);
  ReadSize(element, u"size", entry.size);
  element.GetAttribute(u"digestValue", entry.digestValue);
  ScanInteger(element, u"availableVersion", entry.availableVersion);
  ScanInteger(element, u"requiredVersion", entry.requiredVersion);
  ScanInteger(element, u"updatedVersion", entry.updatedVersion);
  ReadSize(element, u"updateSize", entry.updateSize);
}

HRESULT WriteEntry(CXMLNode& element, const FileEntry& entry) {
  const std::pair<const char16_t*, CString> attributes[] = {
      {u"id", FormatString(u"%d", entry.id)},
      {u"name", entry.name},
      {u"version", FormatString(u"%d", entry.version)},
      {u"size", FormatString(u"%d", entry.size)},
      {u"digestValue", entry.digestValue},
      {u"availableVersion", FormatString(u"%d", entry.availableVersion)},
      {u"requiredVersion", FormatString(u"%d", entry.requiredVersion)},
      {u"updatedVersion", FormatString(u"%d", entry.updatedVersion)},
      {u"updateSize", FormatString(u"%d", entry.updateSize)},
  };
  for (const auto& [name, value] : attributes) {
    const HRESULT result = element.SetAttribute(name, value);
    if (FAILED(result))
      return result;
  }
  return S_OK;
}

}  // namespace

ManifestDocument::ManifestDocument(CString path) : m_path(std::move(path)) {
  if (GetFileAttributes(m_path) == INVALID_FILE_ATTRIBUTES) {
    CreateNew(m_path);
    return;
  }
  if (m_xml.Load(m_path) != S_OK) {
    m_loadError = m_xml.ParseError();
    return;
  }
  // Another program's XML would only gain file elements it does not know;
  // and under a namespace the queries would find none of the elements.
  const CXMLNode root = m_xml.Root();
  if (root.Name() != u"manifest" || root.HasNamespace()) {
    m_loadError = {u"the root element is not manifest", 1, 1};
    m_xml.Clear();
    return;
  }
  std::vector<CXMLNode> files;
  m_xml.SelectNodes(kFilesQuery, files);
  // An element without a numeric id has no key; the first of equal ids
  // stays, as the query of FindElement would find it.
  for (const CXMLNode& element : files) {
    int32_t id = 0;
    if (ScanInteger(element, u"id", id))
      m_files.emplace(id, element);
  }
}

bool ManifestDocument::IsValid() const { return m_xml.HasDocument(); }

HRESULT ManifestDocument::CreateNew(const CString& path) {
  std::error_code folderError;
  const std::filesystem::path file = ToLinuxPath(path.View());
  if (file.has_parent_path())
    std::filesystem::create_directories(file.parent_path(), folderError);

  m_files.clear();
  m_loadError = XmlParseError{};
  CXMLNode root = m_xml.CreateNew(u"manifest");
  root.SetAttribute(u"version", u"1.0.0.1");
  CXMLNode deployment;
  CXMLNode time;
  root.AppendElement(u"deployment", deployment);
  deployment.AppendElement(u"updateCheckTime", time);
  deployment.AppendElement(u"installationTime", time);
  if (folderError)
    return HResultFromErrno(folderError.value());
  return m_xml.Save(path);
}

HRESULT ManifestDocument::ReadFiles(std::vector<FileEntry>& files) const {
  if (!IsValid())
    return kManifestNotLoaded;
  std::vector<CXMLNode> elements;
  const HRESULT result = m_xml.SelectNodes(kFilesQuery, elements);
  if (FAILED(result))
    return result;
  for (const CXMLNode& element : elements) {
    FileEntry entry;
    if (!ScanInteger(element, u"id", entry.id))
      continue;
    ReadEntry(element, entry);
    files.push_back(std::move(entry));
  }
  return S_OK;
}

HRESULT ManifestDocument::FindElement(int32_t id, CXMLNode& element) {
  if (const auto found = m_files.find(id); found != m_files.end()) {
    element = found->second;
    return S_OK;
  }
  const HRESULT result = m_xml.SelectSingleNode(FormatString(u"manifest/file[@id='%d']", id), element);
  if (result == S_OK)
    m_files.emplace(id, element);
  return result;
}

HRESULT ManifestDocument::FindFile(int32_t id, FileEntry& entry) {
  if (!IsValid())
    return kManifestNotLoaded;
  CXMLNode element;
  const HRESULT result = FindElement(id, element);
  if (result != S_OK)
    return result;
  ReadEntry(element, entry);
  return S_OK;
}

HRESULT ManifestDocument::WriteFile(const FileEntry& entry) {
  if (!IsValid())
    return kManifestNotLoaded;
  // Checked first, so that a refused entry leaves no element half written.
  if (!IsXmlText(entry.name.View()) || !IsXmlText(entry.digestValue.View()))
    return E_INVALIDARG;
  CXMLNode element;
  HRESULT result = FindElement(entry.id, element);
  if (FAILED(result))
    return result;
  if (result == S_FALSE) {
    result = m_xml.Root().AppendElement(u"file", element);
    if (FAILED(result))
      return result;
    m_files.emplace(entry.id, element);
  }
  return WriteEntry(element, entry);
}

HRESULT ManifestDocument::SetTime(const char16_t* query, const SYSTEMTIME& time) {
  if (!IsValid())
    return kManifestNotLoaded;
  CXMLNode element;
  const HRESULT result = m_xml.SelectSingleNode(query, element);
  if (FAILED(result))
    return result;
  if (result == S_FALSE)
    return kManifestTimeMissing;
  return element.SetText(FormatString(u"%.4d-%.2d-%.2d %.2d:%.2d:%.2d", time.wYear, time.wMonth, time.wDay, time.wHour,
                                      time.wMinute, time.wSecond));
}

CString ManifestDocument::GetTime(const char16_t* query) const {
  CXMLNode element;
  if (!IsValid() || m_xml.SelectSingleNode(query, element) != S_OK)
    return CString();
  return element.GetText();
}

HRESULT ManifestDocument::SetUpdateCheckTime(const SYSTEMTIME& time) { return SetTime(kUpdateCheckTimeQuery, time); }
HRESULT ManifestDocument::SetInstallationTime(const SYSTEMTIME& time) { return SetTime(kInstallationTimeQuery, time); }
CString ManifestDocument::GetUpdateCheckTime() const { return GetTime(kUpdateCheckTimeQuery); }
CString ManifestDocument::GetInstallationTime() const { return GetTime(kInstallationTimeQuery); }

HRESULT ManifestDocument::Save() const {
  if (m_path.IsEmpty())
    return E_INVALIDARG;
  if (!IsValid())
    return kManifestNotLoaded;
  return m_xml.Save(m_path);
}

}  // namespace Qn::Updater
