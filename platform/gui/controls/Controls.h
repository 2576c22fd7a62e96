#pragma once
// The standard controls' window classes, registered in every process.
#include "platform/gui/Window.h"

// "Button": push buttons, check boxes, radio buttons, owner-drawn buttons.
WNDCLASSEX ButtonClass();
// "Static": text.
WNDCLASSEX StaticClass();
// "Edit": single- and multi-line text fields.
WNDCLASSEX EditClass();
// "RichEdit20W": the edit control under the rich edit's name.
WNDCLASSEX RichEditClass();
// "ListBox": single-selection lists, owner-drawn or not.
WNDCLASSEX ListBoxClass();
// "ComboBox": drop-down lists, owner-drawn or not.
WNDCLASSEX ComboBoxClass();
// "tooltips_class32": tips shown while the mouse rests over a tool.
WNDCLASSEX ToolTipClass();
// "ScrollBar": horizontal or vertical scroll bars.
WNDCLASSEX ScrollBarClass();
// "#32768": the windows of native pop-up menus.
WNDCLASSEX PopupMenuClass();
// "QnDragImage": the window that shows a dragged image.
WNDCLASSEX DragImageClass();
// "SysTreeView32": trees of items that expand and collapse.
WNDCLASSEX TreeViewClass();
// "SysListView32": items with sub-items in columns (report view).
WNDCLASSEX ListViewClass();
// "SysMonthCal32": a month of days to choose one from.
WNDCLASSEX MonthCalClass();
// "SysDateTimePick32": a date or time in fields, with a drop-down calendar.
WNDCLASSEX DateTimePickClass();
// "msctls_updown32": up and down arrows stepping a position, shown in a buddy.
WNDCLASSEX UpDownClass();
// "msctls_progress32": a bar showing how far a task has come.
WNDCLASSEX ProgressBarClass();
// "SysTabControl32": a row of tabs over a body, one of them selected.
WNDCLASSEX TabControlClass();
// "#32770": dialogs (platform/gui/Dialog.h).
WNDCLASSEX DialogClass();
