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

# brushwick_add_test(NAME SOURCES... LIBS ... [GUI] [LOCKS lock...] [PROPERTIES ...])
# One test executable; every case becomes a ctest test. Discovery happens when ctest
# runs, so building never needs wine. GUI tests get the offscreen Qt platform on Linux;
# under wine they get the display the wrapper provides.
function(brushwick_add_test name)
    cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS;PROPERTIES;LOCKS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
    set(props LABELS "${name}")
    set(locks ${T_LOCKS})
    if(NOT WIN32)
        list(APPEND props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    elseif(T_GUI)
        # Windows under wine share one X display: keyboard focus is not to be fought over.
        list(APPEND locks wine-display)
    endif()
    brushwick_discover_tests(${name} LOCKS ${locks} PROPERTIES ${props} ${T_PROPERTIES})
endfunction()

# brushwick_discover_tests(NAME [TEST_PREFIX p] [TEST_FILTER f] [LOCKS lock...] [PROPERTIES ...])
# gtest_discover_tests, with resource locks that hold. The module passes its PROPERTIES on
# as single words, so a list of locks given there arrives as its first lock alone (and the
# rest as bogus properties); the locks are set on the discovered tests afterwards instead.
function(brushwick_discover_tests name)
    cmake_parse_arguments(D "" "TEST_PREFIX;TEST_FILTER" "LOCKS;PROPERTIES" ${ARGN})
    string(MAKE_C_IDENTIFIER "${name}_${D_TEST_PREFIX}tests" list)
    set(selection "")
    if(D_TEST_PREFIX)
        list(APPEND selection TEST_PREFIX "${D_TEST_PREFIX}")
    endif()
    if(D_TEST_FILTER)
        list(APPEND selection TEST_FILTER "${D_TEST_FILTER}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 120
        TEST_LIST ${list}
        ${selection}
        PROPERTIES ${D_PROPERTIES})
    set(late "")
    if(D_LOCKS)
        list(REMOVE_DUPLICATES D_LOCKS)
        string(APPEND late " RESOURCE_LOCK \"${D_LOCKS}\"")
    endif()
    if(WIN32)
        # The wine server and display that the wrapper starts are ended after the last one.
        string(APPEND late " FIXTURES_REQUIRED wine")
    endif()
    if(late)
        # Read by ctest after the discovered tests' own file, which sets the list.
        set(file "${CMAKE_CURRENT_BINARY_DIR}/${list}_late.cmake")
        file(WRITE "${file}"
            "if(${list})\n  set_tests_properties(\${${list}} PROPERTIES${late})\nendif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
    endif()
endfunction()
