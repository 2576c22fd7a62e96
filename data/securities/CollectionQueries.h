#pragma once
// The two collection-membership questions the securities and the function
// data ask of the collection manager about a security id. Both answer
// false or nothing while there is no collection manager.
#include <cstdint>
#include <vector>

namespace Qn::Data {

// Whether the collection holds the security among its own items; false for
// a collection the manager does not know.
bool IsSecurityInCollection(int32_t collectionId, int32_t securityId);
// Appends, in id order, the collections that hold the security among their
// own items, when the security id's object kind (kind 5 counted) is
// `objectKind`; nothing otherwise.
void GetCollectionsOfSecurity(std::vector<int>& ids, int32_t securityId, int32_t objectKind);

}  // namespace Qn::Data
