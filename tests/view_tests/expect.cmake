# Writes one file of one line into a scratch tree, runs the view-test check on
# it and fails unless the check fails naming that file and line (EXPECT fail)
# or passes (EXPECT pass).
# -DCHECK=<check script> -DWORK=<scratch folder> -DFILE=<path in the tree>
# -DLINE=<the line> -DEXPECT=fail|pass
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/tests")
file(WRITE "${WORK}/${FILE}" "#include <QLineEdit>\n${LINE}\n")

execute_process(COMMAND "${CMAKE_COMMAND}" "-DTREE=${WORK}" -P "${CHECK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(EXPECT STREQUAL "pass")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the check refused ${FILE}:\n${out}")
  endif()
  return()
endif()
if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed ${FILE} with \"${LINE}\":\n${out}")
endif()
string(FIND "${out}" "${FILE}:2:" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check failed without naming ${FILE}:2:\n${out}")
endif()
