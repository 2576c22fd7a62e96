// The control library as an installer and a host see it: registration and
// unregistration in the class registry, the class factories, whether the
// library may be unloaded, the control's one property page, and the module's
// exit.
#include <gtest/gtest.h>

#include "platform/base/ComRegistry.h"
#include "platform/gui/Window.h"
#include "platform/gui/WindowStyles.h"
#include "platform/mfc/CWnd.h"
#include "webcontrol/QNWebBrowserUApp.h"
#include "webcontrol/QNWebBrowserUCtrlPropPage.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/QNWebBrowserULib.h"
#include "webcontrol/QNWebBrowserUTypeLib.h"
#include "webcontrol/ResourceBufferPool.h"

using namespace QNWebBrowserULib;

namespace {

constexpr CLSID kPageClsid = QNWebBrowserUCtrlPropPage::kClsid;

// What is registered now, as a host finds it.
struct Registered {
  bool control;
  bool progId;
  bool page;
  bool typeLib;
  // Needs a class for the control and for its property page; one of them is not enough.
  bool creatable;

  // Lets a test compare the whole state in one check.
  bool operator==(const Registered&) const = default;
};

// Asks the registry afresh at each call. The program id counts as registered just when it resolves
// and leads to the control's own class id, so a stale entry for another class reads as missing.
Registered Look() {
  CLSID byProgId{};
  return {FindClassEntry(kClsid).has_value(),
          CLSIDFromProgID(kProgId, &byProgId) == S_OK && byProgId == kClsid,
          FindClassEntry(kPageClsid).has_value(),
          FindTypeLib(kTypeLibId, kTypeLibMajor, kTypeLibMinor).has_value(),
          FindControlClass(kClsid) != nullptr && FindControlClass(kPageClsid) != nullptr};
}

// Registers the library before each test, since the tests create the control by class id, and
// gives them a parent window to put it in.
class QNWebBrowserUHost : public ::testing::Test {
 protected:
  CWnd window;

  void SetUp() override {
    ASSERT_EQ(DllRegisterServer(), S_OK);
    ASSERT_TRUE(window.CreateEx(0, nullptr, u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
  }
  void TearDown() override { window.DestroyWindow(); }
};

TEST(QNWebBrowserURegistration, TwiceLeavesOneSetAndUnregisteringRemovesItAll) {
  // The result is ignored because it depends on whether anything was registered before.
  DllUnregisterServer();  // whatever earlier tests left
  constexpr Registered kNone{false, false, false, false, false};
  constexpr Registered kAll{true, true, true, true, true};
  // The steps build on each other and must stay in this order. Registering twice changes nothing,
  // and the second unregistering reports the type library error while the registry stays empty.
  // The last step leaves the library registered again.
  const struct {
    const char* step;
    HRESULT (*call)();
    HRESULT result;
    Registered after;
  } steps[] = {
      {"register", &DllRegisterServer, S_OK, kAll},
      {"register again", &DllRegisterServer, S_OK, kAll},
      {"unregister", &DllUnregisterServer, S_OK, kNone},
      {"unregister again", &DllUnregisterServer, SELFREG_E_TYPELIB, kNone},
      {"register after", &DllRegisterServer, S_OK, kAll},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    EXPECT_EQ(step.call(), step.result);
    EXPECT_EQ(Look(), step.after);
  }
}

TEST(QNWebBrowserURegistration, TheEntriesDescribeTheControlAndPointAtEachOther) {
  ASSERT_EQ(DllRegisterServer(), S_OK);
  const auto control = FindClassEntry(kClsid);
  ASSERT_TRUE(control);
  EXPECT_EQ(control->typeName, u"QNOCX.QNWebBrowserU");
  EXPECT_EQ(control->threadingModel, u"Apartment");
  EXPECT_EQ(control->miscStatus, 197009u);
  // Looked up by the id and version stored in the class entry, not by the constants, so the test
  // follows the link a host would follow.
  const auto lib = FindTypeLib(control->typeLib, control->typeLibMajor, control->typeLibMinor);
  ASSERT_TRUE(lib) << "the class names a registered type library";
  EXPECT_EQ(lib->name, u"QNWebBrowserULib");
  EXPECT_TRUE(lib->helpFile.IsEmpty());
  ASSERT_EQ(lib->classes.size(), 1u);
  EXPECT_EQ(lib->classes[0].clsid, kClsid);
  // The coclass's interfaces are the library's two, by name.
  for (const GUID& iid : {lib->classes[0].defaultInterface, lib->classes[0].defaultSource}) {
    // Both interfaces the class names must be found among those the library describes, whatever
    // their position.
    bool found = false;
    for (const auto& face : lib->interfaces) found = found || face.iid == iid;
    EXPECT_TRUE(found);
  }
  ASSERT_EQ(lib->interfaces.size(), 2u);
  EXPECT_EQ(lib->interfaces[0].name, u"_DQNWebBrowserU");
  EXPECT_EQ(lib->interfaces[1].name, u"_DQNWebBrowserUEvents");
  // The event ids the control fires are the events' interface's.
  const auto& events = lib->interfaces[1].members;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].id, kEventBeforeNavigate2);
  EXPECT_EQ(events[1].name, u"Event_BeforeNavigate2");
  const auto page = FindClassEntry(kPageClsid);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->typeName, u"QNWebBrowserU Property Page");
  // The page has no program id; a host gets its class id from the control.
  EXPECT_TRUE(page->progId.IsEmpty());
}

