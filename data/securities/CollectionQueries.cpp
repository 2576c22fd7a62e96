#include "data/securities/CollectionQueries.h"

#include "data/datafile/ObjectKindTable.h"
#include "data/dictionary/Collection.h"
#include "data/dictionary/CollectionManager.h"

namespace Qn::Data {

bool IsSecurityInCollection(int32_t collectionId, int32_t securityId) {
  CollectionManager* manager = CollectionManager::GetInstance();
  const Collection* collection = manager ? manager->GetCollection(collectionId) : nullptr;
  return collection && collection->Contains(securityId, false);
}

void GetCollectionsOfSecurity(std::vector<int>& ids, int32_t securityId, int32_t objectKind) {
  CollectionManager* manager = CollectionManager::GetInstance();
  ObjectKindTable* kinds = ObjectKindTable::GetInstance();
  if (!manager || !kinds || kinds->GetKind(securityId, false) != objectKind)
    return;
  manager->ForEachCollection([&ids, securityId](const Collection& collection) {
    if (collection.Contains(securityId, false))
      ids.push_back(collection.GetId());
  });
}

}  // namespace Qn::Data
