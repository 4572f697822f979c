# What the Windows build needs besides the shared targets: GoogleTest compiled from Debian's sources
# with the cross compiler, the MinGW C library's own printf (C99 formats, as on Linux), and Wine as
# the runner of every test.
if(MSVC)
  message(FATAL_ERROR "The Windows program is built and tested with MinGW-w64 only.")
endif()

add_compile_definitions(__USE_MINGW_ANSI_STDIO=1 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                        _WIN32_WINNT=0x0A00)

include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestFromSource.cmake)

# Cross-built, every Windows executable runs under Wine in a prefix of this build's own.
if(CMAKE_CROSSCOMPILING)
  set(DELTAQ_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${DELTAQ_WINE_PREFIX})
  # The fonts the prefix replaces, from form/'s typefaces; wine-run.sh finds them beside the prefix.
  include(${CMAKE_CURRENT_LIST_DIR}/WineFontReplacements.cmake)
  deltaq_write_wine_font_replacements(${DELTAQ_WINE_PREFIX}.font-replacements)
endif()

# The tests read, and some change, the regional settings of the one Wine prefix they share: they take
# turns. DELTAQ_GTEST_PROPERTIES reaches every GoogleTest case (cmake/DeltaqGTest.cmake).
set(DELTAQ_REGIONAL_SETTINGS_LOCK wine_prefix_regional_settings)
set(DELTAQ_GTEST_PROPERTIES RESOURCE_LOCK ${DELTAQ_REGIONAL_SETTINGS_LOCK})
