# The fuzz build (./dev fuzz, a build folder of its own): clang's libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer. Every unit of ours carries the
# coverage hooks; only the fuzz programs link libFuzzer's main.
option(QN_FUZZ "Build the fuzz programs of fuzz/ with libFuzzer and the sanitizers" OFF)

if(QN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QN_FUZZ needs clang (libFuzzer)")
  endif()
  if(QN_SANITIZE)
    message(FATAL_ERROR "QN_FUZZ brings its own sanitizers: leave QN_SANITIZE off")
  endif()
  target_compile_options(qn_flags INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(qn_flags INTERFACE -fsanitize=address,undefined)
endif()
