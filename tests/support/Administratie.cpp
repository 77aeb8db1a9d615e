/*
 * Fills the database of a year with test rows, through chainable methods that share one
 * transaction. Each row method hands its values to voerUit, which runs a prepared statement that
 * opdracht keeps for reuse. The boekstuk methods also add up their amounts per account in saldi_,
 * and these reach the accounts only in klaar, which then restores the dropped indexes and commits.
 * The destructor calls klaar itself, unless an exception is passing through: then all rows are
 * rolled back. After klaar a further row throws. Cost centres are the exception, as they go to a
 * file outside the transaction.
 */
#include "support/Administratie.h"

#include "common/Bestand.h"
#include "common/CodeLijst.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "common/tabellen/Budgetten.h"
#include "entry/SubAdministratie.h"
#include "entry/posting.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"

#include <algorithm>
#include <exception>
#include <sqlite3.h>

namespace tv::test {

// A prepared statement with the literal it was made from; the address of that literal is its key.
// There is no destructor, so whoever clears opdrachten_ must first give each st back through
// db_.release.
struct Administratie::Opdracht {
    const char* sql;
    sqlite3_stmt* st;
};

// Keeps the number of exceptions under way at this moment. The destructor compares with it, so an
// object made while another exception is being handled by a destructor still commits normally.
Administratie::Administratie(db::Database& d, const QString& codeLijstMap)
    : db_(d), codeLijstMap_(codeLijstMap), tx_(std::make_unique<db::Transaction>(d)),
      uncaught_(std::uncaught_exceptions())
{
}

// The session's DataPad becomes the folder in which kostenplaats writes its file.
Administratie::Administratie(common::Session& s) : Administratie(s.database(), s.DataPad) {}

// Marked noexcept(false) because klaar can throw when a statement or the commit fails. A
// destructor is noexcept by default, and such an error would then end the program instead of
// failing the test.
Administratie::~Administratie() noexcept(false)
{
    if (!tx_)
        return;
    // More exceptions than at construction, say 1 against 0, means that this object is being
    // destroyed by one. Nothing is finished then: a second exception thrown from here would
    // terminate the program.
    if (std::uncaught_exceptions() > uncaught_) {
        for (auto& o : opdrachten_)
            db_.release(o->st);
        opdrachten_.clear();
        tx_.reset(); // rolled back
        return;
    }
    klaar();
}

// Finishes the book; a second call does nothing. When it throws before the commit, tx_ is still
// set, and the destructor that the exception then runs rolls everything back.
void Administratie::klaar()
{
    if (!tx_)
        return;
    // Comes first, as it still writes through voerUit, which needs the open transaction and may
    // prepare one more statement.
    schrijfSaldi();
    for (auto& o : opdrachten_)
        db_.release(o->st);
    opdrachten_.clear();
    // The indexes are built once over all rows instead of being kept up row by row. A UNIQUE one
    // checks for duplicates only here, so a double row is reported at this point and not at the
    // call that wrote it.
    for (const QString& sql : std::as_const(indexen_))
        db_.execute(sql);
    indexen_.clear();
    tx_->commit();
    // The empty tx_ is the mark for "finished" that voerUit, klaar and the destructor test.
    tx_.reset();
}

// Drops the indexes of a table and keeps their CREATE statements for klaar, for tests that write
// many rows. Calling it again for the same table finds no indexes any more and changes nothing.
// Until klaar has run, queries on the table do without them.
Administratie& Administratie::indexenAchteraf(const QString& tabel)
{
    QStringList namen;
    // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no sql text. They are left
    // out, as they can be neither dropped nor made again by a statement.
    auto q = db_.query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"
                                      " COLLATE NOCASE AND sql IS NOT NULL"),
                       {tabel});
    // The names are gathered first and dropped after the last row: SQLite refuses to drop an index
    // while a SELECT is still being read.
    while (q.next()) {
        namen << q.value(0).toString();
        indexen_ << q.value(1).toString();
    }
    for (const QString& naam : std::as_const(namen))
        db_.execute(QStringLiteral("DROP INDEX \"%1\"").arg(naam));
    return *this;
}

