# One call declares a module: an engine library (Qt Core only) or a view
# library (Qt Widgets), its sources and what it links.

option(VELTRANO_WERROR "Fail the build on any warning in the program's own code" ON)
# -Winvalid-pch: a precompiled header that does not fit a target is skipped
# silently and the build slows down; say so instead.
set(VELTRANO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Winvalid-pch)
if(VELTRANO_WERROR)
  list(APPEND VELTRANO_WARNINGS -Werror)
endif()

# veltrano_engine(name SOURCES ... [DEPENDS ...])
function(veltrano_engine name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC Qt6::Core ${A_DEPENDS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VELTRANO_WARNINGS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  target_precompile_headers(${name} REUSE_FROM veltrano_pch_core)
  # An engine file that includes a widget header must not compile.
  get_target_property(_deps ${name} LINK_LIBRARIES)
  foreach(_d IN LISTS _deps)
    if(_d MATCHES "Qt6::(Widgets|Gui|PrintSupport)" OR _d MATCHES "_ui$")
      message(FATAL_ERROR "engine library ${name} may not link ${_d}")
    endif()
  endforeach()
endfunction()

# veltrano_view(name SOURCES ... [DEPENDS ...])
function(veltrano_view name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport ${A_DEPENDS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${VELTRANO_WARNINGS})
  target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  target_precompile_headers(${name} REUSE_FROM veltrano_pch_widgets)
endfunction()

# veltrano_tests(name SOURCES ... DEPENDS ... [VIEW])
# One test executable per folder; view tests run on the offscreen platform.
function(veltrano_tests name)
  cmake_parse_arguments(A "VIEW" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_VIEW)
    target_link_libraries(${name} PRIVATE ${A_DEPENDS} veltrano_test_main_ui GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPENDS} veltrano_test_main GTest::gtest GTest::gmock)
  endif()
  target_compile_options(${name} PRIVATE ${VELTRANO_WARNINGS})
  if(A_VIEW)
    target_precompile_headers(${name} REUSE_FROM veltrano_test_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM veltrano_test_pch_core)
  endif()
  add_dependencies(${name} veltrano_data)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    DISCOVERY_EXTRA_ARGS ""
  )
endfunction()

# veltrano_form(name SOURCES ... [DEPENDS ...] [VIEW_SOURCES ...] [TESTS ...]
#               [VIEW_TESTS ...] [TEST_DEPENDS ...] [TEST_ONLY])
# One call declares a form in its own folder: its engine library form_<name>
# (whose sources define `void registriraj_<name>(veltrano::RegistarObrazaca&)`,
# registering the form's descriptor), its optional view library, and its tests
# from the folder's tests/ files. The build registers every form with the
# catalogue's window registry; a TEST_ONLY form is registered by the tests alone.
function(veltrano_form name)
  cmake_parse_arguments(A "TEST_ONLY" ""
    "SOURCES;DEPENDS;VIEW_SOURCES;TESTS;VIEW_TESTS;TEST_DEPENDS" ${ARGN})
  veltrano_engine(form_${name} SOURCES ${A_SOURCES} DEPENDS common_obrazac ${A_DEPENDS})
  if(A_VIEW_SOURCES)
    veltrano_view(form_${name}_ui SOURCES ${A_VIEW_SOURCES} DEPENDS form_${name} common_ui)
    if(NOT A_TEST_ONLY)
      set_property(GLOBAL APPEND PROPERTY VELTRANO_FORM_VIEWS ${name})
    endif()
  endif()
  if(A_TESTS)
    veltrano_tests(form_${name}_tests SOURCES ${A_TESTS}
      DEPENDS form_${name} ${A_TEST_DEPENDS})
    target_compile_definitions(form_${name}_tests PRIVATE
      VELTRANO_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
  if(A_VIEW_TESTS)
    set(_view_lib "")
    if(A_VIEW_SOURCES)
      set(_view_lib form_${name}_ui)
    endif()
    veltrano_tests(form_${name}_ui_tests VIEW SOURCES ${A_VIEW_TESTS}
      DEPENDS form_${name} ${_view_lib} app_ui ${A_TEST_DEPENDS})
    target_compile_definitions(form_${name}_ui_tests PRIVATE
      VELTRANO_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests")
  endif()
  if(A_TEST_ONLY)
    set_property(GLOBAL APPEND PROPERTY VELTRANO_TEST_FORMS ${name})
  else()
    set_property(GLOBAL APPEND PROPERTY VELTRANO_FORMS ${name})
  endif()
endfunction()

# Adds every subfolder that holds a CMakeLists.txt (the forms of a family),
# so that a new form is its folder alone.
function(veltrano_form_folders)
  file(GLOB _lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  list(SORT _lists)
  foreach(_l IN LISTS _lists)
    get_filename_component(_dir ${_l} DIRECTORY)
    get_filename_component(_leaf ${_dir} NAME)
    if(NOT _leaf STREQUAL "ui" AND NOT _leaf STREQUAL "tests")
      add_subdirectory(${_dir})
    endif()
  endforeach()
endfunction()

# The registration of the forms declared so far: a library whose one
# function calls each form's registration.
function(veltrano_form_registry target function property)
  get_property(_forms GLOBAL PROPERTY ${property})
  set(_decl "")
  set(_calls "")
  foreach(_f IN LISTS _forms)
    string(APPEND _decl "void registriraj_${_f}(RegistarObrazaca& r);\n")
    string(APPEND _calls "    registriraj_${_f}(r);\n")
  endforeach()
  set(_src ${PROJECT_BINARY_DIR}/generated/${target}.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT
"// Generated by the build from the forms' folders.
namespace veltrano {
class RegistarObrazaca;
${_decl}
void ${function}(RegistarObrazaca& r) {
${_calls}}
}  // namespace veltrano
")
  add_library(${target} STATIC ${_src})
  target_link_libraries(${target} PUBLIC common_obrazac)
  foreach(_f IN LISTS _forms)
    target_link_libraries(${target} PUBLIC form_${_f})
  endforeach()
endfunction()

# The registration of the forms' window classes (forms that bring view code):
# a view library whose one function calls each form's view registration,
# `void registriraj_<name>_ui(RegistarPogleda&)`.
function(veltrano_form_view_registry target function property)
  get_property(_forms GLOBAL PROPERTY ${property})
  set(_decl "")
  set(_calls "")
  foreach(_f IN LISTS _forms)
    string(APPEND _decl "void registriraj_${_f}_ui(RegistarPogleda& r);\n")
    string(APPEND _calls "    registriraj_${_f}_ui(r);\n")
  endforeach()
  set(_src ${PROJECT_BINARY_DIR}/generated/${target}.cpp)
  file(CONFIGURE OUTPUT ${_src} CONTENT
"// Generated by the build from the forms' folders.
namespace veltrano {
class RegistarPogleda;
${_decl}
void ${function}(RegistarPogleda& r) {
${_calls}}
}  // namespace veltrano
")
  add_library(${target} STATIC ${_src})
  target_link_libraries(${target} PUBLIC common_ui)
  foreach(_f IN LISTS _forms)
    target_link_libraries(${target} PUBLIC form_${_f}_ui)
  endforeach()
endfunction()

# veltrano_lazy_library(target MACRO library_file [INCLUDE_DIRS ...])
# The target opens the library on first use (platform/base/lazy_library.h)
# instead of linking it: MACRO gives the code the library's soname, read from
# the file, and the library's headers are seen by the target and its users.
function(veltrano_lazy_library target macro file)
  cmake_parse_arguments(A "" "" "INCLUDE_DIRS" ${ARGN})
  get_filename_component(_real "${file}" REALPATH)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${_real}" OUTPUT_VARIABLE _p RESULT_VARIABLE _r)
  if(NOT _r EQUAL 0 OR NOT _p MATCHES "SONAME +([^ \r\n]+)")
    message(FATAL_ERROR "cannot read the soname of ${file}")
  endif()
  target_compile_definitions(${target} PRIVATE "${macro}=\"${CMAKE_MATCH_1}\"")
  if(A_INCLUDE_DIRS)
    target_include_directories(${target} SYSTEM PUBLIC ${A_INCLUDE_DIRS})
  endif()
endfunction()
