# A test program's tests as a few CTest tests of about a hundred tests each, whole suites in the
# program's order, named after the program's folder and the part ("entry/2of3").
#
# A test program starts in about 50 ms (the Qt libraries' loading, the application object, the
# fonts), which over two thousand tests was half the time of the whole run, and still a fifth
# with one process per test file. Each test still runs with its own fixture, as Google Test runs
# them, and a failure names the test. The suites are read from the program when CTest runs (the
# list is made again whenever the program or the script that writes it is newer), so a new test
# needs no CMake change.
#
# A suite whose name ends in "Soak" goes into its file's "_soak" test ("common/bedrag_test_soak"),
# which carries the label soak; the default run leaves those out.
#
#   tv_add_test_suites(TARGET tv_test_common PREFIX common PLATFORM offscreen
#                      TIMEOUT 120 SOAK_TIMEOUT 900)

function(tv_add_test_suites)
  cmake_parse_arguments(arg "" "TARGET;PREFIX;PLATFORM;TIMEOUT;SOAK_TIMEOUT" "" ${ARGN})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET}_suites.cmake")
  set(lijst "${CMAKE_CURRENT_BINARY_DIR}/${arg_TARGET}_suites_list.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT "\
set(tv_programma \"$<TARGET_FILE:${arg_TARGET}>\")
set(tv_lijst \"${lijst}\")
if(NOT EXISTS \"\${tv_lijst}\" OR \"\${tv_programma}\" IS_NEWER_THAN \"\${tv_lijst}\"
   OR \"${CMAKE_SOURCE_DIR}/cmake/test_suites_list.cmake\" IS_NEWER_THAN \"\${tv_lijst}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/test_suites_list.cmake\")
  tv_schrijf_suites(\"\${tv_programma}\" \"\${tv_lijst}\" \"${arg_PREFIX}\" \"${arg_PLATFORM}\"
                    \"${arg_TIMEOUT}\" \"${arg_SOAK_TIMEOUT}\" \"${CMAKE_CURRENT_BINARY_DIR}\")
endif()
include(\"\${tv_lijst}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
