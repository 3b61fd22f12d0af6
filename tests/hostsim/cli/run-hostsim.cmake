# cmake -DEMULATOR=... -DPROGRAM=... "-DARGS=a;b" ["-DENV=NAME=VALUE;..."]
#       [-DSESSION=FILE] -DSTATUS=N [-DSTDOUT=REGEX] [-DSTDERR=REGEX]
#       ["-DFINDS=NAME;REGEX;..."] [-DSVG=FILE] -P run-hostsim.cmake
# Runs PROGRAM ARGS (under EMULATOR when set, with the variables of ENV set;
# SESSION, when given, on standard input) and checks its exit status, what
# it printed (each of FINDS by itself, a miss told by its name), and that
# the SVG file, when named, was written.
if(SVG)
  file(REMOVE ${SVG})
endif()
if(SESSION)
  set(input INPUT_FILE ${SESSION})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${ENV} ${EMULATOR} ${PROGRAM} ${ARGS} ${input}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "\nstdout:\n${out}\nstderr:\n${err}")
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}${report}")
endif()
if(STDOUT AND NOT out MATCHES "${STDOUT}")
  message(FATAL_ERROR "standard output does not match '${STDOUT}'${report}")
endif()
set(missed "")
while(FINDS)
  list(POP_FRONT FINDS what pattern)
  if(NOT out MATCHES "${pattern}")
    string(APPEND missed "\n  ${what}: no match for '${pattern}'")
  endif()
endwhile()
if(missed)
  message(FATAL_ERROR "standard output does not show${missed}${report}")
endif()
if(STDERR AND NOT err MATCHES "${STDERR}")
  message(FATAL_ERROR "standard error does not match '${STDERR}'${report}")
endif()
if(SVG)
  file(READ ${SVG} picture)
  if(NOT picture MATCHES "^<svg .*</svg>")
    message(FATAL_ERROR "${SVG} is not an SVG picture${report}")
  endif()
endif()
