# Shared-table check: cmake -DSRC=<source folder>/src [-DLIJST=ON] [-DVORMEN=ON] [-DTOEGESTAAN=<file>]
#                     -P shared_table_queries.cmake
#
# The shared tables are read through their readers in src/common/tabellen/ and nowhere else.
# Outside that folder (and the database layer in src/platform) a query that names one of them
# after FROM, JOIN, UPDATE or INTO (INSERT INTO, DELETE FROM and the rest) fails the check,
# named with its file and line and the reader to use, unless its file stands in the allowlist
# below and the entry names that very statement:
#   schrijft  a module that owns writes of the tables: the UPDATE, INSERT INTO and DELETE FROM
#             its entry names pass; what it reads it reads through the readers like everyone else;
#   leest     an aggregate or join a report needs that no reader offers: the reads (and writes)
#             its entry names pass.
# An entry names each statement by a shape: the statement's text from its keyword on (as far as
# the shape goes), "UPDATE Dagboek SET BoekstukNr = ?". One shape lets one statement pass, the
# longest shape that begins it; a second statement of the same shape needs a second shape, and
# any other query of the file fails like a query outside the allowlist. A shape no statement
# meets fails too: a query that went to a reader takes its shape out of the list with it. The
# statement's text is that of the literals of its line and of the lines it goes on in (a line
# that ends in a literal or in "+"), placeholders as written ("%1"); a table name joined on at
# run time reads as "DELETE FROM + naam".
# A query whose table name is put together at run time ("FROM %1", "FROM " + naam) fails the
# same way, so that no helper taking a table name can go round the check.
# "Does the table hold rows?" and "how many rows?" are asked of common/tabellen/Tellingen.h:
# a bare SELECT EXISTS(SELECT 1 FROM <table>) or SELECT COUNT(*) FROM <table> of a table it
# answers for fails anywhere else, allowlist or not.
#
# A Recordset opened on a shared table by its name (brontekst.cmake's recordsets_van: a
# constructed Recordset, openTable, or the session's own, s.RelatieGegevens()) reads the table
# and may write it: it fails like a query outside the readers unless its file's entry names the
# shape "Recordset <table>", which lets every Recordset of that table in the file pass (a
# screen that keeps the table's current row uses it in many places); a leest or a schrijft
# entry alike, for a Recordset both reads and writes its row.
#
# Only the text inside string literals counts (comments do not); a literal that ends in a
# keyword continues in the next line's literals; keywords are matched in capitals, as the code
# writes them. With LIJST=ON every query found is listed, allowed or not, with the counts per
# table: the listing the readers' counts are taken from. With VORMEN=ON every statement of an
# allowlisted file is printed as "vorm|<file>|<its text from the keyword on>", the shape to
# name it by. TOEGESTAAN names a file that sets the allowlist in place of the one below (a
# folder made to break the check brings its own).

# The lines of a file are list elements, empty ones too.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/brontekst.cmake)

set(tabellen RekeningSchema Dagboek BTWKodering RelatieGegevens OpenstaandePosten Artikelen
             Hoofdverdichting Subverdichting UserGegevens Budget Betalingen LedenGegevens)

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
set(lezer_Betalingen "tabellen::BetalingenVanRelatie / BetaaldVanSoort / RelatiesMetBetaald / GiftenVan / GiftTotalenVanJaar / GiftTotalenPerRekening (common/tabellen/Betalingen.h)")
set(lezer_LedenGegevens "tabellen::LeesLid / BestaatLid / ZoekLeden / LedenLijst / LedenGesorteerd / EersteLidVanGezin / LedenMetRekening (common/tabellen/Leden.h)")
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
set(vraag_LedenGegevens "tabellen::HeeftLeden")
set(vraag_GrootboekMutaties "tabellen::HeeftMutaties / AantalMutaties")
set(vraag_Betalingen "tabellen::HeeftBetalingen / AantalBetalingen")
set(vraag_FaktuurHistorie "tabellen::HeeftFaktuurHistorie / AantalFaktuurHistorie")
set(vraag_FaktuurMutaties "tabellen::HeeftFaktuurMutaties / AantalFaktuurMutaties")
set(vraag_BTWAangifteReknrs "tabellen::HeeftBTWAangifteReknrs")
set(vraag_Journaal "tabellen::HeeftJournaalregels")
set(vraag_JournaalSubAdministratie "tabellen::HeeftSubadministratieRegels")
set(lezer_dynamisch "a reader of common/tabellen, or a small question of common/tabellen/Tellingen.h (HeeftRekeningen, AantalMutaties, ...)")

