# Native builds exist for the tools Windows-under-Wine lacks: sanitizers,
# valgrind and fuzzing. GTS7_SANITIZE=ON instruments everything built here.
option(GTS7_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(GTS7_SANITIZE)
    set(GTS7_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${GTS7_SANITIZER_FLAGS})
    add_link_options(${GTS7_SANITIZER_FLAGS})
endif()
