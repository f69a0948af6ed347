# The link map of a shipped binary, written beside it (bin/NAME.map): every
# object and archive member the linker took, and from which file. Static
# libraries leave no trace in a binary's imports, so the check of the
# third-party notices (tests/release/third-party-notices.sh) reads the maps.
# The map is a file of its own; the binary's bytes do not change.
function(gts7_link_map target)
    if(WIN32)
        target_link_options(${target} PRIVATE "-Wl,-Map=$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_NAME:${target}>.map")
    endif()
endfunction()
