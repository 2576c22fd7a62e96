#pragma once
// The stand-in's pages for trying the terminal's web browser control, under
// kWebPrefix: a plain page; a page that calls the three window.external
// members and shows what each gave ("none" for a member the page lacks),
// with the host it came from; a link that opens a new window; a page whose
// inner frame answers 404; pages answering 404 and 500 with a body of their
// own; the same text in GBK and in UTF-8, named only by the Content-Type's
// charset; a page over 6.5 MB whose end marker lies past 6,553,600 bytes;
// a page that selects a text when it has loaded; and a page whose text field
// shows whether it has the focus and what is typed into it, beside the
// letters of the control keys that reach the page's own handler.
//
// The pages do not depend on the host they are asked from: the external
// page is served alike from the server list's host (127.0.0.1, where the
// stand-in listens) and from kOtherLoopbackHost on the same port, which the
// control must not trust. Pages reach nothing outside the stand-in.
#include <optional>
#include <string>

#include "services/ScriptedAnswer.h"

namespace Qn::Services {

inline constexpr char kPlainPagePath[] = "/web/plain.htm";
inline constexpr char kExternalPagePath[] = "/web/external.htm";
inline constexpr char kNewWindowPagePath[] = "/web/newwindow.htm";
inline constexpr char kFrame404PagePath[] = "/web/frame404.htm";
inline constexpr char kMissingFramePath[] = "/web/frame-missing.htm";  // always 404
inline constexpr char kStatus404PagePath[] = "/web/status404.htm";
inline constexpr char kStatus500PagePath[] = "/web/status500.htm";
inline constexpr char kGbkPagePath[] = "/web/gbk.htm";
inline constexpr char kUtf8PagePath[] = "/web/utf8.htm";
inline constexpr char kLargePagePath[] = "/web/large.htm";
inline constexpr char kSelectionPagePath[] = "/web/selection.htm";
inline constexpr char kKeysPagePath[] = "/web/keys.htm";

// Another name of the loopback host than the server list's 127.0.0.1.
inline constexpr char kOtherLoopbackHost[] = "localhost";
// What the external page reads, and what it writes under which key.
inline constexpr char kExternalReadKey[] = "PageIn";
inline constexpr char kExternalWriteKey[] = "PageOut";
inline constexpr char kExternalWriteValue[] = "页面写入";
// The text of the GBK and UTF-8 pages (UTF-8 here).
inline constexpr char kCharsetText[] = "基金净值：1.2345 元，青禾研究。";
// The large page's size, and the marker at its end.
inline constexpr size_t kLargePageSize = 7 * 1024 * 1024;
inline constexpr char kLargePageEnd[] = "<p id=\"end\">页尾</p>";
// The text the selection page selects.
inline constexpr char kSelectedText[] = "选中的文字";
// The top-left corner of the keys page's field (300 by 30 pixels), in the page's coordinates.
inline constexpr int kKeysFieldLeft = 10;
inline constexpr int kKeysFieldTop = 10;

// The answer for the path; none for a path that is not one of the pages.
std::optional<ScriptedAnswer> BrowserPageAnswer(const std::string& path);

}  // namespace Qn::Services
