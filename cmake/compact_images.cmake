# Small Windows images: what the statically linked programs leave out, in one place.
#
# The code throws nothing and asks no object for its type, so it is compiled without exceptions
# and without run-time type information.
# Every function and object gets a section of its own, so that --gc-sections drops what no one
# calls; but GNU ld keeps every function that an unwind table names. On x86 those tables
# (DWARF) served C++ exceptions alone, the system unwinding 32-bit code without them, so they
# go. x64 and ARM64 keep theirs: the system's own unwinder reads them to walk through the
# launcher's frames (on x64 GNU ld then keeps every function). CXX_RUNTIME_SOURCES, part of
# launcher_core, replace the C++ library's throwing failure paths and compile its char string
# here without exceptions, which keeps the library's exception machinery, and what it links, out
# of the images; so does binding the system functions once without guarded statics
# (platform/win32/bound_once.h).
if(NOT WIN32)
  return()
endif()
add_compile_options(-fno-exceptions -fno-rtti -ffunction-sections -fdata-sections)
if(TARGET_MACHINE STREQUAL "x86")
  add_compile_options(-fno-asynchronous-unwind-tables)
endif()
# GCC links the GNU C++ library, Zig's clang (the ARM64 build) LLVM's libc++.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CXX_RUNTIME_SOURCES "${CMAKE_SOURCE_DIR}/src/launcher/libstdcxx/no_exceptions.cpp")
else()
  set(CXX_RUNTIME_SOURCES "${CMAKE_SOURCE_DIR}/src/launcher/libcxx/no_exceptions.cpp")
endif()
