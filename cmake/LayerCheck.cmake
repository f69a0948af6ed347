# The include rules of the layers (see cmake/Layers.cmake), checked over
# every source: at configure time, and by the target gts7_layer_check
# whenever a source has changed since. Run on its own with
#   cmake -DGTS7_LAYER_SOURCE_DIR=<checkout> -P cmake/LayerCheck.cmake
#
# A quoted include must begin with a layer the folder may use; that rules
# out "../" and bare names too. An include in angle brackets is held to the
# same rule when it begins with one of our layers.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.20)
endif()

# folder: the layers its sources may include
set(GTS7_LAYER_RULES
    "sdk:sdk"
    "text:text,sdk"
    "gts7:gts7,text,sdk"
    "plugin:plugin,resources,gts7,text,sdk"
    "resources:resources"
    "hostkit:hostkit,text,sdk"
    "host:host,hostkit,gts7,text,sdk"
    "bench:bench,hostkit,gts7,text,sdk"
    "tests:tests,bench,host,hostkit,plugin,resources,gts7,text,sdk")

set(GTS7_LAYER_PATTERNS *.h *.hpp *.c *.cpp *.inc *.rc)

# Every source the rules cover, as absolute paths, into `out`.
function(gts7_layer_sources sourceDir out)
    set(all "")
    foreach(rule IN LISTS GTS7_LAYER_RULES)
        string(REGEX REPLACE ":.*" "" folder "${rule}")
        foreach(pattern IN LISTS GTS7_LAYER_PATTERNS)
            file(GLOB_RECURSE found "${sourceDir}/${folder}/${pattern}")
            list(APPEND all ${found})
        endforeach()
    endforeach()
    list(SORT all)
    set(${out} ${all} PARENT_SCOPE)
endfunction()

function(gts7_check_layers sourceDir)
    set(layers "")
    foreach(rule IN LISTS GTS7_LAYER_RULES)
        string(REGEX REPLACE ":.*" "" folder "${rule}")
        list(APPEND layers ${folder})
    endforeach()

    set(broken "")
    foreach(rule IN LISTS GTS7_LAYER_RULES)
        string(REGEX REPLACE ":.*" "" folder "${rule}")
        string(REGEX REPLACE ".*:" "" allowed "${rule}")
        string(REPLACE "," ";" allowed "${allowed}")
        string(REPLACE ";" "/, " shown "${allowed}")
        set(files "")
        foreach(pattern IN LISTS GTS7_LAYER_PATTERNS)
            file(GLOB_RECURSE found RELATIVE "${sourceDir}" "${sourceDir}/${folder}/${pattern}")
            list(APPEND files ${found})
        endforeach()
        foreach(file IN LISTS files)
            file(STRINGS "${sourceDir}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
            foreach(line IN LISTS lines)
                if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
                    set(name "${CMAKE_MATCH_1}")
                    set(quoted TRUE)
                elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
                    set(name "${CMAKE_MATCH_1}")
                    set(quoted FALSE)
                else()
                    continue()
                endif()
                string(REGEX MATCH "^[^/]*" top "${name}")
                if(NOT quoted AND (NOT top IN_LIST layers OR NOT name MATCHES "/"))
                    continue() # a system or third-party header
                endif()
                if(NOT name MATCHES "/" OR NOT top IN_LIST allowed OR name MATCHES "(^|/)\\.\\.?/")
                    string(APPEND broken "\n  ${file}: #include \"${name}\" (${folder}/ may include ${shown}/ only, each named from its layer down)")
                endif()
            endforeach()
        endforeach()
    endforeach()
    if(broken)
        message(FATAL_ERROR "Includes that break the layers:${broken}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    gts7_check_layers("${GTS7_LAYER_SOURCE_DIR}")
    return()
endif()

gts7_check_layers("${PROJECT_SOURCE_DIR}")
gts7_layer_sources("${PROJECT_SOURCE_DIR}" gts7LayerSources)
set(gts7LayerStamp ${PROJECT_BINARY_DIR}/layer-check.stamp)
add_custom_command(OUTPUT ${gts7LayerStamp}
    COMMAND ${CMAKE_COMMAND} -DGTS7_LAYER_SOURCE_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
    COMMAND ${CMAKE_COMMAND} -E touch ${gts7LayerStamp}
    DEPENDS ${gts7LayerSources} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Checking the includes of every layer"
    VERBATIM)
add_custom_target(gts7_layer_check ALL DEPENDS ${gts7LayerStamp})
