include(GoogleTest)

# Lists the .cpp files below the current folder, less those of sub-folders with a CMakeLists.txt of their own.
function(_morvane_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
    list(REMOVE_ITEM lists CMakeLists.txt)
    foreach(nested IN LISTS lists)
        cmake_path(GET nested PARENT_PATH folder)
        list(FILTER sources EXCLUDE REGEX "^${folder}/")
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# morvane_tests(<name> LABEL <label> [SOURCES <files>] [LIBRARIES <targets>])
#
# A test program whose cases CTest runs one by one. Without SOURCES it takes the whole folder.
function(morvane_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "SOURCES;LIBRARIES")
    if(NOT arg_SOURCES)
        _morvane_sources(arg_SOURCES)
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} support_base support_main)
    # Test bodies gain nothing from optimisation and take three times as long to compile with it.
    target_compile_options(${name} PRIVATE -O0)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${arg_LABEL})
endfunction()

# morvane_library(<name> [PUBLIC <targets>] [PRIVATE <targets>] [TESTS_USE <targets>] [LABEL <label>])
#
# The current folder as one library. Files in its tests/ sub-folders become <name>_tests; a main.cpp is left
# for morvane_program.
function(morvane_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "PUBLIC;PRIVATE;TESTS_USE")
    _morvane_sources(sources)
    set(tests ${sources})
    list(FILTER tests INCLUDE REGEX "(^|/)tests/")
    list(FILTER sources EXCLUDE REGEX "(^|/)tests/|^main\\.cpp$")

    # Includes start at the top folder that holds the library: src/, tools/ or tests/.
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX MATCH "^[^/]+" top ${folder})
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/${top})
        target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/${top})
        target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
    endif()

    if(tests)
        if(NOT arg_LABEL)
            set(arg_LABEL ${name})
        endif()
        morvane_tests(${name}_tests LABEL ${arg_LABEL} SOURCES ${tests} LIBRARIES ${name} ${arg_TESTS_USE})
    endif()
endfunction()

# morvane_program(<name> <targets>...): the program of the current folder's main.cpp.
function(morvane_program name)
    add_executable(${name} main.cpp)
    target_link_libraries(${name} PRIVATE ${ARGN} sanitizer_defaults)
endfunction()

# morvane_protos(<name> FILES <schemas> [GRPC <schemas with services>] [IMPORTS <other morvane_protos targets>])
#
# A library of generated code. Schemas are named relative to the current folder, as they are imported;
# "A/B.proto" is included as <A/B.pb.h> and <A/B.grpc.pb.h>.
function(morvane_protos name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;GRPC;IMPORTS")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/generated)
    file(MAKE_DIRECTORY ${out})
    set(paths -I${CMAKE_CURRENT_SOURCE_DIR})
    foreach(import IN LISTS arg_IMPORTS)
        get_target_property(importPaths ${import} MORVANE_PROTO_PATHS)
        list(APPEND paths ${importPaths})
    endforeach()

    set(schemas ${arg_FILES} ${arg_GRPC})
    list(REMOVE_DUPLICATES schemas)
    foreach(schema IN LISTS schemas)
        string(REGEX REPLACE "\\.proto$" "" stem ${out}/${schema})
        set(outputs ${stem}.pb.cc ${stem}.pb.h)
        set(options --cpp_out=${out})
        if(schema IN_LIST arg_GRPC)
            list(APPEND outputs ${stem}.grpc.pb.cc ${stem}.grpc.pb.h)
            list(APPEND options --grpc_out=${out} --plugin=protoc-gen-grpc=${GRPC_PLUGIN})
        endif()
        add_custom_command(OUTPUT ${outputs} DEPENDS ${schema} VERBATIM COMMENT "Generating code for ${schema}"
            COMMAND protobuf::protoc ${paths} ${options} ${CMAKE_CURRENT_SOURCE_DIR}/${schema})
        list(APPEND generated ${outputs})
    endforeach()

    add_library(${name} STATIC ${generated})
    set_target_properties(${name} PROPERTIES MORVANE_PROTO_PATHS "${paths}")
    target_compile_options(${name} PRIVATE -w)
    target_include_directories(${name} SYSTEM PUBLIC ${out})
    target_link_libraries(${name} PUBLIC protobuf::libprotobuf ${arg_IMPORTS})
    if(arg_GRPC)
        target_link_libraries(${name} PUBLIC PkgConfig::Grpc)
    endif()
endfunction()

# Compiled into every program, so that a sanitized build needs no environment variables.
add_library(sanitizer_defaults INTERFACE)
if(MORVANE_SANITIZERS)
    target_sources(sanitizer_defaults INTERFACE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
endif()
