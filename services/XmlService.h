#pragma once
// The XML queries of the stand-in's file service (t=1), answered from the
// documents of its data folder (XmlDocuments):
//   st=0&mf=V                  the XML index (menu id, menu index version);
//                              an empty body when V is its current version
//   st=1&mid=M&mf=V            the menu index of M (code, document version)
//   st=2&mid=M&code=C&mf=V[&zip=1]
//                              document C of menu M, whole
// A document's version in its menu index is the one its first comment
// carries; a document without one is listed with a stamp of its bytes, so a
// client, which reads -1 for it, fetches it each time. Documents are zipped
// when the query asks for it and zipping is on; indexes never are. An unknown
// menu or document is answered 404, a query without st or with a bad number
// 400; parameter names count in any case.
//
// Faults, one per query type, are played on purpose until cleared or for a
// number of queries; a menu can be listed in the XML index with a version
// other than its menu index's. Thread-safe.
#include <mutex>
#include <set>
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr int kXmlServiceType = 1;

// The query types, by their st value.
enum class XmlQuery { kIndex = 0, kMenuIndex = 1, kDocument = 2 };

enum class XmlFault {
  kNone,
  kAppend,     // the packet's flags say append (0x01)
  kNotFound,   // status 404
  kNoAnswer,   // the connection closes without an answer
  kEmptyBody,  // status 200 and no body
};

class XmlService {
 public:
  explicit XmlService(const std::string& dataFolder);

  ScriptedAnswer Answer(const Query& query);

  // The fault for the next `times` queries of the type (0: until cleared).
  void SetFault(XmlQuery query, XmlFault fault, int times = 0);
  // The XML index lists the menu with a version its menu index does not carry.
  void SkewMenu(int32_t menuId);
  void SetZip(bool zip);
  // No faults, no skewed menus, zipping on.
  void Clear();

 private:
  friend bool ControlXml(const Query&, XmlService&, std::string&);

  const std::string m_folder;
  FaultSwitches<XmlFault> m_faults;
  std::mutex m_lock;  // m_skewed, m_zip
  std::set<int32_t> m_skewed;
  bool m_zip = true;
};

// Sets the service from the query of a control request (POST /_control/xml):
// "st=2&fault=append&times=1", "skew_menu=7", "zip=0", "clear=1". Fault
// names: none, append, 404, drop, empty. False, with the reason, for
// anything else.
bool ControlXml(const Query& query, XmlService& service, std::string& error);

}  // namespace Qn::Services
