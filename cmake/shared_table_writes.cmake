# Shared-write check: cmake -DSRC=<source folder>/src -P shared_table_writes.cmake
#
# The relation sub-ledger is written in one place, the writer common/tabellen/RelatieSchrijver:
# a new open item (INSERT INTO OpenstaandePosten), a relation's balance (an UPDATE of
# RelatieGegevens whose SET list names SALDO) and a payment or a gift (INSERT INTO Betalingen).
# Such a statement anywhere else below src fails the check, named with its file and line and
# the writer's function to use. Case, spacing, a quoted table name and INSERT OR REPLACE make no
# difference. An UPDATE of RelatieGegevens whose SET list is put together at run time
# ("SET %1", "SET " + list) could name SALDO too: it fails unless its file stands in the
# allowlist below.
#
# Only the text inside string literals counts (a comment does not); the literals of lines that
# follow one another are read as one text, so a statement split over lines is read whole.
#
# The same writes through a Recordset (brontekst.cmake's recordsets_van finds one opened on the
# table by its name: constructed, from openTable or the session's own) fail too: addNew() on
# OpenstaandePosten or Betalingen, and setField("SALDO", ...) on RelatieGegevens; a setField
# whose field is named at run time (a variable, a column number) fails as a SET list put
# together at run time does. The calls are followed on the variable the Recordset is kept in,
# from its opening to the end of the file or the variable's next opening, and on the opening
# itself (s.RelatieGegevens().setField(...)).
# An open item's row is made by BoekOpenstaandePost with its balance change: a call of the
# writer's own MaakOpenstaandePost anywhere else fails as well.

cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/brontekst.cmake)

set(schrijver "common/tabellen/RelatieSchrijver.cpp" "common/tabellen/RelatieSchrijver.h")

# The files whose SET list of RelatieGegevens is put together at run time from field names
# that never include SALDO: "<file below src/>|<why>".
set(toegestaan
  "relations/Relaties.cpp|the relation register stores the fields of its screen and keeps the balance and turnover as they are"
  "relations/Adresgegevens.cpp|the address dialog stores a relation's address fields"
)

set(hint_post "use tabellen::BoekOpenstaandePost, which raises the balance with it (common/tabellen/RelatieSchrijver.h)")
set(hint_betaling "use tabellen::BetaalOpenstaandePost or tabellen::BoekGift (common/tabellen/RelatieSchrijver.h)")
set(hint_saldo "use tabellen::WijzigRelatie, BoekOpenstaandePost, BetaalOpenstaandePost, BetaalOpenstaandePostAf, VerwijderOpenstaandePost or HerstelRelatieSaldo (common/tabellen/RelatieSchrijver.h)")
set(hint_dynamisch "write the balance through common/tabellen/RelatieSchrijver.h, and name a file whose SET list never holds SALDO in the allowlist of cmake/shared_table_writes.cmake with its reason")

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "shared_table_writes.cmake: SRC must name the src folder")
endif()

set(fouten 0)
set(bekeken 0)

# Names the statement found at offset `plek` of the text of a run of lines.
macro(meld plek wat hint)
  set(_regel 0)
  foreach(_i RANGE ${laatste_index})
    list(GET begins ${_i} _b)
    if(_b LESS_EQUAL ${plek})
      set(_regel ${_i})
    endif()
  endforeach()
  list(GET nummers ${_regel} _nr)
  list(GET getoonde ${_regel} _getoond)
  meld_code(${_nr} "${_getoond}" "${wat}" "${hint}")
endmacro()

# A find at line `regel_nr`, shown as the line `getoond_regel`.
macro(meld_code regel_nr getoond_regel wat hint)
  getoond_van("${getoond_regel}" _getoond)
  # Kept under the line's number (zero-filled, so that the file's finds sort in line order).
  string(LENGTH "${regel_nr}" _l)
  math(EXPR _l "8 - ${_l}")
  string(REPEAT "0" ${_l} _nullen)
  string(REPLACE ";" "@P@" _getoond "${_getoond}")
  list(APPEND meldingen "${_nullen}${regel_nr}@T@src/${rel}:${regel_nr}: ${wat}: ${_getoond}\n    ${hint}")
  math(EXPR fouten "${fouten} + 1")
endmacro()

