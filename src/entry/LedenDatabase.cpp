/*
 * Opens the external member database and posts sub-administration lines into it as pledges and
 * receipts. The free opening function picks the file by the session's link switches, checks its
 * tables and works out which layout it has. LedenKoppeling keeps that result, attaches the same
 * file to the administration's own connection under the name "leden", and runs its later
 * statements through that name. The order is therefore opening, koppel, the lookups and verwerk,
 * then ontkoppel. The layout numbers found at opening decide which tables, keys and fields a
 * posting uses.
 */
#include "entry/LedenDatabase.h"

#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/Scramble.h"
#include "common/Session.h"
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
const QString JetBestandTekst =
    QStringLiteral("Deze VVB database is een Windows-database en kan op dit systeem niet worden geopend.\r\n"
                   "Zet de ledenadministratie eerst om naar het formaat van dit programma.");

// Versions are compared as text, character by character, not as numbers: "200300" and everything
// sorting before it, an empty version included, gives "PostkodeTabel", while "200301" gives
// "PostcodeTabel".
QString PostcodeTabelVoor(const QString& versie)
{
    // This version sorts before "200300" but has the later spelling of the table name, so it must
    // be tested before the comparison.
    if (versie == u"200212a")
        return QStringLiteral("PostcodeTabel");
    return versie <= QStringLiteral("200300") ? QStringLiteral("PostkodeTabel") : QStringLiteral("PostcodeTabel");
}

// Asks SQLite for the columns of the table in the given schema, or in the main database when none
// is given. The names are bound as values and need no quoting. A table that does not exist yields
// no rows and so gives false, the same answer as a missing field.
bool FieldExists(db::Database& d, const QString& tabel, const QString& veld, const QString& schema)
{
    auto q = d.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                     {Value(tabel), schema.isEmpty() ? Value(QStringLiteral("main")) : Value(schema)});
    while (q.next())
        if (q.value(0).toString().compare(veld, Qt::CaseInsensitive) == 0)
            return true;
    // Reached when no column matched; the comparison ignores case because SQLite's column names do
    // too.
    return false;
}

// Recognises the Windows database format by its header: four bytes are skipped and the next
// fifteen must be one of the two names, hence the 19 bytes read. A file that cannot be opened or
// is shorter gives false, so the normal opening goes on and reports its own error.
bool IsJetBestand(const QString& pad)
{
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray kop = f.read(19);
    return kop.mid(4) == "Standard Jet DB" || kop.mid(4) == "Standard ACE DB";
}

// A preference with the numeric value -1 means that there is none, so "-1" and " -1 " both give
// the standard value. A preference that is not a number is returned as it stands, an empty one
// included.
QString VoorkeurOfStandaard(const QString& standaard, const QString& voorkeur)
{
    bool getal = false;
    const double v = voorkeur.trimmed().toDouble(&getal);
    return getal && v == -1 ? standaard : voorkeur;
}

// One character for each month, January first: month 3 gives "--X---------". A month outside 1 to
// 12 marks nothing and leaves twelve dashes.
QString NieuweMaandvlaggen(int maand)
{
    QString v(12, u'-');
    if (maand >= 1 && maand <= 12)
        v[maand - 1] = u'X';
    return v;
}

// Marks a month as paid in existing flags: "--X---------" with month 3 becomes "--V---------". A
// month outside 1 to 12 marks January here, unlike NieuweMaandvlaggen, which then marks none. The
// text is taken by value, so the caller's copy does not change.
QString BetaaldeMaand(QString vlaggen, int maand)
{
    // Stored flags can be empty or short; padding to twelve keeps the index below, at most 11,
    // inside the text.
    if (vlaggen.size() < 12)
        vlaggen = vlaggen.leftJustified(12, u'-');
    vlaggen[(maand >= 1 && maand <= 12) ? maand - 1 : 0] = u'V';
    return vlaggen;
}

LedenKoppeling::LedenKoppeling() = default;
LedenKoppeling::~LedenKoppeling() = default;

