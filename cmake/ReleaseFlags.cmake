# How the product is compiled and linked for release, as a distribution builds its packages:
# hardened (Linux: position-independent, stack protector, fortified calls, full RELRO with
# immediate binding; Windows: ASLR and DEP) and reproducible (no build path and no time in
# what is built, so two builds of one commit give the same bytes).

# The build folders, and the sources around them, leave no path in the objects: debug
# information and __FILE__ name the files relative to the tree. The more specific map (the
# build folder sits inside the sources) is given last, which GCC tries first.
add_compile_options(
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
    "$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")

if(WIN32)
    # No time stamp in the PE header; the image may be moved and its data is not code.
    add_link_options(-Wl,--no-insert-timestamp -Wl,--dynamicbase -Wl,--nxcompat)
else()
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES C CXX)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    add_compile_options(-fstack-protector-strong -fstack-clash-protection -fcf-protection)
    # Fortified calls need the optimiser; a Debug build goes without.
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# BRUSHWICK_WERROR: a warning in the product's own code fails the build (CI builds so);
# the tests and third-party headers may warn.
option(BRUSHWICK_WERROR "Warnings in the product code are errors" OFF)
function(brushwick_product_warnings_as_errors)
    if(NOT BRUSHWICK_WERROR)
        return()
    endif()
    foreach(target ${ARGN})
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-Werror>)
    endforeach()
endfunction()
