#pragma once
// What the next-user and next-account choices share: a line of text, a
// labelled drop-down list and OK and Cancel, the list filled with names
// other than the current one.
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/mfc/CComboBox.h"

namespace Qn::AM::UI::DLG {

// The template of a choice dialog with the drop-down list `listId`.
DialogTemplateBuilder ChoiceDlgTemplate(const WCHAR* caption, const WCHAR* text, const WCHAR* label, WORD listId);

// Empties the list, adds the names other than `current` (letter case counts)
// and selects the first.
void FillChoices(CComboBox& list, const std::vector<CString>& names, const CString& current);

}  // namespace Qn::AM::UI::DLG
