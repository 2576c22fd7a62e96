// Controls made by class id: the registry, InvokeHelper's argument and
// result kinds, event sink maps with single ids and ranges, and the
// wrapper's ownership of the control's window.
#include <gtest/gtest.h>

#include "platform/mfc/CWnd.h"
#include "platform/mfc/DispatchControl.h"

namespace {

// Registers a small control class under a class id, creates it through CWnd::CreateControl and
// talks to it by dispatch id. InvokeHelper packs its arguments as the VTS_ list says, and
// EchoControl::Invoke switches on the id and fills in the result. A kFire call makes a round trip:
// Invoke hands its own arguments to FireControlEvent, and the Container's sink map picks a method
// by the control's id. The fixture registers the class before each test and unregisters it
// afterwards.
constexpr CLSID kEchoClsid = {0x12345678, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr DISPID kAddOne = 1;
constexpr DISPID kJoin = 2;
constexpr DISPID kValue = 3;
constexpr DISPID kFire = 4;
constexpr DISPID kEvent = 7;

// Answers by dispatch id; kFire fires kEvent with its two arguments.
class EchoControl : public CWnd, public DispatchControl {
 public:
  // The factory given to the registry. The object lives on the heap and only its window handle is
  // returned, so its lifetime follows the window: PostNcDestroy deletes it.
  static HWND Make(const ControlCreateArgs& args) {
    auto* control = new EchoControl;
    if (!control->CreateEx(0, nullptr, args.windowName, args.style, CRect(args.rect), CWnd::FromHandle(args.parent),
                           args.id))
      return nullptr;
    // Needs the handle, so it comes after CreateEx; the dispatch side is then found from the
    // window, as DispatchControlOf does in the ownership test.
    control->BindToWindow(control->m_hWnd);
    return control->m_hWnd;
  }
  HRESULT Invoke(DISPID id, WORD flags, const DispatchArgs& args, VARIANT& result) override {
    switch (id) {
      case kAddOne: result = VARIANT::I4(args.at(0).lVal + 1); return S_OK;
      case kJoin: result = VARIANT::Text(args.at(0).bstrVal + u"|" + args.at(1).bstrVal); return S_OK;
      case kValue:
        // One id serves both directions. A put stores the argument as a flag and leaves the result
        // alone, which is why the caller asks for VT_EMPTY.
        if (flags & DISPATCH_PROPERTYPUT) m_value = args.at(0).lVal != 0;
        else result = VARIANT::Bool(m_value);
        return S_OK;
      case kFire: FireControlEvent(m_hWnd, kEvent, args); return S_OK;
      // InvokeHelper turns this code into a COleDispatchException, as the call with id 99 shows.
      default: return DISP_E_MEMBERNOTFOUND;
    }
  }

 protected:
  // Deletes an object made with new, so an EchoControl must never be a local or a member, and
  // nothing may touch it after this call.
  void PostNcDestroy() override { delete this; }

 private:
  bool m_value = false;
};

class Container : public CWnd {
 public:
  std::vector<CString> seen;

  // An entry for a single id passes the event's arguments alone. The "five:" prefix stands for
  // control id 5, while the method's name follows the event id, 7.
  void OnSeven(int32_t number, LPCTSTR text) {
    seen.push_back(CString(u"five:") + text);
    (void)number;
  }
  // An entry for a range passes the control's id ahead of the event's arguments, so the VTS_ list
  // in the map names only the last two parameters.
  void OnAny(UINT id, int32_t number, LPCTSTR) {
    CString line;
    line.Format(u"range:%u:%d", id, number);
    seen.push_back(line);
  }

  DECLARE_EVENTSINK_MAP()
};

// An entry needs both the control's id and the event id to match. The range includes both ends:
// 4099 is handled and 4100 is not.
BEGIN_EVENTSINK_MAP(Container, CWnd)
  ON_EVENT(Container, 5, kEvent, OnSeven, VTS_I4 VTS_BSTR)
  ON_EVENT_RANGE(Container, 4096, 4099, kEvent, OnAny, VTS_I4 VTS_BSTR)
END_EVENTSINK_MAP()

struct DispatchControlTest : ::testing::Test {
  Container container;

  void SetUp() override {
    ASSERT_TRUE(RegisterControlClass(kEchoClsid, &EchoControl::Make));
    ASSERT_TRUE(container.CreateEx(0, nullptr, u"c", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
  }
  void TearDown() override {
    container.DestroyWindow();
    UnregisterControlClass(kEchoClsid);
  }
};

TEST_F(DispatchControlTest, ArgumentsAndResultsOfEachKind) {
  CWnd control;
  ASSERT_TRUE(control.CreateControl(kEchoClsid, u"", WS_CHILD, CRect(0, 0, 10, 10), &container, 1));
  int32_t number = 0;
  const BYTE oneNumber[] = VTS_I4;
  control.InvokeHelper(kAddOne, DISPATCH_METHOD, VT_I4, &number, oneNumber, 41);
  EXPECT_EQ(number, 42);
  CString text;
  // The VTS_ macros are string literals, so two side by side join into one list with a byte for
  // each argument.
  const BYTE twoTexts[] = VTS_BSTR VTS_BSTR;
  // A null text arrives as an empty one: "a", the bar and nothing give "a|".
  control.InvokeHelper(kJoin, DISPATCH_METHOD, VT_BSTR, &text, twoTexts, u"a", nullptr);
  EXPECT_EQ(text, u"a|");
  const BYTE oneBool[] = VTS_BOOL;
  control.InvokeHelper(kValue, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, oneBool, TRUE);
  BOOL value = FALSE;
  control.InvokeHelper(kValue, DISPATCH_PROPERTYGET, VT_BOOL, &value, nullptr);
  EXPECT_TRUE(value);
  EXPECT_THROW(control.InvokeHelper(99, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr), COleDispatchException);
}

TEST_F(DispatchControlTest, EventsReachTheEntryOfTheControlsId) {
  const struct {
    UINT id;
    const char16_t* seen;  // null: no entry handles it
  } rows[] = {{5, u"five:x"}, {4096, u"range:4096:3"}, {4099, u"range:4099:3"}, {4100, nullptr}, {6, nullptr}};
  const BYTE params[] = VTS_I4 VTS_BSTR;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    container.seen.clear();
    // A fresh wrapper each round: its destructor takes the control's window away before the next
    // id is tried.
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kEchoClsid, u"", WS_CHILD, CRect(0, 0, 10, 10), &container, row.id));
    // The 3 and "x" come back as the event's arguments, so id 5 records "five:x" and id 4096
    // records "range:4096:3".
    control.InvokeHelper(kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, params, 3, u"x");
    EXPECT_EQ(container.seen, row.seen ? std::vector<CString>{row.seen} : std::vector<CString>{});
  }
  // An event with another number of arguments than the member takes is not handled.
  CWnd control;
  ASSERT_TRUE(control.CreateControl(kEchoClsid, u"", WS_CHILD, CRect(0, 0, 10, 10), &container, 5));
  container.seen.clear();
  const BYTE oneNumber[] = VTS_I4;
  control.InvokeHelper(kFire, DISPATCH_METHOD, VT_EMPTY, nullptr, oneNumber, 3);
  EXPECT_TRUE(container.seen.empty());
}

TEST_F(DispatchControlTest, TheWrapperOwnsTheControlsWindow) {
  HWND made = nullptr;
  {
    CWnd control;
    ASSERT_TRUE(control.CreateControl(kEchoClsid, u"", WS_CHILD, CRect(0, 0, 10, 10), &container, 1));
    made = control.m_hWnd;
    EXPECT_NE(DispatchControlOf(made), nullptr);
    // A wrapper that already has a control refuses a second one.
    EXPECT_FALSE(control.CreateControl(kEchoClsid, u"", WS_CHILD, CRect(0, 0, 10, 10), &container, 2));
  }
  EXPECT_FALSE(::IsWindow(made));
  // Another factory cannot take a registered class id; the same one may register again.
  EXPECT_FALSE(RegisterControlClass(kEchoClsid, [](const ControlCreateArgs&) -> HWND { return nullptr; }));
  EXPECT_TRUE(RegisterControlClass(kEchoClsid, &EchoControl::Make));
}

}  // namespace
