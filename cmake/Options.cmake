# Every build option of the project, in one place. Each is a cache entry,
# so `cmake -D...` on the first configure sets it for the build folder.

option(GTS7_BUILD_TESTS "Build the test programs (a Windows cross build runs them under Wine)" ON)
option(GTS7_BUILD_BENCH "Build the benchmarks" ON)
# For the builds of the test command, whose tests must all run: configuring
# fails, naming each test and why, where one would be left out (see
# cmake/LeftOutTests.cmake). Books of GTS7_REALWORLD_DIR are not required:
# where the folder is absent, their tests show as Skipped.
option(GTS7_REQUIRE_ALL_TESTS "Fail the configure step where a test would be left out" OFF)

# Windows only: full debug information (-g), which changes no code.
# scripts/package.sh builds with it and splits it off the DLL into a file
# of its own.
option(GTS7_DEBUG_INFO "Build the Windows binaries with debug information (-g)" OFF)

# Native builds only: they exist for the tools that Wine lacks.
option(GTS7_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GTS7_VALGRIND "Run the native test programs under valgrind memcheck" OFF)
# clang only: every object gets libFuzzer's coverage hooks.
option(GTS7_FUZZ "Build the libFuzzer targets (clang)" OFF)
# ThreadSanitizer in place of the address and undefined-behaviour checks
# (the two cannot share a program); scripts/test-native.sh builds only the
# thread tests with it.
option(GTS7_TSAN "Build with ThreadSanitizer" OFF)
# clang only: source-based coverage (llvm-cov) of every object; every
# program then writes its counts where LLVM_PROFILE_FILE says.
option(GTS7_COVERAGE "Build with clang's source-based coverage" OFF)

# Field books written by other tools, read in place by the tests and the
# fuzzer and never copied into the repository. The tests that read them
# are skipped, with a message that says so, when the folder is absent.
get_filename_component(gts7DefaultRealWorld "${PROJECT_SOURCE_DIR}/../shared/realworld" ABSOLUTE)
set(GTS7_REALWORLD_DIR "${gts7DefaultRealWorld}" CACHE PATH
    "Folder of real-world GTS-7 field books the tests read in place (skipped when absent)")
