# Runs one vebrin-cli command and compares its exit code, its standard output
# (with a golden file) and its standard error (with an expected fragment).
# Variables: CLI, ARGS (list separated by "|"), CODE, WORKDIR, and optionally
# STDOUT_FILE, STDERR_CONTAINS, THEN (a second command run after the first,
# "|"-separated, which must succeed), SAME_FILES (two files that must be equal).
string(REPLACE "|" ";" args "${ARGS}")
file(MAKE_DIRECTORY "${WORKDIR}")
execute_process(COMMAND "${CLI}" ${args} WORKING_DIRECTORY "${WORKDIR}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${CODE}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED STDOUT_FILE)
  file(READ "${STDOUT_FILE}" expected)
  if(NOT out STREQUAL expected)
    file(WRITE "${WORKDIR}/stdout.actual" "${out}")
    message(FATAL_ERROR "stdout differs from ${STDOUT_FILE} (got ${WORKDIR}/stdout.actual):\n${out}")
  endif()
endif()
if(DEFINED STDERR_CONTAINS)
  string(FIND "${err}" "${STDERR_CONTAINS}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stderr lacks \"${STDERR_CONTAINS}\":\n${err}")
  endif()
endif()
if(DEFINED THEN)
  string(REPLACE "|" ";" then "${THEN}")
  execute_process(COMMAND "${CLI}" ${then} WORKING_DIRECTORY "${WORKDIR}" RESULT_VARIABLE code2
                  OUTPUT_VARIABLE out2 ERROR_VARIABLE err2 TIMEOUT 60)
  if(NOT code2 EQUAL 0)
    message(FATAL_ERROR "second command failed (${code2}):\n${err2}")
  endif()
endif()
if(DEFINED SAME_FILES)
  string(REPLACE "|" ";" files "${SAME_FILES}")
  list(GET files 0 a)
  list(GET files 1 b)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${a}" "${b}" WORKING_DIRECTORY "${WORKDIR}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${a} and ${b} differ")
  endif()
endif()
