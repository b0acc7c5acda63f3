# GoogleTest: Debian's build on Linux; for the Windows flavour, built with the cross
# compiler from the sources that Debian's googletest package installs.
if(WIN32)
    set(BRUSHWICK_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${BRUSHWICK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
    find_package(GTest REQUIRED)
endif()
include(GoogleTest)

# brushwick_add_test(NAME SOURCES... LIBS ... [GUI])
# One test executable; every case becomes a ctest test. Discovery happens when ctest
# runs, so building never needs wine. GUI tests get the offscreen Qt platform on Linux;
# under wine they get the display the wrapper provides.
function(brushwick_add_test name)
    cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set(props LABELS "${name}")
    if(NOT WIN32)
        list(APPEND props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    elseif(T_GUI)
        # Windows under wine share one X display: keyboard focus is not to be fought over.
        list(APPEND props RESOURCE_LOCK wine-display)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        PROPERTIES ${props} ${T_PROPERTIES})
endfunction()