# A Recordset call `rs_call` ("addNew(...", "setField(...") on table `rs_tabel` at line `rs_nr`.
macro(lees_recordset_aanroep rs_call rs_tabel rs_nr)
  list(GET regels ${rs_nr} _r)
  math(EXPR _nr1 "${rs_nr} + 1")
  if("${rs_call}" MATCHES "^addNew" AND NOT "${rs_tabel}" STREQUAL "RelatieGegevens")
    if("${rs_tabel}" STREQUAL "OpenstaandePosten")
      meld_code(${_nr1} "${_r}" "a new open item written through a Recordset outside the writer" "${hint_post}")
    else()
      meld_code(${_nr1} "${_r}" "a payment or gift written through a Recordset outside the writer" "${hint_betaling}")
    endif()
  elseif("${rs_call}" MATCHES "^setField[ \t]*\\(" AND "${rs_tabel}" STREQUAL "RelatieGegevens")
    if("${rs_call}" MATCHES "^setField[ \t]*\\([ \t]*(QStringLiteral|QLatin1String|QString|u)?\\(?[ \t]*\"([^\"]*)\"")
      string(TOUPPER "${CMAKE_MATCH_2}" _veld)
      if(_veld STREQUAL "SALDO")
        meld_code(${_nr1} "${_r}" "a relation's balance written through a Recordset outside the writer" "${hint_saldo}")
      endif()
    elseif(NOT dynamisch_toegestaan)
      meld_code(${_nr1} "${_r}" "a field of RelatieGegevens set through a Recordset by a name chosen at run time outside the writer" "${hint_dynamisch}")
    endif()
  endif()
endmacro()

# Every statement in the text of one run of lines.
macro(lees_reeks)
  if(NOT tekst STREQUAL "")
    list(LENGTH begins _n)
    math(EXPR laatste_index "${_n} - 1")
    set(_patronen
      "(INSERT|REPLACE)( OR [A-Z]+)? INTO ?OPENSTAANDEPOSTEN([^A-Z0-9_]|$)"
      "(INSERT|REPLACE)( OR [A-Z]+)? INTO ?BETALINGEN([^A-Z0-9_]|$)"
      "UPDATE( OR [A-Z]+)? ?RELATIEGEGEVENS ?( AS [A-Z_]+)? ?SET ?")
    set(_soorten post betaling saldo)
    foreach(_i RANGE 2)
      list(GET _patronen ${_i} _patroon)
      list(GET _soorten ${_i} _soort)
      set(_rest "${tekst}")
      set(_basis 0)
      while(TRUE)
        string(REGEX MATCH "${_patroon}" _m "${_rest}")
        if(_m STREQUAL "")
          break()
        endif()
        string(FIND "${_rest}" "${_m}" _pos)
        math(EXPR _plek "${_basis} + ${_pos}")
        string(LENGTH "${_m}" _lengte)
        math(EXPR _na "${_pos} + ${_lengte}")
        string(SUBSTRING "${_rest}" ${_na} -1 _rest)
        math(EXPR _basis "${_basis} + ${_na}")
        if(_soort STREQUAL "post")
          meld(${_plek} "a new open item written outside the writer" "${hint_post}")
        elseif(_soort STREQUAL "betaling")
          meld(${_plek} "a payment or gift written outside the writer" "${hint_betaling}")
        else()
          # The SET list: up to WHERE, or the end of the text.
          string(FIND "${_rest}" "WHERE" _waar)
          if(_waar GREATER -1)
            string(SUBSTRING "${_rest}" 0 ${_waar} _lijst)
          else()
            set(_lijst "${_rest}")
          endif()
          string(STRIP "${_lijst}" _lijst)
          if(_lijst STREQUAL "" OR _lijst MATCHES "^%[0-9]")
            if(NOT dynamisch_toegestaan)
              meld(${_plek} "a SET list of RelatieGegevens put together at run time outside the writer" "${hint_dynamisch}")
            endif()
          elseif(" ${_lijst}" MATCHES "[^A-Z0-9_]SALDO ?=")
            meld(${_plek} "a relation's balance written outside the writer" "${hint_saldo}")
          endif()
        endif()
      endwhile()
    endforeach()
  endif()
  set(tekst "")
  set(begins "")
  set(nummers "")
  set(getoonde "")
endmacro()

