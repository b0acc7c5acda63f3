# ctest runs the Windows test executables through wine, in a prefix of the build's own.
# The wrapper starts a persistent wine server and, when no display is set, an Xvfb of
# its own, so that `ctest` in the build folder works without any set-up by hand.
set(BRUSHWICK_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "Wine prefix the tests run in")
configure_file(${PROJECT_SOURCE_DIR}/tools/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")

# Whatever the wrapper left running ends after the last Windows test, also when tests
# failed or only some were run (every discovered test requires this fixture).
if(BRUSHWICK_TESTS)
    add_test(NAME wine_stop COMMAND ${CMAKE_BINARY_DIR}/wine-run --stop)
    set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine LABELS wine_stop)
endif()
