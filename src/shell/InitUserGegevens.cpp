/*
 * Gives a new fiscal year its settings record and works out the invoice number it starts from.
 * InitUserGegevens opens the database, replaces the old records inside one transaction and closes
 * the database again. StartFaktuurnummer supplies the number for that record, and
 * VolgendJaarFaktuurnummer uses it too when a year's own series has to start afresh.
 */
#include "shell/InitUserGegevens.h"

#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace tv::shell {

using namespace tv::common;

QString StartFaktuurnummer(const QString& boekjaar)
{
    const QString jaar = boekjaar.trimmed();
    // Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts.
    const bool vierCijfers = jaar.size() == 4 && std::all_of(jaar.begin(), jaar.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return (vierCijfers ? jaar : QStringLiteral("2001")) + QStringLiteral("0000");
}

QString VolgendJaarFaktuurnummer(const QString& FAKTNR, const QString& oudJaar, const QString& nieuwJaar)
{
    const QString nr = FAKTNR.trimmed();
    // The length and digit test comes first, so that a number of another shape gives year 0 and
    // fails the range test below.
    const bool cijfers = nr.size() == 8 && std::all_of(nr.begin(), nr.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int jaar = cijfers ? nr.left(4).toInt() : 0;
    // With old year 2026 and new year 2027, "20260013" becomes "20270000", while "50000013" stays,
    // since 5000 lies after the old year. An old year that is not a number reads as 0, and then
    // every number stays.
    if (jaar >= 2001 && jaar <= oudJaar.trimmed().toInt())
        return StartFaktuurnummer(nieuwJaar);
    return FAKTNR;
}

// The session must already point at the new year's database and hold its administration number, as
// both are taken from there and not from the typed fields.
bool InitUserGegevens(Session& s, const NieuweAdministratieVelden& v)
{
    // Nothing has been opened at this point, so this exit skips the close at the end.
    if (!s.OpenAdministratieDatabase())
        return false;
    bool ok = false;
    try {
        db::Recordset& rs = s.UserGegevens();
        // The old records go and the new one comes in one step: a failure leaves the table as it was.
        db::Transaction tx(s.database());
        // The test keeps moveFirst away from an empty table, which is the normal case for a new
        // year.
        if (tabellen::HeeftUserGegevens(s.database())) {
            rs.moveFirst();
            while (!rs.eof()) {
                rs.remove();
                rs.moveNext();
            }
        }
        // The spaces go from the postcode, so "1234 AB" is stored as "1234AB".
        QString postkode = v.Postkode;
        postkode.remove(u' ');
        const QString leeg;
        // Eight zeros stand for a ledger link that is not filled in: CheckTelebankRekeningen reads
        // them as 0 and reports the account as missing.
        const QString nullen = QStringLiteral("00000000");
        // The names must be the column names of the table, since each one goes to setField as it
        // stands. Apart from the typed fields, the administration number, the invoice number and
        // the package and version numbers, the values are fixed defaults.
        const std::vector<std::pair<const char*, db::Value>> velden = {
            {"Administratienummer", s.HuidigAdminNr},
            {"Naam", v.Naam},
            {"Adres", v.Adres},
            {"Huisnummer", v.Huisnummer},
            {"Postkode", postkode},
            {"Woonplaats", v.Woonplaats},
            {"Boekjaar", v.Boekjaar},
            {"Periode", 1},
            {"KontaktPersoon", leeg},
            {"PostAdres", leeg},
            {"PostHuisnummer", leeg},
            {"PostPostkode", leeg},
            {"PostWoonplaats", leeg},
            {"Email", leeg},
            {"TelefoonNr", leeg},
            {"MobielNr", leeg},
            {"Faxnr", leeg},
            {"GiroNr", leeg},
            {"BankNr", leeg},
            {"BankRelatie", leeg},
            {"GiroNrBank", leeg},
            {"BTWOptie", false},
            {"BTWNr", leeg},
            {"KVKNR", leeg},
            {"KvkPlaats", leeg},
            {"DebiteurDagen1", 30},
            {"DebiteurDagen2", 60},
            {"DebiteurDagen3", 90},
            {"KrediteurDagen1", 20},
            {"KrediteurDagen2", 40},
            {"KrediteurDagen3", 60},
            {"RelatieNr", QStringLiteral("10000000")},
            {"RelNrInc", 1},
            {"FAKTNR", StartFaktuurnummer(v.Boekjaar)},
            {"GrbrekResultaat", nullen},
            {"GrbRekBetVerschil", nullen},
            {"GrbRekEuroVerschil", nullen},
            {"GrbRekUitzoeken", nullen},
            {"GrbRekDebiteuren", nullen},
            {"GrbRekCrediteuren", nullen},
            {"GrbrekKortingHoog", nullen},
            {"GrbrekKortingLaag", nullen},
            {"GrbrekKortingNul", nullen},
            {"PositiesGrbnr", 8},
            {"PositiesRelnr", 8},
            {"PositiesArtnr", 8},
            {"PositiesFaktnr", 8},
            {"PositiesBoeknr", 8},
            {"PositiesSubTelling", 2},
            {"EtiketHorizontaal", 3},
            {"EtiketVertikaal", 6},
            {"EtiketRuimte", 1},
            {"EtiketLinkerSpatie", 1},
            {"EtiketKopSpatie", 1},
            {"StandaardEtiket8X3", QStringLiteral("3/8/1/2/2")},
            {"StandaardEtiket8X2", QStringLiteral("2/8/1/2/2")},
            {"StandaardEtiket7X3", QStringLiteral("3/7/1/2/2")},
            {"StandaardEtiket7X2", QStringLiteral("2/7/1/2/2")},
            {"PakketNummer", PakketNummer},
            {"VersieNummer", ProgrammaVersie.left(3)},
            {"TelebankPad", leeg},
            {"vvbpad", leeg},
            {"EuroValuta", true},
            {"Telebank", -1},
            {"Prospectnummer", 0},
            {"Ordernummer", 0},
            {"incassantnaam", leeg},
            {"incassorekening", leeg},
            {"Regnr", 0},
            {"RegNrGemeente", leeg},
            {"Classisnr", leeg},
            {"Denominatie", 0},
            {"subadminsoort", -1},
            {"LidNummer", leeg},
            {"Gezinsnummer", leeg},
            {"Roepnaam", leeg},
        };
        rs.addNew();
        for (const auto& [naam, waarde] : velden)
            rs.setField(QLatin1String(naam), waarde);
        rs.update();
        // The old records are gone for good only from here on; an error before this line brings
        // them back.
        tx.commit();
        rs.moveFirst();
        rs.setBookmark(rs.lastModified());
        ok = true;
    } catch (const db::DbError&) {
        ok = false; // rolled back: nothing of the record is kept, and the caller reports it
    }
    // Runs after success and after a database error alike. The transaction belongs to the try
    // block, so it has ended before the database is closed.
    s.CloseAdministratieDatabase();
    return ok;
}

} // namespace tv::shell
