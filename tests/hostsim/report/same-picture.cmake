# cmake -DPROGRAM=hostsim -DSESSION=FILE -DOUTPUT=FILE -DEXPECTED=FILE -P same-picture.cmake
#
# Runs the session with --svg OUTPUT and fails unless the picture is the
# one in EXPECTED byte for byte (the picture the README shows).
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PROGRAM} run ${SESSION} --svg ${OUTPUT} OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "hostsim run ${SESSION} ended with ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${OUTPUT} is not ${EXPECTED}: the picture changed; look at it, then copy it there")
endif()
