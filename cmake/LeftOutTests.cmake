# Where a build leaves a test out (an option off, a package or tool
# missing), the code that decides it says so with gts7_test_left_out:
#
#   if(NOT clang_found)
#       gts7_test_left_out(my_test "clang was not found (run scripts/setup.sh)")
#   endif()
#
# With GTS7_REQUIRE_ALL_TESTS on, each such test is an error that names it
# and the reason, and configuring fails once all are named; without it,
# the reason is printed and the build goes on without the test.
function(gts7_test_left_out tests reason)
    if(GTS7_REQUIRE_ALL_TESTS)
        message(SEND_ERROR "GTS7_REQUIRE_ALL_TESTS: ${tests} would be left out: ${reason}")
    else()
        message(STATUS "Left out: ${tests}: ${reason}")
    endif()
endfunction()
