# GoogleTest compiled from Debian's sources with the build's own compiler, for cross builds: the
# installed libraries are for this machine only. Gives the target GTest::gtest, as find_package does.
set(DELTAQ_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built with the cross compiler")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${DELTAQ_GOOGLETEST_SOURCE} googletest EXCLUDE_FROM_ALL SYSTEM)
