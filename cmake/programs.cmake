# The one way a program of this build is declared: its sources, libraries and dist/ folder,
# and on Windows the target definition, a self-contained image and the subsystem.
#
# add_program(<name> <source>... [LIBRARIES <library>...] [DIST <kind> [<subfolder>]]
#             [RESOURCES] [WIDE_MAIN] [GUI] [SHARED] [OUTPUT_NAME <file name>])
#   DIST         lands the file in dist/<kind>/<platform>/[<subfolder>/] instead of the build
#                folder (scripts/build copies dist/ as it stands).
#   RESOURCES    the launcher's own resources (string table, dialogs, manifest, icon).
#   WIDE_MAIN    the entry point is wmain.
#   GUI          the window subsystem (-mwindows) instead of the console one.
#   SHARED       a DLL with undecorated export names, as Windows' own libraries have them.
#
# add_windows_program(...) is the same for a program that only Windows builds have.
function(add_program name)
  cmake_parse_arguments(PARSE_ARGV 1 program "RESOURCES;WIDE_MAIN;GUI;SHARED" "OUTPUT_NAME"
    "LIBRARIES;DIST")
  if(program_SHARED)
    add_library(${name} SHARED ${program_UNPARSED_ARGUMENTS})
    # No "lib" before the DLL's name; import libraries named after their targets, so that
    # several DLLs of one name can be built side by side.
    set_target_properties(${name} PROPERTIES PREFIX "" ARCHIVE_OUTPUT_NAME ${name})
  else()
    add_executable(${name} ${program_UNPARSED_ARGUMENTS})
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${program_LIBRARIES})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  if(program_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${program_OUTPUT_NAME})
  endif()
  if(program_DIST)
    list(POP_FRONT program_DIST kind)
    set(folder "${CMAKE_BINARY_DIR}/dist/${kind}/${DIST_PLATFORM}")
    if(program_DIST)
      string(APPEND folder "/${program_DIST}")
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${folder}")
  endif()
  if(NOT WIN32)
    return()
  endif()

  target_link_libraries(${name} PRIVATE windows_target)
  # Self-contained: the C++ runtime, libgcc and winpthread are linked in, so the image imports
  # only Windows system DLLs; unused sections are dropped and symbols stripped.
  target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++
    -Wl,--gc-sections -s)
  if(program_RESOURCES)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:launcher_resources>)
  endif()
  if(program_WIDE_MAIN)
    target_link_options(${name} PRIVATE -municode)
  endif()
  if(program_GUI)
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE TRUE)
    # Zig's driver (the ARM64 build) takes -mwindows without passing it on to its linker.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      target_link_options(${name} PRIVATE -Wl,--subsystem,windows)
    endif()
  endif()
  if(program_SHARED)
    target_link_options(${name} PRIVATE -Wl,--kill-at)
  endif()
endfunction()

function(add_windows_program)
  if(WIN32)
    add_program(${ARGV})
  endif()
endfunction()
