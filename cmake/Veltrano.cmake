# One call declares a module: an engine library (Qt Core only) or a view
# library (Qt Widgets), its sources and what it links.

option(VELTRANO_WERROR "Fail the build on any warning in the program's own code" OFF)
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
