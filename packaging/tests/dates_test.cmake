# The documents' dates on the calendar's edges (a leap day, the months before March, a century's
# leap year, the epoch itself), with and without SOURCE_DATE_EPOCH; the weekdays are the calendar's.
# Usage: cmake -DDATES=packaging/dates.cmake -P dates_test.cmake
function(check release epoch changelog manual russian)
  set(DELTAQ_RELEASE_DATE ${release})
  if(epoch STREQUAL "")
    unset(ENV{SOURCE_DATE_EPOCH})
  else()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  endif()
  include(${DATES})
  foreach(name_expected "DELTAQ_CHANGELOG_DATE;${changelog}" "DELTAQ_MANUAL_DATE;${manual}"
                        "DELTAQ_MANUAL_DATE_RUSSIAN;${russian}")
    list(GET name_expected 0 name)
    list(GET name_expected 1 expected)
    if(NOT "${${name}}" STREQUAL "${expected}")
      message(SEND_ERROR "release ${release}, SOURCE_DATE_EPOCH '${epoch}': ${name} is '${${name}}', not '${expected}'")
    endif()
  endforeach()
endfunction()

#     release    SOURCE_DATE_EPOCH changelog entry                 manual pages, in two languages
check(2026-12-15 ""         "Tue, 15 Dec 2026 00:00:00 +0000" "December 2026" "декабрь 2026")
check(2024-02-29 ""         "Thu, 29 Feb 2024 00:00:00 +0000" "February 2024" "февраль 2024")
check(2023-01-01 ""         "Sun, 01 Jan 2023 00:00:00 +0000" "January 2023"  "январь 2023")
check(2000-03-01 ""         "Wed, 01 Mar 2000 00:00:00 +0000" "March 2000"    "март 2000")
check(1970-01-01 ""         "Thu, 01 Jan 1970 00:00:00 +0000" "January 1970"  "январь 1970")
# The changelog keeps the release's day; the pages take the month SOURCE_DATE_EPOCH names.
check(2026-12-15 1723000000 "Tue, 15 Dec 2026 00:00:00 +0000" "August 2024"   "август 2024")
check(2026-12-15 0          "Tue, 15 Dec 2026 00:00:00 +0000" "January 1970"  "январь 1970")
