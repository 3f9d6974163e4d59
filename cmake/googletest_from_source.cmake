# GoogleTest built from Debian's sources (package googletest, /usr/src/googletest) where no
# build of it for the target is installed, as in the cross-build for Windows.
set(MOBSTAT_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources to build the tests with")
if(NOT EXISTS ${MOBSTAT_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest for this target not found; install googletest or set MOBSTAT_GTEST_SOURCE")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${MOBSTAT_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  if(TARGET ${lib} AND NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
