/*
 * Stops null tables here, so SaveTable and LoadTable can dereference theirs unchecked.
 */
#include "profile/AccessMethod.h"

namespace Qn::Core {

bool AccessMethod::Save(Table_ADO* table) { return table && SaveTable(table); }

bool AccessMethod::Load(Table_ADO* table) { return table && LoadTable(table); }

}  // namespace Qn::Core
