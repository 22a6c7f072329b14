# cmake -DBUILD_DIR=... -DWORK_DIR=... -DBIN_DIR=bin -DDATA_DIR=share
#       [-DDESKTOP_FILE_VALIDATE=...] -P install_test.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/data ${WORK_DIR}/config)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(program ${prefix}/${BIN_DIR}/veltrano)
set(data ${prefix}/${DATA_DIR}/veltrano)
set(desktop ${prefix}/${DATA_DIR}/applications/veltrano.desktop)
foreach(f ${program} ${data}/Slike/otvori.bmp ${data}/Slike/otvori.svg
          ${data}/tables/Tablice.fxc ${data}/veltrano.svg ${data}/veltrano-slika.rgba ${desktop}
          ${prefix}/${DATA_DIR}/icons/hicolor/scalable/apps/veltrano.svg)
  if(NOT EXISTS ${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(STRINGS ${desktop} exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${program}\"")
  message(FATAL_ERROR "the menu entry does not start ${program}: ${exec}")
endif()
if(EXISTS ${data}/Slike/.stamp OR EXISTS ${data}/.ikona.stamp)
  message(FATAL_ERROR "the build's stamp file was installed")
endif()

# The installed program, in a user's folders of its own, finds its folder in
# the prefix; without a part of that folder it says so and fails.
function(check expected_rc)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK_DIR}/data
            XDG_CONFIG_HOME=${WORK_DIR}/config ${program} --provjeri-podatke
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL expected_rc)
    message(FATAL_ERROR "the installed program returned ${rc}, not ${expected_rc}:\n${out}\n${err}")
  endif()
  string(FIND "${out}" "Mapa programa: ${data}/\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "the installed program did not use ${data}:\n${out}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

check(0)
file(REMOVE_RECURSE ${data}/tables)
check(1)
string(FIND "${err}" "Nedostaje \"${data}/tables/Tablice.fxc\"." at)
if(at LESS 0)
  message(FATAL_ERROR "the missing tables archive was not named:\n${err}")
endif()

if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${desktop}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
  endif()
endif()
file(REMOVE_RECURSE ${WORK_DIR})
