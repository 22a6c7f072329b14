# Fails when a source under src/ includes a header of a layer it may not see:
#   engine code (every folder but ui/) no Qt GUI header and nothing from ui/;
#   platform/ nothing of ours outside platform/;
#   common/ nothing from app/ or forms/;  forms/ nothing from app/.
# Usage: cmake -DTREE=<source tree> [-DQT_HEADERS=<Qt's include folder>] -P check_layers.cmake

cmake_minimum_required(VERSION 3.25)

# Breaches being removed; each entry is one file and one include, so that
# anything new in the same file still fails. Empty this list as they go.
set(KNOWN_EXCEPTIONS
  "src/platform/controls/amounts.cpp|common/iznosi.h"
  "src/forms/vat/ui/pdv_prozor.cpp|app/settings/postavke.h"
  "src/forms/vat/ui/pdv_prozor.cpp|app/settings/ui/podaci.h"
)

if(NOT TREE OR NOT IS_DIRECTORY "${TREE}/src")
  message(FATAL_ERROR "check_layers: pass -DTREE=<a folder with src/>")
endif()

# The top folders of src/ from which quoted includes are written.
set(project_roots platform common app forms)
# Qt modules whose headers need a display; module-prefixed forms are caught by name.
set(gui_modules QtGui QtWidgets QtPrintSupport QtOpenGL QtOpenGLWidgets QtSvg QtSvgWidgets)

function(is_gui_header header out)
  set(gui FALSE)
  string(REGEX MATCH "^[^/]+" first "${header}")
  if(first IN_LIST gui_modules)
    set(gui TRUE)
  elseif(QT_HEADERS AND NOT header MATCHES "/")
    foreach(m IN LISTS gui_modules)
      if(EXISTS "${QT_HEADERS}/${m}/${header}")
        set(gui TRUE)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${gui} PARENT_SCOPE)
endfunction()

# A quoted include as a path below src/: written from src/, or beside the
# including file. Anything else (tests' support headers) is left as written.
function(resolve_quoted header file_dir out)
  string(REGEX MATCH "^[^/]+" first "${header}")
  if(first IN_LIST project_roots)
    set(${out} "${header}" PARENT_SCOPE)
    return()
  endif()
  get_filename_component(beside "${file_dir}/${header}" ABSOLUTE)
  if(EXISTS "${beside}")
    file(RELATIVE_PATH rel "${TREE}/src" "${beside}")
    if(NOT rel MATCHES "^\\.\\./")
      set(${out} "${rel}" PARENT_SCOPE)
      return()
    endif()
  endif()
  set(${out} "${header}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${TREE}" LIST_DIRECTORIES false
  "${TREE}/src/*.h" "${TREE}/src/*.hpp" "${TREE}/src/*.cpp" "${TREE}/src/*.cc")
list(SORT sources)

set(breaches "")
set(used_exceptions "")
foreach(file IN LISTS sources)
  if(file MATCHES "^src/pch/")
    continue()
  endif()
  set(engine TRUE)
  if(file MATCHES "/ui/")
    set(engine FALSE)
  endif()
  string(REGEX MATCH "^src/([^/]+)/" _ "${file}")
  set(layer "${CMAKE_MATCH_1}")
  get_filename_component(file_dir "${TREE}/${file}" DIRECTORY)

  file(STRINGS "${TREE}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(quoted FALSE)
    if(CMAKE_MATCH_1 STREQUAL "\"")
      set(quoted TRUE)
    endif()
    set(written "${CMAKE_MATCH_2}")
    string(STRIP "${CMAKE_MATCH_0}" directive)
    set(why "")

    if(quoted)
      resolve_quoted("${written}" "${file_dir}" header)
      string(REGEX MATCH "^[^/]+" root "${header}")
      if(engine AND "/${header}" MATCHES "/ui/")
        set(why "engine code may not include a view header")
      elseif(layer STREQUAL "platform" AND root IN_LIST project_roots AND NOT root STREQUAL "platform")
        set(why "the platform layers may include only platform/")
      elseif(layer STREQUAL "common" AND root MATCHES "^(app|forms)$")
        set(why "common/ may not include app/ or forms/")
      elseif(layer STREQUAL "forms" AND root STREQUAL "app")
        set(why "forms/ may not include app/")
      endif()
    elseif(engine)
      is_gui_header("${written}" gui)
      if(gui)
        set(why "engine code may not include a Qt GUI header")
      endif()
      set(header "${written}")
    endif()

    if(why)
      if("${file}|${header}" IN_LIST KNOWN_EXCEPTIONS)
        list(APPEND used_exceptions "${file}|${header}")
      else()
        list(APPEND breaches "${file}: ${directive}: ${why}")
      endif()
    endif()
  endforeach()
endforeach()

foreach(exception IN LISTS KNOWN_EXCEPTIONS)
  if(NOT exception IN_LIST used_exceptions)
    message(NOTICE "check_layers: known exception no longer needed, remove it: ${exception}")
  endif()
endforeach()

list(LENGTH sources checked)
if(breaches)
  list(LENGTH breaches count)
  list(JOIN breaches "\n  " text)
  message(FATAL_ERROR "check_layers: ${count} include(s) across layers:\n  ${text}")
endif()
message(STATUS "check_layers: ${checked} files, no include across layers")
