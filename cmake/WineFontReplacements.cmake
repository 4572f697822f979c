# Wine's font replacements for the window's typefaces, from the table in form/typefaces.h, so that
# the Windows program under Wine draws in the same families as the Qt window and the page.
# deltaq_write_wine_font_replacements(OUTPUT) writes one line per replaced family to OUTPUT: the
# layout's family, a tab, the family Wine draws instead (scripts/wine-run.sh reads it).
function(deltaq_write_wine_font_replacements output)
  set(table ${PROJECT_SOURCE_DIR}/form/typefaces.h)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  set(row_pattern "\\{Typeface::[A-Za-z]+, \\{\"([^\"]+)\", \"([^\"]+)\"\\}, UnderWine::Replaced\\}")
  file(STRINGS ${table} rows REGEX "${row_pattern}")
  if(NOT rows)
    message(FATAL_ERROR "${table} holds no typeface replaced under Wine in the form this file reads")
  endif()
  set(replacements "")
  foreach(row IN LISTS rows)
    string(REGEX MATCH "${row_pattern}" _ "${row}")
    string(APPEND replacements "${CMAKE_MATCH_1}\t${CMAKE_MATCH_2}\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT "${replacements}" @ONLY)
endfunction()
