// The POSIX runtime library loader: a failure is never reported as success, whatever errno
// held before, and it carries the loader's own reason.
#include "platform/library.h"

#include <dlfcn.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "temp_folder.h"

namespace {

std::string Narrow(const Text& text) { return ToUtf8(text); }

TEST(LibraryTest, AnEmptyLibraryFailsWithACodeAndTheLoadersReason) {
  TempFolder folder;
  folder.Write("libjvm.so", "");
  for (int stale : {0, ENOENT}) {
    errno = stale;
    void* library = &folder;
    os::LibraryFailure failure;
    EXPECT_FALSE(os::LoadLibraryForGood(folder.TextPath("libjvm.so"), {}, library, failure));
    EXPECT_EQ(library, nullptr);
    EXPECT_NE(failure.code, 0u);
    EXPECT_NE(failure.code, static_cast<uint32_t>(ENOENT)) << "errno left from before";
    EXPECT_NE(Narrow(failure.reason).find(folder.Path("libjvm.so").string()), std::string::npos)
        << Narrow(failure.reason);
  }
}

TEST(LibraryTest, AMissingSymbolFailsWithACodeAndTheLoadersReason) {
  // The C library that holds printf: loaded already, and without the VM's entry point.
  Dl_info info;
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&printf), &info), 0);
  void* library = nullptr;
  os::LibraryFailure failure;
  ASSERT_TRUE(os::LoadLibraryForGood(FromUtf8(info.dli_fname), {}, library, failure));
  errno = 0;
  void* symbol = &failure;
  EXPECT_FALSE(os::LibrarySymbol(library, "JNI_CreateJavaVM", symbol, failure));
  EXPECT_EQ(symbol, nullptr);
  EXPECT_NE(failure.code, 0u);
  EXPECT_NE(Narrow(failure.reason).find("JNI_CreateJavaVM"), std::string::npos)
      << Narrow(failure.reason);
  EXPECT_TRUE(os::LibrarySymbol(library, "printf", symbol, failure));
  EXPECT_NE(symbol, nullptr);
}

}  // namespace
