# brushwick_module(NAME DIR) makes the static library of one module from the sources of
# its folder and of the back-end folder that fits the target system (win32/ or posix/,
# win32/ or qt/): the back end is chosen whole, here, and nowhere else.
function(brushwick_module name)
    cmake_parse_arguments(M "" "WINDOWS_BACKEND;LINUX_BACKEND" "" ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB common CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    set(backend "")
    if(WIN32 AND M_WINDOWS_BACKEND)
        file(GLOB backend CONFIGURE_DEPENDS ${dir}/${M_WINDOWS_BACKEND}/*.cpp ${dir}/${M_WINDOWS_BACKEND}/*.h)
    elseif(NOT WIN32 AND M_LINUX_BACKEND)
        file(GLOB backend CONFIGURE_DEPENDS ${dir}/${M_LINUX_BACKEND}/*.cpp ${dir}/${M_LINUX_BACKEND}/*.h)
    endif()
    set(sources ${common} ${backend})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    if(NOT sources)
        # A module with no sources yet still builds and links by name.
        set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${empty} "// ${name} has no sources yet.\n")
        list(APPEND common ${empty})
    endif()
    add_library(${name} STATIC ${common} ${backend})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()
