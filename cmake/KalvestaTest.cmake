# kalvesta_add_test(<name> SOURCES <files...> LIBS <targets...> [TIMEOUT <seconds>] [WRAPPER <script>])
# One QtTest executable, registered with CTest, run headless. TIMEOUT is how long the whole
# executable may take before CTest ends it (120 s unless given), so a hang ends the run of that test
# instead of holding the whole suite. WRAPPER is a program CTest runs instead, with the test
# executable as its first argument (to set up what the test needs around it).
function(kalvesta_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT;WRAPPER" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE kvtestsupport kvtestfaces Qt6::Test ${T_LIBS})
  if(T_WRAPPER)
    add_test(NAME ${name} COMMAND ${T_WRAPPER} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1;LC_ALL=C.UTF-8"
    TIMEOUT ${T_TIMEOUT})
endfunction()
