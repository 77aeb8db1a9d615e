/*
 * Books sub-administration lines as receipts in a linked Tiskel or Zorbel member database, over
 * the administration's own connection. The order of calls is OpenLedenDatabase, which fills info_,
 * then koppel, which attaches the file as "leden", then controleer, then verwerk per line, and
 * ontkoppel at the end. verwerk looks up the member's pledge for the year and fund, adds one with
 * amount 0 when there is none, and then inserts the receipt. The table and field names come from
 * schema(), which is derived from info_, so the lookups and the inserts follow the layout found at
 * the last opening.
 */
#include "entry/LedenKoppeling.h"

#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/LedenSchema.h"
#include "common/Scramble.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace tv::entry {

using db::Value;

const QString LedenKoppelingMisluktTekst = QStringLiteral("Er kon geen koppeling meer met de VVB subadministratie gemaakt worden.");
const QString LedenKoppelingNietGemaaktTekst =
    QStringLiteral("Er kon geen koppeling met de VVB subadministratie tot stand gebracht worden.\r\n"
                   "Controleer bij de programma instellingen of de VVB instellingen correct zijn aangebracht.");

QString VoorkeurOfStandaard(const QString& standaard, const QString& voorkeur)
{
    // Compared as a number, so "-1", " -1 " and "-1.0" all give the standaard. A text that is no
    // number, the empty one included, leaves getal false and comes back unchanged.
    bool getal = false;
    const double v = voorkeur.trimmed().toDouble(&getal);
    return getal && v == -1 ? standaard : voorkeur;
}

QString NieuweMaandvlaggen(int maand)
{
    // Position 0 is January: month 3 gives "--X---------", month 0 or 13 leaves the twelve dashes.
    QString v(12, u'-');
    if (maand >= 1 && maand <= 12)
        v[maand - 1] = u'X';
    return v;
}

QString BetaaldeMaand(QString vlaggen, int maand)
{
    // A field that is empty or too short is filled up on the right first, as the index below must
    // lie inside the string. Flags already present keep their place.
    if (vlaggen.size() < 12)
        vlaggen = vlaggen.leftJustified(12, u'-');
    // "--X---------" with month 5 becomes "--X-V-------"; with month 0 the V lands on the first
    // character. An X already at the month is replaced.
    vlaggen[(maand >= 1 && maand <= 12) ? maand - 1 : 0] = u'V';
    return vlaggen;
}

LedenKoppeling::LedenKoppeling() = default;
LedenKoppeling::~LedenKoppeling() = default;

// Worked out anew on each call from info_, so it has a meaning only after a successful
// OpenLedenDatabase.
common::LedenSchema LedenKoppeling::schema() const
{
    return common::LedenSchema::voor(info_.LedenDbStatus, info_.LedenDbVersie, info_.TiskelVersie);
}

bool LedenKoppeling::OpenLedenDatabase(Session& s, QWidget* parent)
{
    // Cleared before the attempt: after a failed opening the status is 0 and koppel attaches
    // nothing, rather than the database of an earlier opening.
    info_ = {};
    bankGiroUit_ = false;
    // Only the findings and the bank number switch are kept from the opening; the result itself
    // ends with this method. The posting reaches the file later through koppel, by the path in
    // info_.
    std::optional<common::LedenOpening> o = common::OpenLedenDatabase(s, common::LedenProfiel::Boeking(), parent);
    if (!o)
        return false;
    info_ = o->info;
    bankGiroUit_ = o->bankGiroUit;
    // The participation in the national register keeps the bank numbers there: they are
    // not written back until the program starts again or the link options are saved.
    if (bankGiroUit_)
        s.VVBBankGiroUpdate = false;
    return true;
}

void LedenKoppeling::koppel(Session& s)
{
    // A second call while attached does nothing, since SQLite refuses a schema name that is
    // already in use.
    if (gekoppeld_ || info_.LedenDbStatus == 0)
        return;
    s.database().execute(QStringLiteral("ATTACH DATABASE ? AS leden"), {Value(info_.pad)});
    // Set after the statement, so an exception from ATTACH leaves the link marked as not attached.
    gekoppeld_ = true;
}