// The argument must be a string literal. A buffer filled anew with other text would keep its
// address and so get the statement of the earlier text. Each entry has its own allocation, so the
// returned reference stays good when the list grows.
Administratie::Opdracht& Administratie::opdracht(const char* sql)
{
    // One statement per kind of row, prepared once: compared by address, as each comes from
    // one literal below.
    for (auto& o : opdrachten_)
        if (o->sql == sql)
            return *o;
    opdrachten_.push_back(std::make_unique<Opdracht>(Opdracht{sql, db_.prepare(QString::fromLatin1(sql))}));
    return *opdrachten_.back();
}

// Binds by position, so the values must stand in the order of the column list in the SQL. There
// must be one for each question mark: sqlite3_reset keeps old bindings, and a value left out would
// repeat that of the previous row.
void Administratie::voerUit(Opdracht& o, std::initializer_list<db::Value> waarden)
{
    if (!tx_)
        throw std::logic_error("Administratie: written after klaar()");
    // SQLite numbers its parameters from 1.
    int i = 1;
    for (const db::Value& v : waarden)
        db::bindValue(o.st, i++, v);
    const int rc = sqlite3_step(o.st);
    // Reset before rc is judged, so that the statement is ready for the next row whether or not
    // this one went in.
    sqlite3_reset(o.st);
    db_.noteWrite(); // recordsets read again what they read ahead
    // The first 40 characters are enough to show the table, as in "INSERT INTO UserGegevens
    // (Boekjaar, suba".
    if (rc != SQLITE_DONE)
        db_.fail(QStringLiteral("Administratie: %1").arg(QLatin1String(o.sql).left(40)));
}

namespace {

// A text left out is bound as an empty db::Value and not as "", so that a test can have a field
// without a value as well as one with an empty text.
db::Value tekst(const std::optional<QString>& t) { return t ? db::Value(*t) : db::Value(); }

} // namespace

// Each call inserts a row; a second call does not change the settings written by the first.
Administratie& Administratie::instellingen(const InstellingVelden& v)
{
    voerUit(opdracht("INSERT INTO UserGegevens (Boekjaar, subadminsoort, BTWOptie, PositiesBoeknr, GrbRekDebiteuren,"
                     " GrbrekKortingHoog, GrbrekKortingLaag, GrbrekKortingNul, GrbRekCrediteuren, GrbRekUitzoeken,"
                     " PositiesGrbnr, Telebank, TelebankPad, Roepnaam, LidNummer, Gezinsnummer, FAKTNR)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {v.boekjaar, v.subadminsoort, v.btwOptie, v.positiesBoeknr, tekst(v.debiteuren), tekst(v.kortingHoog),
             tekst(v.kortingLaag), tekst(v.kortingNul), tekst(v.crediteuren), tekst(v.uitzoeken), v.positiesGrbnr,
             v.telebank, tekst(v.telebankPad), tekst(v.roepnaam), tekst(v.lidNummer), tekst(v.gezinsnummer),
             tekst(v.faktnr)});
    return *this;
}

// The discounts go in as low, high, zero, but the VAT amounts as high, low. The values are matched
// by place alone, so a swap of two amounts would give no error.
Administratie& Administratie::faktuurMutatie(const FaktuurMutatieVelden& v)
{
    voerUit(opdracht("INSERT INTO FaktuurMutaties (recordcode, relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag,"
                     " Nettobedrag, KortingBedragLaag, KortingBedragHoog, KortingBedragNul, BTWBedragHoog, BTWBedragLaag,"
                     " GrootboekReknr, ArtikelNr) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {v.relnr, v.soort, v.faktuurnr, v.datum, v.faktuurbedrag, v.nettobedrag, v.kortingLaag, v.kortingHoog,
             v.kortingNul, v.btwHoog, v.btwLaag, tekst(v.grootboekReknr), tekst(v.artikelNr)});
    return *this;
}

