# cmake -DEMULATOR=... -DPROGRAM=... -DARG=... -DEXPECTED=N -DSTDERR=REGEX -P expect-exit.cmake
# Runs PROGRAM ARG (under EMULATOR when set) and checks its exit status and
# what it wrote to standard error.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARG}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL EXPECTED)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED}\nstdout: ${out}\nstderr: ${err}")
endif()
if(NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error does not match '${STDERR}':\n${err}")
endif()
