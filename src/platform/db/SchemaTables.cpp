// The tables of "TresvanaDB.mdb": every field in stored order with its kind, size and column
// default, and every named index with its key fields. The table browser hides fields by their
// position and the master-data transfer copies the settings records field by field by
// position, so the order of the fields below belongs to the file format: append, never
// reorder.
//
// Sizes of text fields are the widest value the screens let through; where no screen limits a
// field a size is chosen and marked "(chosen)". Account numbers are at most 8 characters (the
// account width setting runs from 3 to 8), document numbers at most 10, relation numbers 10.
//
// Defaults: numbers, amounts and yes/no fields start at 0 unless noted; text fields start
// Null unless a writer relies on the column default.
#include "platform/db/Schema.h"

#include <utility>

namespace tv::db {

const std::vector<std::pair<const char*, const char*>>& initialRows();

namespace {

// The columns of an order line in stored order: Ordergegevens holds them with its own owner
// column after them, TempOrdergegevens holds them alone.
std::vector<FieldDef> orderregelVelden()
{
    return {
        {"recordcode", FieldKind::Int16, 0, "0"},
        {"Ordernr", FieldKind::Text, 10},
        {"Referentie", FieldKind::Text, 35},
        {"OrderRegelNr", FieldKind::Int16, 0, "0"},
        {"Orderdatum", FieldKind::Date8},
        {"relnr", FieldKind::Text, 10},
        {"Artnr", FieldKind::Text, 10},
        {"Omschrijving1", FieldKind::Text, 35},
        {"Omschrijving2", FieldKind::Text, 35},
        {"VerpEenheid", FieldKind::Text, 10},
        {"PrijsPer", FieldKind::Double, 0, "0"},
        {"BTWcode", FieldKind::Int16, 0, "0"},
        {"Vertcode", FieldKind::Int16, 0, "0"},
        {"Rayoncode", FieldKind::Int16, 0, "0"},
        {"Artikelgroep", FieldKind::Int16, 0, "0"},
        {"VerkoopPrijs", FieldKind::Currency, 0, "0"},
        {"Inkoopprijs", FieldKind::Currency, 0, "0"},
        {"Aantal", FieldKind::Double, 0, "0"},
        {"KortingPercentage", FieldKind::Text, 10},
        {"MagazijnBonNr", FieldKind::Text, 10}, // (chosen)
        {"Uitgeleverd", FieldKind::Int16, 0, "0"},
        {"Gefaktureerd", FieldKind::Int16, 0, "0"},
        {"Backorder", FieldKind::Int16, 0, "0"},
    };
}

} // namespace

const std::vector<TableDef>& schemaTables()
{
    static const std::vector<TableDef> tables = {
        // Artikelnummer: a text key, stored as typed and sought as that text ("012" stays "012").
        // BTWcode: the 1-based position in the VAT-code list (codes run 1..n without gaps).
        // VerpEenheid: text(10), as in Ordergegevens and FaktuurHistorie; a free line stores "-1".
        // aantallopendjaar, aantalvorigjaar: 32-bit counts (a busy article passes 32767 in a year).
        // An article number holds digits and "-", and starts with a digit.
        // Fields stand in the order a new article is written in; the browser's hidden positions count in this order.
        // Stock and year figures change by "SET x = x + ?" inside the invoicing run's transaction.
        {"Artikelen",
         {
             {"recordcode", FieldKind::Int16, 0, "0"}, // 1 = in use; the roll-over deletes every other value
             {"Artikelnummer", FieldKind::Text, 10},   // width setting is one digit, so at most 9
             {"Omschrijving1", FieldKind::Text, 35},
             {"Omschrijving2", FieldKind::Text, 35},
             {"Artikelgroep", FieldKind::Int16, 0, "0"},
             {"VerpEenheid", FieldKind::Text, 10},
             {"Eenheid", FieldKind::Int16, 0, "0"},
             {"Inkoopprijs", FieldKind::Currency, 0, "0"},
             {"Verrekenprijs", FieldKind::Double, 0, "0"},
             {"Verkoopprijs1", FieldKind::Currency, 0, "0"},
             {"Verkoopprijs2", FieldKind::Currency, 0, "0"},
             {"AdviesVerkoopprijs", FieldKind::Double, 0, "0"},
             {"BTWcode", FieldKind::Int16, 0, "0"},
             {"Relatienummer", FieldKind::Text, 10},
             {"LevArtikelnummer", FieldKind::Text, 20}, // (chosen)
             {"LevOmschrijving", FieldKind::Text, 35},  // (chosen)
             {"VOORRAAD", FieldKind::Double, 0, "0"},
             {"LevInBestelling", FieldKind::Double, 0, "0"},
             {"RelatieOrders", FieldKind::Double, 0, "0"},
             {"MinVoorraad", FieldKind::Double, 0, "0"},
             {"MaxVoorraad", FieldKind::Double, 0, "0"},
             {"aantallopendjaar", FieldKind::Int32, 0, "0"},
             {"omzetlopendjaar", FieldKind::Currency, 0, "0"},
             {"margelopendjaar", FieldKind::Currency, 0, "0"},
             {"aantalvorigjaar", FieldKind::Int32, 0, "0"},
             {"omzetvorigjaar", FieldKind::Currency, 0, "0"},
             {"margevorigjaar", FieldKind::Currency, 0, "0"},
             {"Seizoencode", FieldKind::Double, 0, "0"},
             {"Brutowinstfactor1", FieldKind::Text, 10}, // (chosen)
             {"Brutowinstfactor2", FieldKind::Text, 10}, // (chosen)
             {"Brutowinstfactor3", FieldKind::Text, 10}, // (chosen)
             {"MutatieDatum", FieldKind::Date8},
             {"Grootboeknummer", FieldKind::Text, 8},
             {"Kostenplaats", FieldKind::Int16, 0, "0"}, // the register writes -1
             {"PrijsPer", FieldKind::Double, 0, "0"},
             {"ArtikelKorting", FieldKind::Boolean, 0, "0"},
             {"ArtikelKortingPercentage", FieldKind::Double, 0, "0"},
         },
         {
             {"PrimaryKey", {"Artikelnummer"}, true},
             {"Omschrijving1", {"Omschrijving1"}},
         }},

        // GrbNrRelNrBetDatum: "" on every relation payment; only gift rows are read through it.
        // Periodenr, Dagboekcode: text as typed; the clearing-house posting writes "-1"; nothing reads them.
        // BoekstukNr: text as each posting leaves it; only shown, never compared zero-filled.
        // Betaaldatum and Boekjaar: both written; each report applies its own year rule to one of them.
        // A member's gift total counts the rows of the year with Relsoort 7.
        {"Betalingen",
         {
             {"relnr", FieldKind::Text, 10}, // a member's Regnr on gift rows
             {"Relsoort", FieldKind::Int16, 0, "0"},
             {"Faktuurnr", FieldKind::Text, 12}, // "-1" on gift rows
             {"Betaaldatum", FieldKind::Date8},
             {"bedragbetaald", FieldKind::Currency, 0, "0"},
             {"BoekstukNr", FieldKind::Text, 10},
             {"Periodenr", FieldKind::Text, 2},
             {"Dagboekcode", FieldKind::Text, 2},
             {"Boekjaar", FieldKind::Text, 4},
             {"datumOntvangen", FieldKind::Date8},
             {"GrbNrRelNrBetDatum", FieldKind::Text, 28}, // account(10) + member(10) + date(8)
         },
         {
             {"Relnr", {"relnr"}},
             {"FaktuurNr", {"Faktuurnr"}},
             {"GrbNrRelNrBetDatum", {"GrbNrRelNrBetDatum"}}, // equal keys allowed: relation payments all carry ""
             // The gift totals of a year per member, and the accounts of every member's gifts,
             // are read from these two alone.
             {"GiftJaarSom", {"Relsoort", "Boekjaar", "relnr", "bedragbetaald"}},
             {"GiftRekeningSom", {"Relsoort", "relnr", "GrbNrRelNrBetDatum", "bedragbetaald"}},
         }},

        {"BTWAangifteReknrs",
         {
             {"GrootboekReknr", FieldKind::Text, 8},
             // No default: 0 is a real return kind, and a caption without a kind leaves it Null.
             {"BTWsoort", FieldKind::Int16},
         },
         {
             {"PrimaryKey", {"GrootboekReknr"}, true},
         }},

        // BTWPercentage: text with the locale's decimal separator, "19,00"; arithmetic converts it.
        // BTWKODE: the key; codes run 1..n without gaps, so a code is also its position in the list.
        // Default rates: "0", "6" and "19", each followed by the separator and "00".
        {"BTWKodering",
         {
             {"BTWKODE", FieldKind::Int16, 0, "0"},
             {"Omschrijving", FieldKind::Text, 20},
             {"BTWPercentage", FieldKind::Text, 10}, // (chosen) "100,00" fits
             // A new code saved with neither option keeps this default: inclusive.
             {"InEx", FieldKind::Boolean, 0, "0"},
             {"GrootboekreknrInkoop", FieldKind::Text, 8},
             {"GrootboekreknrVerkoop", FieldKind::Text, 8},
         },
         {
             {"PrimaryKey", {"BTWKODE"}, true},
         }},

        // OpbrengstKostenrekening: int16, 0 cost, 1 revenue; readers test non-zero.
        // Budgetjaar: text "yyyy", a key part; converted where a year is computed.
        // Index names: BudgetIndex, BudgetJaar, Grootboekreknr.
        // Grootboekreknr index: an account's rows by year, then cost centre (the row without one, -1, first).
        // Kostenplaats: a cost-centre code, -1 none (the chart of accounts' field of that name is a yes/no flag).
        {"Budget",
         {
             {"Budgetjaar", FieldKind::Text, 4},
             {"GrootboekReknr", FieldKind::Text, 8},
             {"Kostenplaats", FieldKind::Int16, 0, "0"},
             {"BalansVerliesRekening", FieldKind::Int16, 0, "0"},
             {"OpbrengstKostenrekening", FieldKind::Int16, 0, "0"},
             {"TotaalBudget", FieldKind::Currency, 0, "0"},
             {"Verdeling", FieldKind::Int16, 0, "0"},
             {"Januari", FieldKind::Currency, 0, "0"},
             {"Februari", FieldKind::Currency, 0, "0"},
             {"Maart", FieldKind::Currency, 0, "0"},
             {"APRIL", FieldKind::Currency, 0, "0"},
             {"MEI", FieldKind::Currency, 0, "0"},
             {"JUNI", FieldKind::Currency, 0, "0"},
             {"JULI", FieldKind::Currency, 0, "0"},
             {"Augustus", FieldKind::Currency, 0, "0"},
             {"September", FieldKind::Currency, 0, "0"},
             {"Oktober", FieldKind::Currency, 0, "0"},
             {"November", FieldKind::Currency, 0, "0"},
             {"December", FieldKind::Currency, 0, "0"},
             // The screens never write the previous-year block: a new row relies on these defaults.
             {"TotaalbudgetVorigJaar", FieldKind::Currency, 0, "0"},
             {"WerkelijkVorigJaar", FieldKind::Currency, 0, "0"},
             {"OpbrengstKostenVorigJaar", FieldKind::Int16, 0, "0"},
             {"JanuariVorigJaar", FieldKind::Currency, 0, "0"},
             {"FebruariVorigJaar", FieldKind::Currency, 0, "0"},
             {"MaartVorigJaar", FieldKind::Currency, 0, "0"},
             {"AprilVorigJaar", FieldKind::Currency, 0, "0"},
             {"MeiVorigJaar", FieldKind::Currency, 0, "0"},
             {"JuniVorigJaar", FieldKind::Currency, 0, "0"},
             {"JuliVorigJaar", FieldKind::Currency, 0, "0"},
             {"AugustusVorigJaar", FieldKind::Currency, 0, "0"},
             {"SeptemberVorigJaar", FieldKind::Currency, 0, "0"},
             {"OktoberVorigJaar", FieldKind::Currency, 0, "0"},
             {"NovemberVorigJaar", FieldKind::Currency, 0, "0"},
             {"DecemberVorigJaar", FieldKind::Currency, 0, "0"},
             {"BudgetIndex", FieldKind::Text, 14}, // account(8) + cost centre(2) + year(4); position 34
         },
         {
             {"BudgetIndex", {"BudgetIndex"}, true},
             {"BudgetJaar", {"Budgetjaar"}},
             {"Grootboekreknr", {"GrootboekReknr", "Budgetjaar", "Kostenplaats"}},
         }},

        // DagboekKode: int16 key; seeks pass the code's numeric value ("05" and "5" are one journal).
        // GrootboekReknr: zeros of the account width when the journal has no own account; empty and 0 also mean none.
        // Periodenummer: text(2); a number is stored as its digits (5 gives "5").
        // BoekstukNr: text as the writer leaves it; the next-number proposal reads its numeric value.
        // SaldoControle: yes/no; any non-zero (the journal screen writes 1) reads as true.
        // Kostenplaats: an int16 column read and written nowhere.
        // Journal codes are int16 in Dagboek, Journaal and GrootboekMutaties; text compares use their digits.
        // Document numbers are text everywhere and compared by numeric value where a number is meant (some writers store them unfilled).
        {"Dagboek",
         {
             {"DagboekKode", FieldKind::Int16, 0, "0"},
             {"Omschrijving", FieldKind::Text, 30},
             {"GrootboekReknr", FieldKind::Text, 8},
             {"BoekstukNr", FieldKind::Text, 10},
             {"BoekingsDatum", FieldKind::Date8},
             {"Periodenummer", FieldKind::Text, 2},
             {"SaldoControle", FieldKind::Boolean, 0, "0"},
             {"Bankrekening", FieldKind::Text, 34},
             {"Kostenplaats", FieldKind::Int16, 0, "0"},
         },
         {
             {"PrimaryKey", {"DagboekKode"}, true},
             {"Omschrijving", {"Omschrijving"}},
         }},

        // Relsoort: int16, 0 debtor, 1 creditor; a writer without a kind leaves the default 0.
        // DagboekKode: the journal's numeric code.
        // BoekstukNr: text; carry-over mutations store "0", typed numbers keep their digits.
        // BTWKODE: -1 is "no VAT code" on the mutations of a journal entry and on VAT mutations;
        // the year-end carry and the invoice posting write 0 (no VAT code either).
        // Kostenplaats: -1 is the one "no cost centre" value written; readers also take 0 and Null as none.
        // DagboekBoekdatum: the journal code right-aligned in 2 (a leading blank), then the date.
        // Keys are built from the trimmed account number (account numbers hold no blanks).
        // BTWRekNr: a VAT mutation is written when it is non-empty after trimming and its numeric value is not 0.
        // Periode: int16, 0 to 15 (0 = opening balance; the period overview shows up to 15).
        // RecordPrinted: defaults to false, so a writer that leaves it and one that writes False agree.
        // Beginbalans: false unless the year-end carry-over writes it.
        // The row holds every field the posting writes, including those outside the short field list.
        // Index names: Grootboekreknr, BoekstukNr.
        // An account number longer than the width stays unchanged when zero-filled (an empty key would merge accounts).
        // Kostenplaats: a cost-centre code, -1 none (the chart of accounts' field of that name is a flag).
        {"GrootboekMutaties",
         {
             {"GrootboekReknr", FieldKind::Text, 8},
             {"Kostenplaats", FieldKind::Int16, 0, "0"},
             {"Boekingsjaar", FieldKind::Text, 4},
             {"Periode", FieldKind::Int16, 0, "0"},
             {"DagboekKode", FieldKind::Int16, 0, "0"},
             {"BoekstukNr", FieldKind::Text, 10},
             {"BoekingsDatum", FieldKind::Date8},
             {"Omschrijving", FieldKind::Text, 30},
             {"DCKode", FieldKind::Text, 1},
             {"Bedrag", FieldKind::Currency, 0, "0"},
             {"Subadministratie", FieldKind::Boolean, 0, "0"},
             {"RelatieNr", FieldKind::Text, 15}, // the entry line's reference
             {"Faktuurnr", FieldKind::Text, 12},
             {"BTWRekNr", FieldKind::Text, 8},
             {"BTWKODE", FieldKind::Int16, 0, "0"},
             {"BtwBedrag", FieldKind::Currency, 0, "0"},
             {"BTWEXBedrag", FieldKind::Currency, 0, "0"},
             {"Relsoort", FieldKind::Int16, 0, "0"},
             {"grbkstplindex", FieldKind::Text, 10},    // account + cost centre(2)
             {"DagboekBoekdatum", FieldKind::Text, 10}, // journal(2) + date(8)
             {"GrbrekBoekdatum", FieldKind::Text, 16},  // account + date(8)
             // Most postings leave this at the default: a new mutation is not printed yet.
             {"RecordPrinted", FieldKind::Boolean, 0, "0"},
             // Only the year-end carry-over writes this; every other mutation relies on the default.
             {"Beginbalans", FieldKind::Boolean, 0, "0"},
         },
         {
             {"Grootboekreknr", {"GrootboekReknr"}},
             {"BoekstukNr", {"BoekstukNr"}},
             {"DagboekBoekdatum", {"DagboekBoekdatum"}},
             {"GrbrekBoekdatum", {"GrbrekBoekdatum"}},
             {"Periode", {"Periode"}},
             // Internal (no screen chooses it): covers the sums per account of the VAT return
             // and the balance check, so they read the index alone.
             {"GrootboekreknrSaldo", {"GrootboekReknr", "DCKode", "Periode", "Bedrag"}},
             // Internal: one account's mutations in booking-date order (the account details).
             {"GrootboekreknrDatum", {"GrootboekReknr", "GrbrekBoekdatum"}},
             // Internal: covers the sums per account of chosen cost centres (the final balance).
             {"KostenplaatsSaldo", {"Kostenplaats", "GrootboekReknr", "DCKode", "Bedrag"}},
             // The balance list over a range of periods (and chosen cost centres) reads this alone,
             // in account order.
             {"PeriodeSaldo", {"GrootboekReknr", "Periode", "Kostenplaats", "DCKode", "Bedrag"}},
         }},

        // AfboekingsBedrag: written 0 and defaults to 0, so each screen's open-amount rule gives the same amount.
        // Faktuurdatum, Faktuurbedrag: the browser's formatter matches these spellings.
        // Betaaldatum: "" on an unpaid item; readers take "", Null and "00000000" as not paid.
        // Betalingskenmerk: the reference as entered, up to 32 characters.
        // Faktuurnr: text(12), the widest entry box.
        // An item is found by relnr and Faktuurnr, or through Faktuurnrindex with the relation kind; that index allows equal keys.
        {"OpenstaandePosten",
         {
             {"relnr", FieldKind::Text, 10},
             {"Relsoort", FieldKind::Int16, 0, "0"},
             {"Faktuurnr", FieldKind::Text, 12},
             {"Faktuurdatum", FieldKind::Date8},
             {"Faktuurbedrag", FieldKind::Currency, 0, "0"},
             {"BtwBedrag", FieldKind::Currency, 0, "0"},
             {"Ordernr", FieldKind::Text, 12},
             {"bedragbetaald", FieldKind::Currency, 0, "0"},
             {"Betaaldatum", FieldKind::Date8},
             {"Betalingskenmerk", FieldKind::Text, 32}, // most writers leave it Null
             // A new item is not yet in a collection file; only invoice entry writes it.
             {"IncassoBetalingFlag", FieldKind::Boolean, 0, "0"},
             {"AfboekingsBedrag", FieldKind::Currency, 0, "0"},
             {"Aanmaning", FieldKind::Int16, 0, "0"},
             {"Rappel", FieldKind::Int16, 0, "0"},
             {"RappelData", FieldKind::Text, 50}, // (chosen)
             {"Faktuurnrindex", FieldKind::Text, 13}, // Faktuurnr + relation kind digit
             {"IncassoStatus", FieldKind::Int16, 0, "0"},
             {"Acceptcode", FieldKind::Text, 2},
         },
         {
             {"RelNr", {"relnr"}},
             {"Faktuurnr", {"Faktuurnr"}},
             {"FaktuurnrIndex", {"Faktuurnrindex"}},
             {"BetalingsKenmerk", {"Betalingskenmerk"}},
         }},

        // Account flags: yes/no columns; the screen's 0/1 reads as false/true.
        // A subtotal line is known by the "*" in its number, not by its fields (the import writes 0 where the screen writes -1).
        // Hoofdverdichting: the sub grouping's HoofdLink.
        // BoekingsTeken: "D", "C" or "X"; empty (import) means no usual side.
        // DCpresentatie: "D", "C" or "S"; empty (import) reads as "S".
        // SoortRek: 0 balance, 1 profit and loss, any other value neither (subtotal lines hold -1).
        // GrootboekReknr: at most 8 characters; the chart import cuts longer codes to that width.
        // MutatieDatum: today, at every posting that finds the account.
        // Index name: PKNNr.
        // Field name: BTWKODE.
        // Subverdichting: -1 none; the import's 0 before the first sub grouping matches no sub grouping either.
        // Yes/no columns: readers test non-zero, so the 1 or -1 some writers store reads as true.
        {"RekeningSchema",
         {
             {"GrootboekReknr", FieldKind::Text, 8},
             {"Omschrijving", FieldKind::Text, 30},
             {"SoortRek", FieldKind::Int16, 0, "0"},
             {"Hoofdverdichting", FieldKind::Int16, 0, "0"},
             {"Subverdichting", FieldKind::Int16, 0, "0"},
             {"BTWKODE", FieldKind::Int16, 0, "0"},
             {"BTWRekening", FieldKind::Boolean, 0, "0"},
             {"BTWTeVorderen", FieldKind::Boolean, 0, "0"},
             {"BTWVoorheffing", FieldKind::Boolean, 0, "0"},
             {"Kostenplaats", FieldKind::Boolean, 0, "0"},
             {"LiquiditeitsRekening", FieldKind::Boolean, 0, "0"},
             {"MutatieVerdichting", FieldKind::Boolean, 0, "0"},
             {"BoekingsTeken", FieldKind::Text, 1},
             {"DCpresentatie", FieldKind::Text, 1},
             {"BeginsaldoDebet", FieldKind::Currency, 0, "0"},
             {"BeginsaldoCredit", FieldKind::Currency, 0, "0"},
             {"MutatieCumDebet", FieldKind::Currency, 0, "0"},
             {"MutatieCumCredit", FieldKind::Currency, 0, "0"},
             {"MutatieLopendDebet", FieldKind::Currency, 0, "0"},
             {"MutatieLopendCredit", FieldKind::Currency, 0, "0"},
             {"MutatieDatum", FieldKind::Date8},
             {"SubAdmin", FieldKind::Boolean, 0, "0"},
             {"SubadminPlus", FieldKind::Boolean, 0, "0"},
             {"SubAdminLeden", FieldKind::Boolean, 0, "0"},
             {"HoofdSubReknr", FieldKind::Text, 14}, // main(3) + sub(3) + account(8)
             {"pknnr", FieldKind::Text, 5},          // "12.34"
         },
         {
             {"PrimaryKey", {"GrootboekReknr"}, true},
             {"Omschrijving", {"Omschrijving"}},
             {"HoofdSubReknr", {"HoofdSubReknr"}},
             {"PKNNr", {"pknnr", "GrootboekReknr"}},
             {"Subverdichting", {"Subverdichting", "GrootboekReknr"}},
             // Accounts within a sub grouping come in account order.
             {"hoofdverdichting", {"Hoofdverdichting", "Subverdichting", "GrootboekReknr"}},
         }},

        // The invoicing run refuses a line whose article is gone (such a row would post as a closing row).
        // The posting deletes exactly the rows it booked, by rowid, in its transaction; rows queued meanwhile stay.
        // Line rows put discounts of codes outside 2-5 in KortingBedragNul; the closing row sums code 1 only; the posting reads the line rows.
        // Faktuurnr: text here and in OpenstaandePosten, int32 in FaktuurHistorie; seeks bind the column's kind.
        // The invoicing run writes each invoice in one transaction (rows, articles, open item, relation, counter).
        {"FaktuurMutaties",
         {
             {"recordcode", FieldKind::Int16, 0, "0"},
             {"relnr", FieldKind::Text, 10},
             {"Relsoort", FieldKind::Int16, 0, "0"},
             {"Faktuurnr", FieldKind::Text, 12},
             {"Faktuurdatum", FieldKind::Date8},
             // Line rows leave two of the three discount fields unwritten; readers sum every
             // amount column, so they all rely on the default 0.
             {"Faktuurbedrag", FieldKind::Currency, 0, "0"},
             {"Nettobedrag", FieldKind::Currency, 0, "0"},
             {"KortingBedragLaag", FieldKind::Currency, 0, "0"},
             {"KortingBedragHoog", FieldKind::Currency, 0, "0"},
             {"KortingBedragNul", FieldKind::Currency, 0, "0"},
             {"BTWBedragHoog", FieldKind::Currency, 0, "0"}, // the rounded amount, not its display text
             {"BTWBedragLaag", FieldKind::Currency, 0, "0"},
             {"GrootboekReknr", FieldKind::Text, 8}, // "0" on the closing row
             {"ArtikelNr", FieldKind::Text, 10},     // "0" on the closing row
         },
         {
             {"FaktuurNr", {"Faktuurnr"}},
             {"RelNr", {"relnr"}},
         }},

        // RelnrFaktnr index: allows equal keys (every line of an invoice carries the same value).
        // An invoice's lines are sought by relnr + Faktuurnr on RelNr; RelnrFaktnr is a derived column only ("12"+"345" = "123"+"45").
        // Faktuurdatum, BTWKODE: the browser's formatter matches these spellings.
        // Faktuurnr: int32; seeks bind an integer (a text would not match under SQLite's affinity).
        // VerpEenheid: text(10), "-1" on a free line.
        // Clearing the history takes a four-digit year and compares years as numbers ("99" must not clear everything).
        {"FaktuurHistorie",
         {
             {"recordcode", FieldKind::Int16, 0, "0"},
             {"relnr", FieldKind::Text, 10},
             {"Relsoort", FieldKind::Int16, 0, "0"},
             {"Orderdatum", FieldKind::Date8},
             {"Ordernummer", FieldKind::Int32, 0, "0"},
             {"OrderReferentie", FieldKind::Text, 35},
             {"MagazijnBonNr", FieldKind::Text, 10}, // (chosen)
             {"Faktuurnr", FieldKind::Int32, 0, "0"},
             {"Faktuurdatum", FieldKind::Date8},
             {"ArtikelNr", FieldKind::Text, 10}, // "vrij" on a free-text line
             {"ArtOmschrijving1", FieldKind::Text, 35},
             {"ArtOmschrijving2", FieldKind::Text, 35},
             {"ArtGroep", FieldKind::Int16, 0, "0"},
             {"VerpEenheid", FieldKind::Text, 10},
             {"PrijsPer", FieldKind::Double, 0, "0"},
             {"VerkoopPrijs", FieldKind::Currency, 0, "0"},
             {"Inkoopprijs", FieldKind::Currency, 0, "0"},
             {"VertKode", FieldKind::Int16, 0, "0"},
             {"RayonKode", FieldKind::Int16, 0, "0"},
             {"BTWKODE", FieldKind::Int16, 0, "0"},
             {"KortingPercentage", FieldKind::Text, 10}, // as typed; empty means no discount
             {"Aantal", FieldKind::Double, 0, "0"},
             {"AdminKosten", FieldKind::Int16, 0, "0"},
             {"Kredietbeperking", FieldKind::Int16, 0, "0"},
             {"RelnrFaktnr", FieldKind::Text, 20},
         },
         {
             {"RelnrFaktnr", {"RelnrFaktnr"}},
             {"FaktuurNr", {"Faktuurnr"}},
             {"RelNr", {"relnr", "Faktuurnr"}},
             {"Artikelnr", {"ArtikelNr"}},
             {"Artgroep", {"ArtGroep"}},
             {"Vertkode", {"VertKode"}},
             {"Rayonkode", {"RayonKode"}},
         }},

        // VerpEenheid: text(10), "-1" on a free line.
        // VerkoopPrijs: the unit price after the including-VAT conversion.
        // No owner column: the run reads and deletes only the rows of its own Ordernr and takes the invoice number atomically.
        // OrderNr index: ordered by OrderRegelNr too; a repeated line number keeps the order of adding.
        // Lines left by an ended session show again under the proposed number at the next opening.
        {"Ordergegevens",
         [] {
             std::vector<FieldDef> f = orderregelVelden();
             // Our own: the token of the invoicing screen that stored the line (db::Claimant);
             // empty for a line of no running screen.
             f.push_back({"Eigenaar", FieldKind::Text, 64});
             return f;
         }(),
         {
             {"OrderNr", {"Ordernr", "OrderRegelNr"}},
         }},

        // TempOrdergegevens: the columns of Ordergegevens and no index; nothing reads it, it is only emptied.
        {"TempOrdergegevens", orderregelVelden(), {}},

        // relnr: text zero-filled to the relation-number width; a typed number is zero-filled before seeking.
        // Code-list fields: -1 when nothing is chosen; readers take any code of 0 or below as none.
        // FaktuurPostkode, KortingsPercentage: the browser's formatter matches these spellings.
        // Relsoort: int16, 0 debtor, 1 creditor; a reader wanting "0"/"1" uses the number's digits.
        // Bedrijfswoonplaats: text(35), like the invoice town (the 325 of its entry box is a typo).
        // Index names: PrimaryKey, Bedrijfsnaam, BedrijfsWoonplaats, PostcodeHuisnrIndex.
        // Bedrijfspostkode: as saved ("1234 AB" from the register, older rows "1234AB"); readers format on output.
        // BankNr: text; the clearing-house posting writes the counter account's digits into it.
        {"RelatieGegevens",
         {
             {"relnr", FieldKind::Text, 10},
             {"Relsoort", FieldKind::Int16, 0, "0"},
             {"RecordKode", FieldKind::Int16, 0, "0"}, // 1 active, 9 deactivated
             {"bedrijfsnaam", FieldKind::Text, 40},
             {"BedrijfsKontakt", FieldKind::Text, 35},
             {"BedrijfsKontaktTelnr1", FieldKind::Text, 16},
             {"BedrijfsKontaktTelnr2", FieldKind::Text, 16},
             {"Bedrijfsadres1", FieldKind::Text, 35},
             {"bedrijfshuisnr", FieldKind::Text, 10},
             {"Bedrijfsadres2", FieldKind::Text, 35},
             {"Bedrijfspostkode", FieldKind::Text, 8},
             {"Bedrijfswoonplaats", FieldKind::Text, 35},
             {"BedrijfsLandkode", FieldKind::Int16, 0, "0"},
             {"BedrijfsAdelKode", FieldKind::Int16, 0, "0"},
             {"BedrijfsTitelKode", FieldKind::Int16, 0, "0"},
             {"Faktuurnaam", FieldKind::Text, 40},
             {"Faktuuradres1", FieldKind::Text, 35},
             {"FaktuurHuisnr", FieldKind::Text, 10},
             {"FaktuurAdres2", FieldKind::Text, 35},
             {"FaktuurPostkode", FieldKind::Text, 8},
             {"FaktuurWoonplaats", FieldKind::Text, 35},
             {"Faktuurkontakt", FieldKind::Text, 35},
             {"FaktuurKontaktTelnr1", FieldKind::Text, 16},
             {"FaktuurKontaktTelnr2", FieldKind::Text, 16},
             {"FaktuurLandkode", FieldKind::Int16, 0, "0"},
             {"FaktuurAdelKode", FieldKind::Int16, 0, "0"},
             {"FaktuurTitelKode", FieldKind::Int16, 0, "0"},
             {"KVKNR", FieldKind::Text, 10},
             {"KvkPlaats", FieldKind::Text, 24},
             {"TelefoonNr1", FieldKind::Text, 16},
             {"TelefoonNr2", FieldKind::Text, 16},
             {"Faxnr", FieldKind::Text, 16},
             {"Email", FieldKind::Text, 100}, // (chosen) the box has no limit
             {"PostbankNr", FieldKind::Text, 34},
             {"BankNr", FieldKind::Text, 34},
             {"SALDO", FieldKind::Currency, 0, "0"},
             {"LIMIET", FieldKind::Currency, 0, "0"},
             {"BetaalDagen", FieldKind::Int16, 0, "0"},
             {"Relatiegroep", FieldKind::Int16, 0, "0"},
             {"MailKode", FieldKind::Int16, 0, "0"},
             {"VertKode", FieldKind::Int16, 0, "0"},
             {"RayonKode", FieldKind::Int16, 0, "0"},
             {"Verzendwijze", FieldKind::Int16, 0, "0"},
             {"Aanmaning", FieldKind::Int16, 0, "0"},
             {"Prijskode", FieldKind::Int16, 0, "0"},
             {"BETAALWIJZE", FieldKind::Int16, 0, "0"},
             // Text: the register stores the box text unchanged (" " when empty); readers take
             // its numeric value.
             {"KortingsPercentage", FieldKind::Text, 5},
             {"BTWPlicht", FieldKind::Boolean, 0, "0"},
             {"BTWNr", FieldKind::Text, 10},
             {"Memoveld", FieldKind::Memo},
             {"MutatieDatum", FieldKind::Date8},
             {"PostcodeHuisnrIndex", FieldKind::Text, 18}, // postcode without blanks + house number
             {"omzetlopendjaar", FieldKind::Currency, 0, "0"},
             {"winstlopendjaar", FieldKind::Currency, 0, "0"},
             {"omzetvorigjaar", FieldKind::Currency, 0, "0"},
             {"winstvorigjaar", FieldKind::Currency, 0, "0"},
             // (ours) for the SEPA files: the BIC of the account (optional), the direct-debit
             // mandate's id, its signing date and its sequence type ("FRST" until its first
             // collection is exported, then "RCUR"; "OOFF" for a one-off; empty reads as "FRST").
             {"BIC", FieldKind::Text, 11},
             {"MandaatId", FieldKind::Text, 35},
             {"MandaatDatum", FieldKind::Date8},
             {"MandaatSoort", FieldKind::Text, 4},
         },
         {
             {"PrimaryKey", {"relnr"}, true},
             {"Bedrijfsnaam", {"bedrijfsnaam"}},
             {"BedrijfsPostkode", {"Bedrijfspostkode"}},
             {"BedrijfsWoonplaats", {"Bedrijfswoonplaats"}},
             {"BankNr", {"BankNr"}},
             {"PostbankNr", {"PostbankNr"}},
             {"PostcodeHuisnrIndex", {"PostcodeHuisnrIndex"}},
         }},

        // An empty table means no closing text on any invoice.
        // sluitregelmemo: defaults to "", never Null.
        // The screen edits the first row (lowest rowid) and adds one only to an empty table, so there is never a second.
        {"Sluitregel",
         {
             {"sluitregelmemo", FieldKind::Memo, 0, "''"},
         },
         {}},

        // FAKTNR: text(10) of digits; readers take its numeric value ("20010000" and 20010000 give the same next number).
        // PakketNummer: text; the new-year record writes a fixed five-digit text; nothing reads it.
        // Denominatie: 0 in a new year's record, 3 in one the settings screen makes.
        // RelatieNr: text of digits; after a new relation it holds the number's digits without leading zeros.
        // RelNrInc: int16 (its box takes two digits).
        // Prospectnummer, Ordernummer, Regnr: int32 (their boxes take six digits).
        // Huisnummer: text(10); Woonplaats: text(30), the larger of the two entry boxes.
        // LidNummer, Gezinsnummer: the last number given, text of digits ("" before the first member).
        // PositiesSubTelling: int16, at most 2.
        // Periode: int16; a new year writes 1, the settings screen 0; nothing reads it.
        {"UserGegevens",
         {
             {"Administratienummer", FieldKind::Text, 2},
             {"Naam", FieldKind::Text, 30},
             {"Adres", FieldKind::Text, 30},
             {"Huisnummer", FieldKind::Text, 10},
             {"Postkode", FieldKind::Text, 8}, // without blanks
             {"Woonplaats", FieldKind::Text, 30},
             {"Boekjaar", FieldKind::Text, 4},
             {"Periode", FieldKind::Int16, 0, "0"},
             {"KontaktPersoon", FieldKind::Text, 30},
             {"PostAdres", FieldKind::Text, 30},
             {"PostHuisnummer", FieldKind::Text, 10},
             {"PostPostkode", FieldKind::Text, 8},
             {"PostWoonplaats", FieldKind::Text, 24},
             {"Email", FieldKind::Text, 100}, // (chosen) the box has no limit
             {"TelefoonNr", FieldKind::Text, 15},
             {"MobielNr", FieldKind::Text, 15},
             {"Faxnr", FieldKind::Text, 15},
             {"GiroNr", FieldKind::Text, 34},
             {"BankNr", FieldKind::Text, 34}, // a dotted text of another length keeps its dots
             {"BankRelatie", FieldKind::Text, 20},
             {"GiroNrBank", FieldKind::Text, 10},
             {"BTWOptie", FieldKind::Boolean, 0, "0"},
             {"BTWNr", FieldKind::Text, 15},
             {"KVKNR", FieldKind::Text, 10},
             {"KvkPlaats", FieldKind::Text, 24},
             {"DebiteurDagen1", FieldKind::Int16, 0, "0"},
             {"DebiteurDagen2", FieldKind::Int16, 0, "0"},
             {"DebiteurDagen3", FieldKind::Int16, 0, "0"},
             {"KrediteurDagen1", FieldKind::Int16, 0, "0"},
             {"KrediteurDagen2", FieldKind::Int16, 0, "0"},
             {"KrediteurDagen3", FieldKind::Int16, 0, "0"},
             {"RelatieNr", FieldKind::Text, 10},
             {"RelNrInc", FieldKind::Int16, 0, "0"},
             {"FAKTNR", FieldKind::Text, 10},
             {"GrbrekResultaat", FieldKind::Text, 8},
             {"GrbRekBetVerschil", FieldKind::Text, 8},
             {"GrbRekEuroVerschil", FieldKind::Text, 8},
             {"GrbRekUitzoeken", FieldKind::Text, 8},
             {"GrbRekDebiteuren", FieldKind::Text, 8},
             {"GrbRekCrediteuren", FieldKind::Text, 8},
             {"GrbrekKortingHoog", FieldKind::Text, 8},
             {"GrbrekKortingLaag", FieldKind::Text, 8},
             {"GrbrekKortingNul", FieldKind::Text, 8},
             {"PositiesGrbnr", FieldKind::Int16, 0, "0"},
             {"PositiesRelnr", FieldKind::Int16, 0, "0"},
             {"PositiesArtnr", FieldKind::Int16, 0, "0"},
             {"PositiesFaktnr", FieldKind::Int16, 0, "0"},
             {"PositiesBoeknr", FieldKind::Int16, 0, "0"},
             {"PositiesSubTelling", FieldKind::Int16, 0, "0"},
             {"EtiketHorizontaal", FieldKind::Int16, 0, "0"},
             {"EtiketVertikaal", FieldKind::Int16, 0, "0"},
             {"EtiketRuimte", FieldKind::Int16, 0, "0"},
             {"EtiketLinkerSpatie", FieldKind::Int16, 0, "0"},
             {"EtiketKopSpatie", FieldKind::Int16, 0, "0"},
             {"StandaardEtiket8X3", FieldKind::Text, 20}, // "3/8/1/2/2"
             {"StandaardEtiket8X2", FieldKind::Text, 20},
             {"StandaardEtiket7X3", FieldKind::Text, 20},
             {"StandaardEtiket7X2", FieldKind::Text, 20},
             {"PakketNummer", FieldKind::Text, 10},
             {"VersieNummer", FieldKind::Text, 3}, // the first three characters of the version
             {"TelebankPad", FieldKind::Text, 255}, // (chosen) a folder
             {"vvbpad", FieldKind::Text, 255},      // (chosen) a folder
             {"EuroValuta", FieldKind::Boolean, 0, "0"},
             {"Telebank", FieldKind::Int16, 0, "0"},
             {"Prospectnummer", FieldKind::Int32, 0, "0"},
             {"Ordernummer", FieldKind::Int32, 0, "0"},
             {"incassantnaam", FieldKind::Text, 30},
             {"incassorekening", FieldKind::Text, 34},
             {"Regnr", FieldKind::Int32, 0, "0"},
             {"RegNrGemeente", FieldKind::Text, 10},
             {"Classisnr", FieldKind::Text, 10},
             // Also the layout test: the field must exist and hold Null or a whole number.
             {"Denominatie", FieldKind::Int16, 0, "0"},
             {"subadminsoort", FieldKind::Int16, 0, "0"},
             {"LidNummer", FieldKind::Text, 10},
             {"Gezinsnummer", FieldKind::Text, 10},
             {"Roepnaam", FieldKind::Text, 3}, // whole years
             // The new-year record does not write the next five; they take this default (No).
             {"EigenEtiketLayout", FieldKind::Boolean, 0, "0"},
             {"StandaardEtiketLayout8X3", FieldKind::Boolean, 0, "0"},
             {"StandaardEtiketLayout8X2", FieldKind::Boolean, 0, "0"},
             {"StandaardEtiketLayout7X3", FieldKind::Boolean, 0, "0"},
             {"StandaardEtiketLayout7X2", FieldKind::Boolean, 0, "0"},
             // (ours) the creditor identifier of the SEPA collections and the own account's BIC.
             {"IncassantId", FieldKind::Text, 35},
             {"BIC", FieldKind::Text, 11},
         },
         {}},

        // Administratienummer: the 2-character number; PrimaryKey is it plus Boekjaar, sought in two parts (one record after each opening).
        {"AdminGegevens",
         {
             {"Administratienummer", FieldKind::Text, 2},
             {"Naam", FieldKind::Text, 30},
             {"Adres", FieldKind::Text, 30},
             {"Huisnummer", FieldKind::Text, 10},
             {"Postkode", FieldKind::Text, 8},
             {"Woonplaats", FieldKind::Text, 30},
             {"Boekjaar", FieldKind::Text, 4},
             {"VersieNr", FieldKind::Text, 4}, // "2008"
             {"VersieDatum", FieldKind::Date8},
         },
         {
             {"PrimaryKey", {"Administratienummer", "Boekjaar"}, true},
         }},

        // HoofdOmschrijving: text(30); the chart import cuts main-grouping descriptions to 30 too.
        // Hoofdverdichting: the whole-number value of the typed text; a text without one ("-", "1-2") is refused.
        {"Hoofdverdichting",
         {
             {"Hoofdverdichting", FieldKind::Int16, 0, "0"},
             {"HoofdOmschrijving", FieldKind::Text, 30},
         },
         {
             {"PrimaryKey", {"Hoofdverdichting"}, true},
         }},

        // SubOmschrijving: text(30); the chart import cuts sub-grouping descriptions to 30 too.
        // Subverdichting: the whole-number value of the typed text; a text without one ("-", "1-2") is refused.
        {"Subverdichting",
         {
             {"Subverdichting", FieldKind::Int16, 0, "0"},
             {"SubOmschrijving", FieldKind::Text, 30},
             {"HoofdLink", FieldKind::Int16, 0, "0"},
         },
         {
             {"PrimaryKey", {"Subverdichting"}, true},
             // Sub groupings of one main grouping come in number order.
             {"Hoofdlink", {"HoofdLink", "Subverdichting"}},
         }},

        // DagboekKode: int16, the numeric value of the journal field.
        // Periode: int16, the numeric value of the period field (0 = opening balance; the posting tests it as a number).
        // Relsoort: int16 that no entry screen fills (default 0); the posting copies it as stored.
        // FAKTNR: defaults to "", so a new correction line gets an empty invoice number like every other writer.
        // Lines run 1..n, except after posted lines in invoice entry; BoekstukRecordTeller is unique either way.
        // Index names: BoekstukRecordTeller, BoekstukNr.
        {"Journaal",
         {
             {"RecordTeller", FieldKind::Int16, 0, "0"},
             {"RecordKode", FieldKind::Int16, 0, "0"},
             {"GrootboekReknr", FieldKind::Text, 8},
             {"Kostenplaats", FieldKind::Int16, 0, "0"},
             {"Boekingsjaar", FieldKind::Text, 4},
             {"Periode", FieldKind::Int16, 0, "0"},
             {"DagboekKode", FieldKind::Int16, 0, "0"},
             {"BoekstukNr", FieldKind::Text, 10},
             {"BoekingsDatum", FieldKind::Date8},
             {"Omschrijving", FieldKind::Text, 30},
             {"DCKode", FieldKind::Text, 1},
             {"Bedrag", FieldKind::Currency, 0, "0"},
             {"BtwBedrag", FieldKind::Currency, 0, "0"},
             {"BTWEXBedrag", FieldKind::Currency, 0, "0"},
             {"BTWKODE", FieldKind::Int16, 0, "0"},
             {"BTWOptieTeVorderen", FieldKind::Boolean, 0, "0"},
             {"BTWOptieTeBetalen", FieldKind::Boolean, 0, "0"},
             {"BTWRekNr", FieldKind::Text, 8},
             {"SubAdmin", FieldKind::Boolean, 0, "0"},
             // Journal correction adds lines without writing this and relies on the default.
             {"FAKTNR", FieldKind::Text, 12, "''"},
             {"relnr", FieldKind::Text, 15}, // the line's sub-administration reference
             {"BoekStukRecordTeller", FieldKind::Text, 13}, // document(10) + line(3)
             {"MutatieGeboekt", FieldKind::Boolean, 0, "0"},
             {"DatumMutatieGeboekt", FieldKind::Date8}, // "00000000" while unposted
             {"Relsoort", FieldKind::Int16, 0, "0"},
         },
         {
             // A document's lines come in line order.
             {"BoekstukNr", {"BoekstukNr", "RecordTeller"}},
             {"BoekstukRecordTeller", {"BoekStukRecordTeller"}, true},
         }},

        // Jaar: text(4); relation and own-member rows write "" and the fiscal year.
        // Relsoort: int16; member-database rows hold -1 (a number, not the text "-1").
        // MaandBetaald: 0 to 12, 0 no month.
        // BoekstukNr: zero-filled text; the overview compares it as a number.
        // MutatieGeboekt: Null allowed (default false) and Null counts as posted, so such a row is never deleted as unposted.
        // Grootboeknr: a double, the account's numeric value as the own-member dialog writes it (zero-filled to 10 in the gift key).
        {"JournaalSubAdministratie",
         {
             {"BoekStukRecordTeller", FieldKind::Text, 13},
             {"BoekstukNr", FieldKind::Text, 10},
             {"subadmsoort", FieldKind::Int16, 0, "0"},
             {"relnr", FieldKind::Text, 10},
             {"FAKTNR", FieldKind::Text, 12},
             {"Relsoort", FieldKind::Int16, 0, "0"},
             // Member-database rows add to or subtract from a new row, so it must start at 0.
             {"Bedrag", FieldKind::Currency, 0, "0"},
             {"LokaalNr", FieldKind::Text, 10},
             {"Jaar", FieldKind::Text, 4},
             {"FondsNr", FieldKind::Int16, 0, "0"},
             {"BETAALWIJZE", FieldKind::Int16, 0, "0"},
             {"MaandBetaald", FieldKind::Int16, 0, "0"},
             {"BankNr", FieldKind::Text, 34},
             {"PostbankNr", FieldKind::Text, 34},
             {"Grootboeknr", FieldKind::Double, 0, "0"},
             {"MutatieGeboekt", FieldKind::Boolean, 0, "0"},
             {"datumOntvangen", FieldKind::Date8},
         },
         {
             {"BoekstukRecordTeller", {"BoekStukRecordTeller"}},
             {"BoekStukNr", {"BoekstukNr"}},
             {"RelNr", {"relnr"}},
             {"LokaalNr", {"LokaalNr"}},
         }},

        // Achternaam: exactly as typed (a name prefix stays where it was typed).
        // Geslacht: 0 man, 1 woman, 2 not applicable; labels print "Mevr." for anything but 0.
        // recordcode: 9 struck off; there is no way back to 1.
        // A member's gift total counts the rows of the year with Relsoort 7.
        {"LedenGegevens",
         {
             {"Regnr", FieldKind::Text, 10},
             {"gezinsNr", FieldKind::Text, 10},
             {"Achternaam", FieldKind::Text, 40},
             {"Voorletters", FieldKind::Text, 40},
             {"Roepnaam", FieldKind::Text, 40},
             {"Geslacht", FieldKind::Int16, 0, "0"},
             {"Adres", FieldKind::Text, 35},
             {"Huisnr", FieldKind::Text, 10},
             {"Postcode", FieldKind::Text, 8},
             {"Woonplaats", FieldKind::Text, 35}, // the 325 of the entry box is a typo for 35
             {"Land", FieldKind::Text, 40},
             {"Gebdatum", FieldKind::Date8},
             {"TelefoonNr", FieldKind::Text, 16},
             {"MobielNr", FieldKind::Text, 16},
             {"BankNr", FieldKind::Text, 34},
             {"PostbankNr", FieldKind::Text, 34},
             {"Gezinsrelatie", FieldKind::Int16, 0, "0"},
             {"Burgstaat", FieldKind::Int16, 0, "0"},
             {"lidsoort", FieldKind::Int16, 0, "0"},
             {"Relatiecode", FieldKind::Int16, 0, "0"},
             {"mailingcode", FieldKind::Int16, 0, "0"},
             {"BETAALWIJZE", FieldKind::Int16, 0, "0"},
             {"Email", FieldKind::Text, 100}, // (chosen) the box has no limit
             {"LidMemo", FieldKind::Memo},
             {"MutatieDatum", FieldKind::Date8},
             {"recordcode", FieldKind::Int16, 0, "0"},
         },
         {
             {"PrimaryKey", {"Regnr"}, true},
             {"GezinsNr", {"gezinsNr"}},
             {"Achternaam", {"Achternaam"}},
             {"Postcode", {"Postcode"}},
             {"Woonplaats", {"Woonplaats"}},
             {"BankNr", {"BankNr"}},
             {"PostbankNr", {"PostbankNr"}},
         }},
        // Our own: the documents taken out of the ledger for correction (Soort "C": number,
        // journal, who, where, since when, and the lock token of the claiming program), and the
        // mark that the account balances must be rebuilt from the mutations (Soort "H").
        {"CorrectieInBehandeling",
         {
             {"Soort", FieldKind::Text, 1},
             {"BoekstukNr", FieldKind::Text, 20},
             {"DagboekKode", FieldKind::Int16, 0, "0"},
             {"Gebruiker", FieldKind::Text, 50},
             {"Computer", FieldKind::Text, 100},
             {"Start", FieldKind::Text, 14},
             {"Claimant", FieldKind::Text, 64},
         },
         {
             {"PrimaryKey", {"Soort", "BoekstukNr"}, true},
         }},
        // The bank statement lines posted: each line's identity at its bank with the
        // document that booked it, so that a statement read again leaves them out.
        {"Telebankkenmerken",
         {
             {"Kenmerk", FieldKind::Text, 200},
             {"DagboekKode", FieldKind::Int16, 0, "0"},
             {"BoekstukNr", FieldKind::Text, 20},
             {"Boekingsjaar", FieldKind::Text, 4},
         },
         {
             {"PrimaryKey", {"Kenmerk"}, true},
         }},
        // The bank statement lines posted, by what each says (its own account, booking date,
        // side and amount, the bank's reference, the counter account and its text's letters and
        // digits), with the document that booked it: a statement read again, in the bank's
        // other format or in an overlapping download leaves them out.
        {"Telebankregels",
         {
             {"Rekening", FieldKind::Text, 34},
             {"Boekdatum", FieldKind::Date8},
             {"Zijde", FieldKind::Text, 1},
             {"Bedrag", FieldKind::Currency},
             {"Bankreferentie", FieldKind::Text, 64},
             {"Tegenrekening", FieldKind::Text, 34},
             {"Tekst", FieldKind::Text, 140},
             {"DagboekKode", FieldKind::Int16, 0, "0"},
             {"BoekstukNr", FieldKind::Text, 20},
             {"Boekingsjaar", FieldKind::Text, 4},
             // A line that is one transaction of a batch entry: the entry's own reference and
             // amount, by which the bank's other format knows it as one line.
             {"Postreferentie", FieldKind::Text, 64},
             {"Postbedrag", FieldKind::Currency},
             // A line of the program's own collection or payment (or its return): the end-to-end
             // id, what it settled on its item (took back, for a return) and what of it went to
             // the suspense account with the item named (came off it again, for a return).
             {"EindeTotEinde", FieldKind::Text, 35},
             {"Verrekend", FieldKind::Currency},
             {"Uitzoekrest", FieldKind::Currency},
         },
         {
             {"RekeningDatum", {"Rekening", "Boekdatum"}},
             {"EindeTotEinde", {"EindeTotEinde"}},
         }},
        // Our own: the transactions of the program's own SEPA batches (each PmtInf of a
        // collection or payment file), by the batch's payment information id, with the side the
        // bank books them on ("C" a collection, "D" a payment): a statement line that books such
        // a batch as one amount is read as its transactions.
        {"Betaalbestandposten",
         {
             {"Batch", FieldKind::Text, 35},
             {"Zijde", FieldKind::Text, 1},
             {"EindeTotEinde", FieldKind::Text, 35},
             {"Bedrag", FieldKind::Currency},
             {"Tegenrekening", FieldKind::Text, 34},
             {"Naam", FieldKind::Text, 70},
             {"Omschrijving", FieldKind::Text, 140},
         },
         {
             {"Batch", {"Batch"}},
         }},
        // Our own: a payment or collection file being put in its folder, with its items marked
        // exported in the same transaction (Stap 1) or not yet (Stap 0); the claim token of the
        // exporting program, the folder, the temporary and the final file name, the rows of
        // OpenstaandePosten it marks, the relations whose first collection it holds and the
        // earlier batch's files that go once it is in place (one per line).
        {"BetaalbestandInBehandeling",
         {
             {"Claimant", FieldKind::Text, 64},
             {"Map", FieldKind::Memo},
             {"Bestand", FieldKind::Text, 255},
             {"Tijdelijk", FieldKind::Text, 255},
             {"Stap", FieldKind::Int16, 0, "0"},
             {"Posten", FieldKind::Memo},
             {"Eerste", FieldKind::Memo},
             {"Opruimen", FieldKind::Memo},
         },
         {
             {"PrimaryKey", {"Claimant"}, true},
         }},
        // Our own: the general information typed on an annual report's first screen, per kind
        // of report (0 the church council's, 1 the deacons'), by the number of its field.
        {"JaarrapportAlgemeen",
         {
             {"Soort", FieldKind::Int16, 0, "0"},
             {"Veld", FieldKind::Int16, 0, "0"},
             {"Tekst", FieldKind::Text, 100},
         },
         {
             {"PrimaryKey", {"Soort", "Veld"}, true},
         }},
    };
    return tables;
}

// Rows a new initial database holds. None: the settings record, the VAT codes and the
// journals are all made by the program on first use (the settings screen adds the five
// default VAT codes when VAT is switched on).
const std::vector<std::pair<const char*, const char*>>& initialRows()
{
    static const std::vector<std::pair<const char*, const char*>> rows;
    return rows;
}

} // namespace tv::db
