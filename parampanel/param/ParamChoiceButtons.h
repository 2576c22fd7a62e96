#pragma once
// What the radio and check-box groups share: their buttons, one per item
// with ids from 4097, laid out in a grid of a given number of rows, and the
// designer lines that edit their rows and items.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/CStringArray.h"
#include "platform/mfc/CButton.h"

using ChoiceButtons = std::vector<std::unique_ptr<CButton>>;

inline constexpr UINT kFirstChoiceId = 4097;

// A row count below 1 counts as 1.
inline int32_t ChoiceRows(int32_t rows) { return rows < 1 ? 1 : rows; }

// The base's fit height and 21 pixels for each row beyond the first.
LONG ChoiceFitHeight(LONG baseHeight, int32_t rows);

// One button per item in the calculation font, text the item, id 4097 +
// index, of the given style (firstStyle added to the first); a button that
// cannot be created is left out.
ChoiceButtons CreateChoiceButtons(CWnd* parent, const CStringArray& items, DWORD style, DWORD firstStyle);

// Row by row, ceil(n / rows) columns, each cell the content's width / columns
// by its height / rows.
void PlaceChoiceButtons(const ChoiceButtons& buttons, const CRect& content, int32_t rows);

// The designer lines of the row count and the items, each line after "\n".
void AppendChoiceItemsScript(CString& out, int32_t rows, const CStringArray& items, bool withValue);