namespace {

// The password files are read as the sister products keep them; the password stays in this
// function (the SQLite file has none to apply) and is never shown or logged.
void leesWachtwoord(const QString& map, const QString& naam, bool versleuteld)
{
    // A missing or unreadable password file is passed over silently; the opening of the database
    // does not depend on it.
    const QString pad = common::BestaandBestandPad(map, naam);
    if (pad.isEmpty())
        return;
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QString w = QString::fromLatin1(f.readLine()).trimmed();
    if (versleuteld)
        w = common::UnscrambleText(w);
    w.fill(u' ');
}

// Thrown by the table check to leave the nested tests at once. It is no std::exception, so it
// needs its own handler, which also keeps a missing table apart from a database error.
enum class OpenFout { Geen, TabelOntbreekt };

} // namespace

// Stands in a profile's table list for the postcode table, whose real name is known only after the
// version has been read; the opening replaces it before checking.
const QString LedenProfiel::Postcodetabel = QStringLiteral("<postcodetabel>");

// The first list holds the tables checked when the status is 1, the second those for status 2.
// Kerkgegevens is absent from the second because the opening checks it separately, before it reads
// the version. The profile is built at the first call and copies Postcodetabel, so it must not be
// called while static objects are still being initialised.
const LedenProfiel& LedenProfiel::Boeking()
{
    static const LedenProfiel p{
        {QStringLiteral("Leden"), QStringLiteral("Kerkgegevens"), QStringLiteral("PostkodeTabel"),
         QStringLiteral("WijkGegevens"), QStringLiteral("SectieGegevens"), QStringLiteral("FondsGegevens"),
         QStringLiteral("Betaling"), QStringLiteral("Bydragen"), QStringLiteral("Termijnen")},
        {QStringLiteral("Leden"), Postcodetabel, QStringLiteral("WijkGegevens"), QStringLiteral("Termijnen"),
         QStringLiteral("Fondsen"), QStringLiteral("Toezeggingen"), QStringLiteral("Ontvangsten")},
        true, false, false};
    return p;
}

// The yearly report needs only the member table, so a database without the pledge and payment
// tables passes this profile's table check too.
const LedenProfiel& LedenProfiel::Jaarrapport()
{
    static const LedenProfiel p{{QStringLiteral("Leden")}, {QStringLiteral("Leden")}, false, true, true};
    return p;
}

