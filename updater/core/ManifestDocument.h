#pragma once
// "DeploymentManifest.XML": the updater's record of every file it manages
// (installed, offered and downloaded versions, sizes) and of the times of the
// last check and the last installation. Every step that reads or writes the
// manifest opens one of these, works on it in memory and saves it at the end;
// a document destroyed unsaved leaves the file as it was.
//
//   <manifest version="1.0.0.1">
//     <deployment><updateCheckTime/><installationTime/></deployment>
//     <file id=".." name=".." version=".." size=".." digestValue=".."
//           availableVersion=".." requiredVersion=".." updatedVersion=".." updateSize=".."/>
//   </manifest>
//
// (written without whitespace between elements). A file that exists but does
// not load as a manifest (unreadable, not well-formed, with a document type,
// or with a root other than `manifest` outside any namespace) leaves the
// document empty: IsValid is false, LoadError says why, and every
// operation but CreateNew fails with kManifestNotLoaded, so the broken file
// is never overwritten by accident. The caller may set it aside and
// CreateNew.
//
// A document belongs to the thread that opened it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/HResult.h"
#include "platform/base/SystemTime.h"
#include "updater/core/FileEntry.h"
#include "updater/core/xml/CXMLDocument.h"

namespace Qn::Updater {

// The document holds no manifest (IsValid is false).
inline constexpr HRESULT kManifestNotLoaded = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
// The manifest lacks the time element to write (a hand-made file without it).
inline constexpr HRESULT kManifestTimeMissing = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

class ManifestDocument {
 public:
  // Keeps the path (Windows form) and loads the file, or when there is none
  // creates and saves a new manifest there. Never fails: see IsValid.
  explicit ManifestDocument(CString path);
  ManifestDocument(const ManifestDocument&) = delete;
  ManifestDocument& operator=(const ManifestDocument&) = delete;

  // True when a manifest is held: loaded, or created (even when saving it
  // failed, as with an empty path).
  bool IsValid() const;
  // Why the file did not load; empty reason while IsValid.
  const XmlParseError& LoadError() const { return m_loadError; }
  const CString& GetPath() const { return m_path; }

  // Replaces the document by a new manifest (version "1.0.0.1", empty times,
  // no files), creating the path's missing folders, and saves it at `path`.
  // The result of the folders or of the save; the new document stays
  // either way.
  HRESULT CreateNew(const CString& path);

  // Appends an entry for every file element that has an id, in file order.
  // S_OK, or kManifestNotLoaded.
  HRESULT ReadFiles(std::vector<FileEntry>& files) const;
  // Reads the element of that id into the entry; a missing attribute leaves
  // its field as it was. S_OK; S_FALSE when no element has the id;
  // kManifestNotLoaded.
  HRESULT FindFile(int32_t id, FileEntry& entry);
  // Writes the entry's nine attributes into the element of its id, which
  // keeps its place and its other attributes, or into a new element after
  // the last child of the root. E_INVALIDARG (nothing written) when a text
  // holds a character XML cannot hold; kManifestNotLoaded.
  HRESULT WriteFile(const FileEntry& entry);

  // Write the local time as "yyyy-mm-dd hh:mm:ss". kManifestTimeMissing when
  // the manifest has no such element; kManifestNotLoaded.
  HRESULT SetUpdateCheckTime(const SYSTEMTIME& time);
  HRESULT SetInstallationTime(const SYSTEMTIME& time);
  // The times as written; empty before the first one, or without a manifest.
  CString GetUpdateCheckTime() const;
  CString GetInstallationTime() const;

  // Writes the document to the path in one step. E_INVALIDARG for an empty
  // path, kManifestNotLoaded, or the system's failure.
  HRESULT Save() const;

 protected:
  // For tests that count the XPath queries.
  const CXMLDocument& Xml() const { return m_xml; }

 private:
  HRESULT SetTime(const char16_t* query, const SYSTEMTIME& time);
  CString GetTime(const char16_t* query) const;
  // The element of the id through the map, else by query (then entered in
  // the map); S_FALSE with a null node when there is none.
  HRESULT FindElement(int32_t id, CXMLNode& element);

  CString m_path;
  CXMLDocument m_xml;
  XmlParseError m_loadError;
  std::unordered_map<int32_t, CXMLNode> m_files;
};

}  // namespace Qn::Updater
