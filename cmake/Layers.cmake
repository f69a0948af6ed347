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
#   host       the reference host, beside the plug-in, in layers of its own
#              (host/CMakeLists.txt), bottom up:
#     host/text     how the host writes text: escapes, values, JSON   (gts7_host_text)
#     host/book     the book model: stations, targets, parts          (gts7_host_book)
#     host/audit    the one read of a book and what did not arrive    (gts7_host_audit)
#     host/session  the conversation with the plug-in                 (gts7_host_session)
#     host/plan     the plan of a survey, computed and drawn          (gts7_plan)
#     host/points   every point's coordinates, CSV and DXF files      (gts7_host_points)
#     host/listing  the listing and its JSON                          (gts7_host_listing)
#     host/program  the program shell                                 (gts7_host_program, gts7-import.exe)
#
# Every include names its layer: "gts7/Parser.h", never "Parser.h" or
# "../gts7/Parser.h", which would be found beside the includer instead of
# through a root; cmake/IncludeLint.cmake rules those two forms out.

# A folder in the build tree that holds only a link named after `folder`,
# so that "<folder>/..." resolves and nothing beside it does. A nested
# folder ("host/book") gets a root of its own, in which "host/" holds
# only the link "book".
function(gts7_include_root target scope folder)
    string(REPLACE "/" "." name ${folder})
    set(root ${PROJECT_BINARY_DIR}/include-roots/${name})
    if(NOT IS_SYMLINK ${root}/${folder})
        get_filename_component(parent ${root}/${folder} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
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
