#pragma once
// Function prototypes: the argument types a function accepts and the type it
// returns, written as a compact text of versions separated by "|". A version
// is the result letter, the declared argument count in two characters ("01"
// to "99", or "-1" for any number) and one letter per argument: I integer,
// F real, S text, B boolean, D date; any other letter reads as type 0. In a
// variadic version the last listed type is that of every further argument.
// Prototypes are parsed once and shared through PrototypeMap.
#include <map>
#include <memory>
#include <vector>

#include "platform/base/CObject.h"
#include "platform/base/CString.h"

class FunctionPrototype : public CObject {
  DECLARE_DYNAMIC(FunctionPrototype)

 public:
  struct Version {
    int count = 0;  // declared argument count; -1 for any number
    int resultType = 0;
    std::vector<int> types;
  };

  FunctionPrototype() = default;
  // A version shorter than four characters is skipped.
  explicit FunctionPrototype(const CString& text);

  int GetVersionCount() const { return static_cast<int>(m_versions.size()); }
  // False when index is outside the versions.
  bool GetPrototypeInfo(std::vector<int>& types, int& resultType, int& count, int index) const;
  // The first version returning resultType; false when there is none.
  bool GetPrototypeInfo(std::vector<int>& types, int& count, int resultType) const;
  // The first version that accepts argTypes decides resultType (0 when none does).
  bool CheckParameters(const std::vector<int>& argTypes, int& resultType) const;
  // The canonical text: counts as "%02d" or "-1", unknown type codes dropped.
  CString GetIDStamp() const;

  // The letter of a type code: V, I, F, S, B, D; empty outside 0 to 5.
  static CString TypeLetter(int type);

 private:
  std::vector<Version> m_versions;
};

// The registry of parsed prototypes by text (compared code unit by code
// unit); it owns them for the whole process.
class PrototypeMap {
 public:
  PrototypeMap(const PrototypeMap&) = delete;
  PrototypeMap& operator=(const PrototypeMap&) = delete;

  // The prototype of text; when there is none, null unless create, which
  // parses, registers and returns a new one.
  static FunctionPrototype* GetPrototype(const CString& text, bool create);

 protected:
  // Holds the prototypes of "F01F", "F-1F|I-1I|D-1D" and "I03BII|F03BFF|D03BDD|S03BSS".
  PrototypeMap();
  static PrototypeMap* _GetInstance();
  FunctionPrototype* Find(const CString& text, bool create);

 private:
  std::map<CString, std::unique_ptr<FunctionPrototype>> m_prototypes;
};
