# GTS7_SANITIZE=ON instruments everything built here (native builds only).
if(GTS7_SANITIZE AND GTS7_TSAN)
    message(FATAL_ERROR "GTS7_TSAN and GTS7_SANITIZE exclude each other: configure a build folder for each")
endif()
if(GTS7_SANITIZE)
    set(GTS7_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${GTS7_SANITIZER_FLAGS})
    add_link_options(${GTS7_SANITIZER_FLAGS})
endif()
if(GTS7_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# GTS7_COVERAGE=ON: clang's counters and coverage map in every object, for
# llvm-profdata and llvm-cov (scripts/coverage.sh). The counters are
# counted atomically: the thread tests run the same code on eight threads,
# and plain counters would lose counts there.
if(GTS7_COVERAGE)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "GTS7_COVERAGE needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fprofile-instr-generate -fcoverage-mapping -fprofile-update=atomic)
    add_link_options(-fprofile-instr-generate)
endif()
