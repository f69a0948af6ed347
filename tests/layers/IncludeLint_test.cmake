# Plants includes in a tree of its own and runs cmake/IncludeLint.cmake on
# it: the bare and "../" forms are each named with their file, and the
# includes that go through the roots pass.
#   cmake -DLINT=<cmake/IncludeLint.cmake> -DTREE=<scratch folder> -P IncludeLint_test.cmake

file(REMOVE_RECURSE "${TREE}")
file(WRITE "${TREE}/gts7/Good.cpp" "#include \"gts7/Parser.h\"\n#include <vector>\n# include <windows.h>\n")
file(WRITE "${TREE}/gts7/Bare.cpp" "#include \"Parser.h\"\n")
file(WRITE "${TREE}/plugin/Up.h" "#  include \"../gts7/Parser.h\"\n")
file(WRITE "${TREE}/host/Here.cpp" "#include \"./host/Options.h\"\n")
file(WRITE "${TREE}/tests/Through.cpp" "#include \"host/../plugin/Export.h\"\n")

function(run_lint result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DGTS7_LINT_DIR=${TREE} -P ${LINT}
                    RESULT_VARIABLE code ERROR_VARIABLE err OUTPUT_VARIABLE out)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

run_lint(code output)
if(code EQUAL 0)
    message(FATAL_ERROR "the lint passed a tree with bad includes:\n${output}")
endif()
foreach(expected
        "gts7/Bare.cpp: #include \"Parser.h\""
        "plugin/Up.h: #include \"../gts7/Parser.h\""
        "host/Here.cpp: #include \"./host/Options.h\""
        "tests/Through.cpp: #include \"host/../plugin/Export.h\"")
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the lint did not name ${expected}:\n${output}")
    endif()
endforeach()
if(output MATCHES "Good.cpp")
    message(FATAL_ERROR "the lint named includes that go through the roots:\n${output}")
endif()

# Without the bad ones the tree passes.
file(REMOVE "${TREE}/gts7/Bare.cpp" "${TREE}/plugin/Up.h" "${TREE}/host/Here.cpp" "${TREE}/tests/Through.cpp")
run_lint(code output)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "the lint failed a tree of good includes:\n${output}")
endif()
