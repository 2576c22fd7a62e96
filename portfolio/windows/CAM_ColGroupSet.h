#pragma once
// The column groups a column chooser offers: each group is one list row that
// shows or hides all of its columns together.
#include <utility>
#include <vector>

#include "platform/base/CString.h"

namespace Qn::AM::UI::DLG {

class CAM_ColGroup {
 public:
  CAM_ColGroup() = default;
  CAM_ColGroup(const CString& name, std::vector<int> columns) : m_name(name), m_columns(std::move(columns)) {}
  virtual ~CAM_ColGroup() = default;
  CAM_ColGroup(const CAM_ColGroup&) = default;
  CAM_ColGroup& operator=(const CAM_ColGroup&) = default;

  CString m_name;
  std::vector<int> m_columns;  // column ids, in order
};

class CAM_ColGroupSet {
 public:
  CAM_ColGroupSet() = default;
  virtual ~CAM_ColGroupSet() = default;
  CAM_ColGroupSet(const CAM_ColGroupSet&) = default;
  CAM_ColGroupSet& operator=(const CAM_ColGroupSet&) = default;

  void Add(const CAM_ColGroup& group) { m_groups.push_back(group); }
  // The first group holding the column, or -1.
  int FindGroupOfColumn(int column) const;
  // "" for an index out of range.
  CString GetGroupName(int index) const;
  const std::vector<CAM_ColGroup>& GetGroups() const { return m_groups; }

 private:
  std::vector<CAM_ColGroup> m_groups;
};

}  // namespace Qn::AM::UI::DLG
