// The class registry: a ProgID names the class that registered it last, and
// a class's unregistration takes its ProgID along.
#include <gtest/gtest.h>

#include "platform/base/ComRegistry.h"

namespace {

constexpr CLSID kFirstClass = {0x11111111, 0x1111, 0x1111, {1, 1, 1, 1, 1, 1, 1, 1}};
constexpr CLSID kSecondClass = {0x22222222, 0x2222, 0x2222, {2, 2, 2, 2, 2, 2, 2, 2}};

TEST(ComRegistry, AProgIdNamesTheLastClassToRegisterItAndGoesWithItsClass) {
  RegisteredClass first;
  first.clsid = kFirstClass;
  first.progId = u"Test.Shared.1";
  RegisterClassEntry(first);
  RegisteredClass second = first;
  second.clsid = kSecondClass;
  RegisterClassEntry(second);

  CLSID found{};
  ASSERT_EQ(CLSIDFromProgID(u"Test.Shared.1", &found), S_OK);
  EXPECT_EQ(found, kSecondClass);
  EXPECT_TRUE(FindClassEntry(kFirstClass)->progId.IsEmpty()) << "the first class lost the name";

  EXPECT_TRUE(UnregisterClassEntry(kSecondClass));
  EXPECT_FALSE(UnregisterClassEntry(kSecondClass));
  EXPECT_EQ(CLSIDFromProgID(u"Test.Shared.1", &found), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromProgID(u"", &found), CO_E_CLASSSTRING);
  EXPECT_TRUE(UnregisterClassEntry(kFirstClass));
}

TEST(ComRegistry, TypeLibrariesGoByIdAndVersion) {
  RegisteredTypeLib lib;
  lib.libid = kFirstClass;
  lib.major = 1;
  lib.name = u"one";
  ASSERT_EQ(RegisterTypeLib(lib), S_OK);
  lib.name = u"again";
  ASSERT_EQ(RegisterTypeLib(lib), S_OK);
  EXPECT_EQ(FindTypeLib(kFirstClass, 1, 0)->name, u"again");
  EXPECT_FALSE(FindTypeLib(kFirstClass, 2, 0));
  EXPECT_EQ(UnRegisterTypeLib(kFirstClass, 2, 0), TYPE_E_LIBNOTREGISTERED);
  EXPECT_EQ(UnRegisterTypeLib(kFirstClass, 1, 0), S_OK);
  EXPECT_EQ(UnRegisterTypeLib(kFirstClass, 1, 0), TYPE_E_LIBNOTREGISTERED);
}

}  // namespace
