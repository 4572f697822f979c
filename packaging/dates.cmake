# The dates of the documents, from DELTAQ_RELEASE_DATE (YYYY-MM-DD) and SOURCE_DATE_EPOCH:
# DELTAQ_CHANGELOG_DATE for the changelog's entry, DELTAQ_MANUAL_DATE and DELTAQ_MANUAL_DATE_RUSSIAN
# for the manual pages' titles. tests/dates_test.cmake includes it in script mode.

# The changelog's entry is dated the release's day, in the form Debian wants:
# "Tue, 15 Dec 2026 00:00:00 +0000". The weekday counts from 1970-01-01, a Thursday.
if(NOT DELTAQ_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "DELTAQ_RELEASE_DATE is not YYYY-MM-DD: '${DELTAQ_RELEASE_DATE}'")
endif()
set(release_year ${CMAKE_MATCH_1})
set(release_day_text ${CMAKE_MATCH_3})
string(REGEX REPLACE "^0" "" release_month ${CMAKE_MATCH_2})
string(REGEX REPLACE "^0" "" release_day ${release_day_text})
# The days before the month, counting the year from March so that a leap day falls at its end.
set(year_from_march ${release_year})
if(release_month LESS_EQUAL 2)
  math(EXPR year_from_march "${release_year} - 1")
endif()
math(EXPR days_before_month "(153 * ((${release_month} + 9) % 12) + 2) / 5")
math(EXPR leap_days "${year_from_march} / 4 - ${year_from_march} / 100 + ${year_from_march} / 400")
math(EXPR days_since_1970
     "${year_from_march} * 365 + ${leap_days} + ${days_before_month} + ${release_day} - 1 - 719468")
math(EXPR weekday "(${days_since_1970} + 4) % 7")
math(EXPR month_index "${release_month} - 1")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekday_names ${weekday} weekday_name)
list(GET month_names ${month_index} month_name)
set(DELTAQ_CHANGELOG_DATE "${weekday_name}, ${release_day_text} ${month_name} ${release_year} 00:00:00 +0000")

# The month the manual pages are dated: SOURCE_DATE_EPOCH's when a reproducible build sets it (a
# Debian build takes it from the changelog), else the release's; never the day of the build, so
# that the same sources give the same pages.
set(manual_date ${DELTAQ_RELEASE_DATE})
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  string(TIMESTAMP manual_date "%Y-%m-%d" UTC)  # which reads SOURCE_DATE_EPOCH instead of the clock
endif()
string(REGEX MATCH "^([0-9]+)-0?([0-9]+)" manual_date "${manual_date}")
set(manual_year ${CMAKE_MATCH_1})
math(EXPR manual_month "${CMAKE_MATCH_2} - 1")
set(english_months January February March April May June July August September October November December)
set(russian_months январь февраль март апрель май июнь июль август сентябрь октябрь ноябрь декабрь)
list(GET english_months ${manual_month} english_month)
list(GET russian_months ${manual_month} russian_month)
set(DELTAQ_MANUAL_DATE "${english_month} ${manual_year}")
set(DELTAQ_MANUAL_DATE_RUSSIAN "${russian_month} ${manual_year}")
