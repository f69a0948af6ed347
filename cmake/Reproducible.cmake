# What the Windows build leaves out so that two checkouts of one commit,
# built in different folders, give byte-identical binaries: the link time
# in the PE headers and the folders the compiler saw. Everything built for
# Windows gets it, the test programs too, so the DLL the tests run is built
# exactly as the one that ships (scripts/package.sh adds -g on top, which
# changes no code).
#
# GCC tries the prefix maps from the last given to the first and takes the
# first that matches, so the wider folders come first: the build tree may
# lie inside the checkout, and the include roots inside the build tree.

if(NOT WIN32)
    # Native builds stay where they are: sanitizer reports name real files.
    function(gts7_map_include_root target scope root)
    endfunction()
    return()
endif()

function(gts7_map_prefix from to)
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${from}=${to}>)
endfunction()

gts7_map_prefix(${PROJECT_SOURCE_DIR} .)
gts7_map_prefix(${PROJECT_BINARY_DIR} build)
# Boost, CLI11 and nlohmann-json come through links in the build tree
# (cmake/HeaderOnlyDeps.cmake); their files are those of /usr/include.
gts7_map_prefix(${PROJECT_BINARY_DIR}/deps/include /usr/include)

if(GTS7_DEBUG_INFO)
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-g>)
endif()

# No link time in the PE header and the export directory.
add_link_options(-Wl,--no-insert-timestamp)

# A layer's include root (cmake/Layers.cmake) holds a link to the layer's
# folder: its headers are named as the checkout names them, "./gts7/...".
function(gts7_map_include_root target scope root)
    target_compile_options(${target} ${scope} $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${root}=.>)
endfunction()