// Returns the opened database with its layout, or nothing. No link switched on, or no file found,
// ends without a message; the other failures tell the user before returning. The loop runs again
// only when the database is busy and the user chooses to retry.
std::optional<LedenOpening> OpenLedenDatabase(Session& s, const LedenProfiel& profiel, QWidget* parent)
{
    const QString titel = s.MeldingTitel;
    for (;;) {
        common::SetBusyPointer();
        // The session's status stays 0 until every check has passed, so after a failed opening it
        // does not still name an earlier database.
        s.LedenDbStatus = 0;
        const QString map = s.VVBDataPad;
        // Tiskel is tried first; with its switch on, Zorbel is not tried, its file missing or not.
        const int status = s.TiskelKoppeling ? 1 : s.ZorbelKoppeling ? 2 : 0;
        // Status 0 gives an empty path, which the next test treats just like a missing file.
        const QString pad = status == 0 ? QString()
                                        : common::BestaandBestandPad(map, status == 1 ? QStringLiteral("TiskelDB.MDB")
                                                                                      : QStringLiteral("leden.mdb"));
        if (pad.isEmpty() || !QFileInfo(pad).isFile()) {
            common::SetDefaultPointer();
            return std::nullopt;
        }
        // Tested before the opening, because SQLite would reject such a file with a general error
        // and the user would not learn that it has to be converted.
        if (IsJetBestand(pad)) {
            common::SetDefaultPointer();
            s.MsgBox(JetBestandTekst, ui::vbCritical, {}, parent);
            return std::nullopt;
        }
        // Only the password file for status 2 is stored scrambled, which is what the last argument
        // says.
        leesWachtwoord(map, status == 1 ? QStringLiteral("tiskel.pwd") : QStringLiteral("zorbel.pwd"), status == 2);
        LedenOpening uit;
        uit.info.LedenDbStatus = status;
        uit.info.pad = pad;
        try {
            uit.db = db::Database::open(pad, profiel.alleenLezen ? db::Database::Mode::ReadOnly : db::Database::Mode::ReadWrite);
            auto& d = *uit.db;
            const auto heeft = [&](const QString& t) {
                if (!d.hasTable(t))
                    throw OpenFout::TabelOntbreekt;
            };
            if (status == 1) {
                for (const QString& t : profiel.tiskelTabellen)
                    heeft(t);
                if (profiel.indeling) {
                    // The field is looked up before it is selected, since a SELECT on a missing
                    // column fails. Without the field, or without a row, the participation counts
                    // as off.
                    if (FieldExists(d, QStringLiteral("Kerkgegevens"), QStringLiteral("LLRparticipatie"))) {
                        auto q = d.query(QStringLiteral("SELECT LLRparticipatie FROM Kerkgegevens ORDER BY rowid LIMIT 1"));
                        uit.bankGiroUit = q.next() && q.value(0).toBool();
                    }
                    // The combined key field LokaalNrIndex tells the two layouts apart.
                    // SetToezegging searches by it in layout 1, and verwerk fills it there.
                    uit.info.TiskelVersie = FieldExists(d, QStringLiteral("Bydragen"), QStringLiteral("LokaalNrIndex")) ? 1 : 2;
                    uit.info.postcodeTabel = QStringLiteral("PostkodeTabel");
                }
            } else {
                // Must come before the version is read: FieldExists also gives false for a missing
                // table, which would then pass for a database without a version field.
                heeft(QStringLiteral("Kerkgegevens"));
                if (profiel.indeling) {
                    if (FieldExists(d, QStringLiteral("Kerkgegevens"), QStringLiteral("DatabaseVersion"))) {
                        auto q = d.query(QStringLiteral("SELECT DatabaseVersion FROM Kerkgegevens ORDER BY rowid LIMIT 1"));
                        uit.info.LedenDbVersie = q.next() ? q.value(0).toString() : QString();
                    } else {
                        // A database that does not store its version itself takes it from the
                        // registry.
                        uit.info.LedenDbVersie =
                            s.registry
                                .GetRegistryValue(registry::HKEY_LOCAL_MACHINE,
                                                  QStringLiteral("Software\\Kelva\\Zorbel\\CurrentVersion"),
                                                  QStringLiteral("DatabaseVersion"))
                                .trimmed();
                    }
                    // Has to be set before the table loop, which puts this name in the place of
                    // the placeholder. A profile that lists the placeholder must therefore have
                    // `indeling` on, or the name is not filled in.
                    uit.info.postcodeTabel = PostcodeTabelVoor(uit.info.LedenDbVersie);
                }
                for (const QString& t : profiel.zorbelTabellen)
                    heeft(t == LedenProfiel::Postcodetabel ? uit.info.postcodeTabel : t);
                if (profiel.indeling) {
                    // The highest layout whose mark is present wins: neither field gives 1,
                    // LastEditor gives 2, and EbankIndex gives 3 whether or not LastEditor exists.
                    uit.info.ZorbelVersie = 1;
                    if (FieldExists(d, QStringLiteral("Ontvangsten"), QStringLiteral("LastEditor")))
                        uit.info.ZorbelVersie = 2;
                    if (FieldExists(d, QStringLiteral("Ontvangsten"), QStringLiteral("EbankIndex")))
                        uit.info.ZorbelVersie = 3;
                }
            }
        } catch (OpenFout) {
            common::SetDefaultPointer();
            s.MsgBox(QStringLiteral("Een tabelnaam in de VVB database kon niet worden gevonden.\r\n") + titel
                         + QStringLiteral(" kan hierdoor geen toegang krijgen tot deze database."),
                     ui::vbCritical, {}, parent);
            return std::nullopt;
        } catch (const std::exception& e) {
            common::SetDefaultPointer();
            if (common::IsBezet(&e)) {
                const int a = s.MsgBox(QStringLiteral("Een ander programma heeft de VVB database reeds geopend.\r\n") + titel
                                           + QStringLiteral(" kan hierdoor geen lees/schrijf toegang krijgen tot de database."),
                                       ui::vbRetryCancel | ui::vbCritical, {}, parent);
                // Starts again from the top with a fresh result, so the switches, the path and the
                // file format are all examined anew.
                if (a == ui::vbRetry)
                    continue;
                return std::nullopt;
            }
            const common::FoutOmschrijving o = common::OmschrijvingVan(&e);
            s.MsgBox(QStringLiteral("Er is een onbekende fout opgetreden.\r\n") + titel
                         + QStringLiteral(" kan hierdoor geen toegang krijgen tot de database.\r\n\r\n")
                         + QString::number(o.nummer) + QStringLiteral(" - ") + o.omschrijving,
                     ui::vbCritical, {}, parent);
            return std::nullopt;
        }
        // Set only here, after the last check that can fail.
        s.LedenDbStatus = status;
        if (profiel.bewaren) {
            // The session holds the member database until the next opening or the administration's close.
            s.TiskelDatabase.reset();
            // Both are released, whichever kind was opened now, so that no database of the other
            // kind stays open beside it. The new one then moves into the session, and a caller
            // with `bewaren` on must use it from there and not from the result.
            s.ZorbelDatabase.reset();
            (status == 1 ? s.TiskelDatabase : s.ZorbelDatabase) = std::move(uit.db);
        }
        common::SetDefaultPointer();
        return uit;
    }
}

