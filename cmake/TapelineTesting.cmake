# GoogleTest and the test helpers.
#
# Debian's GoogleTest library is built for x86-64 only; the 32-bit presets
# build it from the sources Debian ships, with their own compiler.

include(GoogleTest)

if(CMAKE_CROSSCOMPILING OR CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(TAPELINE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  # Defines the GTest:: targets, as the installed package does.
  add_subdirectory(${TAPELINE_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# Windows test programs run under wine. Its server is started once before the
# tests and stopped after them (the wine fixture), detached from CTest's
# pipes: otherwise the services the first wine process starts keep those
# pipes open and CTest never finishes.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(TAPELINE_WINE_ENV
    "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix"
    "WINEARCH=win32"
    "WINEDEBUG=-all"
    "WINEDLLOVERRIDES=mscoree,mshtml="
    "DISPLAY=")
  add_test(NAME wine-start COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-server start)
  add_test(NAME wine-stop COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-server stop)
  set_tests_properties(wine-start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${TAPELINE_WINE_ENV}")
  set_tests_properties(wine-stop PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${TAPELINE_WINE_ENV}")
endif()

# tapeline_test_properties(TEST...): what every test needs on this target.
function(tapeline_test_properties)
  if(TAPELINE_WINE_ENV)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${TAPELINE_WINE_ENV}")
  endif()
endfunction()

# tapeline_test(NAME SOURCES... [LIBS libs...]): a GoogleTest program.
# Natively every test case is its own CTest test; under wine the program is
# one test (each wine start costs a process, and the cases print their own
# results).
function(tapeline_test name)
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  tapeline_defaults(${name})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gmock GTest::gtest_main)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${name} COMMAND ${name})
    tapeline_test_properties(${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
