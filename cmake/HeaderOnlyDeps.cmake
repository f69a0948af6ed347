# Header-only libraries from the build machine's packages. The cross
# compiler must never see /usr/include itself (its C library headers would
# shadow MinGW's), so it gets a folder that holds only links to them.
set(GTS7_DEPS_INCLUDE ${PROJECT_BINARY_DIR}/deps/include)
file(MAKE_DIRECTORY ${GTS7_DEPS_INCLUDE})

foreach(dep boost nlohmann CLI)
    if(NOT EXISTS /usr/include/${dep})
        message(FATAL_ERROR "/usr/include/${dep} is missing: run scripts/setup.sh")
    endif()
    if(NOT EXISTS ${GTS7_DEPS_INCLUDE}/${dep})
        file(CREATE_LINK /usr/include/${dep} ${GTS7_DEPS_INCLUDE}/${dep} SYMBOLIC)
    endif()
endforeach()

add_library(gts7_header_deps INTERFACE)
target_include_directories(gts7_header_deps SYSTEM INTERFACE ${GTS7_DEPS_INCLUDE})
