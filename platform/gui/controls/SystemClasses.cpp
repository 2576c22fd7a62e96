/*
 * Collects the class description of each built-in control and registers them in the given
 * WindowSystem; a control left out of the list is not registered here.
 */
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/MdiClient.h"
#include "platform/gui/WindowData.h"

void RegisterSystemClasses(WindowSystem& ws) {
  for (const WNDCLASSEX& wc :
       {ButtonClass(), StaticClass(), EditClass(), RichEditClass(), ListBoxClass(), ScrollBarClass(), ComboBoxClass(), ToolTipClass(),
        PopupMenuClass(), DragImageClass(), TreeViewClass(), ListViewClass(), MonthCalClass(), DateTimePickClass(),
        UpDownClass(), ProgressBarClass(), TabControlClass(), DialogClass(), MdiClientClass()})
    RegisterClassInto(ws, wc);
}