TEST(QNWebBrowserURegistration, ClassObjectsAreTheLibrarysOwn) {
  for (const CLSID& clsid : {kClsid, kPageClsid}) {
    COleObjectFactory* factory = nullptr;
    ASSERT_EQ(DllGetClassObject(clsid, &factory), S_OK);
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetClassID(), clsid);
  }
  // Starts as a non-null value so that the check for null below proves the failed call cleared it.
  // The id asked for is a real one, but it belongs to the type library and not to a class.
  COleObjectFactory* factory = reinterpret_cast<COleObjectFactory*>(1);
  EXPECT_EQ(DllGetClassObject(kTypeLibId, &factory), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(factory, nullptr);
}

// Two things hold the library independently: a living object and a lock on a factory. Each is
// added and taken away by itself, and the answer must return to S_OK both times.
TEST_F(QNWebBrowserUHost, TheLibraryMayGoOnlyWithoutObjectsAndLocks) {
  ASSERT_EQ(DllCanUnloadNow(), S_OK);
  CWnd control;
  ASSERT_TRUE(control.CreateControl(kClsid, u"", WS_CHILD, CRect(0, 0, 100, 100), &window, 1));
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  control.DestroyWindow();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);

  COleObjectFactory* factory = nullptr;
  ASSERT_EQ(DllGetClassObject(kPageClsid, &factory), S_OK);
  // Each lock needs its own unlock, or the library would count as in use in later tests as well.
  factory->LockServer(TRUE);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  factory->LockServer(FALSE);
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST_F(QNWebBrowserUHost, TheControlOffersOneEmptyPageTitledGeneral) {
  CWnd control;
  ASSERT_TRUE(control.CreateControl(kClsid, u"", WS_CHILD, CRect(0, 0, 100, 100), &window, 1));
  // The class id comes from the control, the way a host learns which pages to show.
  const std::vector<CLSID> pages = DispatchControlOf(control.m_hWnd)->GetPropertyPages();
  ASSERT_EQ(pages.size(), 1u);
  CWnd page;
  ASSERT_TRUE(page.CreateControl(pages[0], u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), &window, 7));
  EXPECT_EQ(page.GetWindowTextString(), u"常规");
  // The page belongs to the window that hosts it and not to the control it describes.
  EXPECT_EQ(::GetParent(page.m_hWnd), window.m_hWnd);
  EXPECT_EQ(::GetDlgCtrlID(page.m_hWnd), 7);
  EXPECT_TRUE(::GetWindowLong(page.m_hWnd, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(::GetWindow(page.m_hWnd, GW_CHILD), nullptr) << "no controls";
  // The page and the control are both alive here, and the library becomes free after both have
  // been destroyed.
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  page.DestroyWindow();
  control.DestroyWindow();
  EXPECT_EQ(DllCanUnloadNow(), S_OK);
}

TEST(QNWebBrowserUApp, ExitFreesTheWaitingBuffers) {
  ResourceBufferPool& pool = ResourceBufferPool::Instance();
  // Giving a buffer straight back leaves it waiting in the pool. Without it the count could be 0
  // from the start and the last check would prove nothing.
  pool.Release(pool.Acquire(10));
  ASSERT_GT(pool.WaitingCount(), 0u);
  EXPECT_EQ(theApp.ExitInstance(), 0);
  EXPECT_EQ(pool.WaitingCount(), 0u);
}

}  // namespace
