# Layers are real only when the build enforces them. Each library sees the
# include roots of the layers it may use and no others, so an include that
# runs back up a layer does not compile:
#
#   sdk        the binary contract                      (gts7_sdk, interface only)
#   text       UTF-8 codec, POSIX system strings        (gts7_text)
#   gts7       the GTS-7 reader: lines, parser, records (gts7_reader)
#   plugin     export, plug-in object, driver, page     (gts7_plugin, gts7import.dll)
#   resources  string table and version resource        (plug-in layer and tests only)
#   hostkit    the host's side of the contract, once    (gts7_hostkit: host, tests, benchmarks)
#   host       the reference host, beside the plug-in   (gts7_host, gts7-import.exe)
#
# Every include names its layer: "gts7/Parser.h", never "Parser.h" or
# "../gts7/Parser.h", which would be found beside the includer instead of
# through a root; cmake/IncludeLint.cmake rules those two forms out.

# A folder in the build tree that holds only a link named after `folder`,
# so that "<folder>/..." resolves and nothing beside it does.
function(gts7_include_root target scope folder)
    set(root ${PROJECT_BINARY_DIR}/include-roots/${folder})
    if(NOT IS_SYMLINK ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} ${root})
    gts7_map_include_root(${target} ${scope} ${root})
    # The includes are linted before anything of it compiles, also when
    # only this target is built.
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        add_dependencies(${target} gts7_include_lint)
    endif()
endfunction()

include(IncludeLint)
