#pragma once
// Where a name of the calculation environment stands in its table. The
// environment hands the node that registered the name a handle to this and
// keeps `index` current as columns move; -1 when the name has no column,
// was removed, or belongs to a calculation that InitEnvironment ended.
struct CalcColumn {
  int index = -1;
};
