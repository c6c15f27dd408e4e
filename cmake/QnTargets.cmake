# Compile flags every target of ours shares.
add_library(qn_flags INTERFACE)
target_compile_definitions(qn_flags INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER)
target_compile_options(qn_flags INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_link_options(qn_flags INTERFACE -Wl,--as-needed)

# Everything above the bottom layer shares one set of compile flags so one
# precompiled header serves those libraries, programs and tests.
add_library(qn_common INTERFACE)
target_link_libraries(qn_common INTERFACE qn_flags
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::DBus Qt6::WebEngineWidgets
  Qt6::WebChannel Qt6::Multimedia)

add_library(qn_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(qn_pch PUBLIC qn_common)
target_precompile_headers(qn_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch.h")

# qn_library(name [CORE] SOURCES ... [DEPENDS ...]): one static library per folder of main/.
# A CORE library needs QtCore only and builds without the shared header.
function(qn_library name)
  cmake_parse_arguments(A "CORE" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/main")
  if(A_CORE)
    target_link_libraries(${name} PUBLIC qn_flags Qt6::Core ${A_DEPENDS})
  else()
    target_link_libraries(${name} PUBLIC qn_pch ${A_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM qn_pch)
  endif()
  set_property(GLOBAL APPEND PROPERTY QN_LIBRARIES ${name})
  set_target_properties(${name} PROPERTIES QN_DEPENDS "${A_DEPENDS}")
endfunction()

# qn_executable(name OUTPUT dir SOURCES ... [DEPENDS ...])
function(qn_executable name)
  cmake_parse_arguments(A "" "OUTPUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE qn_pch ${A_DEPENDS})
  target_precompile_headers(${name} REUSE_FROM qn_pch)
  if(A_OUTPUT)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${A_OUTPUT}")
  endif()
endfunction()

# qn_test(name SOURCES ... [DEPENDS ...] [LABELS ...]): one QtTest program under ctest,
# always offscreen and with its own temporary HOME and XDG folders.
function(qn_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  qn_executable(${name} OUTPUT "${CMAKE_BINARY_DIR}/tests" SOURCES ${A_SOURCES} DEPENDS qn_testkit ${A_DEPENDS})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
    TIMEOUT 300
    LABELS "${A_LABELS}")
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/QnLayers.cmake")
