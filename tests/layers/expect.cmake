# Copies the clean fixture tree, appends includes to one of its files, runs the
# layer check on it and fails unless the check reports exactly that include.
# -DCHECK=<check script> -DBASE=<clean tree> -DWORK=<scratch folder> [-DQT_HEADERS=...]
# -DFILE=<path in the tree> -DINCLUDE=<header as written>  [-DFIRST=<header appended before it>]
# Without FILE the clean tree itself must pass.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(COPY "${BASE}/" DESTINATION "${WORK}")
if(FILE)
  if(FIRST)
    file(APPEND "${WORK}/${FILE}" "#include ${FIRST}\n")
  endif()
  file(APPEND "${WORK}/${FILE}" "#include ${INCLUDE}\n")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" "-DTREE=${WORK}" "-DQT_HEADERS=${QT_HEADERS}" -P "${CHECK}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(NOT FILE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the clean tree fails the check:\n${out}")
  endif()
  return()
endif()

if(rc EQUAL 0)
  message(FATAL_ERROR "the check passed ${FILE} including ${INCLUDE}:\n${out}")
endif()
string(FIND "${out}" "${FILE}: #include ${INCLUDE}:" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the check failed without naming ${FILE} and ${INCLUDE}:\n${out}")
endif()
