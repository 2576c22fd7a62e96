#pragma once
// Opening a written document with the desktop's default application. Tests
// replace the opener so that nothing is launched.
#include <string>

namespace Qn::Core {

enum class OpenResult { Opened, NoApplication, Failed };

// The content type of .xlsx workbooks.
inline constexpr char kXlsxContentType[] = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

struct DocumentOpener {
  // Whether some application opens documents of the content type.
  bool (*canOpen)(const char* contentType);
  OpenResult (*open)(const std::string& linuxPath, const char* contentType);
};

// The desktop's opener (GIO's default application for the content type).
DocumentOpener DesktopOpener();
// Answers the previous opener.
DocumentOpener SetDocumentOpener(DocumentOpener opener);
DocumentOpener CurrentDocumentOpener();

}  // namespace Qn::Core
