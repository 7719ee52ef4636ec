# vornelle_add_test(<name> SOURCES ... [LIBS ...] [DISPLAY offscreen|xvfb|none]
#                   [LABELS ...] [TIMEOUT s] [ENVIRONMENT ...]
#                   [RESOURCE_LOCK ...])
#
# Registers one Qt Test executable with CTest. Every test gets its own
# QT_QPA_PLATFORM so that an outer value cannot leak in; "xvfb" runs it under
# a private X server; "none" leaves the platform alone (console tests).
# RESOURCE_LOCK names what a test must not share with others running at the
# same time ("pulseaudio" for tests that play or capture on the shared daemon).
function(vornelle_add_test name)
  cmake_parse_arguments(T "" "DISPLAY;TIMEOUT" "SOURCES;LIBS;LABELS;ENVIRONMENT;RESOURCE_LOCK" ${ARGN})
  if(NOT T_DISPLAY)
    set(T_DISPLAY offscreen)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vornelle_testsupport Qt5::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

  if(T_DISPLAY STREQUAL "xvfb")
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name}
             COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x800x24 -nolisten tcp" $<TARGET_FILE:${name}>)
    set(platform xcb)
  else()
    add_test(NAME ${name} COMMAND ${name})
    set(platform offscreen)
  endif()

  set(env "VORNELLE_BIN_DIR=${CMAKE_BINARY_DIR}/bin" ${T_ENVIRONMENT})
  if(NOT T_DISPLAY STREQUAL "none")
    list(APPEND env "QT_QPA_PLATFORM=${platform}")
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${T_TIMEOUT}
    LABELS "${T_LABELS}"
    ENVIRONMENT "${env}")
  if(T_RESOURCE_LOCK)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${T_RESOURCE_LOCK}")
  endif()
  vornelle_sanitizer_environment(${name})
endfunction()

# vornelle_sanitizer_environment(<test>)
#
# In a VORNELLE_SANITIZE build, gives the test the sanitizer options CI runs
# with, so that a plain ctest in that tree behaves the same. Leaks are checked
# at exit against tests/sanitizers/lsan.supp; allocation stacks are unwound in
# full, because Qt and the system libraries have no frame pointers and their
# suppressions match frames deep in the stack.
function(vornelle_sanitizer_environment name)
  if(NOT VORNELLE_SANITIZE)
    return()
  endif()
  get_test_property(${name} RESOURCE_LOCK locks)
  set(unwind 0)
  if(locks AND "pulseaudio" IN_LIST locks)
    # Full unwinding would slow the audio tests' real-time pacing threefold;
    # their leak check (just before _exit, testmain.h) matches the
    # suppressions by library, which the first frames already name.
    set(unwind 1)
  endif()
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=${unwind}:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endfunction()
