#include "core/table/TypeColumn.h"
#include "core/table/TypeColumn_SingleCell.h"

namespace Qn::Core {

// The column classes are instantiated once, here, so that every library
// shares one type identity for them (the typed cell access tests it).
#define QN_INSTANTIATE_COLUMNS(T)   \
  template class TypeColumn<T>;     \
  template class TypeColumn_SingleCell<T>;
QN_FOR_EACH_ELEMENT_TYPE(QN_INSTANTIATE_COLUMNS)
#undef QN_INSTANTIATE_COLUMNS

}  // namespace Qn::Core