// Keeps only the description of the database, not the connection: that goes with `o` at the
// return, and koppel attaches the file again by its path.
bool LedenKoppeling::OpenLedenDatabase(Session& s, QWidget* parent)
{
    // Cleared first, so a failed opening leaves no path or layout of an earlier one behind.
    info_ = {};
    bankGiroUit_ = false;
    std::optional<LedenOpening> o = entry::OpenLedenDatabase(s, LedenProfiel::Boeking(), parent);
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

// Attaching lets the administration and the member database share one connection, so a single
// transaction can span both. A second call, or a call without a successful opening, does nothing.
void LedenKoppeling::koppel(Session& s)
{
    if (gekoppeld_ || info_.LedenDbStatus == 0)
        return;
    s.database().execute(QStringLiteral("ATTACH DATABASE ? AS leden"), {Value(info_.pad)});
    gekoppeld_ = true;
}

void LedenKoppeling::ontkoppel(Session& s)
{
    if (!gekoppeld_)
        return;
    // Cleared before the statement, so the link counts as gone even when detaching fails. SQLite
    // refuses to detach a database that a transaction or an unfinished query still uses.
    gekoppeld_ = false;
    s.database().execute(QStringLiteral("DETACH DATABASE leden"));
}

// Looks only at the link, not at the lines: an empty text means no objection, otherwise the
// message to show.
QString LedenKoppeling::controleer(Session&, const std::vector<SubAdminRegel>&)
{
    return gekoppeld_ ? QString() : LedenKoppelingMisluktTekst;
}

// Only answers whether the member exists; no position is kept for later calls.
bool LedenKoppeling::SetCurrentLid(Session& s, const QString& lokaalNr)
{
    auto q = s.database().query(QStringLiteral("SELECT 1 FROM leden.Leden WHERE LokaalNr = ? LIMIT 1"), {Value(lokaalNr)});
    return q.next();
}

// Gives the rowid of the pledge of a member for a year and fund, or nothing when there is none, in
// which case verwerk makes one. With several matching rows the one with the lowest rowid is taken.
std::optional<std::int64_t> LedenKoppeling::SetToezegging(Session& s, const QString& lokaalNr, int jaar, int fondsNr)
{
    const QString lid8 = common::PadLeftZeros(static_cast<qint32>(common::NumeriekeWaarde(lokaalNr)), 8);
    // The combined key is the member number in eight digits followed by the year: member 1234 in
    // 2012 gives "000012342012". Rows inserted by verwerk must build it the same way to be found
    // again.
    const QString sleutel = lid8 + QString::number(jaar);
    QString sql;
    std::vector<Value> p;
    if (info_.LedenDbStatus == 2) {
        sql = QStringLiteral("SELECT rowid FROM leden.Toezeggingen WHERE LokaalNrJaarIndex = ? AND FondsNr = ? "
                             "ORDER BY LokaalNrJaarIndex, rowid LIMIT 1");
        p = {Value(sleutel), Value(fondsNr)};
    } else if (info_.TiskelVersie == 1) {
        sql = QStringLiteral("SELECT rowid FROM leden.Bydragen WHERE LokaalNrIndex = ? AND Fonds = ? "
                             "ORDER BY LokaalNrIndex, rowid LIMIT 1");
        p = {Value(sleutel), Value(fondsNr)};
    } else {
        // This layout has no combined key, so the member number is compared as it was given,
        // without the zeros, and the year separately.
        sql = QStringLiteral("SELECT rowid FROM leden.Bydragen WHERE LokaalNr = ? AND Jaar = ? AND Fonds = ? "
                             "ORDER BY LokaalNr, rowid LIMIT 1");
        p = {Value(lokaalNr), Value(jaar), Value(fondsNr)};
    }
    auto q = s.database().query(sql, p);
    if (!q.next())
        return std::nullopt;
    return q.integer(0);
}

// An unknown member gets the code "0", so a posting can always fill the field.
QString LedenKoppeling::GetPEKode(Session& s, const QString& lokaalNr)
{
    auto q = s.database().query(QStringLiteral("SELECT PEKode FROM leden.Leden WHERE LokaalNr = ? LIMIT 1"), {Value(lokaalNr)});
    return q.next() ? q.value(0).toString() : QStringLiteral("0");
}

// One more than the highest number in use, and 1 for an empty table. Nothing is reserved: the row
// must be inserted before the next number for the same table is asked, or both get the same one.
std::int64_t LedenKoppeling::GetNextRecordnummer(Session& s, bool toezeggingen)
{
    const QString tabel = info_.LedenDbStatus == 2 ? (toezeggingen ? QStringLiteral("Toezeggingen") : QStringLiteral("Ontvangsten"))
                                                   : (toezeggingen ? QStringLiteral("Bydragen") : QStringLiteral("Betaling"));
    // A table name cannot be bound as a value; it is placed in the text, and comes only from the
    // four fixed names above.
    auto q = s.database().query(QStringLiteral("SELECT COALESCE(MAX(Recordnummer), 0) + 1 FROM leden.\"%1\"").arg(tabel));
    q.next();
    return q.integer(0);
}

namespace {

// An insert of the named fields into a table of the member database.
void voegToe(db::Database& d, const QString& tabel, const std::vector<std::pair<const char*, Value>>& velden)
{
    // Names, question marks and values grow in the same loop, so their order agrees. The fields
    // Jaar and Fonds give ("Jaar","Fonds") VALUES (?,?). Field names go into the SQL text
    // unescaped and must be fixed names; only the values are bound.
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

// Posts one line: it finds or makes the pledge, adds a receipt, and updates the member's bank
// numbers when that is switched on. The file must be attached. No transaction is started here, so
// the statements belong together only when the caller holds one.
void LedenKoppeling::verwerk(Session& s, const SubAdminRegel& r, const QString&)
{
    db::Database& d = s.database();
    // The amount is formatted and read back, so it is stored with the precision of its written
    // form; a text that cannot be read back counts as zero.
    const Currency bedrag = common::LeesBedrag(s, common::FormatBedrag(s, r.Bedrag)).value_or(Currency());
    const int jaar = r.Jaar.trimmed().toInt();
    const QString vandaag = s.klok.vandaag().toString(QStringLiteral("yyyyMMdd"));
    const QString datum = common::ConvertDatum(common::ParseDatum(boekingsdatumTekst), true);
    const QString pekode = GetPEKode(s, r.LokaalNr);
    const QString opmerking0 = QStringLiteral("0-toezegging ");
    // Looked up before anything is written, because the answer decides between inserting a pledge
    // and working with the existing one.
    const auto toezegging = SetToezegging(s, r.LokaalNr, jaar, r.FondsNr);
    const QString lid8 = common::PadLeftZeros(static_cast<qint32>(common::NumeriekeWaarde(r.LokaalNr)), 8);

    if (info_.LedenDbStatus == 1) {
        std::int64_t rij = 0;
        // A payment without a pledge gets a pledge of zero, so that the balance still follows: a
        // payment of 25 gives Bedrag 0, bedragbetaald 25 and SALDO -25.
        if (!toezegging) {
            std::vector<std::pair<const char*, Value>> v = {
                {"Recordnummer", Value(GetNextRecordnummer(s, true))}, {"LokaalNr", Value(r.LokaalNr)},
                {"PEKode", Value(pekode)},                             {"Jaar", Value(r.Jaar)}};
            // These key fields exist only in layout 1. The first matches the key SetToezegging
            // searches by; the second holds the same parts with the year in front.
            if (info_.TiskelVersie == 1) {
                v.push_back({"LokaalNrIndex", Value(lid8 + r.Jaar)});
                v.push_back({"JaarIndex", Value(r.Jaar + lid8)});
            }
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
            voegToe(d, QStringLiteral("Bydragen"), v);
            // Must be read before the payment is inserted below, since that insert changes the
            // last rowid.
            rij = d.lastInsertRowId();
        } else {
            rij = *toezegging;
            // The flags are read first because only one of the twelve characters changes and the
            // others must be written back as they were.
            auto q = d.query(QStringLiteral("SELECT MaandenBetaald FROM leden.Bydragen WHERE rowid = ?"), {Value(rij)});
            const QString vlaggen = q.next() ? q.value(0).toString() : QString();
            // The right-hand sides of an SQL UPDATE see the old values, so the new payment is
            // added in the SALDO expression as well. With a pledge of 100, 40 already paid and 25
            // now, bedragbetaald becomes 65 and SALDO 35. COALESCE keeps an empty amount from
            // making the whole sum NULL.
            d.execute(QStringLiteral("UPDATE leden.Bydragen SET bedragbetaald = COALESCE(bedragbetaald, 0) + ?, "
                                     "SALDO = COALESCE(Bedrag, 0) - (COALESCE(bedragbetaald, 0) + ?), MaandenBetaald = ? "
                                     "WHERE rowid = ?"),
                      {Value(bedrag), Value(bedrag), Value(BetaaldeMaand(vlaggen, r.MaandBetaald)), Value(rij)});
        }
        if (s.VVBBetaalwijzeUpdate)
            d.execute(QStringLiteral("UPDATE leden.Bydragen SET BETAALWIJZE = ? WHERE rowid = ?"),
                      {Value(r.BETAALWIJZE), Value(rij)});
        // The payment keeps only the last five characters of the document number: "00012345"
        // becomes "12345". Without a usable booking date today's date is stored, whereas the
        // receipt in the other branch keeps the date empty.
        voegToe(d, QStringLiteral("Betaling"),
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
        // The fields differ by layout, and an insert naming a column the table lacks fails; the
        // tests on `laag` below add each group only where it exists.
        const int laag = info_.ZorbelVersie;
        // The pledge row here holds no paid amount or balance. An existing pledge is therefore
        // left alone, apart from its payment method; the amount received is stored only in
        // Ontvangsten.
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
            voegToe(d, QStringLiteral("Toezeggingen"), v);
        } else if (s.VVBBetaalwijzeUpdate) {
            d.execute(QStringLiteral("UPDATE leden.Toezeggingen SET BETAALWIJZE = ? WHERE rowid = ?"),
                      {Value(r.BETAALWIJZE), Value(*toezegging)});
        }
        // The receipt is written for each line, whether its pledge was found or has just been
        // made.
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
        // The field is filled from version 200409 on, or when the layout itself is 2 or higher, so
        // a missing version number does not matter for those layouts.
        if (common::NumeriekeWaarde(info_.LedenDbVersie) >= 200409 || laag >= 2)
            o.push_back({"RunNr", Value(QString())});
        if (laag >= 2) {
            QString wijk;
            // The receipt stores the member's district at the time of posting: the preferred one
            // unless that is -1, then the ordinary one. With Wijk "4" and Wijkvoorkeur "-1" it is
            // "4"; with Wijkvoorkeur "7" it is "7". An unknown member leaves it empty.
            auto q = d.query(QStringLiteral("SELECT Wijk, Wijkvoorkeur FROM leden.Leden WHERE LokaalNr = ? LIMIT 1"),
                             {Value(r.LokaalNr)});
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
        voegToe(d, QStringLiteral("Ontvangsten"), o);
    }
    // The opening turns this switch off when the database takes part in the national register.
    // Otherwise both numbers of the member are replaced by those of the line.
    if (s.VVBBankGiroUpdate && SetCurrentLid(s, r.LokaalNr))
        d.execute(QStringLiteral("UPDATE leden.Leden SET BankNr = ?, PostbankNr = ? WHERE LokaalNr = ?"),
                  {Value(r.BankNr), Value(r.PostbankNr), Value(r.LokaalNr)});
}

} // namespace tv::entry
