/*
 * Carries a relation between its stored row, the dialog and the database. VulDialoogVelden spreads
 * a row over numbered text slots, BouwRelatie makes a row from those slots and the separate
 * inputs, and SlaRelatieOp writes it in one transaction. The account and mandate checks give a
 * refusal with its message and box number, or nothing; BouwRelatie does not repeat them, so they
 * belong before it. Saving, deactivating and deleting report their outcome as an enumeration,
 * while database errors other than a duplicate number pass on to the caller.
 */
#include "relations/Relaties.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SepaRegels.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <type_traits>

namespace tv::relations {

using namespace tv::common;

namespace {

// Only 0 to 9, whereas QChar::isDigit also accepts the digits of other scripts.
bool isCijfer(QChar c) { return c >= u'0' && c <= u'9'; }

// A letter as the number box counts them: A to Z, a to z, or a character beyond ASCII.
bool isLetterVanZoektekst(QChar c)
{
    // From 128 to 255 every character counts, even a sign such as the degree sign; above 255 only
    // real letters do, so the euro sign does not.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c.unicode() >= 128 && (c.unicode() <= 255 || c.isLetter()));
}

int waardeVan(const QString& tekst) { return int(leadingNumber(tekst)); }

// The fields of the row a change of a relation leaves as stored: the balance and the year
// figures (other screens keep them) and the key itself.
bool blijftBijWijziging(const char* naam)
{
    // MutatieDatum is in the list because SlaRelatieOp gives it an assignment of its own; without
    // it the column would be set twice. The comparison is case-sensitive, so the names must be
    // spelled as the visitor passes them.
    static const char* const vast[] = {"relnr", "SALDO", "omzetlopendjaar", "winstlopendjaar",
                                       "omzetvorigjaar", "winstvorigjaar", "MutatieDatum"};
    for (const char* v : vast)
        if (qstrcmp(v, naam) == 0)
            return true;
    return false;
}

// One overload for each field type lets the same visitor code bind every field; a field of a new
// type needs its own here.
db::Value alsWaarde(const QString& v) { return v; }
db::Value alsWaarde(int v) { return v; }
db::Value alsWaarde(bool v) { return v; }
db::Value alsWaarde(Currency v) { return v; }

} // namespace

// The name, street and town lines are always present, even when empty; only the contact line
// depends on its content. That gives three or four lines, with no line break after the last.
QString AdresBlok(const tabellen::RelatieRij& r)
{
    QStringList regels;
    regels << JoinVoorvoegsel(r.bedrijfsnaam).trimmed();
    if (!r.BedrijfsKontakt.trimmed().isEmpty())
        regels << QStringLiteral("t.a.v. ") + JoinVoorvoegsel(r.BedrijfsKontakt).trimmed();
    regels << JoinVoorvoegsel(r.Bedrijfsadres1).trimmed() + Spatie + r.bedrijfshuisnr.trimmed();
    regels << FormatPostcode(r.Bedrijfspostkode) + Spatie + r.Bedrijfswoonplaats.trimmed();
    return regels.join(CrLf);
}

// The same block from the slots of the dialog, but here an empty name gives no line. The slots
// used are 0 name, 6 contact, 1 and 2 street and number, 4 and 5 postcode and town, the last two
// as they are shown.
QString AdresBlokUitVelden(const DialoogVeldenLijst& v)
{
    QString blok;
    if (!v[0].trimmed().isEmpty())
        blok += JoinVoorvoegsel(v[0]) + CrLf;
    if (!v[6].trimmed().isEmpty())
        blok += QStringLiteral("t.a.v. ") + JoinVoorvoegsel(v[6]).trimmed() + CrLf;
    blok += v[1] + Spatie + v[2];
    // Looks at the whole block so far, not at the street alone: with nothing filled in yet no
    // break is added, but after a name an empty street keeps its line.
    if (!blok.trimmed().isEmpty())
        blok += CrLf;
    blok += v[4] + Spatie + v[5];
    return blok;
}

// Postcode "1234 AB" with number " 12 " gives "1234AB12". All spaces leave the postcode, so its
// stored and its shown form give the same key; inside the house number they stay.
QString PostcodeHuisnrIndex(const QString& postcode, const QString& huisnr)
{
    QString p = postcode;
    p.remove(u' ');
    return p.trimmed() + huisnr.trimmed();
}

// The slot numbers are shared with BouwRelatie and AdresBlokUitVelden: 0 to 14 the relation
// itself, 20 to 28 its invoice address, 30 the number, 40 to 45 the codes. Slots outside these
// groups keep what they held, so a reused list is not emptied here.
void VulDialoogVelden(DialoogVeldenLijst& v, const tabellen::RelatieRij& r)
{
    v[40] = QString::number(r.BedrijfsLandkode);
    v[41] = QString::number(r.BedrijfsAdelKode);
    v[42] = QString::number(r.BedrijfsTitelKode);
    v[43] = QString::number(r.FaktuurLandkode);
    v[44] = QString::number(r.FaktuurAdelKode);
    v[45] = QString::number(r.FaktuurTitelKode);
    v[0] = r.bedrijfsnaam;
    v[1] = r.Bedrijfsadres1;
    v[2] = r.bedrijfshuisnr;
    v[3] = r.Bedrijfsadres2;
    v[4] = FormatPostcode(r.Bedrijfspostkode);
    v[5] = r.Bedrijfswoonplaats;
    v[6] = r.BedrijfsKontakt;
    v[7] = r.BedrijfsKontaktTelnr1;
    v[8] = r.BedrijfsKontaktTelnr2;
    v[9] = r.TelefoonNr1;
    v[10] = r.TelefoonNr2;
    v[11] = r.Faxnr;
    v[12] = r.Email;
    v[13] = r.KVKNR;
    v[14] = r.KvkPlaats;
    v[20] = r.Faktuurnaam;
    v[21] = r.Faktuuradres1;
    v[22] = r.FaktuurHuisnr;
    v[23] = r.FaktuurAdres2;
    v[24] = FormatPostcode(r.FaktuurPostkode);
    v[25] = r.FaktuurWoonplaats;
    v[26] = r.Faktuurkontakt;
    v[27] = r.FaktuurKontaktTelnr1;
    v[28] = r.FaktuurKontaktTelnr2;
    v[30] = r.relnr;
}

// The kind follows from the characters alone: "Utrecht." searches the town, "1234AB" the postcode,
// "123" the number and "Jansen" the name. A blank text returns at once with the default kind.
NummervakZoekopdracht BepaalZoekopdracht(const QString& vakTekst)
{
    NummervakZoekopdracht z;
    z.vakTekst = vakTekst;
    if (vakTekst.trimmed().isEmpty())
        return z;
    if (vakTekst.contains(u'.')) {
        z.soort = ZoekSoort::Woonplaats;
        // Removes the last character, which for "Utrecht." is the period that chose the town
        // search.
        z.vakTekst.chop(1);
    } else {
        bool cijfer = false, letter = false;
        for (QChar c : vakTekst) {
            cijfer = cijfer || isCijfer(c);
            letter = letter || isLetterVanZoektekst(c);
        }
        // The mixed case is tested first, otherwise "1234AB" would count as a number because of
        // its first digit.
        if (cijfer && letter)
            z.soort = ZoekSoort::Postcode;
        else if (isCijfer(vakTekst.at(0)))
            z.soort = ZoekSoort::Nummer;
        else
            z.soort = ZoekSoort::Naam;
    }
    z.zoektekst = z.vakTekst.trimmed();
    // A single "." is empty once its period is gone, and then there is nothing to search.
    if (z.zoektekst.isEmpty())
        z.soort = ZoekSoort::Geen;
    return z;
}

Dekking BerekenDekking(const Session& s, const QString& saldoTekst, const QString& limietTekst)
{
    Dekking d;
    d.tekst = FormatPercentage(s, saldoTekst, limietTekst) + QStringLiteral(" %");
    const qsizetype p = d.tekst.indexOf(s.MonDecimaalTeken);
    // Judged on the whole part of the shown text: with a comma as decimal sign "100,50" is not red
    // and "101,00" is. The thousands signs are removed first, as "1.250" would not convert to a
    // whole number.
    if (p >= 0)
        d.rood = d.tekst.left(p).remove(s.MonDuizendTeken).toLongLong() > 100;
    return d;
}

// With six positions and a step of 1, "1234" proposes "001235". When the sum no longer fits, as
// after "999999", the proposal is empty.
QString VoorgesteldNummer(const QString& relatieNrTeller, int stap, int positiesRelnr)
{
    const qint64 nummer = qint64(leadingNumber(relatieNrTeller)) + stap;
    return tabellen::RelnrSleutel(QString::number(nummer), positiesRelnr);
}

// Pure digits are padded, so "12" becomes "000012" at six positions. "A12" stays as typed, and so
// does "1234567", for which RelnrSleutel has no key.
QString NieuwRelatienummer(const QString& getypt, int positiesRelnr)
{
    const QString t = getypt.trimmed();
    bool cijfers = !t.isEmpty();
    for (QChar c : t)
        cijfers = cijfers && isCijfer(c);
    if (!cijfers)
        return t;
    const QString sleutel = tabellen::RelnrSleutel(t, positiesRelnr);
    return sleutel.isEmpty() ? t : sleutel;
}

// Zero positions means no padding: "000123" is kept as "123", and VoorgesteldNummer pads it again
// for the next proposal.
QString TellerWaarde(const QString& relnr) { return tabellen::RelnrSleutel(relnr, 0); }

QString KortingTekst(const Session& s, const QString& opgeslagen)
{
    const QString t = opgeslagen.trimmed();
    double waarde = 0;
    // A period that is not the session's decimal sign marks a plainly stored number, such as
    // "12.5" under a decimal comma; reading that by the session's rules could take the period for
    // something else. Other texts follow the session, with the leading number as the last resort.
    if (!t.contains(s.DecimaalTeken) && t.contains(u'.'))
        waarde = Currency::fromPlainText(t).value_or(Currency()).toDouble();
    else
        waarde = LeesGetal(s, t).value_or(leadingNumber(t));
    return FormatGetal(s, waarde, 0).value_or(QString());
}

BankrekeningKeuring KeurRelatieRekening(int vak, const QString& tekst)
{
    // Box 7 asks for the eleven test on an old number; every other box is treated as a giro
    // number.
    return KeurBankrekening(tekst, vak == 7 ? OudNummer::ElfProef : OudNummer::Giro);
}

std::optional<Weigering> WeigerRelatieRekening(int vak, const QString& tekst)
{
    if (const BankrekeningKeuring k = KeurRelatieRekening(vak, tekst); k.fout)
        return Weigering{*k.fout, ui::vbCritical, ProductNaam, vak};
    return std::nullopt;
}

// Leaves the balance and the year figures at the defaults of the row type. That suits a new
// relation, and an update does not write them, so the result must not be taken for the complete
// stored row.
tabellen::RelatieRij BouwRelatie(const Session& s, const RelatieInvoer& in, const DialoogVeldenLijst& v, const QString& vandaag)
{
    tabellen::RelatieRij r;
    // The same codes that ReactiveerRelatie (1) and DeactiveerRelatie (9) write.
    r.RecordKode = in.actueel ? 1 : 9;
    // An existing number is taken over unchanged, because the update looks the row up by it;
    // padding it here could miss the row.
    r.relnr = in.nieuw ? NieuwRelatienummer(in.relnr, s.PositiesRelnr) : in.relnr;
    r.Relsoort = in.relsoort;
    r.bedrijfsnaam = NullToBlank(v[0]);
    r.Bedrijfsadres1 = NullToBlank(v[1]);
    r.bedrijfshuisnr = NullToBlank(v[2]);
    r.Bedrijfsadres2 = NullToBlank(v[3]);
    r.Bedrijfspostkode = NullToBlank(v[4]);
    r.Bedrijfswoonplaats = NullToBlank(v[5]);
    r.BedrijfsKontakt = NullToBlank(v[6]);
    r.BedrijfsKontaktTelnr1 = NullToBlank(v[7]);
    r.BedrijfsKontaktTelnr2 = NullToBlank(v[8]);
    r.KVKNR = NullToBlank(v[13]);
    r.KvkPlaats = NullToBlank(v[14]);
    r.Faktuurnaam = NullToBlank(v[20]);
    r.Faktuuradres1 = NullToBlank(v[21]);
    r.FaktuurHuisnr = NullToBlank(v[22]);
    r.FaktuurAdres2 = NullToBlank(v[23]);
    r.FaktuurPostkode = NullToBlank(v[24]);
    r.FaktuurWoonplaats = NullToBlank(v[25]);
    r.Faktuurkontakt = NullToBlank(v[26]);
    r.FaktuurKontaktTelnr1 = NullToBlank(v[27]);
    r.FaktuurKontaktTelnr2 = NullToBlank(v[28]);
    r.BedrijfsLandkode = waardeVan(v[40]);
    r.BedrijfsAdelKode = waardeVan(v[41]);
    r.BedrijfsTitelKode = waardeVan(v[42]);
    r.FaktuurLandkode = waardeVan(v[43]);
    r.FaktuurAdelKode = waardeVan(v[44]);
    r.FaktuurTitelKode = waardeVan(v[45]);
    r.BTWNr = in.btwNr;
    r.BTWPlicht = in.btwPlicht;
    // These four come from the separate inputs, not from slots 9 to 12, although VulDialoogVelden
    // fills those too.
    r.TelefoonNr1 = in.telefoon1;
    r.TelefoonNr2 = in.telefoon2;
    r.Faxnr = in.fax;
    r.Email = in.email;
    r.PostbankNr = KaleBankrekening(in.postbankNr);
    r.BankNr = KaleBankrekening(in.bankNr);
    r.LIMIET = OpCentenAfgerond(in.limiet);
    r.BetaalDagen = waardeVan(in.betaalDagen);
    // The codes go by position, so whoever fills the array must keep this order from 0 to 7.
    r.Relatiegroep = in.codes[0];
    r.MailKode = in.codes[1];
    r.VertKode = in.codes[2];
    r.RayonKode = in.codes[3];
    r.Verzendwijze = in.codes[4];
    r.Aanmaning = in.codes[5];
    r.Prijskode = in.codes[6];
    r.BETAALWIJZE = in.codes[7];
    r.KortingsPercentage = in.korting;
    r.Memoveld = NullToBlank(in.memo);
    r.MutatieDatum = vandaag;
    // Has to follow the assignments of postcode and house number, as it is derived from the row
    // and not from the slots.
    r.PostcodeHuisnrIndex = PostcodeHuisnrIndex(r.Bedrijfspostkode, r.bedrijfshuisnr);
    r.BIC = BicZonderSpaties(in.bic);
    r.MandaatId = in.mandaatId.trimmed();
    // A date that cannot be read becomes empty here without a message, which is why
    // ControleerSepaGegevens has to refuse it earlier.
    r.MandaatDatum = MandaatDatumOpslag(s, in.mandaatDatum).value_or(QString());
    r.MandaatSoort = in.mandaatSoort;
    return r;
}

// The position in this list is the index that MandaatSoortIndex returns and MandaatSoortCode
// accepts; the three change together.
const QStringList& MandaatSoortTeksten()
{
    static const QStringList t{QStringLiteral("FRST - eerste incasso"), QStringLiteral("RCUR - doorlopend"),
                               QStringLiteral("OOFF - eenmalig")};
    return t;
}

int MandaatSoortIndex(const QString& soort)
{
    const QString t = soort.trimmed().toUpper();
    // Case and outer spaces do not matter, so " rcur " gives 1. An empty or unknown code gives 0,
    // the first entry.
    return t == QLatin1String("RCUR") ? 1 : t == QLatin1String("OOFF") ? 2 : 0;
}

QString MandaatSoortCode(int index)
{
    return index == 1 ? QStringLiteral("RCUR") : index == 2 ? QStringLiteral("OOFF") : QStringLiteral("FRST");
}

// Three outcomes: no value for a date that is refused, an empty text when nothing was filled in,
// otherwise the date in its stored form. Callers must keep the first two apart.
std::optional<QString> MandaatDatumOpslag(const Session& s, const QString& tekst)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return QString();
    // A shown date ("1 okt 2011") back to its digits; a typed one as it is.
    bool letters = false;
    for (QChar c : t)
        letters = letters || c.isLetter();
    QString invoer = letters ? ParseDatum(t) : t;
    QString resultaat;
    if (!CheckDatum(s, invoer, resultaat, true))
        return std::nullopt;
    return ConvertDatum(resultaat, true);
}

