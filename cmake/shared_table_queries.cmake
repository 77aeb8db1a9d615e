# Shared-table check: cmake -DSRC=<source folder>/src [-DLIJST=ON] -P shared_table_queries.cmake
#
# The shared tables are read through their readers in src/common/tabellen/ and nowhere else.
# Outside that folder (and the database layer in src/platform) a query that names one of them
# after FROM, JOIN, UPDATE or INTO (INSERT INTO, DELETE FROM and the rest) fails the check,
# named with its file and line and the reader to use, unless its file stands in the allowlist
# below with that table:
#   schrijft  a module that owns the writes of the table: its UPDATE, INSERT INTO and DELETE
#             FROM pass; what it reads it reads through the readers like everyone else;
#   leest     an aggregate or join a report needs that no reader offers: reads pass too.
# A query whose table name is put together at run time ("FROM %1", "FROM " + naam) fails the
# same way, so that no helper taking a table name can go round the check.
# "Does the table hold rows?" and "how many rows?" are asked of common/tabellen/Tellingen.h:
# a bare SELECT EXISTS(SELECT 1 FROM <table>) or SELECT COUNT(*) FROM <table> of a table it
# answers for fails anywhere else, allowlist or not.
#
# Only the text inside string literals counts (comments do not); a literal that ends in a
# keyword continues in the next line's literals; keywords are matched in capitals, as the code
# writes them. With LIJST=ON every query found is listed, allowed or not, with the counts per
# table: the listing the readers' counts are taken from.

set(tabellen RekeningSchema Dagboek BTWKodering RelatieGegevens OpenstaandePosten Artikelen
             Hoofdverdichting Subverdichting UserGegevens Budget)

# What to use instead, per table.
set(lezer_RekeningSchema "tabellen::LeesRekening / LeesRekeningen / LeesRekeningNamen / LeesRekeningSaldi / RekeningTekst (common/tabellen/Rekeningen.h)")
set(lezer_Dagboek "tabellen::LeesDagboek / LeesDagboeken / LeesDagboekMetOmschrijving (common/tabellen/Dagboeken.h)")
set(lezer_BTWKodering "tabellen::LeesBTWKodering / LeesBTWKoderingen (common/tabellen/BTWKoderingen.h)")
set(lezer_RelatieGegevens "tabellen::LeesRelatie / BestaatRelatie / RelatieLijst / ZoekRelaties, and EersteRelatieRijSql for a writer (common/tabellen/Relaties.h)")
set(lezer_OpenstaandePosten "tabellen::OpenstaandePostenVan / OpenstaandePostVan / OpenstaandePostMetFaktuurnr (common/tabellen/OpenstaandePosten.h)")
set(lezer_Artikelen "tabellen::LeesArtikel / ArtikelLijst / ZoekArtikelen (common/tabellen/Artikelen.h)")
set(lezer_Hoofdverdichting "tabellen::LeesHoofdverdichting / LeesHoofdverdichtingen (common/tabellen/Verdichtingen.h)")
set(lezer_Subverdichting "tabellen::LeesSubverdichting / LeesSubverdichtingen (common/tabellen/Verdichtingen.h)")
set(lezer_UserGegevens "tabellen::LeesUserGegevens, and EersteUserGegevensSql for a writer (common/tabellen/UserGegevens.h)")
set(lezer_Budget "tabellen::LeesBudget / LeesBudgetten / LeesBudgetTotalen (common/tabellen/Budgetten.h)")
# The tables whose small questions common/tabellen/Tellingen.h answers, with its functions.
set(vraag_RekeningSchema "tabellen::HeeftRekeningen / AantalRekeningen")
set(vraag_Dagboek "tabellen::HeeftDagboeken")
set(vraag_BTWKodering "tabellen::HeeftBTWKoderingen / AantalBTWKoderingen")
set(vraag_RelatieGegevens "tabellen::HeeftRelaties / AantalRelaties / AantalRelatiesVanSoort")
set(vraag_OpenstaandePosten "tabellen::HeeftOpenstaandePosten / AantalOpenstaandePosten")
set(vraag_Artikelen "tabellen::HeeftArtikelen")
set(vraag_Hoofdverdichting "tabellen::HeeftHoofdverdichtingen")
set(vraag_Subverdichting "tabellen::HeeftSubverdichtingen")
set(vraag_UserGegevens "tabellen::HeeftUserGegevens")
set(vraag_Budget "tabellen::HeeftBudgetten")
set(vraag_GrootboekMutaties "tabellen::HeeftMutaties / AantalMutaties")
set(vraag_Betalingen "tabellen::HeeftBetalingen / AantalBetalingen")
set(vraag_FaktuurHistorie "tabellen::HeeftFaktuurHistorie / AantalFaktuurHistorie")
set(vraag_FaktuurMutaties "tabellen::HeeftFaktuurMutaties / AantalFaktuurMutaties")
set(vraag_BTWAangifteReknrs "tabellen::HeeftBTWAangifteReknrs")
set(vraag_Journaal "tabellen::HeeftJournaalregels")
set(vraag_JournaalSubAdministratie "tabellen::HeeftSubadministratieRegels")
set(lezer_dynamisch "a reader of common/tabellen, or a small question of common/tabellen/Tellingen.h (HeeftRekeningen, AantalMutaties, ...)")