void LedenKoppeling::ontkoppel(Session& s)
{
    // May be called without a preceding koppel, for instance when no member database was linked;
    // DETACH of an unknown name would be an error.
    if (!gekoppeld_)
        return;
    gekoppeld_ = false;
    s.database().execute(QStringLiteral("DETACH DATABASE leden"));
}

// Looks only at whether the database is attached, not at the lines themselves; an empty text means
// that the posting may go on. koppel must therefore come first.
QString LedenKoppeling::controleer(Session&, const std::vector<SubAdminRegel>&)
{
    return gekoppeld_ ? QString() : LedenKoppelingMisluktTekst;
}

// Tells whether the member exists; no current record is kept, the later statements name the member
// again.
bool LedenKoppeling::SetCurrentLid(Session& s, const QString& lokaalNr)
{
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM leden.Leden WHERE LokaalNr = ? LIMIT 1"), {Value(lokaalNr)});
    return q.next();
}

// Gives the rowid of the pledge, not its Recordnummer; verwerk uses it to update exactly that row.
// If several pledges match, the lowest rowid wins, so repeated lines for one member, year and fund
// land on the same pledge.
std::optional<std::int64_t> LedenKoppeling::SetToezegging(Session& s, const QString& lokaalNr, int jaar, int fondsNr)
{
    // Member 1234 in 2012 gives the key "000012342012". The zeros keep the member part at a fixed
    // width, so that member and year cannot run into each other.
    const QString lid8 = common::PadLeftZeros(static_cast<qint32>(common::NumeriekeWaarde(lokaalNr)), 8);
    const QString sleutel = lid8 + QString::number(jaar);
    const common::LedenSchema m = schema();
    // Table and field names cannot be bound in SQL, so they are filled in from the schema; the
    // values from the line are bound.
    QString sql;
    std::vector<Value> p;
    if (m.ToezeggingSleutel != u"LokaalNr") {
        // the stored key: the member in eight digits followed by the year
        sql = QStringLiteral("SELECT rowid FROM leden.\"%1\" WHERE \"%2\" = ? AND \"%3\" = ? ORDER BY \"%2\", rowid LIMIT 1")
                  .arg(m.ToezeggingenTabel, m.ToezeggingSleutel, m.FondsVeld);
        p = {Value(sleutel), Value(fondsNr)};
    } else {
        // This layout has no combined key to search on, so member and year are compared in their
        // own fields, the member number as it stands on the line without added zeros.
        sql = QStringLiteral("SELECT rowid FROM leden.\"%1\" WHERE LokaalNr = ? AND Jaar = ? AND \"%2\" = ? "
                             "ORDER BY LokaalNr, rowid LIMIT 1")
                  .arg(m.ToezeggingenTabel, m.FondsVeld);
        p = {Value(lokaalNr), Value(jaar), Value(fondsNr)};
    }
    auto q = s.database().query(sql, p);
    if (!q.next())
        return std::nullopt;
    return q.integer(0);
}

// "0" stands for a member that is not found, so a receipt can still be written for it.
QString LedenKoppeling::GetPEKode(Session& s, const QString& lokaalNr)
{
    auto q = s.database().query(QStringLiteral("SELECT PEKode FROM leden.Leden WHERE LokaalNr = ? LIMIT 1"), {Value(lokaalNr)});
    return q.next() ? q.value(0).toString() : QStringLiteral("0");
}