file(GLOB_RECURSE bestanden "${SRC}/*.h" "${SRC}/*.cpp")
foreach(bestand ${bestanden})
  file(RELATIVE_PATH rel "${SRC}" "${bestand}")
  list(FIND schrijver "${rel}" eigen)
  if(eigen GREATER -1)
    continue()
  endif()
  math(EXPR bekeken "${bekeken} + 1")
  file(READ "${bestand}" inhoud)
  string(TOUPPER "${inhoud}" hoofd)
  if(NOT hoofd MATCHES "OPENSTAANDEPOSTEN|RELATIEGEGEVENS|BETALINGEN|MAAKOPENSTAANDEPOST")
    continue()
  endif()
  set(dynamisch_toegestaan FALSE)
  foreach(t ${toegestaan})
    string(REPLACE "|" ";" delen "${t}")
    list(GET delen 0 pad)
    if(pad STREQUAL rel)
      set(dynamisch_toegestaan TRUE)
    endif()
  endforeach()
  brontekst_regels("${inhoud}" regels)
  set(nr 0)
  set(meldingen "")
  set(tekst "")
  set(begins "")
  set(nummers "")
  set(getoonde "")
  foreach(regel IN LISTS regels)
    math(EXPR nr "${nr} + 1")
    zonder_commentaar("${regel}" regel)
    if(NOT regel MATCHES "\"")
      lees_reeks()
      continue()
    endif()
    literals_van("${regel}" stuk)
    string(REPLACE "@Q@" "" stuk "${stuk}")
    string(TOUPPER "${stuk}" stuk)
    string(REGEX REPLACE "[ \t]+" " " stuk "${stuk}")
    string(LENGTH "${tekst}" begin)
    list(APPEND begins ${begin})
    list(APPEND nummers ${nr})
    string(STRIP "${regel}" getoond)
    # A shown line is one list element.
    string(REPLACE ";" "@P@" getoond "${getoond}")
    list(APPEND getoonde "${getoond}")
    string(APPEND tekst "${stuk}")
  endforeach()
  lees_reeks()

  # The code itself: the item's row made without its balance change, and the Recordsets.
  set(nr 0)
  foreach(regel IN LISTS regels)
    math(EXPR nr "${nr} + 1")
    if(regel MATCHES "MaakOpenstaandePost")
      zonder_commentaar("${regel}" code)
      if(code MATCHES "(^|[^A-Za-z0-9_\"])MaakOpenstaandePost[ \t]*\\(")
        meld_code(${nr} "${regel}" "an open item made without its balance change outside the writer" "${hint_post}")
      endif()
    endif()
  endforeach()
  recordsets_van("${regels}" "RelatieGegevens;OpenstaandePosten;Betalingen" openingen)
  list(LENGTH regels aantal_regels)
  foreach(opening IN LISTS openingen)
    string(REPLACE "|" ";" delen "${opening}")
    list(GET delen 0 o_nr)
    list(GET delen 1 o_tabel)
    list(GET delen 2 o_var)
    list(LENGTH delen n_delen)
    set(o_na "")
    if(n_delen GREATER 3)
      list(GET delen 3 o_na)
    endif()
    string(REPLACE "@S@" "|" o_na "${o_na}")
    math(EXPR o_index "${o_nr} - 1")
    # Used in place: s.RelatieGegevens().setField(...).
    if(o_na MATCHES "^[ \t]*(\\.|->)[ \t]*(.*)")
      lees_recordset_aanroep("${CMAKE_MATCH_2}" ${o_tabel} ${o_index})
    endif()
    if(o_var STREQUAL "")
      continue()
    endif()
    # Kept in a variable: its calls from the opening on, until the variable is opened anew.
    set(i ${o_index})
    while(i LESS aantal_regels)
      list(GET regels ${i} r)
      if(i GREATER o_index AND r MATCHES "(Recordset|auto)[ \t]*[&*]?[ \t]*${o_var}[ \t]*[=({]")
        break()
      endif()
      if(r MATCHES "${o_var}")
        zonder_commentaar("${r}" r)
        set(staart "${r}")
        while(staart MATCHES "(^|[^A-Za-z0-9_])${o_var}[ \t]*(\\.|->)[ \t]*((addNew|setField)[ \t]*\\(.*)")
          set(aanroep "${CMAKE_MATCH_3}")
          lees_recordset_aanroep("${aanroep}" ${o_tabel} ${i})
          string(SUBSTRING "${aanroep}" 1 -1 staart)
        endwhile()
      endif()
      math(EXPR i "${i} + 1")
    endwhile()
  endforeach()
  list(SORT meldingen)
  foreach(m IN LISTS meldingen)
    string(REGEX REPLACE "^[0-9]+@T@" "" m "${m}")
    string(REPLACE "@P@" ";" m "${m}")
    message("${m}")
  endforeach()
endforeach()

if(bekeken EQUAL 0)
  message(FATAL_ERROR "shared_table_writes.cmake: no sources found under ${SRC}")
endif()
if(fouten GREATER 0)
  message(FATAL_ERROR "${fouten} write(s) of the relation sub-ledger outside common/tabellen/RelatieSchrijver")
endif()
message(STATUS "${bekeken} files read: the open items, balances and payments are written by common/tabellen/RelatieSchrijver alone")
