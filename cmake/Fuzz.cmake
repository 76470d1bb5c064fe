# morvane_fuzzer(<name> <libraries>... [SOURCES <files>...])
#
# The libFuzzer program fuzz_<name>, from fuzz/<name>.cpp. Its seeds are in fuzz/corpus/<name>/, which scripts/fuzz
# finds by the same name. SOURCES are compiled into the program itself, for a reader whose layer is much larger than
# what it reads; their paths are relative to src/.
function(morvane_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES")
    list(TRANSFORM arg_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/)
    add_executable(fuzz_${name} ${name}.cpp ${arg_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} sanitizer_defaults)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY MORVANE_FUZZERS fuzz_${name})
endfunction()