// One above the highest number in the table, 1 for an empty table; pledges and receipts are
// numbered apart. The number is not reserved: insert the row before asking again, or the same
// number comes back. Rows added earlier in the same transaction count, as the query runs on the
// same connection.
std::int64_t LedenKoppeling::GetNextRecordnummer(Session& s, bool toezeggingen)
{
    const common::LedenSchema m = schema();
    const QString& tabel = toezeggingen ? m.ToezeggingenTabel : m.OntvangstenTabel;
    auto q = s.database().query(QStringLiteral("SELECT COALESCE(MAX(Recordnummer), 0) + 1 FROM leden.\"%1\"").arg(tabel));
    // An aggregate without GROUP BY gives exactly one row, also on an empty table, so the result
    // needs no check.
    q.next();
    return q.integer(0);
}

namespace {

// An insert of the named fields into a table of the member database.
void voegToe(db::Database& d, const QString& tabel, const std::vector<std::pair<const char*, Value>>& velden)
{
    QStringList namen, vraag;
    std::vector<Value> waarden;
    for (const auto& [n, v] : velden) {
        namen << QLatin1Char('"') + QLatin1String(n) + QLatin1Char('"');
        vraag << QStringLiteral("?");
        waarden.push_back(v);
    }
    d.execute(QStringLiteral("INSERT INTO leden.\"%1\" (%2) VALUES (%3)").arg(tabel, namen.join(u','), vraag.join(u',')),
              waarden);
}

} // namespace

