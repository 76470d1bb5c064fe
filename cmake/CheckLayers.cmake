# Run as a test, with ROOT and LAYERS (comma-separated, lowest first). Linking catches a call to a higher layer;
# this also catches a mere include of one, or of a back-end library outside the layers that hide it.
string(REPLACE "," ";" higher "${LAYERS}")
set(backEnds "SDL|epoxy/|EGL/|bt[A-Z]|Bullet|openxr/|enet/|opus|curl/")

while(higher)
    list(POP_FRONT higher layer)
    list(JOIN higher "|" pattern)
    set(pattern "\"(${pattern})/")
    if(NOT layer MATCHES "^(core|platform|engine)$")
        string(APPEND pattern "|<(${backEnds})")
    endif()

    file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/src/${layer}/*.h ${ROOT}/src/${layer}/*.cpp)
    list(FILTER files EXCLUDE REGEX "/tests/")
    foreach(file IN LISTS files)
        file(STRINGS ${ROOT}/${file} includes REGEX "^#include (${pattern})")
        if(includes)
            message(SEND_ERROR "${file} may not ${includes}")
        endif()
    endforeach()
endwhile()