// Stops at the first refusal, in the order BIC, reference, date. The last number in each refusal
// names the box it concerns: 22, 23 or 24.
std::optional<Weigering> ControleerSepaGegevens(const Session& s, const QString& bic, const QString& mandaatId,
                                                const QString& mandaatDatum)
{
    if (!bic.trimmed().isEmpty() && !IsBic(bic))
        return Weigering{OngeldigeBicMelding, ui::vbExclamation, {}, 22};
    const QString id = mandaatId.trimmed();
    if (!IsSepaTekst(id))
        return Weigering{QStringLiteral("Het machtigingskenmerk mag alleen letters, cijfers, spaties en / - ? : ( ) . , ' + "
                                           "bevatten."),
                            ui::vbExclamation, {}, 23};
    const std::optional<QString> datum = MandaatDatumOpslag(s, mandaatDatum);
    if (!datum)
        return Weigering{OnjuisteDatumMelding, ui::vbExclamation, {}, 24};
    // Both are texts with the year first and eight digits, so comparing them as text puts them in
    // order of time: "20111231" is after "20111001".
    if (!datum->isEmpty() && *datum > s.klok.vandaag().toString(QStringLiteral("yyyyMMdd")))
        return Weigering{QStringLiteral("De datum van de machtiging kan niet na vandaag liggen."), ui::vbExclamation, {}, 24};
    // True when just one of the two is filled in; the refusal then names the empty box. Both empty
    // means no mandate and is accepted.
    if (id.isEmpty() != datum->isEmpty())
        return Weigering{QStringLiteral("Vul bij een machtiging zowel het kenmerk als de datum van ondertekening in."),
                            ui::vbExclamation, {}, id.isEmpty() ? 23 : 24};
    return std::nullopt;
}