// Expects an attached database and boekingsdatumTekst filled in; the date parameter is not used.
// Runs inside the caller's transaction and starts none itself.
void LedenKoppeling::verwerk(Session& s, const SubAdminRegel& r, const QString&)
{
    db::Database& d = s.database();
    // Rounded once, so the pledge and the receipt carry the same amount.
    const Currency bedrag = common::OpCentenAfgerond(r.Bedrag);
    // A year that is no number becomes 0 and is searched for as such.
    const int jaar = r.Jaar.trimmed().toInt();
    const QString vandaag = s.klok.vandaag().toString(QStringLiteral("yyyyMMdd"));
    const QString datum = common::ConvertDatum(common::ParseDatum(boekingsdatumTekst), true);
    const QString pekode = GetPEKode(s, r.LokaalNr);
    const QString opmerking0 = QStringLiteral("0-toezegging ");
    // Searched before anything is written: the outcome decides between adding a pledge and
    // updating one.
    const auto toezegging = SetToezegging(s, r.LokaalNr, jaar, r.FondsNr);
    const QString lid8 = common::PadLeftZeros(static_cast<qint32>(common::NumeriekeWaarde(r.LokaalNr)), 8);
    const common::LedenSchema m = schema();

    if (info_.LedenDbStatus == 1) {
        std::int64_t rij = 0;
        if (!toezegging) {
            std::vector<std::pair<const char*, Value>> v = {
                {"Recordnummer", Value(GetNextRecordnummer(s, true))}, {"LokaalNr", Value(r.LokaalNr)},
                {"PEKode", Value(pekode)},                             {"Jaar", Value(r.Jaar)}};
            // Only this layout has the two index fields, and naming a missing column would make
            // the insert fail. For member 1234 and year 2012 they hold "000012342012" and
            // "201200001234".
            if (info_.TiskelVersie == 1) {
                v.push_back({"LokaalNrIndex", Value(lid8 + r.Jaar)});
                v.push_back({"JaarIndex", Value(r.Jaar + lid8)});
            }
            // One set of flags for both fields: the month paid also counts as the month pledged.
            // Nothing was promised, so a payment of 25.00 gives amount 0, paid 25.00 and balance
            // -25.00.
            const QString vlaggen = NieuweMaandvlaggen(r.MaandBetaald);
            for (auto&& x : std::vector<std::pair<const char*, Value>>{
                     {"Fonds", Value(r.FondsNr)},
                     {"Bedrag", Value(Currency())},
                     {"bedragbetaald", Value(bedrag)},
                     {"SALDO", Value(-bedrag)},
                     {"BETAALWIJZE", Value(r.BETAALWIJZE)},
                     {"Termijnen", Value(1)},
                     {"MaandenToezegging", Value(vlaggen)},
                     {"MaandenBetaald", Value(vlaggen)},
                     {"Opmerking", Value((opmerking0 + s.MeldingTitel).left(30))},
                     {"Rappel", Value(true)},
                     {"MutVerzendFlag", Value(false)}})
                v.push_back(x);
            voegToe(d, m.ToezeggingenTabel, v);
            // Read directly after the insert; the receipt added further on would replace the last
            // rowid.
            rij = d.lastInsertRowId();
        } else {
            rij = *toezegging;
            auto q = d.query(QStringLiteral("SELECT MaandenBetaald FROM leden.\"%1\" WHERE rowid = ?").arg(m.ToezeggingenTabel), {Value(rij)});
            const QString vlaggen = q.next() ? q.value(0).toString() : QString();
            // SQLite works out all right-hand sides with the old values, so the payment is added
            // again in SALDO. With 100 pledged, 40 paid and 25 received, the paid total becomes 65
            // and the balance 100 - (40 + 25) = 35. Empty amounts count as 0.
            d.execute(QStringLiteral("UPDATE leden.\"%1\" SET bedragbetaald = COALESCE(bedragbetaald, 0) + ?, "
                                     "SALDO = COALESCE(Bedrag, 0) - (COALESCE(bedragbetaald, 0) + ?), MaandenBetaald = ? "
                                     "WHERE rowid = ?")
                          .arg(m.ToezeggingenTabel),
                      {Value(bedrag), Value(bedrag), Value(BetaaldeMaand(vlaggen, r.MaandBetaald)), Value(rij)});
        }
        if (s.VVBBetaalwijzeUpdate)
            d.execute(QStringLiteral("UPDATE leden.\"%1\" SET BETAALWIJZE = ? WHERE rowid = ?").arg(m.ToezeggingenTabel),
                      {Value(r.BETAALWIJZE), Value(rij)});
        // The receipt keeps the last five characters of the voucher number, "2012345" becoming
        // "12345", and takes today's date when the booking date gives none.
        voegToe(d, m.OntvangstenTabel,
                {{"Recordnummer", Value(GetNextRecordnummer(s, false))},
                 {"LokaalNr", Value(r.LokaalNr)},
                 {"PEKode", Value(pekode)},
                 {"Jaar", Value(r.Jaar)},
                 {"BoekstukNr", Value(r.BoekstukNr.right(5))},
                 {"Betaaldatum", Value(datum.isEmpty() ? vandaag : datum)},
                 {"Fonds", Value(r.FondsNr)},
                 {"Bedrag", Value(bedrag)},
                 {"MaandBetaald", Value(r.MaandBetaald)},
                 {"Opmerking", Value(QString())},
                 {"MutVerzendFlag", Value(false)}});
    } else {
        // The layouts build on each other: 2 adds fields to pledge and receipt, 3 adds one more to
        // each. A field outside the layout found must stay out of the insert.
        const int laag = info_.ZorbelVersie;
        // Here no paid total or balance is written to the pledge: the amount stands on the receipt
        // alone, and an existing pledge changes at most in its payment method.
        if (!toezegging) {
            std::vector<std::pair<const char*, Value>> v = {
                {"Recordnummer", Value(GetNextRecordnummer(s, true))},
                {"LokaalNr", Value(r.LokaalNr)},
                {"PEKode", Value(pekode)},
                {"Jaar", Value(r.Jaar)},
                // as the pledge search builds its key, so a later line of the run finds it
                {"LokaalNrJaarIndex", Value(lid8 + r.Jaar)},
                {"JaarLokaalNrIndex", Value(r.Jaar + r.LokaalNr)},
                {"FondsNr", Value(r.FondsNr)},
                {"Toezegging", Value(Currency())},
                {"BETAALWIJZE", Value(r.BETAALWIJZE)},
                {"Termijnen", Value(r.MaandBetaald)},
                {"MaandenToezegging", Value(NieuweMaandvlaggen(r.MaandBetaald))},
                {"Opmerking", Value((QStringLiteral("0-toezegging - ") + s.MeldingTitel).left(30))}};
            if (laag == 1)
                v.push_back({"Rappel", Value(0)});
            if (laag >= 2)
                for (auto&& x : std::vector<std::pair<const char*, Value>>{{"OpnameDatum", Value(vandaag)},
                                                                           {"MutDatum", Value(vandaag)},
                                                                           {"LastEditor", Value(s.GebruikerNaam)},
                                                                           {"AantalEdits", Value(0)},
                                                                           {"Ontvangen", Value(false)},
                                                                           {"OntvangenDatum", Value(QString())},
                                                                           {"Verzonden", Value(false)},
                                                                           {"verzenddatum", Value(QString())},
                                                                           {"Notitie", Value(QString())}})
                    v.push_back(x);
            if (laag == 3)
                v.push_back({"Stapel", Value(0)});
            voegToe(d, m.ToezeggingenTabel, v);
        } else if (s.VVBBetaalwijzeUpdate) {
            d.execute(QStringLiteral("UPDATE leden.\"%1\" SET BETAALWIJZE = ? WHERE rowid = ?").arg(m.ToezeggingenTabel),
                      {Value(r.BETAALWIJZE), Value(*toezegging)});
        }
        std::vector<std::pair<const char*, Value>> o = {{"Recordnummer", Value(GetNextRecordnummer(s, false))},
                                                        {"LokaalNr", Value(r.LokaalNr)},
                                                        {"PEKode", Value(pekode)},
                                                        {"Jaar", Value(r.Jaar)},
                                                        {"JaarLokaalNrIndex", Value(r.Jaar + r.LokaalNr)},
                                                        {"BoekstukNr", Value(r.BoekstukNr)},
                                                        {"DatumBetaald", Value(datum)},
                                                        {"FondsNr", Value(r.FondsNr)},
                                                        {"bedragbetaald", Value(bedrag)},
                                                        {"MaandBetaald", Value(r.MaandBetaald)},
                                                        {"Opmerking", Value(QString())}};
        // RunNr depends on the database version as well, so a layout 1 database from 200409 on
        // gets it too.
        if (common::NumeriekeWaarde(info_.LedenDbVersie) >= 200409 || laag >= 2)
            o.push_back({"RunNr", Value(QString())});
        if (laag >= 2) {
            QString wijk;
            auto q = d.query(QStringLiteral("SELECT Wijk, Wijkvoorkeur FROM leden.Leden WHERE LokaalNr = ? LIMIT 1"),
                             {Value(r.LokaalNr)});
            // A Wijkvoorkeur of -1 means the member's own Wijk; another value is taken as it is.
            // For an unknown member the field stays empty.
            if (q.next())
                wijk = VoorkeurOfStandaard(q.value(0).toString(), q.value(1).toString());
            for (auto&& x : std::vector<std::pair<const char*, Value>>{{"Wijk", Value(wijk)},
                                                                       {"LastEditor", Value(s.GebruikerNaam)},
                                                                       {"Ontvangen", Value(false)},
                                                                       {"OntvangenDatum", Value(QString())},
                                                                       {"Verzonden", Value(false)},
                                                                       {"verzenddatum", Value(QString())},
                                                                       {"Notitie", Value(QString())}})
                o.push_back(x);
        }
        if (laag == 3)
            o.push_back({"EbankIndex", Value(QString())});
        voegToe(d, m.OntvangstenTabel, o);
    }
    // Applies to both products, after the receipt. Both numbers are replaced by those of the line,
    // and OpenLedenDatabase may have switched this off for the session.
    if (s.VVBBankGiroUpdate && SetCurrentLid(s, r.LokaalNr))
        d.execute(QStringLiteral("UPDATE leden.Leden SET BankNr = ?, PostbankNr = ? WHERE LokaalNr = ?"),
                  {Value(r.BankNr), Value(r.PostbankNr), Value(r.LokaalNr)});
}

} // namespace tv::entry
