# morvane_fuzzer(<name> <libraries>...)
#
# The libFuzzer program fuzz_<name>, from fuzz/<name>.cpp. Its seeds are in fuzz/corpus/<name>/, which scripts/fuzz
# finds by the same name.
function(morvane_fuzzer name)
    add_executable(fuzz_${name} ${name}.cpp)
    target_link_libraries(fuzz_${name} PRIVATE ${ARGN} sanitizer_defaults)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY MORVANE_FUZZERS fuzz_${name})
endfunction()
