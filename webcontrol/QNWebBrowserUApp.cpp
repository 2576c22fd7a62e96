#include "webcontrol/QNWebBrowserUApp.h"

#include "webcontrol/ResourceBufferPool.h"

// Constant-initialised, so objects made from other static initialisers count.
constinit CQNWebBrowserUApp theApp;

int CQNWebBrowserUApp::ExitInstance() {
  ResourceBufferPool::Instance().FreeWaiting();
  return 0;
}

CQNWebBrowserUApp::ObjectLock::ObjectLock() { ++theApp.m_objects; }

CQNWebBrowserUApp::ObjectLock::~ObjectLock() { --theApp.m_objects; }
