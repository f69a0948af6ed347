# GTS7_SANITIZE=ON instruments everything built here (native builds only).
if(GTS7_SANITIZE)
    set(GTS7_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_options(${GTS7_SANITIZER_FLAGS})
    add_link_options(${GTS7_SANITIZER_FLAGS})
endif()