# The allowlist: "<file below src/>|<tables, comma-separated; * for a table named at run
# time>|schrijft or leest|<why>".
set(toegestaan
  "entry/posting.cpp|RekeningSchema,Dagboek|schrijft|posting writes the balances and the journal counters"
  "entry/EindejaarsSessie.cpp|RekeningSchema,UserGegevens,*|schrijft|the year-end writes the new year's chart and settings and empties tables"
  "ledger/Rekeningschema.cpp|RekeningSchema|schrijft|the chart-of-accounts screen stores and deletes accounts"
  "ledger/Verdichtingen.cpp|RekeningSchema,Hoofdverdichting,Subverdichting|leest|the groupings, and the one statement in which the accounts take their fields from their sub groupings"
  "ledger/Dagboeken.cpp|Dagboek|schrijft|the journal screen stores journals"
  "ledger/btwCodering.cpp|BTWKodering|schrijft|the VAT-code screen stores codes"
  "ledger/GrootboekControle.cpp|RekeningSchema|schrijft|the ledger check corrects the balances"
  "relations/Relaties.cpp|RelatieGegevens,UserGegevens|schrijft|the relation register stores relations and the last relation number"
  "relations/Adresgegevens.cpp|RelatieGegevens|schrijft|the address dialog stores a relation's addresses"
  "relations/OrderNotitie.cpp|RelatieGegevens|schrijft|the order note stores the relation's memo"
  "relations/RelatiesJaarwerk.cpp|RelatieGegevens,OpenstaandePosten|leest|the relations' year-end counts and sums what it rolls over and removes, in its transaction"
  "relations/OpenstaandePosten.cpp|RelatieGegevens,OpenstaandePosten|schrijft|the open-items dialog deletes an item and lowers the balance"
  "relations/BeginbalansRelaties.cpp|RelatieGegevens,OpenstaandePosten|schrijft|the opening open items are stored and raise the balance"
  "relations/RelatiesControleSubadm.cpp|RelatieGegevens,OpenstaandePosten|leest|the sub-administration check sums every relation's items and corrects the balances"
  "entry/SubAdministratie.cpp|RelatieGegevens,OpenstaandePosten|schrijft|a posted payment pays the open items and lowers the balances"
  "invoicing/Faktureren.cpp|Artikelen,RelatieGegevens,OpenstaandePosten,UserGegevens|schrijft|the invoicing run books an invoice"
  "invoicing/FaktuurBoeking.cpp|RelatieGegevens,OpenstaandePosten|schrijft|invoice entry books the invoice's open item and balance"
  "invoicing/DoorboekenFaktuurmutaties.cpp|RekeningSchema,Dagboek,*|schrijft|the invoice posting writes the balances and counters"
  "settings/Overzetten.cpp|*|schrijft|the transfer of master data copies whole tables"
  "reports/GridOverzicht.cpp|*|leest|the table browser shows any table"
  "shell/Hoofdmenu.cpp|BTWKodering|schrijft|the main window puts the stored VAT percentages in their two-decimal form"
  "entry/JournaalRegel.cpp|Dagboek|leest|the VAT total of a document leaves out the counter line on its journal's account"
  "ledger/DagboekMutaties.cpp|RekeningSchema|leest|a journal's mutations with their accounts' descriptions, one range query"
  "members/JournaliseringSubAdminVVB.cpp|*|leest|the member dialog reads the linked member database, whose tables its product names (MemberSchema)"
  "common/LedenOmzetting.cpp|*|schrijft|the conversion of a Windows member database writes the member tables its product names into a new file of its own"
  "common/LedenAdres.cpp|*|leest|a member's street from the linked member database's postcode table, named by product and version"
  "relations/Herinneringen.cpp|RelatieGegevens,OpenstaandePosten|leest|the reminder run: the debtors with a balance and their unpaid items, one join"
  "relations/JournaliseringSubAdmin.cpp|RelatieGegevens,OpenstaandePosten|leest|the payment entry's relation search and a relation's items with what is entered against them"
  "relations/OrderRelgegevens.cpp|RelatieGegevens|leest|the order screen's relation search (a word of the name) and its count"
  "relations/RecapRelaties.cpp|RelatieGegevens|leest|the payments recap: every relation with its sum of a period's payments"
  "relations/Betaaladvies.cpp|RelatieGegevens,OpenstaandePosten|leest|the payment advice selects the unpaid items of the relations of the chosen payment methods, one join"
  "relations/BetaalbestandPlaatsen.cpp|OpenstaandePosten,RelatieGegevens|schrijft|a payment or collection file marks the items it holds and moves its mandates from their first collection on, and undoes both when the file cannot be put in place"
  "banking/ImportKerkvoogdij.cpp|RekeningSchema,Hoofdverdichting,Subverdichting,UserGegevens,*|schrijft|the church chart import empties the chart and its groupings and writes the imported ones and the account width, in one transaction"
  "budget/BudgetPeriode.cpp|Budget,RekeningSchema|leest|the budget per period sums a year's budget months per account in key order beside the chart"
  "budget/BudgetoverzichtRapport.cpp|Budget,RekeningSchema|leest|the budget overview: a year's budget rows joined to their accounts' descriptions"
  "invoicing/FaktureringsVerslag.cpp|RelatieGegevens|leest|the invoicing report: the invoice history joined to each relation's first row"
  "invoicing/FaktuurHistorieOverzicht.cpp|RelatieGegevens|leest|the invoice history overview joined to each relation's first row"
  "relations/RelatiesOverzicht.cpp|RelatieGegevens|leest|the relations overview counts and pages through a selection of relations in the order of a chosen column"
  "invoicing/FaktuurOpschoning.cpp|OpenstaandePosten|leest|the invoice clean-up removes the paid items of the chosen years and the payments against them, in one transaction"
  "banking/Verrekening.cpp|RelatieGegevens,OpenstaandePosten|schrijft|the settlement of a bank statement line pays the open item, lowers the balance and stores the relation's bank numbers"
  "members/Contributies.cpp|RelatieGegevens,OpenstaandePosten,UserGegevens|leest|the contribution run walks a relation group in number order and claims each relation (open item, balance, turnover) and moves the last invoice number, in its posting's transaction; its overview joins the run's open items to their relations' names"
  "members/Schonen.cpp|RelatieGegevens,OpenstaandePosten|leest|the write-off of contributions selects a group's open items of one amount and year in one ordered join, and writes them off with the balances in its posting's transaction"
  "members/Ledengegevens.cpp|UserGegevens|schrijft|a stored member raises the member and family counters of the settings row"
  "invoicing/Artikelen.cpp|Artikelen|schrijft|the article screen stores, changes and deletes articles"
  "invoicing/ArtikelenOmzetting.cpp|Artikelen|leest|the articles' year-end sums and rolls over the year's figures in chunks by rowid, in one transaction"
  "budget/Budget.cpp|Budget|schrijft|the budget screens store, change and delete budget rows by key"
  "budget/BudgetOverzet.cpp|Budget|schrijft|the reorganisation of the budget years replaces a year's rows in one transaction"
  "reports/OverzichtPerioden.cpp|RekeningSchema|leest|the period overview sums the mutations per account and period"
  "reports/BoekstukDetails.cpp|RekeningSchema|leest|the document details read each line with its account's description in one join"
  "reports/ResultaatPeriode.cpp|RekeningSchema|leest|the result per period sums the balance accounts' mutations"
  "reports/VerslagSaldibalans.cpp|Budget|leest|the trial balance sums the budgets of the chosen cost centres per account"
)

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "shared_table_queries.cmake: SRC must name the src folder")
endif()

