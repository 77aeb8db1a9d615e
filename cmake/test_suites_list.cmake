# Run by CTest (see test_suites.cmake): asks a test program for its suites and the source file
# each stands in, and writes the CTest file that adds one test per test file.
function(tv_schrijf_suites programma lijst prefix platform timeout soak_timeout werkmap)
  if(NOT EXISTS "${programma}")
    message(FATAL_ERROR "Test program ${programma} is not built")
  endif()
  set(json "${lijst}.json")
  set(eerder "$ENV{QT_QPA_PLATFORM}")
  set(ENV{QT_QPA_PLATFORM} "${platform}")
  execute_process(
    COMMAND "${programma}" --gtest_list_tests "--gtest_output=json:${json}"
    WORKING_DIRECTORY "${werkmap}"
    OUTPUT_VARIABLE uitvoer
    ERROR_VARIABLE fouten
    RESULT_VARIABLE rc
    TIMEOUT 60)
  set(ENV{QT_QPA_PLATFORM} "${eerder}")
  if(NOT rc EQUAL 0 OR NOT EXISTS "${json}")
    message(FATAL_ERROR "${programma} --gtest_list_tests failed (${rc}):\n${uitvoer}\n${fouten}")
  endif()
  # Google Test writes the list indented by level: a suite's name at six blanks, and the file of
  # each of its tests further in; a suite goes with the file of its first test.
  # (Brackets and semicolons would upset CMake's lists; names hold neither.)
  file(READ "${json}" tekst)
  file(REMOVE "${json}")
  string(REGEX REPLACE "[][;]" "_" tekst "${tekst}")
  string(REPLACE "\n" ";" regels "${tekst}")
  set(bestanden "")
  set(suite "")
  foreach(regel IN LISTS regels)
    if(regel MATCHES "^      \"name\": \"(.*)\",$")
      string(REPLACE "\\/" "/" suite "${CMAKE_MATCH_1}")
    elseif(NOT suite STREQUAL "" AND regel MATCHES "^ +\"file\": \"(.*)\",$")
      string(REPLACE "\\/" "/" bestand "${CMAKE_MATCH_1}")
      string(REGEX REPLACE "^.*tests/[^/]+/" "" bestand "${bestand}")
      string(REGEX REPLACE "\\.[a-z]+$" "" bestand "${bestand}")
      if(suite MATCHES "Soak$")
        string(APPEND bestand "_soak")
      endif()
      string(MAKE_C_IDENTIFIER "${bestand}" sleutel)
      if(NOT DEFINED naam_${sleutel})
        list(APPEND bestanden "${sleutel}")
        set(naam_${sleutel} "${bestand}")
        set(filter_${sleutel} "")
      endif()
      list(APPEND filter_${sleutel} "${suite}.*")
      set(suite "")
    endif()
  endforeach()
  set(inhoud "# Made from ${programma} --gtest_list_tests; made again when the program changes.\n")
  foreach(sleutel IN LISTS bestanden)
    set(naam "${prefix}/${naam_${sleutel}}")
    list(JOIN filter_${sleutel} ":" filter)
    set(eigenschappen "TIMEOUT ${timeout}")
    if(naam MATCHES "_soak$")
      set(eigenschappen "TIMEOUT ${soak_timeout} LABELS soak")
    endif()
    string(APPEND inhoud
      "add_test([==[${naam}]==] [==[${programma}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${naam}]==] PROPERTIES WORKING_DIRECTORY [==[${werkmap}]==] "
      "ENVIRONMENT [==[QT_QPA_PLATFORM=${platform}]==] ${eigenschappen})\n")
  endforeach()
  file(WRITE "${lijst}" "${inhoud}")
endfunction()
