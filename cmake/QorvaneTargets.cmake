# Small helpers so that each folder's CMakeLists stays a list of files.

find_package(GTest REQUIRED)
include(GoogleTest)

# qorvane_test(NAME SOURCES a.cpp b.cpp LIBS lib... [LABELS l...])
# One GoogleTest executable with the test-support library, registered case by case with CTest.
function(qorvane_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(QORVANE_FUZZ)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  # The support library comes first: what it calls in the libraries named is found after it.
  target_link_libraries(${name} PRIVATE qorvane_test_support ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # Where the tests find the repository's files (the sample game's images, say).
  target_compile_definitions(${name} PRIVATE QORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
endfunction()

# qorvane_fuzzer(NAME SOURCES a.cpp LIBS lib...): a libFuzzer target, built only with QORVANE_FUZZ.
function(qorvane_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT QORVANE_FUZZ)
    return()
  endif()
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY QORVANE_FUZZERS ${name})
endfunction()

# qorvane_bench(NAME SOURCES a.cpp LIBS lib...)
function(qorvane_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
endfunction()
