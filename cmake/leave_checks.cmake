# Field-check shape check: cmake -DSRC=<source folder>/src [-DTOEGESTAAN=<allowlist>] -P leave_checks.cmake
#
# A screen's fields give values and its leave checks answer one shape (common/Veldregels.h):
# - an amount is read once, by its field's rule (common::VeldBedrag) or, for a stored or file
#   text, by that text's own reader; an amount read back from its display form
#   (LeesBedrag(FormatBedrag(...)), with or without the namespaces, over several lines too)
#   reads a text that was judged already by a second, lenient rule and fails the check;
# - a leave check answers std::optional<common::Weigering>: a function declared or defined
#   `bool` with a leave handler's name (...Verlaten, verlaat..., ..._Validate, ..._LostFocus)
#   fails, and so does a leave check registered with a lambda that returns true or false;
# - a check that asks the person something (a question, another form) is the one exception,
#   registered by its name (bijVerlatenMetVraag, an entry field's `.vraag`): it is taken only in
#   a file the allowlist below names with its handlers and the question they ask ("-" for a
#   file that registers the asking checks of another), and an allowlist entry whose file
#   neither registers one nor holds one of its handlers fails too.
# The machinery of the rules itself (common/Veldregels, common/Invoervelden.h,
# common/Foutafhandeling) is not read. Comments and the text of string literals do not count.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/brontekst.cmake)

set(machinerie "common/Veldregels.h" "common/Veldregels.cpp" "common/Invoervelden.h"
               "common/Foutafhandeling.h" "common/Foutafhandeling.cpp")

# The files (below src/, without .h or .cpp) whose leave checks ask something:
# "<file>|<its handlers that answer bool, space-separated>|<what they ask>".
set(toegestaan
  "entry/frmJournalisering|verlaatBoekstukNr verlaatBox verlaatRekening verlaatKostenplaats|whether to recall the stored document of the number (also when the end balance accepts the header), whether to add an account or a cost centre not in the lists"
  "entry/RegelVelden|verlaatKostenplaats|the account and cost-centre boxes of the line screens: whether to add an account (through the chart of accounts) or a cost centre not in the lists"
  "entry/frmBeginbalans|-|the account and cost-centre boxes: whether to add one not in the lists"
  "entry/frmCorrectieJournaalposten|-|the account and cost-centre boxes: whether to add one not in the lists"
  "invoicing/frmRelatiesFakturen|Usercombo_Validate verlaatRekening verlaatRelatie|whether to add an account or a cost centre not in the lists, the relation search for a name typed"
  "relations/frmRelatiesBetaaloverzicht|Relatie_Validate|the relation search for a name typed"
  "settings/frmUsergegevens|-|what to do with the start number when the width of the relation or invoice numbers changes"
)
if(TOEGESTAAN)
  include("${TOEGESTAAN}")
endif()

set(hint_bedrag "read a field's amount with common::VeldBedrag (common/Veldwaarden.h), and a stored or file text with its own reader")
set(hint_bool "a leave check answers std::optional<common::Weigering> (common/Weigering.h); one that asks a question registers with bijVerlatenMetVraag, its file and handler named in the allowlist of cmake/leave_checks.cmake")
set(hint_vraag "name the file, its handlers and the question they ask in the allowlist of cmake/leave_checks.cmake, or answer a std::optional<common::Weigering>")
set(hint_weg "take the entry out of the allowlist of cmake/leave_checks.cmake")

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "leave_checks.cmake: SRC must name the src folder")
endif()

set(fouten 0)
set(bekeken 0)

# The text in `tekst` from offset `begin` (just after an opening parenthesis) up to the
# parenthesis that closes it, or to the end.
function(tot_sluithaakje tekst begin uit)
  string(LENGTH "${tekst}" n)
  set(diepte 1)
  set(i ${begin})
  while(i LESS n)
    string(SUBSTRING "${tekst}" ${i} 1 c)
    if(c STREQUAL "(")
      math(EXPR diepte "${diepte} + 1")
    elseif(c STREQUAL ")")
      math(EXPR diepte "${diepte} - 1")
      if(diepte EQUAL 0)
        break()
      endif()
    endif()
    math(EXPR i "${i} + 1")
  endwhile()
  math(EXPR lengte "${i} - ${begin}")
  string(SUBSTRING "${tekst}" ${begin} ${lengte} r)
  set(${uit} "${r}" PARENT_SCOPE)
endfunction()

# The code of a line: without its comment, the text of its literals taken out.
function(code_van regel uit)
  if(regel MATCHES "//")
    zonder_commentaar("${regel}" regel)
  endif()
  string(REGEX REPLACE "\"[^\"]*\"" "\"\"" regel "${regel}")
  set(${uit} "${regel}" PARENT_SCOPE)
endfunction()

# A find at line `m_nr`, shown as the code line `m_getoond`.
macro(meld m_nr m_getoond wat hint)
  getoond_van("${m_getoond}" _getoond)
  message("src/${rel}:${m_nr}: ${wat}: ${_getoond}\n    ${hint}")
  math(EXPR fouten "${fouten} + 1")
endmacro()

