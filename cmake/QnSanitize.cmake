# The sanitizer build (./dev sanitize, a build folder of its own): AddressSanitizer
# and UndefinedBehaviorSanitizer in everything of ours, GCC's runtimes. The first
# fault ends the process, so the test that ran into it fails.
option(QN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(QN_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "QN_SANITIZE is set up for GCC's sanitizer runtimes")
  endif()
  # The instrumentation leads GCC to warn of values used uninitialized where none are.
  target_compile_options(qn_flags INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined
    -Wno-maybe-uninitialized)
  target_link_options(qn_flags INTERFACE -fsanitize=address,undefined)
  # Where the programs the tests start (the stand-in, the app, its stand-in)
  # leave their reports: they run with a trimmed environment and output nobody reads.
  set(QN_SANITIZE_LOGS "${CMAKE_BINARY_DIR}/sanitizer")
  file(MAKE_DIRECTORY "${QN_SANITIZE_LOGS}")
endif()

# Every program of ours carries the sanitizer options it runs with, so they hold
# in a child started with a trimmed environment too; ASAN_OPTIONS and friends
# still add to them. A test program reports on its standard error, for ctest;
# the others write into QN_SANITIZE_LOGS. A program with the target property
# QN_WEB_ENGINE (the app) runs the web engine, and leaves out what a web-view
# test leaves out.
function(qn_sanitize_program name)
  if(NOT QN_SANITIZE)
    return()
  endif()
  set(src "${PROJECT_SOURCE_DIR}/cmake/sanitize-options.cpp")
  target_sources(${name} PRIVATE "${src}")
  set(web "$<BOOL:$<TARGET_PROPERTY:QN_WEB_ENGINE>>")
  set_source_files_properties("${src}" TARGET_DIRECTORY ${name} PROPERTIES
    SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON
    COMPILE_DEFINITIONS "QN_LSAN_SUPPRESSIONS=\"${PROJECT_SOURCE_DIR}/tests/lsan.supp\";$<$<NOT:$<BOOL:$<TARGET_PROPERTY:QN_TEST_PROGRAM>>>:QN_SANITIZE_LOGS=\"${QN_SANITIZE_LOGS}\">;$<${web}:QN_WEB_ENGINE;QN_UBSAN_SUPPRESSIONS=\"${PROJECT_SOURCE_DIR}/tests/ubsan-web.supp\">")
endfunction()

# What a web-view test leaves out, and only there: Qt's web engine is built
# without type information, so the vptr check cannot tell its objects apart
# when they pass through our code (tests/ubsan-web.supp); and Chromium frees
# some of its objects with another size than it made them with. Leaks count
# here as everywhere; what Chromium's own allocations keep is named in
# tests/lsan.supp.
function(qn_sanitize_web_test name)
  if(NOT QN_SANITIZE)
    return()
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "ASAN_OPTIONS=new_delete_type_mismatch=0"
    "UBSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/ubsan-web.supp")
endfunction()

# A test that opens the app's window, and with it the web engine, without being
# a web-view test: the vptr check goes as there; leaks still count
# (tests/lsan.supp names what Chromium keeps).
function(qn_sanitize_web_engine_test name)
  if(NOT QN_SANITIZE)
    return()
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "UBSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/ubsan-web.supp")
endfunction()
