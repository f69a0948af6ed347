# GTS7_FUZZ=ON (clang only) builds the libFuzzer targets: every object gets
# the fuzzer's coverage hooks, and with GTS7_SANITIZE the address and
# undefined-behaviour checks that turn a quiet fault into a finding.
if(GTS7_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "GTS7_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