// One date serves as order date and invoice date, and one number as order number and invoice
// number. RelnrFaktnr joins relation and invoice without a separator: relation "1001" with invoice
// 25 gives "100125".
Administratie& Administratie::faktuurHistorie(const QString& relnr, const FaktuurHistorieVelden& v)
{
    voerUit(opdracht("INSERT INTO FaktuurHistorie (recordcode, relnr, Relsoort, Orderdatum, Ordernummer, OrderReferentie,"
                     " Faktuurnr, Faktuurdatum, ArtikelNr, ArtOmschrijving1, ArtOmschrijving2, PrijsPer, VerkoopPrijs,"
                     " BTWKODE, KortingPercentage, Aantal, RelnrFaktnr, ArtGroep, VertKode, RayonKode) VALUES (1, ?, ?, ?,"
                     " ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {relnr, v.soort, v.datum, v.faktuurnr, tekst(v.referentie), v.faktuurnr, v.datum, v.artikelNr, v.omschrijving,
             tekst(v.omschrijving2), v.prijsPer, v.prijs, v.btwKode, tekst(v.korting), v.aantal,
             relnr + QString::number(v.faktuurnr), v.artGroep, v.vertKode, v.rayonKode});
    return *this;
}

Administratie& Administratie::hoofdverdichting(int nr, const QString& omschrijving)
{
    voerUit(opdracht("INSERT INTO Hoofdverdichting (Hoofdverdichting, HoofdOmschrijving) VALUES (?, ?)"),
            {nr, omschrijving});
    return *this;
}

// hoofd is the number given to hoofdverdichting; this method does not look whether that row is
// there.
Administratie& Administratie::subverdichting(int nr, const QString& omschrijving, int hoofd)
{
    voerUit(opdracht("INSERT INTO Subverdichting (Subverdichting, SubOmschrijving, HoofdLink) VALUES (?, ?, ?)"),
            {nr, omschrijving, hoofd});
    return *this;
}

// The balances given here are the starting figures, and klaar adds the amounts of boekstuk to
// them. An account made with beginD 100 and booked for 50 debit in period 0 ends with an opening
// debit of 150.
Administratie& Administratie::rekening(const QString& nr, const QString& omschrijving, const RekeningVelden& v)
{
    voerUit(opdracht("INSERT INTO RekeningSchema (GrootboekReknr, Omschrijving, SoortRek, Hoofdverdichting,"
                     " Subverdichting, BTWKODE, BTWRekening, BTWTeVorderen, BTWVoorheffing, Kostenplaats,"
                     " LiquiditeitsRekening, MutatieVerdichting, BoekingsTeken, DCpresentatie, BeginsaldoDebet,"
                     " BeginsaldoCredit, MutatieCumDebet, MutatieCumCredit, MutatieLopendDebet, MutatieLopendCredit,"
                     " MutatieDatum, SubAdmin, SubadminPlus, SubAdminLeden, HoofdSubReknr, pknnr)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {nr, omschrijving, v.soort, v.hoofd, v.sub, v.btwKode, v.btwRekening, v.btwTeVorderen, v.btwVoorheffing,
             v.kostenplaats, v.liquiditeit, v.mutatieVerdichting, tekst(v.boekingsTeken), tekst(v.dcPresentatie),
             v.beginD, v.beginC, v.cumD, v.cumC, v.lopendD, v.lopendC, tekst(v.mutatieDatum), v.subAdmin,
             v.subadminPlus, v.subAdminLeden, tekst(v.hoofdSub), tekst(v.pkn)});
    return *this;
}

Administratie& Administratie::dagboek(int kode, const QString& omschrijving, const DagboekVelden& v)
{
    voerUit(opdracht("INSERT INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr, BoekingsDatum,"
                     " Periodenummer, SaldoControle, Bankrekening) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {kode, omschrijving, tekst(v.reknr), tekst(v.boekstukNr), tekst(v.boekingsDatum), tekst(v.periode),
             v.saldoControle, tekst(v.bankrekening)});
    return *this;
}

