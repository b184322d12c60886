# Small Windows images: what the statically linked programs leave out, in one place.
#
# The code throws nothing and asks for no run-time type information, so it is compiled without
# exceptions and RTTI. On x86 the DWARF unwind tables served C++ exceptions alone (the system
# unwinds 32-bit code without them), and the linker keeps every function an unwind table
# names, so they go too; x64 and ARM64 keep theirs, which the system's own unwinder reads.
# Every function and object gets a section of its own, so that --gc-sections drops what no
# one calls. With the GNU C++ library, the replacements of its failure paths and its char
# string compiled without exceptions (CXX_RUNTIME_SOURCES, part of launcher_core) keep its
# exception machinery out; libc++ (the ARM64 build) ends the process itself when built so.
if(NOT WIN32)
  return()
endif()
add_compile_options(-fno-exceptions -fno-rtti -ffunction-sections -fdata-sections)
if(TARGET_MACHINE STREQUAL "x86")
  add_compile_options(-fno-asynchronous-unwind-tables)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(CXX_RUNTIME_SOURCES "${CMAKE_SOURCE_DIR}/src/launcher/libstdcxx/no_exceptions.cpp")
else()
  # lld folds functions whose code is identical (template copies for different types).
  add_link_options(-Wl,--icf=all)
endif()