// Only the path that reaches the end commits. The early returns and a thrown error leave the
// transaction uncommitted, so a stored relation and a moved counter belong together.
RelatieOpslag SlaRelatieOp(db::Database& db, const tabellen::RelatieRij& rij, bool nieuw, bool teller)
{
    db::Transaction tx(db);
    QStringList namen, vragen;
    std::vector<db::Value> waarden;
    tabellen::RelatieRij r = rij;
    if (nieuw) {
        // Names, question marks and values grow in step, so each placeholder meets the value of
        // its own column.
        tabellen::RelatieRij::velden(r, [&](const char* naam, auto& veld) {
            namen << u'"' + QLatin1String(naam) + u'"';
            vragen << QStringLiteral("?");
            waarden.push_back(alsWaarde(veld));
        });
        try {
            db.execute(QStringLiteral("INSERT INTO RelatieGegevens (%1) VALUES (%2)")
                           .arg(namen.join(QStringLiteral(", ")), vragen.join(QStringLiteral(", "))),
                       waarden);
        } catch (const db::DbError& e) {
            // A duplicate is an expected answer, for instance when the number has been taken in
            // the meantime; any other error goes on to the caller.
            if (e.isDuplicate())
                return RelatieOpslag::NummerBestaat;
            throw;
        }
        // Within the same transaction, so the counter does not move for a relation that was not
        // stored.
        if (teller)
            db.execute(QStringLiteral("UPDATE UserGegevens SET RelatieNr = ? WHERE ") + tabellen::EersteUserGegevensSql(),
                       {TellerWaarde(rij.relnr)});
    } else {
        tabellen::RelatieRij::velden(r, [&](const char* naam, auto& veld) {
            if (blijftBijWijziging(naam))
                return;
            namen << u'"' + QLatin1String(naam) + QStringLiteral("\" = ?");
            waarden.push_back(alsWaarde(veld));
        });
        // A date already present stays, and only a null or blank one gets the new date. The
        // placeholder comes after those of the fields and before the one in WHERE, so the two
        // values below must be added in this order.
        namen << QStringLiteral("\"MutatieDatum\" = CASE WHEN trim(coalesce(\"MutatieDatum\", '')) = '' "
                                "THEN ? ELSE \"MutatieDatum\" END");
        waarden.push_back(rij.MutatieDatum);
        waarden.push_back(rij.relnr);
        const int n = db.execute(
            QStringLiteral("UPDATE RelatieGegevens SET %1 WHERE relnr = ?").arg(namen.join(QStringLiteral(", "))),
            waarden);
        // No row carries this number any more, so nothing was written.
        if (n == 0)
            return RelatieOpslag::Verdwenen;
    }
    tx.commit();
    return RelatieOpslag::Opgeslagen;
}

