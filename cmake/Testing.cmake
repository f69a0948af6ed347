# What running the tests needs. Included from the top level when
# GTS7_BUILD_TESTS is on, before any target is made, so that every program
# built afterwards runs under the emulator set here.
enable_testing()

if(CMAKE_CROSSCOMPILING AND WIN32)
    # The Windows test programs run under Wine; building alone does not
    # need it.
    find_program(GTS7_WINE NAMES wine wine64 DOC "Wine, which runs the Windows test programs")
    if(NOT GTS7_WINE)
        message(FATAL_ERROR "Wine runs the tests of the Windows build and was not found: "
                            "run scripts/setup.sh, or configure with -DGTS7_BUILD_TESTS=OFF to build without tests")
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${GTS7_WINE})
endif()
