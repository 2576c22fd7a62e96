#pragma once
// What the web view tests share: an application with a main window, the web
// browser control registered as an installer would, the stand-in's pages
// as the null engine's documents, and the export's opener replaced.
#include <gtest/gtest.h>

#include <vector>

#include "core/tests/OpenerFixture.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "platform/mfc/CWinApp.h"
#include "services/WebPages.h"
#include "webcontrol/QNWebBrowserULib.h"

namespace webtest {

// The address the tests give the stand-in's page at the path.
inline CString PageUrl(const std::string& path) { return FromUtf8("http://127.0.0.1" + path); }

inline void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

// The null engine of a web browser control window.
inline NullWebEngine* EngineOf(HWND control) { return NullWebEngine::Of(::GetDlgItem(control, 2)); }

// The visible top-level windows that the window owns.
inline std::vector<HWND> OwnedWindows(HWND owner) {
  struct Search {
    HWND owner;
    std::vector<HWND> found;
  } search{owner, {}};
  ::EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (::GetWindow(hwnd, GW_OWNER) == s->owner && ::IsWindowVisible(hwnd)) s->found.push_back(hwnd);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

inline SIZE ClientSize(HWND hwnd) {
  RECT client;
  ::GetClientRect(hwnd, &client);
  return {client.right - client.left, client.bottom - client.top};
}

inline POINT Centre(HWND hwnd) {
  RECT r;
  ::GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

struct WebViewFixture : Qn::Core::OpenerFixture {
  CWinApp app{u"Vantor"};
  CWnd main;

  void SetUp() override {
    OpenerFixture::SetUp();
    ASSERT_EQ(QNWebBrowserULib::DllRegisterServer(), S_OK);
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 1000, 800),
                              nullptr, 0));
    app.m_pMainWnd = &main;
    for (const char* path : {"/web/commands.htm", "/web/popups.htm", "/web/page.htm", "/web/tables0.htm",
                             "/web/tables1.htm", "/web/tables2.htm", "/web/tables3.htm"})
      NullWebEngine::SetDocument(PageUrl(path), FromUtf8(*Qn::Services::WebPage(path)));
  }
  void TearDown() override {
    for (HWND owned : OwnedWindows(main.m_hWnd)) ::DestroyWindow(owned);
    main.DestroyWindow();
    app.m_pMainWnd = nullptr;
    NullWebEngine::ClearDocuments();
    OpenerFixture::TearDown();
  }
};

}  // namespace webtest
