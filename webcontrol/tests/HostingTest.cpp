// The pieces between the control and the engine: the browser window's
// document, and the control's own context menu.
#include <gtest/gtest.h>

#include "platform/mfc/CWnd.h"
#include "webcontrol/MSWebBrowser2.h"
#include "webcontrol/WebPageMenu.h"

namespace {

// Creating the window gives no document yet. No message is pumped between Navigate and the second
// check, so the document has to be there as soon as Navigate returns.
TEST(MSWebBrowser2, HasADocumentOnceAPageLoaded) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"p", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100), nullptr, 0));
  MSWebBrowser2 browser;
  ASSERT_TRUE(browser.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 2));
  EXPECT_FALSE(browser.HasDocument());
  browser.Engine().Navigate(u"about:blank");
  EXPECT_TRUE(browser.HasDocument());
  parent.DestroyWindow();
}

// The first flag of a request marks a selection: it brings Copy and drops Reload. The second marks
// an input field and puts Paste in front of the page's menu. The order of the items is checked
// too, because whole lists are compared.
TEST(WebPageMenu, FullOverASelectionTrimmedElsewhere) {
  const auto commands = [](const WebContextMenu& request) {
    std::vector<int> shown;  // -1 for a separator
    // Commands are flattened to numbers so that a separator, which has no command, can stand in
    // the same list.
    for (const PageMenuItem& item : PageMenuItems(request))
      shown.push_back(item.command ? static_cast<int>(*item.command) : -1);
    return shown;
  };
  const auto id = [](WebCommand command) { return static_cast<int>(command); };
  const struct {
    const char* name;
    WebContextMenu request;
    std::vector<int> items;
  } rows[] = {
      {"selection",
       {{0, 0}, true, false},
       {id(WebCommand::Copy), id(WebCommand::SelectAll), -1, id(WebCommand::Print)}},
      {"page", {{0, 0}, false, false}, {id(WebCommand::SelectAll), -1, id(WebCommand::Reload), id(WebCommand::Print)}},
      {"field",
       {{0, 0}, false, true},
       {id(WebCommand::Paste), id(WebCommand::SelectAll), -1, id(WebCommand::Reload), id(WebCommand::Print)}},
  };
  for (const auto& row : rows) EXPECT_EQ(commands(row.request), row.items) << row.name;
}

}  // namespace
