# Run by CTest (see test_suites.cmake): asks a test program for its suites and writes the
# CTest file that adds one test per suite.
function(tv_schrijf_suites programma lijst prefix platform timeout soak_timeout werkmap)
  if(NOT EXISTS "${programma}")
    message(FATAL_ERROR "Test program ${programma} is not built")
  endif()
  set(eerder "$ENV{QT_QPA_PLATFORM}")
  set(ENV{QT_QPA_PLATFORM} "${platform}")
  execute_process(
    COMMAND "${programma}" --gtest_list_tests
    WORKING_DIRECTORY "${werkmap}"
    OUTPUT_VARIABLE uitvoer
    ERROR_VARIABLE fouten
    RESULT_VARIABLE rc
    TIMEOUT 60)
  set(ENV{QT_QPA_PLATFORM} "${eerder}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${programma} --gtest_list_tests failed (${rc}):\n${uitvoer}\n${fouten}")
  endif()
  string(REPLACE ";" "\\;" uitvoer "${uitvoer}")
  string(REPLACE "\n" ";" regels "${uitvoer}")
  set(inhoud "# Made from ${programma} --gtest_list_tests; made again when the program changes.\n")
  foreach(regel IN LISTS regels)
    # A suite's line stands at the start ("Suite." or "Prefix/Suite.  # TypeParam = ..."),
    # its tests' lines are indented.
    if(NOT regel MATCHES "^([A-Za-z0-9_/]+)\\.( .*)?$")
      continue()
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(naam "${prefix}:${suite}")
    set(eigenschappen "TIMEOUT ${timeout}")
    if(suite MATCHES "Soak$")
      set(eigenschappen "TIMEOUT ${soak_timeout} LABELS soak")
    endif()
    string(APPEND inhoud
      "add_test([==[${naam}]==] [==[${programma}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${naam}]==] PROPERTIES WORKING_DIRECTORY [==[${werkmap}]==] "
      "ENVIRONMENT [==[QT_QPA_PLATFORM=${platform}]==] ${eigenschappen})\n")
  endforeach()
  file(WRITE "${lijst}" "${inhoud}")
endfunction()
