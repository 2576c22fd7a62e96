#pragma once
// The XML wrapper tests' world: the small XML files of data/tests/xml,
// copied into a test's temporary folder, and the failure code a call raises.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "data/tests/DataFileSupport.h"
#include "data/xml/XmlError.h"

inline std::string XmlTestFile(const std::string& name) {
  std::ifstream in(std::string(QN_DATA_TEST_FILES) + "/xml/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The code of the COM error the call raises; 0 when it raises none.
inline uint32_t RaisedCode(const std::function<void()>& call) {
  try {
    call();
  } catch (const _com_error& error) {
    return error.Error();
  }
  return 0;
}

class XmlTest : public DataFileTest {
 protected:
  // The file of data/tests/xml as a file of the temporary folder; its path.
  CString Copy(const std::string& name) const { return Write(name, XmlTestFile(name)); }
};
