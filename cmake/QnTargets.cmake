# Compile flags every target of ours shares.
add_library(qn_flags INTERFACE)
target_compile_definitions(qn_flags INTERFACE
  QT_NO_KEYWORDS QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER)
target_compile_options(qn_flags INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_link_options(qn_flags INTERFACE -Wl,--as-needed)
include("${CMAKE_CURRENT_LIST_DIR}/QnSanitize.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/QnFuzz.cmake")

# A warning in our own code fails the build, so none lands (Qt's and other
# libraries' headers come in as system headers and stay out of it). The
# sanitizer and fuzz builds instrument the code and bring warnings of their own:
# there they stay warnings unless asked for.
if(QN_SANITIZE OR QN_FUZZ)
  option(QN_WERROR "Treat a compiler warning in our own code as an error" OFF)
else()
  option(QN_WERROR "Treat a compiler warning in our own code as an error" ON)
endif()
if(QN_WERROR)
  target_compile_options(qn_flags INTERFACE -Werror)
endif()

# Every test is a program of its own, so linking is a fair part of a build:
# lld (or else gold) links several times faster than the default linker.
include(CheckLinkerFlag)
foreach(ld lld gold)
  check_linker_flag(CXX "-fuse-ld=${ld}" QN_LD_${ld})
  if(QN_LD_${ld})
    target_link_options(qn_flags INTERFACE "-fuse-ld=${ld}")
    break()
  endif()
endforeach()

# A compiler cache, when one is installed, makes rebuilds of unchanged units free.
find_program(QN_CCACHE ccache)
if(QN_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${QN_CCACHE}" CACHE STRING "")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${QN_CCACHE}" CACHE STRING "")
endif()

# Everything above the bottom layer shares one set of compile flags so one
# precompiled header serves those libraries, programs and tests. Only the
# modules that header needs come with it: a library that needs more (DBus, the
# web engine) links it itself.
add_library(qn_common INTERFACE)
target_link_libraries(qn_common INTERFACE qn_flags Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)

add_library(qn_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(qn_pch PUBLIC qn_common)
target_precompile_headers(qn_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch.h")
set_target_properties(qn_pch PROPERTIES AUTOMOC OFF)

# Moc runs only for targets that declare meta-objects, and a target whose
# mocs are all included by its own sources gets an empty generated unit:
# that one should not pay for loading the precompiled header.
function(qn_automoc name)
  get_target_property(srcs ${name} SOURCES)
  get_target_property(dir ${name} SOURCE_DIR)
  set(meta OFF)
  set(in_header OFF)
  foreach(s ${srcs})
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE abs)
    if(NOT EXISTS "${abs}")
      continue()
    endif()
    file(STRINGS "${abs}" hits REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)")
    if(hits)
      set(meta ON)
      if(abs MATCHES "\\.h$")
        set(in_header ON)
      endif()
    endif()
  endforeach()
  if(NOT meta)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  elseif(NOT in_header)
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
      TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Libraries build in batches of files (unity builds). Off, an edit rebuilds
# only its own file: handy while working on one library.
option(QN_UNITY "Build the libraries of main/ in batches of files" ON)
set(QN_UNITY_BATCH 8 CACHE STRING "Files per batch of a unity build")

# qn_library(LAYER layer [CORE] [DEPENDS lib...] [SOURCES extra...]): the one static
# library of the folder of main/ it is called in, named after that folder
# (main/transcript/model gives qn_transcript_model), holding every .cpp and .h
# there. DEPENDS names the libraries its files include directly; LAYER places it
# in the layers the configure step checks (cmake/QnLayers.cmake). A CORE library
# needs QtCore only and builds without the shared header.
# NAME names a library outside main/ (the test kit): it has no layer, and
# qn_check_kit holds its includes to its DEPENDS.
function(qn_library)
  cmake_parse_arguments(A "CORE" "LAYER;NAME" "SOURCES;DEPENDS" ${ARGN})
  if(A_NAME)
    set(name ${A_NAME})
    set(srcs ${A_SOURCES})
  else()
    file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/main" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE "/" "_" name "qn_${rel}")
    file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND srcs ${A_SOURCES})
    if(NOT A_LAYER)
      message(FATAL_ERROR "${name}: every library of main/ names its LAYER")
    endif()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/main")
  if(A_CORE)
    target_link_libraries(${name} PUBLIC qn_flags Qt6::Core ${A_DEPENDS})
  else()
    target_link_libraries(${name} PUBLIC qn_pch ${A_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM qn_pch)
  endif()
  qn_automoc(${name})
  # A library compiles as a few large units: each unit pays for loading the
  # shared header once, which is most of what a small file costs.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QN_UNITY} UNITY_BUILD_BATCH_SIZE ${QN_UNITY_BATCH})
  set_target_properties(${name} PROPERTIES QN_DEPENDS "${A_DEPENDS}")
  qn_register_files(${name})
  if(A_NAME)
    set_property(GLOBAL APPEND PROPERTY QN_KIT_LIBRARIES ${name})
  else()
    set_target_properties(${name} PROPERTIES QN_LAYER ${A_LAYER} QN_FOLDER "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY QN_LIBRARIES ${name})
  endif()
  set(QN_LIBRARY ${name} PARENT_SCOPE)
endfunction()

# qn_executable(name [CORE] OUTPUT dir SOURCES ... [DEPENDS ...])
# A CORE program needs QtCore only and builds without the shared header.
function(qn_executable name)
  cmake_parse_arguments(A "CORE" "OUTPUT" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  if(A_CORE)
    target_link_libraries(${name} PRIVATE qn_flags Qt6::Core ${A_DEPENDS})
  else()
    target_link_libraries(${name} PRIVATE qn_pch ${A_DEPENDS})
    target_precompile_headers(${name} REUSE_FROM qn_pch)
  endif()
  qn_automoc(${name})
  qn_sanitize_program(${name})
  if(A_OUTPUT)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${A_OUTPUT}")
  endif()
endfunction()

# A test runs moc on its own one or two files directly: the general automatic
# step costs a test program more than all of its moc work.
function(qn_test_moc name)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  get_target_property(srcs ${name} SOURCES)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${name}_moc")
  foreach(s ${srcs})
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE abs)
    file(STRINGS "${abs}" hits REGEX "^[ \t]*Q_(OBJECT|GADGET|NAMESPACE)")
    if(NOT hits)
      continue()
    endif()
    cmake_path(GET abs STEM stem)
    if(abs MATCHES "\\.cpp$")
      set(moc "${out}/${stem}.moc")
    else()
      set(moc "${out}/moc_${stem}.cpp")
    endif()
    qt6_generate_moc("${abs}" "${moc}" TARGET ${name})
    target_sources(${name} PRIVATE "${moc}")
  endforeach()
  target_include_directories(${name} PRIVATE "${out}")
endfunction()

# qn_test(name SOURCES ... [DEPENDS ...] [LABELS ...] [WEB]): one QtTest class under
# ctest, always offscreen and with its own temporary HOME and XDG folders. The
# tests of a folder build into one program, tests_<folder>, made by
# qn_test_program() at the end of the folder: ctest runs it with the test's name.
# A WEB test starts the web engine, which keeps two cores busy for a while:
# those run one at a time and claim both, so they do not starve the tests beside them.
function(qn_test name)
  cmake_parse_arguments(A "WEB" "" "SOURCES;DEPENDS;LABELS" ${ARGN})
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set_property(DIRECTORY APPEND PROPERTY QN_TEST_SOURCES ${A_SOURCES})
  set_property(DIRECTORY APPEND PROPERTY QN_TEST_DEPENDS ${A_DEPENDS})
  add_test(NAME ${name} COMMAND tests_${folder} ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu"
    TIMEOUT 300
    LABELS "${A_LABELS}")
  if(A_WEB)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK qn_web PROCESSORS 2)
    qn_sanitize_web_test(${name})
  endif()
endfunction()

# qn_test_program([DEPENDS lib...]): the program of a folder's tests, built in
# batches like the libraries: a test costs its own code, not a program and a
# parse of the shared headers each. What it links is declared by the DEPENDS of
# its tests and its own DEPENDS (what its tests include beyond their own lists),
# and together they name exactly the libraries its files include (qn_check_tests).
function(qn_test_program)
  cmake_parse_arguments(A "" "" "DEPENDS" ${ARGN})
  get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  set(prog tests_${folder})
  get_property(srcs DIRECTORY PROPERTY QN_TEST_SOURCES)
  get_property(deps DIRECTORY PROPERTY QN_TEST_DEPENDS)
  list(APPEND deps ${A_DEPENDS})
  list(REMOVE_DUPLICATES srcs)
  list(REMOVE_DUPLICATES deps)
  qn_executable(${prog} OUTPUT "${CMAKE_BINARY_DIR}/tests" SOURCES ${srcs} DEPENDS qn_testmain qn_testkit ${deps})
  qn_test_moc(${prog})
  # ctest shows what a test program says; the sanitizer build reports there.
  set_target_properties(${prog} PROPERTIES QN_TEST_PROGRAM ON)
  set(files "")
  foreach(s ${srcs})
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE OUTPUT_VARIABLE abs)
    list(APPEND files "${abs}")
  endforeach()
  set_target_properties(${prog} PROPERTIES QN_DEPENDS "${deps}" QN_TEST_FILES "${files}")
  set_property(GLOBAL APPEND PROPERTY QN_TEST_PROGRAMS ${prog})
  # What a test exercises is built as shipped; the test's own code needs no more than this.
  target_compile_options(${prog} PRIVATE -O1)
  set_target_properties(${prog} PROPERTIES UNITY_BUILD ${QN_UNITY} UNITY_BUILD_BATCH_SIZE ${QN_UNITY_BATCH})
  set(QN_TEST_PROGRAM ${prog} PARENT_SCOPE)
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/QnLayers.cmake")
