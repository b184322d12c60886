# The machine this build's code runs on, taken once from the compiler's own target: the name in
# the dist/ folders (windows-x86, linux-x64...) and the Portable Executable machine type of the
# libraries the launcher loads in-process. A build for another processor needs only a toolchain.
# A compiler named with arguments (zig c++ -target ...) keeps them in CMAKE_CXX_COMPILER_ARG1.
separate_arguments(compiler_arguments UNIX_COMMAND "${CMAKE_CXX_COMPILER_ARG1}")
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" ${compiler_arguments} -dumpmachine
  OUTPUT_VARIABLE compiler_target OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "^[^-]+" target_processor "${compiler_target}")
if(target_processor MATCHES "^i[3-6]86$")
  set(TARGET_MACHINE x86)
  set(TARGET_PE_MACHINE 0x014C)
elseif(target_processor STREQUAL "x86_64")
  set(TARGET_MACHINE x64)
  set(TARGET_PE_MACHINE 0x8664)
elseif(target_processor STREQUAL "aarch64")
  set(TARGET_MACHINE arm64)
  set(TARGET_PE_MACHINE 0xAA64)
else()
  message(FATAL_ERROR "No machine type known for the compiler's target ${compiler_target}")
endif()

# The folder under dist/ where this build's shipped components and test fixtures land; the
# sanitizer build's programs keep apart from the plain ones.
string(TOLOWER "${CMAKE_SYSTEM_NAME}" target_os)
set(DIST_PLATFORM "${target_os}-${TARGET_MACHINE}")
if(LAUNCHER_SANITIZE)
  string(APPEND DIST_PLATFORM -asan)
endif()
