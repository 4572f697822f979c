# Fills in a manual page at build time: the facts manual_facts wrote from the program's constants,
# then the template, both given with -D as FACTS, TEMPLATE and OUTPUT, together with the project's
# own variables (the version, the date, the window program's name).
include(${FACTS})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
# Newer than what it was made from even when its text did not change, so the build stays done.
file(TOUCH ${OUTPUT})