set(gebruikt "")
file(GLOB_RECURSE bestanden "${SRC}/*.h" "${SRC}/*.cpp")
list(SORT bestanden)
foreach(bestand ${bestanden})
  file(RELATIVE_PATH rel "${SRC}" "${bestand}")
  list(FIND machinerie "${rel}" eigen)
  if(eigen GREATER -1)
    continue()
  endif()
  math(EXPR bekeken "${bekeken} + 1")
  file(READ "${bestand}" inhoud)
  if(NOT inhoud MATCHES "LeesBedrag|bool|bijVerlaten|vraag")
    continue()
  endif()
  string(REGEX REPLACE "\\.(h|cpp)$" "" stam "${rel}")
  set(vragers "")
  set(vragend FALSE)
  foreach(t ${toegestaan})
    string(REPLACE "|" ";" delen "${t}")
    list(GET delen 0 pad)
    if(pad STREQUAL stam)
      set(vragend TRUE)
      list(GET delen 1 namen)
      string(REPLACE " " ";" vragers "${namen}")
    endif()
  endforeach()

  brontekst_regels("${inhoud}" regels)
  list(LENGTH regels aantal)
  set(nr 0)
  foreach(getoond IN LISTS regels)
    math(EXPR index "${nr}")
    math(EXPR nr "${nr} + 1")
    if(NOT getoond MATCHES "LeesBedrag|bool|bijVerlaten|vraag")
      continue()
    endif()
    code_van("${getoond}" regel)
    if(NOT regel MATCHES "LeesBedrag|bool|bijVerlaten|vraag")
      continue()
    endif()
    # The statement from this line on: the line and the ones after it, up to 40.
    set(staart "${regel}")
    if(regel MATCHES "LeesBedrag[ \t]*\\(|bijVerlaten[ \t]*\\(")
      math(EXPR laatste "${index} + 40")
      if(laatste GREATER_EQUAL aantal)
        math(EXPR laatste "${aantal} - 1")
      endif()
      math(EXPR volgende "${index} + 1")
      if(volgende LESS_EQUAL laatste)
        foreach(j RANGE ${volgende} ${laatste})
          list(GET regels ${j} r)
          code_van("${r}" r)
          string(APPEND staart " ${r}")
        endforeach()
      endif()
    endif()

    # An amount read back from its display form.
    set(rest "${staart}")
    while(rest MATCHES "LeesBedrag[ \t]*\\((.*)")
      set(na "${CMAKE_MATCH_1}")
      tot_sluithaakje("${na}" 0 argumenten)
      if(argumenten MATCHES "FormatBedrag[ \t]*\\(")
        meld(${nr} "${getoond}" "an amount read again from its display form" "${hint_bedrag}")
        break()
      endif()
      set(rest "${na}")
    endwhile()

    # A leave handler that answers bool.
    if(regel MATCHES "(^|[^A-Za-z0-9_:<])bool[ \t]+(([A-Za-z_][A-Za-z0-9_]*::)*)([A-Za-z_][A-Za-z0-9_]*)[ \t]*\\(")
      set(naam "${CMAKE_MATCH_4}")
      if(naam MATCHES "[Vv]erla(at|ten)|Validate|LostFocus")
        list(FIND vragers "${naam}" gevraagd)
        if(gevraagd EQUAL -1)
          meld(${nr} "${getoond}" "a leave check that answers bool" "${hint_bool}")
        else()
          list(APPEND gebruikt "${stam}")
        endif()
      endif()
    endif()

    # A leave check registered with a lambda that answers true or false.
    if(regel MATCHES "bijVerlaten[ \t]*\\(")
      string(REGEX MATCH "bijVerlaten[ \t]*\\((.*)" _m "${staart}")
      tot_sluithaakje("${CMAKE_MATCH_1}" 0 argumenten)
      if(argumenten MATCHES "return[ \t]+(true|false)[ \t]*@P@")
        meld(${nr} "${getoond}" "a leave check that answers bool" "${hint_bool}")
      endif()
    endif()

    # A check that asks, registered as such.
    if(regel MATCHES "bijVerlatenMetVraag[ \t]*\\(|[.]vraag[ \t]*=")
      if(vragend)
        list(APPEND gebruikt "${stam}")
      else()
        meld(${nr} "${getoond}" "a leave check that asks, in a file the allowlist does not name" "${hint_vraag}")
      endif()
    endif()
  endforeach()
endforeach()

# Every file the allowlist names still asks something.
foreach(t ${toegestaan})
  string(REPLACE "|" ";" delen "${t}")
  list(GET delen 0 pad)
  list(FIND gebruikt "${pad}" g)
  if(g EQUAL -1)
    message("src/${pad}: the allowlist names a file whose leave checks ask nothing\n    ${hint_weg}")
    math(EXPR fouten "${fouten} + 1")
  endif()
endforeach()

if(bekeken EQUAL 0)
  message(FATAL_ERROR "leave_checks.cmake: no sources found under ${SRC}")
endif()
if(fouten GREATER 0)
  message(FATAL_ERROR "${fouten} field value(s) read again or leave check(s) of another shape")
endif()
message(STATUS "${bekeken} files read: every amount is read once and every leave check answers a Weigering")
