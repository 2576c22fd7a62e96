#include "platform/gtk/GtkWebExternal.h"

#include <cstdio>

#include "platform/base/TextConvert.h"

namespace {

// The hidden member of window.external that changes a value of the page's copy.
std::string WebExternalUpdateMember(const std::string& token) { return "\"qnSetValue_" + token + "\""; }

}  // namespace

std::string WebScriptString(std::u16string_view text) {
  std::string out = "\"";
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\' && c != u'<') {
      out.push_back(static_cast<char>(c));
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    }
  }
  return out + "\"";
}

std::string WebExternalScript(const WebExternal& external, const std::string& token) {
  std::string values;
  for (const auto& [key, value] : external.values)
    values += "[" + WebScriptString(key.View()) + "," + WebScriptString(value.View()) + "],";
  std::string script =
      "(function () {\n"
      "  var values = new Map([" +
      values +
      "]);\n"
      "  var channel = window.webkit.messageHandlers." +
      std::string(kWebExternalChannel) +
      ";\n"
      "  var text = function (v) { return v === undefined || v === null ? '' : String(v); };\n"
      "  var external = {};\n";
  if (!external.getter.IsEmpty())
    script += "  external[" + WebScriptString(external.getter.View()) +
              "] = function (key) { key = text(key); return values.has(key) ? values.get(key) : ''; };\n";
  if (!external.setter.IsEmpty())
    script += "  external[" + WebScriptString(external.setter.View()) +
              "] = function (key, value) {\n"
              "    key = text(key); value = text(value); values.set(key, value);\n"
              "    channel.postMessage(['" +
              token + "', key, value]); return 1; };\n";
  if (!external.clock.IsEmpty())
    script += "  external[" + WebScriptString(external.clock.View()) +
              "] = function () { var d = new Date(); "
              "return d.getHours() * 10000 + d.getMinutes() * 100 + d.getSeconds(); };\n";
  script += "  Object.defineProperty(external, " + WebExternalUpdateMember(token) +
            ", {value: function (key, value) { values.set(key, value); }});\n"
            "  Object.defineProperty(window, 'external', {value: external, configurable: true});\n"
            "})();\n";
  return script;
}

std::string WebExternalValueScript(const WebExternal& external, const std::string& token, const CString& key,
                                   const CString& value) {
  // The page's own script could stand in for window.external, so only the offered hosts' pages are touched.
  std::string hosts;
  for (const CString& host : external.hosts) {
    CString lower = host;
    lower.MakeLower();
    hosts += WebScriptString(lower.View()) + ",";
  }
  const std::string member = WebExternalUpdateMember(token);
  return "(function () {\n"
         "  var hosts = [" +
         hosts +
         "], here = window.location.hostname, offered = false;\n"
         "  for (var i = 0; i < hosts.length; ++i) if (hosts[i] === here) offered = true;\n"
         "  var e = offered ? window.external : undefined;\n"
         "  if (e) e[" +
         member + "](" + WebScriptString(key.View()) + ", " + WebScriptString(value.View()) +
         ");\n"
         "})();";
}

std::vector<std::string> WebExternalPatterns(const WebExternal& external) {
  std::vector<std::string> patterns;
  for (const CString& host : external.hosts) {
    CString lower = host;
    lower.MakeLower();
    const std::string name = ToUtf8(lower.View());
    patterns.push_back("http://" + name + "/*");
    patterns.push_back("https://" + name + "/*");
  }
  return patterns;
}
