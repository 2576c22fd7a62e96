#pragma once
// The XML update service: keeps the XML documents the file service publishes
// per menu current, {XmlPath}{menuId}\{code}.xml. Its index has two levels:
// xml.dat lists every menu with the version of the menu's index, and a menu
// index {menuId}\{menuId}.dat lists the menu's documents with their
// versions; a document carries its own version in its first comment. The
// timer refreshes xml.dat every 900 seconds; a document is checked only when
// asked for, on the caller's thread.
#include <cstdint>
#include <mutex>

#include "driver/engine/UpdateIndex.h"
#include "driver/mem/MemSlice.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Drive::Engine::FileSvr {

class XmlSvr {
 public:
  static constexpr int32_t kMissionPeriod = 900;  // seconds

  // The process-wide service.
  static XmlSvr* GetInstance();

  // Takes its folder and address from the configuration table, creates the
  // folder, loads xml.dat (or, when it is missing or invalid, refreshes it
  // once now) and registers the refresh for the next tick and every 900
  // seconds after, once however often it starts. False, with no mission,
  // when the folder cannot be made.
  bool Start();
  // Forgets both indexes.
  void Stop();

  // The path of the menu's document when the document is current or, when
  // it cannot be brought current, an older copy exists; empty otherwise.
  // Holds the service lock for its whole run, downloads included.
  CString XmlFile(int32_t code, int32_t menuId);

  // One refresh of xml.dat: asks with the version held and takes a new
  // index only when it parses. Downloads without the lock, and takes the
  // answer under it only while the index it was asked for is still held, so
  // any thread may refresh while another starts, stops or refreshes.
  void RefreshIndex();

 private:
  XmlSvr() = default;

  static void OnTimer(void* service);
  // A menu index as current as the XML index says; false when the menu is
  // not listed or its index cannot be had.
  bool CheckMenu(int32_t menuId);
  // The document of the loaded menu index, fetched when its version differs.
  bool CheckDocument(int32_t menuId, int32_t code, const CString& path);

  std::mutex m_lock;  // guards everything below
  CString m_root;     // ends in '\'
  CString m_address;
  UpdateIndex<XmlIndexEntry> m_index;
  // Moves on at each change of the index, the folder or the address (a
  // start, a stop, a refresh taken): a refresh takes its answer only while
  // the turn it asked in lasts.
  uint64_t m_indexTurn = 0;
  UpdateIndex<MenuIndexEntry> m_menu;
  int32_t m_menuId = 0;  // whose index m_menu is; 0 none
};

}  // namespace Qn::Drive::Engine::FileSvr
