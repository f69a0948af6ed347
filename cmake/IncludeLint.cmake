# The include roots keep each layer to the layers below it (cmake/Layers.cmake),
# but a quoted include is first looked for beside the file that includes it,
# past every root: a bare "Parser.h" or a "../gts7/Parser.h" would slip
# through. This lint rules out those two forms, so that every include goes
# through the roots. It runs at configure time, whenever a source changes
# (target gts7_include_lint), and on its own with
#   cmake -DGTS7_LINT_DIR=<checkout> -P cmake/IncludeLint.cmake

# Checks the sources of every layer under `dir`; their paths go to `out`.
function(gts7_lint_includes dir out)
    set(sources "")
    set(broken "")
    foreach(folder sdk text gts7 plugin resources hostkit host bench tests)
        foreach(pattern *.h *.hpp *.c *.cpp *.inc *.rc)
            file(GLOB_RECURSE files "${dir}/${folder}/${pattern}")
            list(APPEND sources ${files})
        endforeach()
    endforeach()
    foreach(file IN LISTS sources)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" name "${line}")
            if(NOT name MATCHES "/" OR name MATCHES "(^|/)\\.\\.?/")
                file(RELATIVE_PATH shown "${dir}" "${file}")
                string(APPEND broken "\n  ${shown}: #include \"${name}\"")
            endif()
        endforeach()
    endforeach()
    if(broken)
        message(FATAL_ERROR "Includes must name their layer from the top, as \"gts7/Parser.h\":${broken}")
    endif()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    gts7_lint_includes("${GTS7_LINT_DIR}" checked)
    return()
endif()

gts7_lint_includes("${PROJECT_SOURCE_DIR}" gts7LintSources)
set(gts7LintStamp ${PROJECT_BINARY_DIR}/include-lint.stamp)
add_custom_command(OUTPUT ${gts7LintStamp}
    COMMAND ${CMAKE_COMMAND} -DGTS7_LINT_DIR=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_FILE}
    COMMAND ${CMAKE_COMMAND} -E touch ${gts7LintStamp}
    DEPENDS ${gts7LintSources} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Checking that every include names its layer"
    VERBATIM)
add_custom_target(gts7_include_lint ALL DEPENDS ${gts7LintStamp})
