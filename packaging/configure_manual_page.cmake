# Fills in a manual page at build time from the CMake scripts FACTS (a list: the project's variables,
# and the program's facts that manual_facts wrote), given with -D with TEMPLATE and OUTPUT.
foreach(facts ${FACTS})
  include(${facts})
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
# Newer than what it was made from even when its text did not change, so the build stays done.
file(TOUCH ${OUTPUT})
