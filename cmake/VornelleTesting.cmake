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
endfunction()