string(REPLACE ";" "|" tabel_regex "${tabellen}")
set(sleutel "(DELETE FROM|FROM|JOIN|UPDATE|INTO)")
# A has-rows or count question whole in one literal, handed over without more text joined on.
set(vraag_regex "\"SELECT (EXISTS ?\\(SELECT 1 FROM ([A-Za-z_]+)\\)|COUNT\\(\\*\\) FROM ([A-Za-z_]+))\"\\)[ \t]*[,)]")
set(fouten 0)
set(telling_vragen 0)
set(bekeken 0)
foreach(t ${tabellen} dynamisch)
  set(telling_${t} 0)
  set(telling_toegestaan_${t} 0)
endforeach()

file(GLOB_RECURSE bestanden "${SRC}/*.h" "${SRC}/*.cpp")
foreach(bestand ${bestanden})
  file(RELATIVE_PATH rel "${SRC}" "${bestand}")
  if(rel MATCHES "^(platform|common/tabellen)/")
    continue()
  endif()
  math(EXPR bekeken "${bekeken} + 1")
  file(READ "${bestand}" inhoud)
  if(NOT inhoud MATCHES "${sleutel}")
    continue()
  endif()
  # One list element per line: the semicolons of the code out of the way first.
  string(REPLACE ";" "@P@" inhoud "${inhoud}")
  string(REPLACE "\\\"" "@Q@" inhoud "${inhoud}")
  string(REPLACE "'\"'" "@C@" inhoud "${inhoud}")
  # Brackets would hold a list together across lines.
  string(REPLACE "[" "@L@" inhoud "${inhoud}")
  string(REPLACE "]" "@R@" inhoud "${inhoud}")
  string(REPLACE "\n" ";" regels "${inhoud}")
  set(toe "")
  set(soort "")
  foreach(regel_toe ${toegestaan})
    string(REPLACE "|" ";" delen "${regel_toe}")
    list(GET delen 0 pad)
    if(pad STREQUAL rel)
      list(GET delen 1 toe)
      list(GET delen 2 soort)
      string(REPLACE "," ";" toe "${toe}")
    endif()
  endforeach()
  set(nr 0)
  set(staart "")
  foreach(regel IN LISTS regels)
    math(EXPR nr "${nr} + 1")
    # A line without a string literal holds no query and ends any literal before it; one
    # without a keyword holds none either, unless it goes on from a literal ending in one.
    if(NOT regel MATCHES "\"")
      set(staart "")
      continue()
    elseif(staart STREQUAL "" AND NOT regel MATCHES "${sleutel}")
      continue()
    endif()
    if(regel MATCHES "${vraag_regex}")
      set(vt "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
      if(DEFINED vraag_${vt})
        string(STRIP "${regel}" getoond)
        string(REPLACE "@P@" ";" getoond "${getoond}")
        string(REPLACE "@Q@" "\\\"" getoond "${getoond}")
        message("src/${rel}:${nr}: a has-rows or count question of ${vt} asked by hand: ${getoond}\n"
                "    use ${vraag_${vt}} (common/tabellen/Tellingen.h)")
        math(EXPR fouten "${fouten} + 1")
        math(EXPR telling_vragen "${telling_vragen} + 1")
        set(staart "")
        continue()
      endif()
    endif()
    string(REGEX MATCHALL "\"[^\"]*\"" literals "${regel}")
    set(tekst "")
    foreach(l ${literals})
      string(LENGTH "${l}" n)
      math(EXPR n "${n} - 2")
      string(SUBSTRING "${l}" 1 ${n} l)
      string(APPEND tekst "${l}")
    endforeach()
    # Each find as "<table>/<lees|schrijf>".
    set(gevonden "")
    string(REGEX MATCHALL "${sleutel}[ \t]+(@Q@)?(${tabel_regex}|%[0-9])([^A-Za-z0-9_]|$)" treffers "${staart}${tekst}")
    foreach(tr ${treffers})
      string(REGEX REPLACE "^${sleutel}[ \t]+(@Q@)?(${tabel_regex}|%[0-9]).*$" "\\1" kw "${tr}")
      string(REGEX REPLACE "^${sleutel}[ \t]+(@Q@)?(${tabel_regex}|%[0-9]).*$" "\\3" t "${tr}")
      if(t MATCHES "^%")
        set(t dynamisch)
      endif()
      if(kw STREQUAL "FROM" OR kw STREQUAL "JOIN")
        list(APPEND gevonden "${t}/lees")
      else()
        list(APPEND gevonden "${t}/schrijf")
      endif()
    endforeach()
    # A literal that ends in the keyword, followed by a table name joined on at run time.
    if(regel MATCHES "${sleutel} \"\\)?[ \t]*\\+[ \t]*[A-Za-z]")
      if(CMAKE_MATCH_1 STREQUAL "FROM" OR CMAKE_MATCH_1 STREQUAL "JOIN")
        list(APPEND gevonden "dynamisch/lees")
      else()
        list(APPEND gevonden "dynamisch/schrijf")
      endif()
    endif()
    foreach(g ${gevonden})
      string(REGEX REPLACE "/.*" "" t "${g}")
      string(REGEX REPLACE ".*/" "" wijze "${g}")
      set(sleutelnaam ${t})
      if(t STREQUAL "dynamisch")
        set(sleutelnaam "*")
      endif()
      list(FIND toe "${sleutelnaam}" plek)
      set(plek_bestand ${plek})
      if(plek GREATER -1 AND wijze STREQUAL "lees" AND NOT soort STREQUAL "leest")
        set(plek -1)
      endif()
      string(STRIP "${regel}" getoond)
      string(REPLACE "@P@" ";" getoond "${getoond}")
      string(REPLACE "@Q@" "\\\"" getoond "${getoond}")
      string(REPLACE "@C@" "'\"'" getoond "${getoond}")
      string(REPLACE "@L@" "[" getoond "${getoond}")
      string(REPLACE "@R@" "]" getoond "${getoond}")
      if(plek GREATER -1)
        math(EXPR telling_toegestaan_${t} "${telling_toegestaan_${t}} + 1")
        if(LIJST)
          message("  allowed  src/${rel}:${nr}: ${t}")
        endif()
      else()
        math(EXPR telling_${t} "${telling_${t}} + 1")
        math(EXPR fouten "${fouten} + 1")
        if(t STREQUAL "dynamisch")
          message("src/${rel}:${nr}: a table named at run time: ${getoond}\n    use ${lezer_dynamisch}")
        elseif(wijze STREQUAL "schrijf")
          message("src/${rel}:${nr}: ${t} written by a module not among its writers: ${getoond}\n"
                  "    a module that owns writes of ${t} goes in the allowlist of cmake/shared_table_queries.cmake"
                  " as schrijft, with its reason; its reads still use ${lezer_${t}}")
        else()
          if(plek_bestand GREATER -1)
            message("src/${rel}:${nr}: ${t} read by a module allowed only to write it: ${getoond}\n    use ${lezer_${t}}")
          else()
            message("src/${rel}:${nr}: ${t} queried outside common/tabellen: ${getoond}\n    use ${lezer_${t}}")
          endif()
        endif()
      endif()
    endforeach()
    if(tekst MATCHES "${sleutel}[ \t]*$")
      string(REGEX MATCH "${sleutel}[ \t]*$" staart "${tekst}")
      string(APPEND staart " ")
    else()
      set(staart "")
    endif()
  endforeach()
endforeach()

if(bekeken EQUAL 0)
  message(FATAL_ERROR "shared_table_queries.cmake: no sources found under ${SRC}")
endif()
if(LIJST)
  foreach(t ${tabellen} dynamisch)
    message("${t}: ${telling_${t}} outside the readers and the allowlist, ${telling_toegestaan_${t}} in the allowlist")
  endforeach()
  message("has-rows and count questions asked by hand: ${telling_vragen}")
endif()
if(fouten GREATER 0)
  message(FATAL_ERROR "${fouten} quer(y/ies) of a shared table outside common/tabellen and its allowlist")
endif()
message(STATUS "${bekeken} files read: every shared table is queried through common/tabellen or an allowed owner")