// The percentage is passed as text with a decimal comma, like the "19,00" in voorbeeldBoek.
Administratie& Administratie::btwCode(int kode, const QString& percentage, const BtwVelden& v)
{
    voerUit(opdracht("INSERT INTO BTWKodering (BTWKODE, Omschrijving, BTWPercentage, InEx, GrootboekreknrInkoop,"
                     " GrootboekreknrVerkoop) VALUES (?, ?, ?, ?, ?, ?)"),
            {kode, tekst(v.omschrijving), percentage, v.exclusief, tekst(v.inkoop), tekst(v.verkoop)});
    return *this;
}

// Writes record number kode of kstpl.dat at once. The file has no part in the transaction, so a
// rollback leaves the cost centre standing.
Administratie& Administratie::kostenplaats(int kode, const QString& omschrijving)
{
    if (codeLijstMap_.isEmpty())
        throw std::logic_error("Administratie: no folder for the cost centres");
    common::SchrijfCodeLijstRecord(common::BestandPad(codeLijstMap_, QStringLiteral("kstpl.dat")), kode, common::CodeLijstRecord{-1, omschrijving});
    return *this;
}

// The saldo is stored as given. Open items, payments and documents written by the other methods do
// not change it, so a test that needs them to agree must pass the right amount.
Administratie& Administratie::relatie(const QString& relnr, const QString& naam, const RelatieVelden& v)
{
    voerUit(opdracht("INSERT INTO RelatieGegevens (relnr, Relsoort, RecordKode, bedrijfsnaam, Bedrijfsadres1,"
                     " bedrijfshuisnr, Bedrijfspostkode, Bedrijfswoonplaats, SALDO, LIMIET, MutatieDatum,"
                     " PostcodeHuisnrIndex, BedrijfsKontakt, TelefoonNr1, omzetlopendjaar, winstlopendjaar,"
                     " omzetvorigjaar, winstvorigjaar, Relatiegroep, RayonKode, VertKode, KortingsPercentage,"
                     " BETAALWIJZE, BankNr, PostbankNr, BetaalDagen)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {relnr, v.soort, v.recordKode, naam, tekst(v.adres), tekst(v.huisnr), tekst(v.postkode),
             tekst(v.woonplaats), v.saldo, v.limiet, tekst(v.mutatieDatum), tekst(v.postcodeHuisnrIndex),
             tekst(v.kontakt), tekst(v.telefoon), v.omzetLopend, v.winstLopend, v.omzetVorig, v.winstVorig,
             v.relatiegroep, v.rayonKode, v.vertKode, tekst(v.kortingsPercentage), v.betaalwijze, tekst(v.bankNr),
             tekst(v.postbankNr), v.betaalDagen});
    return *this;
}

Administratie& Administratie::artikel(const QString& nr, const QString& omschrijving, const ArtikelVelden& v)
{
    voerUit(opdracht("INSERT INTO Artikelen (recordcode, Artikelnummer, Omschrijving1, Omschrijving2, Artikelgroep,"
                     " VerpEenheid, Inkoopprijs, Verkoopprijs1, BTWcode, VOORRAAD, Grootboeknummer, PrijsPer)"
                     " VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {nr, omschrijving, tekst(v.omschrijving2), v.groep, tekst(v.verpEenheid), v.inkoop, v.prijs, v.btwCode,
             v.voorraad, tekst(v.grootboek), v.prijsPer});
    return *this;
}