namespace {

// Zero changed rows has two causes that the statement cannot tell apart: the balance condition or
// a missing relation. A second query decides which; it runs only when nothing changed.
RelatieWijziging naWijziging(db::Database& db, int veranderd, const QString& relnr)
{
    if (veranderd > 0)
        return RelatieWijziging::Gedaan;
    return tabellen::BestaatRelatie(db, relnr) ? RelatieWijziging::SaldoNietNul : RelatieWijziging::Verdwenen;
}

} // namespace

RelatieWijziging DeactiveerRelatie(db::Database& db, const QString& relnr)
{
    // The balance is tested within the statement, so nothing can change it between test and write.
    // A null balance counts as zero, and the row itself remains.
    const int n = db.execute(
        QStringLiteral("UPDATE RelatieGegevens SET RecordKode = 9 WHERE relnr = ? AND coalesce(SALDO, 0) = 0"), {relnr});
    return naWijziging(db, n, relnr);
}

RelatieWijziging ReactiveerRelatie(db::Database& db, const QString& relnr)
{
    const int n = db.execute(QStringLiteral("UPDATE RelatieGegevens SET RecordKode = 1 WHERE relnr = ?"), {relnr});
    // Without a balance condition, zero rows can only mean that the relation is gone, so no second
    // query is needed.
    return n > 0 ? RelatieWijziging::Gedaan : RelatieWijziging::Verdwenen;
}

// Follows the balance rule of DeactiveerRelatie but removes the row, so ReactiveerRelatie cannot
// bring it back.
RelatieWijziging VerwijderRelatie(db::Database& db, const QString& relnr)
{
    const int n =
        db.execute(QStringLiteral("DELETE FROM RelatieGegevens WHERE relnr = ? AND coalesce(SALDO, 0) = 0"), {relnr});
    return naWijziging(db, n, relnr);
}

} // namespace tv::relations
