# Reproducible Windows builds: the same commit built in any two folders gives the same bytes.
# Every flag that keeps the clock and the build's own paths out of the images is set here.
if(NOT WIN32)
  return()
endif()
# __FILE__ and anything else that names a source or build file name it relative to its folder
# (the build folder's prefix comes last, so that it wins for a build folder inside the sources).
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
  "-ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
# The PE header's time stamp stays zero instead of the time of the link. Zig's driver (the ARM64
# build) passes no such option on to its linker, LLVM's, which takes it from the environment
# instead, as Microsoft's linker does.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-Wl,--no-insert-timestamp)
else()
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env LINK=/timestamp:0)
endif()
