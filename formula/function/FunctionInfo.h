#pragma once
// The function registry: every function a formula node can stand for, by id.
// Ids below 70000 are indicators of the indicator dictionary (the id is the
// indicator id), 70000 to 79999 the built-in functions, 80000 and above user
// functions. Each entry has a name and a prototype text (FunctionPrototype).
#include <map>
#include <memory>

#include "formula/function/FunctionPrototype.h"
#include "platform/base/CString.h"

class CalParamManager;
class IndInfoManager;

enum FunctionKind { kFunctionBuiltIn = 0, kFunctionIndicator = 1, kFunctionUser = 2 };

class FunctionInfo {
 public:
  FunctionInfo() = default;
  // The prototype is the one PrototypeMap holds for prototypeText, made when missing.
  FunctionInfo(int id, const CString& name, const CString& prototypeText);
  virtual ~FunctionInfo() = default;

  int GetId() const { return id; }
  CString GetName() const { return name; }
  CString GetIDStamp() const { return prototypeText; }
  // Shared through PrototypeMap; null for a default-made entry.
  FunctionPrototype* GetPrototype() const { return prototype; }
  int GetFunctionType() const { return _GetFunctionType(id); }
  // The kind of a function id (FunctionKind).
  static int _GetFunctionType(int id);

 private:
  int id = 0;
  CString name;
  CString prototypeText;
  FunctionPrototype* prototype = nullptr;
};

class FunctionMap {
 public:
  using Functions = std::map<int, std::unique_ptr<FunctionInfo>>;

  // Made on first use with the built-ins and the indicators of the process's
  // dictionaries.
  static FunctionMap* GetInstance();
  FunctionMap(const FunctionMap&) = delete;
  FunctionMap& operator=(const FunctionMap&) = delete;
  virtual ~FunctionMap() = default;

  // Null when the map of the id's kind lacks it.
  FunctionInfo* GetFunctionInfo(int id) const;

  // The 22 built-ins, after emptying their map.
  void LoadSystemFunction();
  // Every indicator as a function over its parameters, in ascending id
  // order, without emptying the map first; an id already present stays.
  void LoadIndicatorFunction();
  void LoadIndicatorFunction(const IndInfoManager& indicators, const CalParamManager& params);
  // User functions have no source yet: registers nothing.
  void LoadUserFunction() {}

  void ClearSystemFunction() { m_system.clear(); }
  void ClearIndicatorFunction() { m_indicators.clear(); }
  void ClearUserFunction() { m_user.clear(); }
  void Clear();

 protected:
  // Empty maps, for a test that loads what it needs.
  FunctionMap() = default;

  Functions m_system;
  Functions m_indicators;
  Functions m_user;
};
