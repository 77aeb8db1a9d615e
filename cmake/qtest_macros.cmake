# Qt's test macros in GoogleTest tests: cmake -DTESTS=<source folder>/tests -P qtest_macros.cmake
#
# QVERIFY, QCOMPARE and the QTRY_ forms report to Qt's own test logger and return, so inside a
# GoogleTest test a failed check passes the test without a word. Tests wait with
# EXPECT_EVENTUALLY / EXPECT_EVENTUALLY_EQ (tests/support/Uitgesteld.h) and check with EXPECT_*.
if(NOT TESTS OR NOT IS_DIRECTORY "${TESTS}")
  message(FATAL_ERROR "qtest_macros.cmake: TESTS must name the tests folder")
endif()
file(GLOB_RECURSE bestanden "${TESTS}/*.h" "${TESTS}/*.cpp")
set(fouten 0)
foreach(bestand ${bestanden})
  file(STRINGS "${bestand}" regels REGEX "(QTRY_[A-Z_]+|QVERIFY[A-Z0-9_]*|QCOMPARE[A-Z_]*)[ \t]*\\(")
  foreach(regel ${regels})
    file(RELATIVE_PATH naam "${TESTS}/.." "${bestand}")
    string(STRIP "${regel}" regel)
    message("${naam}: ${regel}: use EXPECT_EVENTUALLY / EXPECT_EVENTUALLY_EQ or EXPECT_*")
    math(EXPR fouten "${fouten} + 1")
  endforeach()
endforeach()
if(fouten GREATER 0)
  message(FATAL_ERROR "${fouten} Qt test macro(s) in GoogleTest tests")
endif()