// The year is the first four characters of the date, "2012" from "20120315", so the date must
// begin with the year. Only the payment is written: the paid amount of an open item has to be set
// in openstaandePost.
Administratie& Administratie::betaling(const QString& relnr, const BetalingVelden& v)
{
    voerUit(opdracht("INSERT INTO Betalingen (relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr,"
                     " Boekjaar) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {relnr, v.soort, v.faktuurnr, v.datum, v.bedrag, tekst(v.boekstukNr), v.datum.left(4)});
    return *this;
}

// A gift is stored in Betalingen like a payment, with GiftFaktuurnr in the place of an invoice
// number. Its year comes from v.jaar and not from the date, unlike in betaling.
Administratie& Administratie::gift(const QString& regnr, const GiftVelden& v)
{
    // Without a date of receipt the payment date counts. The column and the key below use this
    // same value, so that they cannot differ.
    const QString ontvangen = v.datumOntvangen.value_or(v.datum);
    voerUit(opdracht("INSERT INTO Betalingen (relnr, Relsoort, Faktuurnr, Betaaldatum, bedragbetaald, BoekstukNr,"
                     " Periodenr, Dagboekcode, Boekjaar, datumOntvangen, GrbNrRelNrBetDatum)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {regnr, v.soort, tabellen::GiftFaktuurnr, v.datum, v.bedrag, v.boekstukNr, v.periode, v.dagboek, v.jaar, ontvangen,
             tabellen::GiftSleutel(common::NumeriekeWaarde(v.reknr), regnr, ontvangen)});
    return *this;
}

// Makes an account number with valid check digits. The bank must be its four letters and the
// number at most ten digits; shorter numbers get leading zeros, longer ones are not cut and would
// give an IBAN of the wrong length.
QString NederlandseIban(const char* bank, std::int64_t nummer)
{
    const QString bban = QString::fromLatin1(bank) + QString::number(nummer).rightJustified(10, u'0');
    // ISO 7064 MOD 97-10 over the BBAN, "NL" and "00", letters as two digits.
    int rest = 0;
    // The country code and "00" go behind the BBAN. N counts as 23 and L as 21, so "NL00" adds the
    // digits 232100. The remainder is taken per digit, because the whole number would not fit in
    // 64 bits; rest stays below 97, so each step stays below 970.
    for (QChar c : bban + QStringLiteral("NL00")) {
        const QString cijfers = c.isDigit() ? QString(c) : QString::number(c.toUpper().unicode() - u'A' + 10);
        for (QChar d : cijfers)
            rest = (rest * 10 + (d.unicode() - u'0')) % 97;
    }
    // rest is 0 to 96, so the check number is 98 down to 2 and is padded to two digits: a rest of
    // 90 gives "08".
    return QStringLiteral("NL%1").arg(98 - rest, 2, 10, QLatin1Char('0')) + bban;
}

// A member without a family number gets his own registration number there, so he forms a family by
// himself. To put two members in one family, give both the same gezinsNr.
Administratie& Administratie::lid(const QString& regnr, const QString& achternaam, const LidVelden& v)
{
    voerUit(opdracht("INSERT INTO LedenGegevens (Regnr, gezinsNr, Achternaam, Voorletters, Roepnaam, Geslacht, Adres,"
                     " Huisnr, Postcode, Woonplaats, Land, Gebdatum, TelefoonNr, MobielNr, BankNr, PostbankNr,"
                     " Gezinsrelatie, Burgstaat, lidsoort, Relatiecode, mailingcode, BETAALWIJZE, Email, LidMemo,"
                     " MutatieDatum, recordcode)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {regnr, v.gezinsNr.isEmpty() ? regnr : v.gezinsNr, achternaam, v.voorletters, v.roepnaam, v.geslacht,
             v.adres, v.huisnr, v.postcode, v.woonplaats, v.land, v.gebdatum, v.telefoon, v.mobiel, v.bankNr,
             v.postbankNr, v.gezinsrelatie, v.burgstaat, v.lidsoort, v.relatiecode, v.mailingcode, v.betaalwijze,
             v.email, v.memo, v.mutatieDatum, v.recordcode});
    return *this;
}

// Faktuurnrindex is the invoice number followed by the kind of relation: "2012001" with kind 1
// gives "20120011". The paid amount is taken as given and makes no row in Betalingen.
Administratie& Administratie::openstaandePost(const QString& relnr, const OpenPostVelden& v)
{
    voerUit(opdracht("INSERT INTO OpenstaandePosten (relnr, Relsoort, Faktuurnr, Faktuurdatum, Faktuurbedrag,"
                     " bedragbetaald, Betaaldatum, Faktuurnrindex, Betalingskenmerk, IncassoBetalingFlag)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {relnr, v.soort, v.faktuurnr, v.datum, v.bedrag, v.betaald, tekst(v.betaaldatum),
             v.faktuurnr + QString::number(v.soort), tekst(v.betalingskenmerk), v.geexporteerd});
    return *this;
}

// Writes a single ledger row and leaves saldi_ alone. Unlike after boekstuk, the balances of the
// account do not follow, so a test that compares the two must set them in rekening.
Administratie& Administratie::mutatie(const QString& reknr, const QString& dc, Currency bedrag, const MutatieVelden& v)
{
    // A dated mutation carries the date keys as the posting writes them.
    const db::Value dagboekDatum = v.datum ? db::Value(entry::DagboekBoekdatumSleutel(v.dagboek, *v.datum)) : db::Value();
    // Account and date in one text: "1000" and "20120315" give "100020120315". Without a date both
    // keys stay empty, like the date itself.
    const db::Value rekeningDatum = v.datum ? db::Value(reknr + *v.datum) : db::Value();
    voerUit(opdracht("INSERT INTO GrootboekMutaties (GrootboekReknr, DCKode, Bedrag, Periode, DagboekKode, BoekstukNr,"
                     " BoekingsDatum, Omschrijving, Kostenplaats, DagboekBoekdatum, GrbrekBoekdatum, RelatieNr, Faktuurnr,"
                     " BTWEXBedrag, RecordPrinted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {reknr, dc, bedrag, v.periode, v.dagboek, tekst(v.boekstukNr), tekst(v.datum), tekst(v.omschrijving),
             v.kostenplaats, dagboekDatum, rekeningDatum, tekst(v.relatieNr), tekst(v.faktuurnr),
             v.btwEx.value_or(Currency()), v.afgedrukt});
    return *this;
}

// The total is stored as given and not added up from the months, so a test can make them differ.
// maanden[0] is January.
Administratie& Administratie::budget(const QString& reknr, const BudgetVelden& v)
{
    // Made from the same account, cost centre and year that go into the row, so that the key and
    // the columns agree.
    const QString sleutel = tabellen::MaakBudgetIndex(reknr, v.kostenplaats, v.jaar);
    voerUit(opdracht("INSERT INTO Budget (Budgetjaar, GrootboekReknr, Kostenplaats, OpbrengstKostenrekening, TotaalBudget,"
                     " Januari, Februari, Maart, APRIL, MEI, JUNI, JULI, Augustus, September, Oktober, November,"
                     " December, BudgetIndex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {v.jaar, reknr, v.kostenplaats, int(v.opbrengst), v.totaal, v.maanden[0], v.maanden[1], v.maanden[2],
             v.maanden[3], v.maanden[4], v.maanden[5], v.maanden[6], v.maanden[7], v.maanden[8], v.maanden[9],
             v.maanden[10], v.maanden[11], sleutel});
    return *this;
}

// Writes a ledger row for each line and adds its amount to the balances kept for klaar. It does
// not check that debit and credit are equal, so a test can also book a document that does not
// balance.
Administratie& Administratie::boekstuk(const Boekstuk& kop, std::initializer_list<Boekregel> regels)
{
    for (const Boekregel& r : regels) {
        // The row the posting writes for a line without VAT, with its stored keys.
        entry::GrootboekMutatie m;
        // The fields not filled below, such as RelatieNr, Faktuurnr and BtwBedrag, go into the row
        // with the defaults of GrootbookMutatie.
        m.GrootboekReknr = r.reknr;
        m.Kostenplaats = r.kostenplaats;
        m.Boekingsjaar = kop.jaar;
        m.Periode = kop.periode;
        m.DagboekKode = kop.dagboek;
        m.BoekstukNr = kop.nr;
        m.BoekingsDatum = kop.datum;
        m.Omschrijving = r.omschrijving;
        m.DCKode = r.dc;
        m.Bedrag = r.bedrag;
        m.BTWKODE = r.btwKode;
        // Without VAT the amount excluding VAT is the whole amount.
        m.BTWEXBedrag = r.bedrag;
        m.grbkstplindex = entry::GrbKstplIndex(r.reknr, r.kostenplaats);
        m.DagboekBoekdatum = entry::DagboekBoekdatumSleutel(kop.dagboek, kop.datum);
        m.GrbrekBoekdatum = r.reknr + kop.datum;
        voerUit(opdracht("INSERT INTO GrootboekMutaties (GrootboekReknr, Kostenplaats, Boekingsjaar, Periode,"
                         " DagboekKode, BoekstukNr, BoekingsDatum, Omschrijving, DCKode, Bedrag, Subadministratie,"
                         " RelatieNr, Faktuurnr, BTWRekNr, BTWKODE, BtwBedrag, BTWEXBedrag, grbkstplindex,"
                         " DagboekBoekdatum, GrbrekBoekdatum)"
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {m.GrootboekReknr, m.Kostenplaats, m.Boekingsjaar, m.Periode, m.DagboekKode, m.BoekstukNr,
                 m.BoekingsDatum, m.Omschrijving, m.DCKode, m.Bedrag, m.Subadministratie, m.RelatieNr, m.Faktuurnr,
                 m.BTWRekNr, m.BTWKODE, m.BtwBedrag, m.BTWEXBedrag, m.grbkstplindex, m.DagboekBoekdatum,
                 m.GrbrekBoekdatum});
        // The first line on an account makes its entry here. The account row need not be there
        // yet, but it must be before klaar.
        Saldo& s = saldi_[r.reknr];
        const bool debet = r.dc == u"D";
        // Period 0 holds the opening balance, other periods the running one: 25 debit in period 3
        // goes to lopendD. In period 0 whatever is not "D" counts as credit; in the others a code
        // that is neither "D" nor "C" leaves the balances as they are.
        if (kop.periode == 0)
            (debet ? s.beginD : s.beginC) += r.bedrag;
        else if (debet || r.dc == u"C")
            (debet ? s.lopendD : s.lopendC) += r.bedrag;
    }
    return *this;
}

Administratie& Administratie::boekstuk(const Boekstuk& kop, const std::vector<Boekregel>& regels)
{
    // The braces pick the initializer_list overload above, not this one, so there is no endless
    // recursion. Lines do not depend on each other, so one at a time gives the same rows and
    // balances.
    for (const Boekregel& r : regels)
        boekstuk(kop, {r});
    return *this;
}

// Adds to the figures in the account row instead of replacing them, so that the starting balances
// of rekening remain. For an account without a row the UPDATE touches nothing and gives no error;
// its amounts are then dropped.
void Administratie::schrijfSaldi()
{
    for (auto it = saldi_.cbegin(); it != saldi_.cend(); ++it)
        voerUit(opdracht("UPDATE RekeningSchema SET BeginsaldoDebet = BeginsaldoDebet + ?,"
                         " BeginsaldoCredit = BeginsaldoCredit + ?, MutatieLopendDebet = MutatieLopendDebet + ?,"
                         " MutatieLopendCredit = MutatieLopendCredit + ? WHERE GrootboekReknr = ?"),
                {it->beginD, it->beginC, it->lopendD, it->lopendC, it.key()});
    // Emptied so that the same amounts cannot be added twice.
    saldi_.clear();
}

// Index 0 is account "1000" and index 12 is "1012". voorbeeldBoek finds its accounts by this same
// rule, so tests can use it to name them.
QString Administratie::voorbeeldRekening(int i) { return QString::number(1000 + i); }

// Builds a whole book of the wanted size, with the same content each time for the same omvang, so
// that results and timings can be compared between runs.
Administratie& Administratie::voorbeeldBoek(const Boekomvang& omvang)
{
    hoofdverdichting(1, QStringLiteral("Activa")).hoofdverdichting(2, QStringLiteral("Baten en lasten"));
    subverdichting(10, QStringLiteral("Liquide middelen"), 1).subverdichting(20, QStringLiteral("Collecten"), 2);
    for (int i = 0; i < omvang.rekeningen; ++i) {
        // Every tenth account, 1000, 1010, 1020 and so on, is a balance sheet account; the others
        // are for income and expense.
        const bool balans = i % 10 == 0;
        rekening(voorbeeldRekening(i), QStringLiteral("Rekening %1").arg(i),
                 {.soort = balans ? 0 : 1, .hoofd = balans ? 1 : 2, .sub = balans ? 10 : 20,
                  .boekingsTeken = QStringLiteral("D"), .dcPresentatie = QStringLiteral("S")});
    }
    // Journals take their account in steps of ten: the first 1000, the second 1010. With 50
    // accounts the sixth wraps round to 1000. The std::max keeps the modulo from dividing by zero
    // when there are no accounts.
    for (int j = 0; j < omvang.dagboeken; ++j)
        dagboek(j + 1, QStringLiteral("Dagboek %1").arg(j + 1),
                {.reknr = voorbeeldRekening((j * 10) % std::max(1, omvang.rekeningen)), .boekstukNr = QStringLiteral("0"),
                 .periode = QStringLiteral("1")});
    btwCode(1, QStringLiteral("0,00")).btwCode(2, QStringLiteral("6,00")).btwCode(3, QStringLiteral("19,00"));
    // At least two lines, as a document needs one debit and one credit. The vector is used again
    // for each document, and each place in it is overwritten.
    std::vector<Boekregel> regels(size_t(std::max(2, omvang.regelsPerDocument)));
    // A fixed start makes the row of numbers the same in each run. The unsigned multiplication
    // wraps at 32 bits by definition, and the shift drops the lowest bits, which repeat soonest in
    // such a generator.
    std::uint32_t toeval = 12345;
    auto volgende = [&toeval] {
        toeval = toeval * 1103515245u + 12345u;
        return toeval >> 8;
    };
    for (int d = 0; d < omvang.documenten; ++d) {
        // Document 0 falls in period 1, document 11 in period 12 and document 12 in period 1
        // again, dated "20120113". Days stop at 28, so that the date exists in February too.
        const int periode = 1 + d % 12;
        const Boekstuk kop{.dagboek = 1 + d % std::max(1, omvang.dagboeken),
                           .nr = QString::number(d + 1).rightJustified(5, u'0'),
                           .datum = QStringLiteral("2012%1%2").arg(periode, 2, 10, QChar(u'0'))
                                        .arg(1 + d % 28, 2, 10, QChar(u'0')),
                           .periode = periode};
        Currency totaal;
        for (size_t r = 1; r < regels.size(); ++r) {
            // Amounts run from 100 to 100099 cents, so no line is zero or negative.
            const Currency bedrag = Currency::fromCents(100 + std::int64_t(volgende() % 100000));
            regels[r] = {voorbeeldRekening(int(volgende() % std::uint32_t(std::max(1, omvang.rekeningen)))),
                         QStringLiteral("C"), bedrag};
            totaal += bedrag;
        }
        // Filled last, once the total is known: it debits the journal's own account for the sum of
        // the credit lines, so each document balances. The account follows from the same sum as at
        // the making of the journals, with dagboek - 1 for j; change both together.
        regels[0] = {voorbeeldRekening(((kop.dagboek - 1) * 10) % std::max(1, omvang.rekeningen)), QStringLiteral("D"),
                     totaal};
        boekstuk(kop, regels);
    }
    return *this;
}

} // namespace tv::test
