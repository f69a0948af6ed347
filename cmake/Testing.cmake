# How the test programs run. Included from the top level when
# GTS7_BUILD_TESTS is on, before any target is made, so that every program
# built afterwards picks up the emulator set here.
#
# A test program always runs through its CROSSCOMPILING_EMULATOR, and so
# does GoogleTest's discovery of its cases: Wine for the Windows build,
# valgrind memcheck for a native build with GTS7_VALGRIND, nothing for the
# other native builds.
enable_testing()
include(GoogleTest)

if(CMAKE_CROSSCOMPILING AND WIN32)
    # The Windows test programs run under Wine; building alone does not
    # need it.
    find_program(GTS7_WINE NAMES wine wine64 DOC "Wine, which runs the Windows test programs")
    if(NOT GTS7_WINE)
        message(FATAL_ERROR "Wine runs the tests of the Windows build and was not found: "
                            "run scripts/setup.sh, or configure with -DGTS7_BUILD_TESTS=OFF to build without tests")
    endif()
    # With the prefix inside the build tree and no installer prompts while
    # it is made. scripts/wine-env.sh boots the prefix and keeps a server
    # running for the whole CTest run.
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_COMMAND} -E env WINEDEBUG=-all
        WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix WINEDLLOVERRIDES=mscoree,mshtml= ${GTS7_WINE})
endif()

if(GTS7_VALGRIND)
    if(CMAKE_CROSSCOMPILING)
        message(FATAL_ERROR "GTS7_VALGRIND is for native builds")
    endif()
    find_program(GTS7_VALGRIND_PROGRAM valgrind DOC "valgrind, which runs the native test programs under memcheck")
    if(NOT GTS7_VALGRIND_PROGRAM)
        message(FATAL_ERROR "GTS7_VALGRIND needs valgrind: run scripts/setup.sh")
    endif()
    # Any error or leak memcheck reports fails the program.
    set(GTS7_MEMCHECK ${GTS7_VALGRIND_PROGRAM} --tool=memcheck --error-exitcode=99 --leak-check=full
        --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible
        --track-origins=yes --suppressions=${PROJECT_SOURCE_DIR}/tests/valgrind.supp --quiet)
endif()

# Runs `target` under memcheck when GTS7_VALGRIND is on; only test
# programs, not the tools and benchmarks a smoke test runs.
function(gts7_test_runner target)
    if(GTS7_VALGRIND)
        set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${GTS7_MEMCHECK}")
    endif()
endfunction()

# With GTS7_REQUIRE_ALL_TESTS, a GoogleTest case that skips fails its CTest
# entry, which would otherwise show as Passed. Cases that skip where the
# real-world books are absent run in entries of their own
# (gts7_realworld_cases).
function(gts7_no_skipped_cases entry)
    if(GTS7_REQUIRE_ALL_TESTS)
        set_tests_properties(${entry} PROPERTIES FAIL_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endif()
endfunction()

# A test program of GoogleTest cases and the test support, as one CTest
# entry.
function(gts7_test_program name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE gts7_test_support gtest_main)
    gts7_warnings(${name})
    gts7_test_runner(${name})
    add_test(NAME ${name} COMMAND ${name})
    gts7_no_skipped_cases(${name})
endfunction()

# A long test program as `shards` CTest entries, `name.1` to `name.N`, that
# run side by side: GoogleTest gives each the share of the cases that
# GTEST_SHARD_INDEX names. `GTS7_SHARD_ENVIRONMENT` in the caller's scope
# adds to the environment of every shard.
function(gts7_sharded_test_program name shards)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE gts7_test_support gtest_main)
    gts7_warnings(${name})
    gts7_test_runner(${name})
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        add_test(NAME ${name}.${number} COMMAND ${name})
        set_tests_properties(${name}.${number} PROPERTIES ENVIRONMENT
            "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${GTS7_SHARD_ENVIRONMENT}")
        gts7_no_skipped_cases(${name}.${number})
    endforeach()
endfunction()

# The cases of a test program that read the real-world field books in
# place (GTS7_REALWORLD_DIR), `program.realworld`: a CTest entry of their
# own, which shows as Skipped where the folder is absent. CTest shows an
# entry whose output matches SKIP_REGULAR_EXPRESSION as Skipped whatever
# its exit status, so a case that fails beside a skipped one would pass
# unseen: the program's other entries (`program`, or its shards) leave
# these cases out, and this one holds nothing else. It copies their time
# bound and fixtures, and fails where its filter names no case.
function(gts7_realworld_cases program)
    list(JOIN ARGN ":" cases)
    get_directory_property(entries TESTS)
    set(first "")
    foreach(entry IN LISTS entries)
        if(NOT entry MATCHES "^${program}(\\.[0-9]+)?$")
            continue()
        endif()
        if(NOT first)
            set(first ${entry})
        endif()
        # GoogleTest's filter: positive patterns, then "-" and negative ones.
        get_test_property(${entry} ENVIRONMENT environment)
        if(NOT environment)
            set(environment "")
        endif()
        set(filter "*")
        foreach(variable IN LISTS environment)
            if(variable MATCHES "^GTEST_FILTER=(.*)$")
                set(filter "${CMAKE_MATCH_1}")
                list(REMOVE_ITEM environment "${variable}")
            endif()
        endforeach()
        if(filter MATCHES "-")
            string(APPEND filter ":${cases}")
        else()
            string(APPEND filter "-${cases}")
        endif()
        list(APPEND environment "GTEST_FILTER=${filter}")
        set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}")
    endforeach()
    if(NOT first)
        message(FATAL_ERROR "gts7_realworld_cases: ${program} has no CTest entry")
    endif()

    add_test(NAME ${program}.realworld COMMAND ${program})
    set_tests_properties(${program}.realworld PROPERTIES
        ENVIRONMENT "GTEST_FILTER=${cases}"
        SKIP_REGULAR_EXPRESSION "no real-world field books: the folder "
        FAIL_REGULAR_EXPRESSION "Running 0 tests from")
    foreach(property TIMEOUT FIXTURES_REQUIRED FIXTURES_SETUP)
        get_test_property(${first} ${property} value)
        if(value)
            set_tests_properties(${program}.realworld PROPERTIES ${property} "${value}")
        endif()
    endforeach()
endfunction()
