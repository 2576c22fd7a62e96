// The class registry: a ProgID names the class that registered it last, and
// a class's unregistration takes its ProgID along.
#include <gtest/gtest.h>

#include "platform/base/ComRegistry.h"

namespace {

constexpr CLSID kFirst = {0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 1}};
constexpr CLSID kSecond = {0x22222222, 0x2222, 0x2222, {2, 2, 2, 2, 2, 2, 2, 2}};

TEST(ComRegistry, AProgIdNamesTheLastClassToRegisterItAndGoesWithItsClass) {
  RegisteredClass first;
  first.clsid = kFirst;
  first.progId = u"Test.Shared.1";
  RegisterClassEntry(first);
  RegisteredClass second = first;
  second.clsid = kSecond;
  RegisterClassEntry(second);

  CLSID found{};
  ASSERT_EQ(CLSIDFromProgID(u"Test.Shared.1", &found), S_OK);
  EXPECT_EQ(found, kSecond);
  EXPECT_TRUE(FindClassEntry(kFirst)->progId.IsEmpty()) << "the first class lost the name";

  EXPECT_TRUE(UnregisterClassEntry(kSecond));
  EXPECT_FALSE(UnregisterClassEntry(kSecond));
  EXPECT_EQ(CLSIDFromProgID(u"Test.Shared.1", &found), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(u"", &found), CO_E_CLASSSTRING);
  EXPECT_TRUE(UnregisterClassEntry(kFirst));
}

TEST(ComRegistry, TypeLibrariesGoByIdAndVersion) {
  RegisteredTypeLib lib;
  lib.libid = kFirst;
  lib.major = 1;
  lib.name = u"one";
  ASSERT_EQ(RegisterTypeLib(lib), S_OK);
  lib.name = u"again";
  ASSERT_EQ(RegisterTypeLib(lib), S_OK);
  EXPECT_EQ(FindTypeLib(kFirst, 1, 0)->name, u"again");
  EXPECT_FALSE(FindTypeLib(kFirst, 2, 0));
  EXPECT_EQ(UnRegisterTypeLib(kFirst, 2, 0), TYPE_E_LIBNOTREGISTERED);
  EXPECT_EQ(UnRegisterTypeLib(kFirst, 1, 0), S_OK);
  EXPECT_EQ(UnRegisterTypeLib(kFirst, 1, 0), TYPE_E_LIBNOTREGISTERED);
}

}  // namespace