# The allowlist: "<file below src/>|schrijft or leest|<why>|<shape>|<shape>...", a shape
# neither "|" nor ";" holds.
set(toegestaan
  "entry/posting.cpp|schrijft|posting writes the balances and the journal counters
    |UPDATE RekeningSchema SET MutatieDatum = ? WHERE GrootboekReknr = ?
    |UPDATE RekeningSchema SET %1 = %1 %2 ? WHERE GrootboekReknr = ?
    |UPDATE RekeningSchema SET %1 = %1 %2 ?, MutatieDatum = ? WHERE GrootboekReknr
    |UPDATE RekeningSchema SET MutatieDatum = ? WHERE GrootboekReknr = ?
    |UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ? WHERE DagboekKode = ?
    |UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ?, Periodenummer = ? WHERE
    |UPDATE Dagboek SET BoekstukNr = ?, BoekingsDatum = ?, Periodenummer = ? WHERE"
  "entry/EindejaarsSessie.cpp|schrijft|the year-end writes the new year's chart and settings and empties tables
    |UPDATE RekeningSchema SET %1 = COALESCE(%1, 0) + ? WHERE GrootboekReknr = ?
    |UPDATE UserGegevens SET Boekjaar = ?, Periode = 1 WHERE
    |UPDATE UserGegevens SET FAKTNR = ? WHERE
    |DELETE FROM + QLatin1String
    |UPDATE RekeningSchema SET BeginsaldoDebet = 0, BeginsaldoCredit = 0
    |UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?
    |UPDATE RekeningSchema SET %1 = %1 + ?, MutatieLopendDebet = 0"
  "ledger/Rekeningschema.cpp|schrijft|the chart-of-accounts screen stores and deletes accounts, an account stored on the shared current row of the chart
    |DELETE FROM RekeningSchema WHERE GrootboekReknr = ?
    |Recordset RekeningSchema"
  "ledger/Verdichtingen.cpp|leest|the groupings, and the one statement in which the accounts take their fields from their sub groupings
    |INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)
    |UPDATE Hoofdverdichting SET HoofdOmschrijving = ? WHERE Hoofdverdichting = ?
    |INTO Subverdichting (Subverdichting, SubOmschrijving, HoofdLink) VALUES (?
    |UPDATE Subverdichting SET SubOmschrijving = ?, HoofdLink = ? WHERE
    |FROM Subverdichting s WHERE s.Subverdichting = RekeningSchema.Subverdichting)
    |UPDATE RekeningSchema SET Hoofdverdichting = %1, HoofdSubReknr = %2 WHERE %3
    |FROM Subverdichting)
    |DELETE FROM Hoofdverdichting WHERE Hoofdverdichting = ?
    |DELETE FROM Subverdichting WHERE Subverdichting = ?"
  "ledger/Dagboeken.cpp|schrijft|the journal screen stores journals
    |INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr
    |UPDATE Dagboek SET DagboekKode = ?, Omschrijving = ?, GrootboekReknr = ?
    |DELETE FROM Dagboek WHERE DagboekKode = ?"
  "ledger/btwCodering.cpp|schrijft|the VAT-code screen stores codes
    |INTO BTWKodering (BTWKODE, BTWPercentage, Omschrijving, InEx
    |INTO BTWKodering (BTWKODE, BTWPercentage, Omschrijving, GrootboekreknrInkoop
    |UPDATE BTWKodering SET BTWPercentage = ?, Omschrijving = ?
    |UPDATE BTWKodering SET InEx = ? WHERE BTWKODE = ?
    |DELETE FROM BTWKodering WHERE BTWKODE = ?"
  "ledger/GrootboekControle.cpp|schrijft|the ledger check corrects the balances, and its print walks the chart in key order on the shared recordset
    |UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?
    |UPDATE RekeningSchema SET BeginsaldoDebet = ?, BeginsaldoCredit = ?
    |Recordset RekeningSchema"
  "relations/Relaties.cpp|schrijft|the relation register stores relations and the last relation number
    |INTO RelatieGegevens (%1) VALUES (%2)
    |UPDATE UserGegevens SET RelatieNr = ? WHERE
    |UPDATE RelatieGegevens SET %1 WHERE relnr = ?
    |UPDATE RelatieGegevens SET RecordKode = 9 WHERE relnr = ? AND coalesce(SALDO
    |UPDATE RelatieGegevens SET RecordKode = 1 WHERE relnr = ?
    |DELETE FROM RelatieGegevens WHERE relnr = ? AND coalesce(SALDO, 0) = 0"
  "relations/Adresgegevens.cpp|schrijft|the address dialog stores a relation's addresses
    |UPDATE RelatieGegevens SET %1 WHERE relnr = ?"
  "relations/OrderNotitie.cpp|schrijft|the order note stores the relation's memo
    |UPDATE RelatieGegevens SET Memoveld = ? WHERE"
  "relations/RelatiesJaarwerk.cpp|leest|the relations' year-end counts and sums what it rolls over and removes, in its transaction
    |FROM OpenstaandePosten o WHERE o.relnr = RelatieGegevens.relnr AND
    |FROM RelatieGegevens WHERE RecordKode = 1
    |FROM OpenstaandePosten o JOIN RelatieGegevens r ON r.relnr = o.relnr WHERE
    |JOIN RelatieGegevens r ON r.relnr = o.relnr WHERE r.RecordKode = 1 AND
    |FROM RelatieGegevens WHERE RecordKode IS NOT 1 AND
    |UPDATE RelatieGegevens SET omzetvorigjaar = omzetlopendjaar, omzetlopendjaar
    |DELETE FROM RelatieGegevens WHERE RecordKode IS NOT 1 AND NOT"
  "relations/RelatiesControleSubadm.cpp|leest|the sub-administration check sums every relation's items against its balance
    |FROM RelatieGegevens r LEFT JOIN ( SELECT relnr, SUM(CASE WHEN d >= 0 THEN (d
    |FROM OpenstaandePosten  WHERE COALESCE(Faktuurbedrag, 0) -"
  "invoicing/Faktureren.cpp|schrijft|the invoicing run takes the articles from stock and moves the last invoice number
    |UPDATE Artikelen SET VOORRAAD = VOORRAAD - ?, aantallopendjaar =
    |UPDATE UserGegevens SET FAKTNR = ? WHERE"
  "settings/Overzetten.cpp|schrijft|the transfer of master data copies whole tables, and reads the settings row of each year's database it lists and of the source
    |DELETE FROM \"%1\"
    |UPDATE \"%1\" SET %2
    |Recordset UserGegevens"
  "reports/GridOverzicht.cpp|leest|the table browser shows any table
    |FROM + Naam
    |JOIN %2 t ON t.rowid = j.value"
  "shell/Hoofdmenu.cpp|schrijft|the main window puts the stored VAT percentages in their two-decimal form
    |UPDATE BTWKodering SET BTWPercentage = ? WHERE BTWKODE = ?"
  "entry/JournaalRegel.cpp|leest|the VAT total of a document leaves out the counter line on its journal's account
    |FROM Dagboek d WHERE d.DagboekKode = j.DagboekKode)))"
  "ledger/DagboekMutaties.cpp|leest|a journal's mutations with their accounts' descriptions, one range query
    |JOIN RekeningSchema r ON r.GrootboekReknr = m.GrootboekReknr WHERE"
  "members/JournaliseringSubAdminVVB.cpp|leest|the member dialog reads the linked member database, whose tables its product names (LedenSchema)
    |JOIN %1 p ON p.%2 = %3 AND CAST(l.\"Huisnr\" AS INTEGER) BETWEEN
    |FROM %1)
    |FROM %4
    |FROM %3 WHERE LokaalNr = ? ORDER BY LokaalNr, rowid"
  "common/LedenOmzetting.cpp|schrijft|the conversion of a Windows member database writes the member tables its product names into a new file of its own
    |INTO %1 (%2) VALUES (%3)"
  "members/SubadminOverzicht.cpp|leest|the sub-administration overview reads the linked member database, whose tables its product names (LedenSchema)
    |FROM %5 WHERE LokaalNr = ? ORDER BY LokaalNr, rowid LIMIT 1
    |FROM %2 ORDER BY FondsNr, rowid
    |FROM %1 WHERE LokaalNr = ?1 AND
    |FROM %1 WHERE JaarLokaalNrIndex = ?1"
  "common/LedenAdres.cpp|leest|a member's street from the linked member database's postcode table, named by product and version
    |FROM \"%1\" WHERE
    |FROM \"%1\" ORDER BY %2, rowid LIMIT 1"
  "relations/Herinneringen.cpp|leest|the reminder run: the debtors with a balance and their unpaid items, one join
    |FROM RelatieGegevens r WHERE
    |FROM RelatieGegevens r LEFT JOIN OpenstaandePosten o ON o.relnr = r.relnr AND
    |JOIN OpenstaandePosten o ON o.relnr = r.relnr AND o.Faktuurbedrag <>"
  "relations/JournaliseringSubAdmin.cpp|leest|the payment entry's relation search and a relation's items with what is entered against them
    |FROM OpenstaandePosten o WHERE o.relnr = r.relnr
    |FROM RelatieGegevens r WHERE
    |FROM OpenstaandePosten o LEFT JOIN (SELECT FAKTNR, SUM(Bedrag) AS geboekt"
  "relations/OrderRelgegevens.cpp|leest|the order screen's relation search (a word of the name) and its count
    |FROM RelatieGegevens
    |FROM RelatieGegevens"
  "relations/Betaaladvies.cpp|leest|the payment advice selects the unpaid items of the relations of the chosen payment methods, one join
    |FROM RelatieGegevens r JOIN OpenstaandePosten o ON o.relnr = r.relnr WHERE
    |JOIN OpenstaandePosten o ON o.relnr = r.relnr WHERE IFNULL(r.Relsoort, 0) = ?"
  "relations/SepaExport.cpp|leest|the SEPA export reads each item of its batch with its relation's IBAN, BIC, mandate and address, and whether another item of the relation bears its invoice number, in one query
    |FROM OpenstaandePosten d WHERE d.Faktuurnr = o.Faktuurnr AND d.relnr =
    |JOIN OpenstaandePosten o ON o.rowid = j.value
    |JOIN RelatieGegevens r ON r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens
    |FROM RelatieGegevens x WHERE x.relnr = o.relnr) ORDER BY j.key"
  "relations/BetaalbestandPlaatsen.cpp|schrijft|a payment or collection file marks the items it holds and moves its mandates from their first collection on, and undoes both when the file cannot be put in place
    |UPDATE OpenstaandePosten SET IncassoBetalingFlag = ? WHERE rowid = ?
    |UPDATE RelatieGegevens SET MandaatSoort = 'FRST' WHERE relnr = ?
    |UPDATE OpenstaandePosten SET IncassoBetalingFlag = ? WHERE rowid IN
    |UPDATE RelatieGegevens SET MandaatSoort = 'RCUR' WHERE relnr = ?"
  "banking/ImportKerkvoogdij.cpp|schrijft|the church chart import empties the chart and its groupings and writes the imported ones and the account width, in one transaction
    |DELETE FROM \"%1\"
    |INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)
    |INTO Subverdichting (Subverdichting, SubOmschrijving, HoofdLink) VALUES (?
    |INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek
    |UPDATE UserGegevens SET PositiesGrbnr = ? WHERE"
  "budget/BudgetPeriode.cpp|leest|the budget per period sums a year's budget months per account in key order
    |FROM Budget WHERE Budgetjaar = ? ORDER BY BudgetIndex"
  "budget/BudgetoverzichtRapport.cpp|leest|the budget overview: a year's budget rows joined to their accounts' descriptions
    |FROM Budget b LEFT JOIN RekeningSchema r ON r.GrootboekReknr =
    |JOIN RekeningSchema r ON r.GrootboekReknr = b.GrootboekReknr WHERE"
  "invoicing/FaktureringsVerslag.cpp|leest|the invoicing report: the invoice history joined to each relation's first row
    |JOIN RelatieGegevens r ON r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens
    |FROM RelatieGegevens x WHERE x.relnr = h.relnr) ORDER BY"
  "invoicing/FaktuurHistorieOverzicht.cpp|leest|the invoice history overview joined to each relation's first row
    |JOIN RelatieGegevens r ON r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens
    |FROM RelatieGegevens x WHERE x.relnr = h.relnr)"
  "relations/RelatiesOverzicht.cpp|leest|the relations overview counts and pages through a selection of relations in the order of a chosen column
    |FROM RelatieGegevens WHERE
    |FROM RelatieGegevens WHERE"
  "invoicing/FaktuurOpschoning.cpp|leest|the invoice clean-up removes the paid items of the chosen years and the payments against them, in one transaction
    |DELETE FROM Betalingen WHERE EXISTS (SELECT 1 FROM OpenstaandePosten o WHERE
    |FROM OpenstaandePosten o WHERE o.relnr = Betalingen.relnr AND o.Faktuurnr =
    |DELETE FROM OpenstaandePosten WHERE"
  "members/Contributies.cpp|leest|the contribution run walks a relation group in number order and moves the last invoice number, in its posting's transaction, and its overview joins the run's open items to their relations' names
    |FROM RelatieGegevens WHERE Relatiegroep = ? ORDER BY relnr, rowid
    |UPDATE UserGegevens SET FAKTNR = ? WHERE
    |FROM OpenstaandePosten o LEFT JOIN RelatieGegevens r ON r.rowid = (SELECT
    |JOIN RelatieGegevens r ON r.rowid = (SELECT MIN(rowid) FROM RelatieGegevens
    |FROM RelatieGegevens WHERE relnr = o.relnr) WHERE CAST(o.Faktuurnr AS"
  "members/Schonen.cpp|leest|the write-off of contributions selects a group's open items of one amount and year in one ordered join
    |FROM RelatieGegevens r JOIN OpenstaandePosten o ON o.relnr = r.relnr WHERE
    |JOIN OpenstaandePosten o ON o.relnr = r.relnr WHERE COALESCE(r.RecordKode, 0)"
  "members/Ledengegevens.cpp|schrijft|the member screen stores, changes and strikes off members and raises the member and family counters of the settings row
    |INTO LedenGegevens (%1) VALUES (%2)
    |UPDATE UserGegevens SET %1 WHERE
    |UPDATE LedenGegevens SET %1 WHERE Regnr = ?
    |UPDATE LedenGegevens SET recordcode = 9 WHERE Regnr = ?"
  "invoicing/Artikelen.cpp|schrijft|the article screen stores, changes and deletes articles
    |INTO Artikelen (%1) VALUES (%2)
    |UPDATE Artikelen SET Omschrijving1 = ?, Omschrijving2 = ?, Artikelgroep = ?
    |DELETE FROM Artikelen WHERE Artikelnummer = ? AND IFNULL(aantallopendjaar, 0)"
  "invoicing/ArtikelenOmzetting.cpp|leest|the articles' year-end sums and rolls over the year's figures in chunks by rowid, in one transaction
    |FROM Artikelen
    |FROM Artikelen WHERE rowid > ? ORDER BY rowid LIMIT 1 OFFSET ?
    |FROM Artikelen WHERE recordcode = 1 AND rowid > ? AND rowid <= ?
    |UPDATE Artikelen SET aantalvorigjaar = aantallopendjaar, aantallopendjaar =
    |DELETE FROM Artikelen WHERE recordcode IS NOT 1 AND rowid > ? AND rowid <= ?"
  "budget/Budget.cpp|schrijft|the budget screens store, change and delete budget rows by key
    |INTO Budget (%1) VALUES (%2)
    |UPDATE Budget SET %1 WHERE BudgetIndex = ?
    |DELETE FROM Budget WHERE BudgetIndex = ?"
  "budget/BudgetOverzet.cpp|schrijft|the reorganisation of the budget years replaces a year's rows in one transaction
    |DELETE FROM Budget WHERE Budgetjaar = ?
    |INTO Budget (%1) VALUES (%2)
    |DELETE FROM Budget"
  "reports/OverzichtPerioden.cpp|leest|the period overview sums the mutations per account and period
    |FROM RekeningSchema r WHERE r.GrootboekReknr = trim(g.GrootboekReknr)) FROM"
  "reports/BoekstukDetails.cpp|leest|the document details read each line with its account's description in one join
    |JOIN RekeningSchema r ON r.GrootboekReknr = m.GrootboekReknr AND m.GrootboekReknr <> '' WHERE"
  "reports/ResultaatPeriode.cpp|leest|the result per period sums the balance accounts' mutations
    |FROM RekeningSchema WHERE SoortRek = 0) GROUP BY m.GrootboekReknr, m.Periode"
  "reports/VerslagSaldibalans.cpp|leest|the trial balance sums the budgets of the chosen cost centres per account
    |FROM Budget WHERE Budgetjaar = ? GROUP BY GrootboekReknr ORDER BY"
  "annual/frmJaarRapportage.cpp|leest|the annual-report workspace fills its heading from the settings row, field by field as the table of the year holds them
    |Recordset UserGegevens"
  "common/Lookups.cpp|leest|the administration's own row is copied from the settings row field by field, the fields an older layout lacks left out, and the member lookup seeks on the shared member recordset
    |Recordset UserGegevens
    |Recordset LedenGegevens"
  "ledger/frmGrootboek.cpp|leest|the chart-of-accounts screen shows the shared current row of the chart and of its sub grouping, and the year of the settings row
    |Recordset RekeningSchema
    |Recordset Subverdichting
    |Recordset UserGegevens"
  "reports/GrootboekDetails.cpp|leest|the ledger details start from the chart's shared current row
    |Recordset RekeningSchema"
  "settings/Instellingen.cpp|schrijft|the settings screen reads and stores the settings row field by field, and adds the missing VAT codes on the shared recordset
    |Recordset UserGegevens
    |Recordset BTWKodering"
  "shell/Administraties.cpp|leest|the start-up reads the settings row as the table holds it, also of a layout the readers do not know yet (the layout check)
    |Recordset UserGegevens"
  "shell/InitUserGegevens.cpp|schrijft|the new year's settings row replaces the old ones on the shared recordset, in one transaction
    |Recordset UserGegevens"
  "shell/frmBoekjaar.cpp|schrijft|the year chooser stamps the chosen year on the settings row
    |Recordset UserGegevens"
)

if(TOEGESTAAN)
  # A folder made to break the check brings its own allowlist (a file that sets toegestaan).
  include("${TOEGESTAAN}")
endif()

if(NOT SRC OR NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "shared_table_queries.cmake: SRC must name the src folder")
endif()

string(REPLACE ";" "|" tabel_regex "${tabellen}")
recordset_vorm_regex("${tabellen}" recordset_regex)
set(sleutel "(DELETE FROM|FROM|JOIN|UPDATE|INTO)")
set(treffer_regex "${sleutel}[ \t]+(@Q@)?(${tabel_regex}|%[0-9])([^A-Za-z0-9_]|$)")
# A literal that ends in the keyword, followed by a table name joined on at run time.
set(aangevuld_regex "${sleutel} \"\\)?[ \t]*\\+[ \t]*([A-Za-z_][A-Za-z0-9_.:]*)")
# A has-rows or count question whole in one literal, handed over without more text joined on.
set(vraag_regex "\"SELECT (EXISTS ?\\(SELECT 1 FROM ([A-Za-z_]+)\\)|COUNT\\(\\*\\) FROM ([A-Za-z_]+))\"\\)[ \t]*[,)]")
set(fouten 0)
set(telling_vragen 0)
set(bekeken 0)
foreach(t ${tabellen} dynamisch)
  set(telling_${t} 0)
  set(telling_toegestaan_${t} 0)
endforeach()

# The allowlist read once: per entry its file, kind and the shapes not yet met (over_<i>), in
# the same placeholders as the code below (a quote @Q@, brackets @L@ and @R@).
set(aantal_toe 0)
foreach(regel_toe ${toegestaan})
  string(REPLACE "|" ";" delen "${regel_toe}")
  list(LENGTH delen n)
  if(n LESS 4)
    message(FATAL_ERROR "shared_table_queries.cmake: the allowlist entry \"${regel_toe}\" names no query")
  endif()
  list(TRANSFORM delen STRIP)
  list(GET delen 0 pad_${aantal_toe})
  list(GET delen 1 soort_${aantal_toe})
  if(NOT soort_${aantal_toe} MATCHES "^(schrijft|leest)$")
    message(FATAL_ERROR "shared_table_queries.cmake: the allowlist entry of ${pad_${aantal_toe}} is neither schrijft nor leest")
  endif()
  list(SUBLIST delen 3 -1 vormen)
  set(over_${aantal_toe} "")
  set(rs_over_${aantal_toe} "")
  set(rs_toe_${aantal_toe} "")
  foreach(v ${vormen})
    if(v MATCHES "^Recordset[ \t]+(${tabel_regex})$")
      list(APPEND rs_over_${aantal_toe} "${CMAKE_MATCH_1}")
      continue()
    endif()
    if(NOT v MATCHES "^${sleutel}[ \t]+\"?((${tabel_regex})([^A-Za-z0-9_]|$)|%[0-9]|\\+ )")
      message(FATAL_ERROR "shared_table_queries.cmake: the shape \"${v}\" of ${pad_${aantal_toe}} does not begin "
                          "with DELETE FROM, FROM, JOIN, UPDATE or INTO and a shared table (or %1, or + name), "
                          "nor is it Recordset and a shared table")
    endif()
    if(soort_${aantal_toe} STREQUAL "schrijft" AND v MATCHES "^(FROM|JOIN)[ \t]")
      message(FATAL_ERROR "shared_table_queries.cmake: ${pad_${aantal_toe}} is a writer: its shape \"${v}\" is a read")
    endif()
    string(REPLACE "\"" "@Q@" v "${v}")
    string(REPLACE "[" "@L@" v "${v}")
    string(REPLACE "]" "@R@" v "${v}")
    list(APPEND over_${aantal_toe} "${v}")
  endforeach()
  math(EXPR aantal_toe "${aantal_toe} + 1")
endforeach()

file(GLOB_RECURSE bestanden "${SRC}/*.h" "${SRC}/*.cpp")
foreach(bestand ${bestanden})
  file(RELATIVE_PATH rel "${SRC}" "${bestand}")
  if(rel MATCHES "^(platform|common/tabellen)/")
    continue()
  endif()
  math(EXPR bekeken "${bekeken} + 1")
  file(READ "${bestand}" inhoud)
  if(NOT inhoud MATCHES "${sleutel}" AND NOT inhoud MATCHES "${recordset_regex}")
    continue()
  endif()
  brontekst_regels("${inhoud}" regels)
  set(ti -1)
  set(soort "")
  if(aantal_toe GREATER 0)
    math(EXPR laatste_toe "${aantal_toe} - 1")
    foreach(i RANGE ${laatste_toe})
      if(pad_${i} STREQUAL rel)
        set(ti ${i})
        set(soort ${soort_${i}})
      endif()
    endforeach()
  endif()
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
        getoond_van("${regel}" getoond)
        message("src/${rel}:${nr}: a has-rows or count question of ${vt} asked by hand: ${getoond}\n"
                "    use ${vraag_${vt}} (common/tabellen/Tellingen.h)")
        math(EXPR fouten "${fouten} + 1")
        math(EXPR telling_vragen "${telling_vragen} + 1")
        set(staart "")
        continue()
      endif()
    endif()
    literals_van("${regel}" tekst)
    # Each find: its table, read or write, and its statement from the keyword to the end of
    # the line's literals (the text its shape in the allowlist begins).
    set(g_tabel "")
    set(g_wijze "")
    set(g_vanaf "")
    set(rest "${staart}${tekst}")
    while(rest MATCHES "${treffer_regex}")
      set(kw "${CMAKE_MATCH_1}")
      set(t "${CMAKE_MATCH_3}")
      set(geheel "${CMAKE_MATCH_0}")
      string(REGEX MATCH "^${sleutel}[ \t]+(@Q@)?(${tabel_regex}|%[0-9])" kern "${geheel}")
      string(FIND "${rest}" "${geheel}" plek)
      string(SUBSTRING "${rest}" ${plek} -1 vanaf)
      string(LENGTH "${kern}" n)
      math(EXPR plek "${plek} + ${n}")
      string(SUBSTRING "${rest}" ${plek} -1 rest)
      if(t MATCHES "^%")
        set(t dynamisch)
      endif()
      list(APPEND g_tabel "${t}")
      list(APPEND g_vanaf "${vanaf}")
      if(kw STREQUAL "FROM" OR kw STREQUAL "JOIN")
        list(APPEND g_wijze lees)
      else()
        list(APPEND g_wijze schrijf)
      endif()
    endwhile()
    if(regel MATCHES "${aangevuld_regex}")
      list(APPEND g_tabel dynamisch)
      list(APPEND g_vanaf "${CMAKE_MATCH_1} + ${CMAKE_MATCH_2}")
      if(CMAKE_MATCH_1 STREQUAL "FROM" OR CMAKE_MATCH_1 STREQUAL "JOIN")
        list(APPEND g_wijze lees)
      else()
        list(APPEND g_wijze schrijf)
      endif()
    endif()
    list(LENGTH g_tabel aantal_g)
    # A statement that goes on in the next lines (the line ends in a literal, or in "+"): their
    # literals belong to its shape too.
    set(vervolg "")
    if(aantal_g GREATER 0)
      set(r "${regel}")
      set(volgende ${nr})
      list(LENGTH regels aantal_regels)
      while(volgende LESS aantal_regels AND r MATCHES "(\"|\\+)[ \t]*$")
        list(GET regels ${volgende} r)
        literals_van("${r}" l)
        string(APPEND vervolg "${l}")
        math(EXPR volgende "${volgende} + 1")
      endwhile()
      list(TRANSFORM g_vanaf APPEND "${vervolg}")
    endif()
    if(aantal_g GREATER 0)
      math(EXPR laatste_g "${aantal_g} - 1")
      foreach(gi RANGE ${laatste_g})
        list(GET g_tabel ${gi} t)
        list(GET g_wijze ${gi} wijze)
        list(GET g_vanaf ${gi} vanaf)
        getoond_van("${regel}" getoond)
        if(VORMEN AND ti GREATER -1)
          getoond_van("${vanaf}" v)
          message("vorm|${rel}|${v}")
        endif()
        # Allowed: a statement its file's entry names by a shape not yet met; a writer's
        # reads never.
        # The longest shape that begins the statement, so that a shorter one stays for its own.
        set(gevonden -1)
        set(langste -1)
        if(ti GREATER -1 AND NOT (wijze STREQUAL "lees" AND soort STREQUAL "schrijft"))
          set(vi 0)
          foreach(v IN LISTS over_${ti})
            string(FIND "${vanaf}" "${v}" p)
            string(LENGTH "${v}" lengte)
            if(p EQUAL 0 AND lengte GREATER langste)
              set(gevonden ${vi})
              set(langste ${lengte})
            endif()
            math(EXPR vi "${vi} + 1")
          endforeach()
        endif()
        if(gevonden GREATER -1)
          list(REMOVE_AT over_${ti} ${gevonden})
          math(EXPR telling_toegestaan_${t} "${telling_toegestaan_${t}} + 1")
          if(LIJST)
            message("  allowed  src/${rel}:${nr}: ${t}")
          endif()
          continue()
        endif()
        math(EXPR telling_${t} "${telling_${t}} + 1")
        math(EXPR fouten "${fouten} + 1")
        if(ti GREATER -1 AND NOT (wijze STREQUAL "lees" AND soort STREQUAL "schrijft"))
          getoond_van("${vanaf}" v)
          message("src/${rel}:${nr}: a query of ${t} that the allowlist does not name for this file: ${getoond}\n"
                  "    name its statement (from \"${v}\" on, or a part from its start) in the file's entry of the"
                  " allowlist of cmake/shared_table_queries.cmake, with its reason, or use a reader of common/tabellen")
        elseif(t STREQUAL "dynamisch")
          message("src/${rel}:${nr}: a table named at run time: ${getoond}\n    use ${lezer_dynamisch}")
        elseif(wijze STREQUAL "schrijf")
          message("src/${rel}:${nr}: ${t} written by a module not among its writers: ${getoond}\n"
                  "    a module that owns writes of ${t} goes in the allowlist of cmake/shared_table_queries.cmake"
                  " as schrijft, with its reason; its reads still use ${lezer_${t}}")
        elseif(ti GREATER -1)
          message("src/${rel}:${nr}: ${t} read by a module allowed only to write it: ${getoond}\n    use ${lezer_${t}}")
        else()
          message("src/${rel}:${nr}: ${t} queried outside common/tabellen: ${getoond}\n    use ${lezer_${t}}")
        endif()
      endforeach()
    endif()
    if(tekst MATCHES "${sleutel}[ \t]*$")
      string(REGEX MATCH "${sleutel}[ \t]*$" staart "${tekst}")
      string(APPEND staart " ")
    else()
      set(staart "")
    endif()
  endforeach()

  # The Recordsets of a shared table.
  if(inhoud MATCHES "${recordset_regex}")
    recordsets_van("${regels}" "${tabellen}" openingen)
    foreach(opening IN LISTS openingen)
      string(REPLACE "|" ";" delen "${opening}")
      list(GET delen 0 o_nr)
      list(GET delen 1 t)
      math(EXPR o_index "${o_nr} - 1")
      list(GET regels ${o_index} o_regel)
      getoond_van("${o_regel}" getoond)
      if(VORMEN AND ti GREATER -1)
        message("vorm|${rel}|Recordset ${t}")
      endif()
      if(ti GREATER -1)
        list(FIND rs_over_${ti} "${t}" p)
        if(p GREATER -1)
          list(REMOVE_AT rs_over_${ti} ${p})
          list(APPEND rs_toe_${ti} "${t}")
        endif()
        list(FIND rs_toe_${ti} "${t}" p)
        if(p GREATER -1)
          math(EXPR telling_toegestaan_${t} "${telling_toegestaan_${t}} + 1")
          if(LIJST)
            message("  allowed  src/${rel}:${o_nr}: ${t} (Recordset)")
          endif()
          continue()
        endif()
      endif()
      math(EXPR telling_${t} "${telling_${t}} + 1")
      math(EXPR fouten "${fouten} + 1")
      if(ti GREATER -1)
        message("src/${rel}:${o_nr}: a Recordset of ${t} that the allowlist does not name for this file: ${getoond}\n"
                "    name \"Recordset ${t}\" in the file's entry of the allowlist of cmake/shared_table_queries.cmake,"
                " with its reason, or use ${lezer_${t}}")
      else()
        message("src/${rel}:${o_nr}: ${t} opened as a Recordset outside common/tabellen: ${getoond}\n    use ${lezer_${t}}")
      endif()
    endforeach()
  endif()
endforeach()

if(bekeken EQUAL 0)
  message(FATAL_ERROR "shared_table_queries.cmake: no sources found under ${SRC}")
endif()
# A shape no query met: the query is gone (or changed), and its place must not stay open for
# another.
if(aantal_toe GREATER 0)
  math(EXPR laatste_toe "${aantal_toe} - 1")
  foreach(i RANGE ${laatste_toe})
    foreach(v IN LISTS over_${i})
      getoond_van("${v}" v)
      message("src/${pad_${i}}: the allowlist names a query the file does not hold: ${v}\n"
              "    take the shape out of its entry in cmake/shared_table_queries.cmake (or mend it to the query)")
      math(EXPR fouten "${fouten} + 1")
    endforeach()
    foreach(t IN LISTS rs_over_${i})
      message("src/${pad_${i}}: the allowlist names a Recordset the file does not open: Recordset ${t}\n"
              "    take the shape out of its entry in cmake/shared_table_queries.cmake (or mend it to the Recordset)")
      math(EXPR fouten "${fouten} + 1")
    endforeach()
  endforeach()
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
