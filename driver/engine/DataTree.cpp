#include "driver/engine/DataTree.h"

#include "profile/SystemPath.h"

namespace Qn::Drive::Engine {

namespace {

// {root}{folder}\{name}{extension}
CString InFolder(const CString& root, int32_t folder, int32_t name, const WCHAR* extension) {
  return FormatString(u"%s%ld\\%ld%s", root, folder, name, extension);
}

}  // namespace

CString ZipPathOf(const CString& target) {
  const int nameStart = target.ReverseFind(u'\\') + 1;
  const int dot = target.ReverseFind(u'.');
  return (dot >= nameStart ? target.Left(dot) : target) + u".zip";
}

CString ExIndexPath(const CString& root) { return root + u"exindex.dat"; }
CString KindIndexPath(const CString& root, int32_t kind) { return InFolder(root, kind, kind, u".tat"); }
CString ExFilePath(const CString& root, int32_t kind, int32_t id) { return InFolder(root, kind, id, u".dat"); }

CString KLineIndexPath(const CString& root) { return root + u"Kindex.dat"; }
CString KLineFilePath(const CString& root, int32_t securityId) { return FormatString(u"%s%ld.day", root, securityId); }

CString IntradayIndexPath(const CString& root, int32_t securityId) {
  return FormatString(u"%s%s\\%ld.dat", root, Qn::Core::SystemPath::kHisRealIndexFolder, securityId);
}

CString IntradayFilePath(const CString& root, int32_t kind, int32_t securityId, int32_t date) {
  static constexpr const WCHAR* kExtensions[] = {u".deal", u".hr5", u".mik"};
  if (kind == IntradayIndex)
    return IntradayIndexPath(root, securityId);
  if (kind < IntradayDeal || kind > IntradayMik)
    return CString();
  return FormatString(u"%s\\%ld\\%ld\\%ld\\%ld\\%ld%s", root, date / 10000, date % 10000 / 100, date % 100, securityId,
                      securityId, kExtensions[kind - IntradayDeal]);
}

CString XmlIndexPath(const CString& root) { return root + u"xml.dat"; }
CString MenuIndexPath(const CString& root, int32_t menuId) { return InFolder(root, menuId, menuId, u".dat"); }
CString XmlFilePath(const CString& root, int32_t menuId, int32_t code) { return InFolder(root, menuId, code, u".xml"); }

CString PFIndexPath(const CString& root) { return root + u"PFIndex.dat"; }
CString TabUpdateIndexPath(const CString& root) { return root + u"TabUpdateIndex.dat"; }
CString TableIndexPath(const CString& root, int32_t tableId) { return InFolder(root, tableId, tableId, u".tat"); }
CString PieceFilePath(const CString& root, int32_t tableId, int32_t fileId) {
  return InFolder(root, tableId, fileId, u".dat");
}

}  // namespace Qn::Drive::Engine
