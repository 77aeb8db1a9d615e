/*
 * Supports posting members' contributions from a journal line: it finds members by key, reads
 * their pledges and receipts, works out what is paid and open, and proposes and stores a booking.
 * A search key is first parsed, then turned into SQL conditions with bound values, and the rows go
 * to the caller in batches. LeesLidBoekingen takes one snapshot from the member database and the
 * administration, and the LidBoekingen methods calculate on that snapshot without further queries.
 * After a row is stored, the snapshot must be read again to include it. Debit rows are stored
 * negative, which the sums rely on.
 */
#include "members/JournaliseringSubAdminVVB.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/CodeLijst.h"
#include "common/Foutafhandeling.h"
#include "common/LedenAdres.h"
#include "common/Lookups.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "entry/JournaalRegel.h"
#include "entry/SubAdministratie.h"
#include "platform/db/Database.h"
#include "platform/db/JetLike.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"

#include <QtCore/QDir>
#include <cmath>

namespace tv::members {

using namespace tv::common;
using db::Value;

namespace {

// Gives a member number as eight digits, so 123 becomes 00000123; LeesLidBoekingen builds its
// pledge key with it.
QString lid8(const QString& lid) { return PadLeftZeros(static_cast<qint32>(std::llround(NumeriekeWaarde(lid))), 8); }

// The numeric value of a text: the number at its start, blanks skipped; 0 without one.
double waardeVan(const QString& t) { return NumeriekeWaarde(t.trimmed()); }
// Like lid8, but skips surrounding blanks first. A text without a number gives 00000000.
QString nulGevuld(const QString& t) { return PadLeftZeros(static_cast<qint32>(std::llround(waardeVan(t))), 8); }

} // namespace

// Gives what is left to post of a mutation. Debit rows are stored negative, so a debit adds them:
// C with 100 and 40 posted leaves 60, and D with 100 and -40 posted leaves 60 too.
Currency TeBoeken(Currency mutatie, Currency geboekt, const QString& teken)
{
    return teken.trimmed().toUpper() == u"C" ? mutatie - geboekt : mutatie + geboekt;
}

bool IsBoekingCompleet(const Session& s, const BoekingInvoer& in)
{
    // A missing payment method blocks the booking only when a list of methods is there to choose
    // from.
    if (!in.fondsGekozen || !in.lidGetoond || (!in.betaalwijzeGekozen && in.betaalwijzenAanwezig))
        return false;
    // Comparing the formatted texts also refuses an amount that is not exactly zero but would be
    // shown as zero.
    if (in.bedrag.isEmpty() || FormatBedrag(s, in.bedrag) == FormatBedrag(s, Currency()))
        return false;
    const QString m = in.maand.trimmed();
    if (m.isEmpty())
        return false;
    // Month 0 is accepted beside 1 to 12; 13 and negative values are refused. BetaaldeMaanden
    // later ignores a row with month 0, though its amount still counts in the sums.
    const double w = leadingNumber(m);
    if (w < 0 || w > 12)
        return false;
    const QString teken = in.mutatieTeken.trimmed().toUpper();
    return teken == u"D" || teken == u"C";
}

// Both values go into one arg call, so a percent sign followed by a digit in the file name is not
// taken for a placeholder when the folder is filled in.
QString GeenBetaalwijzenTekst(const QString& bestand, const QString& map)
{
    return QStringLiteral("De lijst met betaalwijzen (%1) is niet gevonden in %2; er wordt geboekt zonder betaalwijze.")
        .arg(bestand, QDir::toNativeSeparators(map));
}

// Copies the booking into a sub-administration row with subadmsoort 1, the kind LeesLidBoekingen
// selects when it reads the rows back.
void SaveSubAdmRegel(Session& s, const LidBoeking& b)
{
    const QString teken = b.MutatieTeken.trimmed().toUpper();
    entry::SubAdminRegel r;
    r.BoekStukRecordTeller = b.BoekStukRecordTeller;
    r.BoekstukNr = b.BoekstukNr;
    r.subadmsoort = 1;
    r.Relsoort = -1;
    // The sign carries the direction: 25.00 is stored as 25.00 for C and as -25.00 for D. With
    // another sign the row gets a zero amount.
    r.Bedrag = teken == u"C" ? b.Bedrag : teken == u"D" ? -b.Bedrag : Currency();
    r.LokaalNr = b.LokaalNr;
    r.Jaar = PadLeftZeros(b.Jaar, 4);
    r.FondsNr = b.FondsNr;
    r.BETAALWIJZE = b.Betaalwijze;
    r.MaandBetaald = b.MaandBetaald;
    r.BankNr = KaleBankrekening(b.bankNr).remove(u'.');
    r.PostbankNr = b.postbankNr;
    entry::BoekSubAdminRegel(s, r);
}

QString GetAantalSubAdmRegels(Session& s, const QString& sleutel)
{
    return QString::number(entry::CountSubAdminRegels(s, sleutel));
}

// Strips leading zeros from an all-digit key, so that 00000123 and 123 compare equal. A key with
// other characters comes back unchanged.
QString memberKeyForm(const QString& k)
{
    if (!AlleenCijfers(k))
        return k;
    qsizetype i = 0;
    // Stops before the last character, so 000 becomes 0 and not an empty text.
    while (i + 1 < k.size() && k[i] == u'0')
        ++i;
    return k.mid(i);
}

bool sameMemberKey(const QString& a, const QString& b) { return memberKeyForm(a) == memberKeyForm(b); }

// Sorts a typed number key into everything, one number, a range or a list, with each number padded
// to eight digits for a text comparison. Returning n untouched leaves soort at its default, which
// the caller handles.
NummerSleutel LeesNummerSleutel(const QString& k)
{
    NummerSleutel n;
    if (k == u"*") {
        n.soort = NummerSleutel::Soort::Alles;
        return n;
    }
    // A key of two or more characters without a number other than 0 at its start, such as 00 or
    // ab, is not parsed further. A single 0 does go on and becomes 00000000.
    if (waardeVan(k) == 0 && k.size() >= 2)
        return n;
    const bool streep = k.contains(u'-'), komma = k.contains(u',');
    if (!streep && !komma) {
        n.soort = NummerSleutel::Soort::Begint;
        // Padding comes before the prefix match, so 123 looks for 00000123 and not for numbers
        // such as 12345. Characters after the eighth are dropped.
        n.waarden = {nulGevuld(k.left(8))};
    } else if (streep && komma) {
        return n;
    } else if (streep) {
        n.soort = NummerSleutel::Soort::Bereik;
        const QStringList delen = k.split(u'-');
        // 100-200 gives 00000100 and 00000200. Pieces after a second dash are ignored.
        n.waarden = {nulGevuld(delen.value(0).left(8)), nulGevuld(delen.value(1).left(8))};
    } else {
        n.soort = NummerSleutel::Soort::Lijst;
        QString l = k;
        // Runs of commas shrink to one, and the empty item after a closing comma is dropped. Thus
        // 12,,13, yields two numbers; an empty item left in would turn into 00000000.
        while (l.contains(QStringLiteral(",,")))
            l.replace(QStringLiteral(",,"), QStringLiteral(","));
        QStringList items = l.split(u',');
        if (l.endsWith(u','))
            items.removeLast();
        for (const QString& i : items)
            n.waarden << nulGevuld(i.left(8));
    }
    return n;
}

namespace {

// The text from the last blank on, when its value is a number other than 0: cut off `t`.
std::optional<qint64> huisnummerAchteraan(QString& t)
{
    const qsizetype b = t.lastIndexOf(u' ');
    if (b < 0)
        return std::nullopt;
    // With Kerkstraat 12 the piece after the last blank is 12, so t becomes Kerkstraat. With
    // Kerkstraat 12 a that piece has no number, so t keeps its full text and there is no house
    // number.
    const double w = waardeVan(t.mid(b));
    if (w == 0)
        return std::nullopt;
    t = t.left(b).trimmed();
    return std::llround(w);
}

} // namespace

// Splits a street key into names and house numbers. Without a dash it is one name with an optional
// number; with a dash it is a range of streets, of house numbers, or of both.
StraatSleutel LeesStraatSleutel(const QString& straat)
{
    StraatSleutel st;
    QString s = straat;
    if (!s.contains(u'-')) {
        if (s.contains(u' '))
            st.huisnr = huisnummerAchteraan(s);
        // A leading question mark or star asks for streets ending in the rest, so *weg searches
        // for weg. A star on its own stays as plain text.
        if (s.startsWith(u'?') || (s.startsWith(u'*') && s.size() > 1)) {
            s = s.mid(1);
            st.eindigtOp = true;
        }
        st.van = s;
        return st;
    }
    st.bereik = true;
    const QStringList delen = s.split(u'-');
    QString a = delen.value(0).trimmed(), b = delen.value(1).trimmed();
    // A right side that starts with a number is the upper house number, as the 9 in Kerkstraat
    // 1-9.
    if (waardeVan(b) != 0)
        st.huisnrTot = std::llround(waardeVan(b));
    // Both sides may carry their own number: Dorpsstraat 1-Kerkstraat 9 gives the names
    // Dorpsstraat and Kerkstraat with the numbers 1 and 9. The copy b2 replaces b only when a
    // number was really cut off.
    if (a.contains(u' ') && b.contains(u' ')) {
        st.huisnrVan = huisnummerAchteraan(a);
        QString b2 = b;
        if (const auto h = huisnummerAchteraan(b2)) {
            if (!st.huisnrTot)
                st.huisnrTot = h;
            b = b2;
        }
        a = a.trimmed();
        b = b.trimmed();
    }
    // In Kerkstraat 1-9 the right side names no street. The number 1 is cut from the left side,
    // and both ends of the range become Kerkstraat.
    if (st.huisnrTot && a.contains(u' ') && !b.contains(u' ')) {
        st.huisnrVan = huisnummerAchteraan(a);
        b = a;
    }
    st.van = a;
    st.tot = b;
    return st;
}

// The outer trim removes the joining blank when there is no prefix, and leaves an empty text when
// both parts are empty. Callers rely on that to see that there is no partner name.
QString SamenNaam(const QString& voorvoegsel, const QString& achternaam)
{
    return (voorvoegsel.trimmed() + u' ' + JoinVoorvoegsel(achternaam)).trimmed();
}

namespace {

// Leaves out the dash when the second name is empty; an empty first name still gets one.
QString streepNaam(const QString& eerst, const QString& dan)
{
    return dan.isEmpty() ? eerst : (eerst + QStringLiteral(" - ") + dan).trimmed();
}

} // namespace

// Picks the name for the result list. Code 2 gives the partner's name for Tiskel, but partner and
// own name together for Zorbel. A code of -1 gives the own name, and an unknown code gives an
// empty text.
QString LijstNaam(bool tiskel, int g, const QString& eigen, const QString& partner)
{
    const int d = tiskel ? 1 : 0; // Tiskel counts from 1 where Zorbel counts from 0
    if (g == -1 || g == d)
        return eigen;
    if (g == d + 1)
        return partner;
    if (g == d + 2)
        return partner.isEmpty() ? eigen : (partner + QStringLiteral(" - ") + eigen).trimmed();
    if (g == d + 3)
        return streepNaam(eigen, partner);
    return {};
}

// Picks the name for the detail view with its own numbering: the codes 1 to 4 mean the same for
// both programs, and tiskel matters only for code 0. The two name functions are therefore not
// interchangeable.
QString DetailNaam(bool tiskel, int g, const QString& eigen, const QString& partner)
{
    switch (g) {
    case -1:
    case 1:
        return eigen;
    case 0:
        return tiskel ? QString() : eigen;
    case 2:
        return partner;
    case 3:
        return (partner + (partner.isEmpty() ? QString() : QStringLiteral(" - ")) + eigen).trimmed();
    case 4:
        return streepNaam(eigen, partner);
    default:
        return {};
    }
}

// A pledged month is green or red by whether it is paid. A month without a pledge is blue when
// something was received for it, and has the plain button colour otherwise.
Tegelkleur MaandKleur(bool toegezegd, bool betaald, bool ontvangen)
{
    if (toegezegd)
        return betaald ? Tegelkleur::Groen : Tegelkleur::Rood;
    return ontvangen ? Tegelkleur::Blauw : Tegelkleur::Knopvlak;
}

// ---- the search ------------------------------------------------------------------------

namespace {

// Quotes a table or column name for SQL. The name is not escaped, so it must not contain a double
// quote itself.
QString kol(const QString& naam) { return QLatin1Char('"') + naam + QLatin1Char('"'); }

// The conditions of one search, each value bound.
struct Voorwaarden {
    QStringList delen;
    // The values for the placeholders, by position. Conditions must be built in the order in which
    // they appear in the final SQL, because each helper adds its values at the moment it makes its
    // text.
    std::vector<Value> waarden;

    QString begint(const QString& veld, const QString& k)
    {
        // The key is added twice for the two placeholders in the text of BegintMetSql; naSpatie
        // adds it once. The number of values must match the number of placeholders.
        waarden.push_back(Value(k));
        waarden.push_back(Value(k));
        return db::BegintMetSql(veld);
    }
    QString naSpatie(const QString& veld, const QString& k)
    {
        waarden.push_back(Value(k));
        return db::WoordBegintMetSql(veld);
    }
    QString eindigt(const QString& veld, const QString& k, bool vouwen)
    {
        waarden.push_back(Value(k));
        waarden.push_back(Value(k));
        // A negative start makes substr count from the end, so the last characters, as many as the
        // key has, are compared with it. With vouwen both sides pass through vouw first.
        return vouwen ? QStringLiteral("substr(vouw(%1), -length(vouw(?))) = vouw(?)").arg(veld)
                      : QStringLiteral("substr(%1, -length(?)) = ?").arg(veld);
    }
    QString getal(const QString& veld, qint64 n)
    {
        waarden.push_back(Value(static_cast<std::int64_t>(n)));
        // The cast compares by number, so a stored 00000123 matches 123.
        return QStringLiteral("CAST(%1 AS INTEGER) = ?").arg(veld);
    }
    QString nummer(const QString& veld, const NummerSleutel& n)
    {
        switch (n.soort) {
        case NummerSleutel::Soort::Begint:
            return begint(veld, n.waarden[0]);
        case NummerSleutel::Soort::Bereik:
            waarden.push_back(Value(n.waarden[0]));
            waarden.push_back(Value(n.waarden[1]));
            // BETWEEN compares text here, which follows the numeric order because
            // LeesNummerSleutel padded both limits to eight digits.
            return QStringLiteral("vouw(%1) BETWEEN ? AND ?").arg(veld);
        case NummerSleutel::Soort::Lijst: {
            // An empty list becomes a condition that is false for each row, so nothing is found.
            if (n.waarden.isEmpty())
                return QStringLiteral("0");
            for (const QString& w : n.waarden)
                waarden.push_back(Value(w));
            return QStringLiteral("%1 IN (%2)").arg(veld, QStringList(n.waarden.size(), QStringLiteral("?")).join(u','));
        }
        default:
            return QStringLiteral("1");
        }
    }
    // Builds the condition on the street table under the alias p, so a caller must also set join;
    // without it the SQL refers to a table that is not there.
    QString straat(const StraatSleutel& st)
    {
        const QString s = QStringLiteral("p.\"Straatnaam\"");
        QString w;
        if (!st.bereik) {
            // The street may start with the key or have a word that starts with it. The elements
            // of a braced list are evaluated from left to right, which keeps the values in step
            // with the text.
            QStringList of{begint(s, st.van), naSpatie(s, st.van)};
            if (st.eindigtOp)
                of << eindigt(s, st.van, true);
            w = QLatin1Char('(') + of.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            if (st.huisnr) {
                waarden.push_back(Value(static_cast<std::int64_t>(*st.huisnr)));
                w += QStringLiteral(" AND CAST(l.\"Huisnr\" AS INTEGER) = ?");
            }
        } else {
            waarden.push_back(Value(st.van));
            waarden.push_back(Value(st.tot));
            // The added char(255) stretches the upper limit to names that begin with it. A range
            // from A to B thus includes Bakkerstraat, which would otherwise sort after B.
            w = QStringLiteral("vouw(%1) BETWEEN vouw(?) AND vouw(?) || char(255)").arg(s);
            // House numbers narrow a range only when both limits are known; a single one is
            // ignored.
            if (st.huisnrVan && st.huisnrTot) {
                waarden.push_back(Value(static_cast<std::int64_t>(*st.huisnrVan)));
                waarden.push_back(Value(static_cast<std::int64_t>(*st.huisnrTot)));
                w += QStringLiteral(" AND CAST(l.\"Huisnr\" AS INTEGER) BETWEEN ? AND ?");
            }
        }
        return w;
    }
};

const QString lokaalNr = QStringLiteral("l.\"LokaalNr\"");
const QString peKode = QStringLiteral("l.\"PEKode\"");
const QString achternaam = QStringLiteral("l.\"Achternaam\"");
const QString bankNr = QStringLiteral("l.\"BankNr\"");
const QString postbankNr = QStringLiteral("l.\"PostbankNr\"");

// The condition of a Zorbel search kind, or nullopt for a refused key.
std::optional<QString> zorbelVoorwaarde(Voorwaarden& v, const LedenSchema& m, int soort, const QString& k, bool& join)
{
    const QString partner = QStringLiteral("l.") + kol(m.PartnerVeld);
    const auto achternamen = [&](const QString& n) {
        // Kept in a variable so that its values are added first; the operands of a plus have no
        // fixed order of evaluation.
        const QString a = v.begint(achternaam, n);
        return QLatin1Char('(') + a + QStringLiteral(" OR ") + v.begint(partner, n) + QLatin1Char(')');
    };
    const auto gezinshoofd = [&](const QString& n) {
        const QString veld = QStringLiteral("l.\"GezinshoofdPEIndex\"");
        const QString a = v.begint(veld, n);
        return QLatin1Char('(') + a + QStringLiteral(" OR ") + v.naSpatie(veld, n) + QLatin1Char(')');
    };
    switch (soort) {
    case 0:
        return achternamen(k);
    case 1:
        return gezinshoofd(k);
    case 2: {
        const QString t = k.trimmed();
        const qsizetype b = t.indexOf(u' ');
        // Without a blank there is no street part, and the whole key is looked up as in kind 1.
        if (b < 0)
            return gezinshoofd(t);
        join = true;
        // The name must be built before the street, since its values come first in the SQL. The
        // key Jansen Kerkstraat 5 searches for surnames starting with Jansen at number 5 of a
        // street matching Kerkstraat.
        const QString naam = achternamen(t.left(b));
        return naam + QStringLiteral(" AND ") + v.straat(LeesStraatSleutel(t.mid(b + 1).trimmed()));
    }
    case 3:
        join = true;
        return v.straat(LeesStraatSleutel(k));
    case 4: {
        // A key with something other than digits is treated as a surname. Digits are cut to eight
        // and matched against the start of both account numbers and the end of BankNr.
        if (!AlleenCijfers(k))
            return achternamen(k);
        const QString k8 = k.left(8);
        QStringList of{v.begint(bankNr, k8)};
        of << v.begint(postbankNr, k8);
        of << v.eindigt(bankNr, k8, false);
        return QLatin1Char('(') + of.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    case 5:
    case 6: {
        const NummerSleutel n = LeesNummerSleutel(k);
        // nullopt makes searchMembers answer Geweigerd, which differs from a search that ran and
        // found nothing.
        if (n.soort == NummerSleutel::Soort::Geweigerd)
            return std::nullopt;
        return v.nummer(soort == 5 ? peKode : lokaalNr, n);
    }
    default:
        return QStringLiteral("0");
    }
}

// The Tiskel kinds: surname, start of PostbankNr, end of BankNr, member number by value, and an
// exact PEKode. The last two refuse a key of two or more characters without a number other than 0
// at its start.
std::optional<QString> tiskelVoorwaarde(Voorwaarden& v, int soort, const QString& k)
{
    switch (soort) {
    case 0:
        return v.begint(achternaam, k);
    case 1:
        v.waarden.push_back(Value(k));
        v.waarden.push_back(Value(k));
        return QStringLiteral("substr(%1, 1, length(?)) = ?").arg(postbankNr);
    case 2:
        return v.eindigt(bankNr, k, false);
    case 3:
    case 4:
        if (waardeVan(k) == 0 && k.size() >= 2)
            return std::nullopt;
        if (soort == 3)
            return v.getal(lokaalNr, std::llround(waardeVan(k)));
        v.waarden.push_back(Value(k));
        return peKode + QStringLiteral(" = ?");
    default:
        return QStringLiteral("0");
    }
}

// Guesses the search from the key itself: with other characters it is an uppercased surname, with
// only digits it may be a member number, a PEKode or part of an account number.
std::optional<QString> referentieVoorwaarde(Voorwaarden& v, const LedenSchema& m, const QString& k)
{
    if (!AlleenCijfers(k))
        return v.begint(achternaam, k.toUpper());
    const QString k8 = k.left(8);
    const QString p = nulGevuld(k8);
    QStringList of;
    // Tiskel member numbers are compared by value, the others as padded text. Separate statements
    // for the alternatives keep the bound values in the order of the OR list.
    of << (m.tiskel() ? v.getal(lokaalNr, std::llround(waardeVan(k8))) : v.begint(lokaalNr, p));
    of << v.begint(peKode, p);
    of << v.begint(bankNr, k8);
    of << v.begint(postbankNr, k8);
    of << v.eindigt(bankNr, k8, false);
    return QLatin1Char('(') + of.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString tekstVan(const db::Query& q, int i) { return q.isNull(i) ? QString() : q.value(i).toString(); }

} // namespace

// Runs one search and hands the rows over in batches of at most batchGrootte, which must not be
// negative because reserve takes it as an unsigned size. A batch that returns false ends the
// search with Gestopt. An empty key gives Klaar without a call to batch.
ZoekUitkomst searchMembers(const Session& s, db::Database& leden, db::Database& adm, const LedenSchema& m, const ZoekOpdracht& o,
                           const std::function<bool(std::vector<GevondenLid>&&)>& batch, int batchGrootte)
{
    const QString& k = o.sleutel;
    if (k.isEmpty())
        return ZoekUitkomst::Klaar;
    Voorwaarden v;
    bool join = false;
    std::optional<QString> w;
    if (k == u"*")
        w = QStringLiteral("1");
    else if (o.modus == 0)
        w = referentieVoorwaarde(v, m, k);
    else
        w = m.tiskel() ? tiskelVoorwaarde(v, o.soort, k) : zorbelVoorwaarde(v, m, o.soort, k, join);
    if (!w)
        return ZoekUitkomst::Geweigerd;

    const QString pc = QStringLiteral("l.") + kol(m.PostcodeVeld);
    // The loop below reads these columns by position, from 0 for LokaalNr to 13 and 14 for the
    // postcode and its sequence number. A column added in the middle shifts the indexes after it.
    QString sql = QStringLiteral("SELECT l.\"LokaalNr\", l.\"PEKode\", l.\"VoorNamen\", l.\"VoorvoegselNaam\", l.\"Achternaam\", "
                                 "l.%1, l.\"VoorvoegselPartner\", l.\"NaamGebruik\", l.\"Huisnr\", l.\"HuisLetter\", "
                                 "l.\"HuisNrToevoeging\", l.\"BankNr\", l.\"PostbankNr\", %2, l.%3 FROM \"Leden\" l")
                      .arg(kol(m.PartnerVeld), pc, kol(m.PostcodeVeld + QStringLiteral("VolgNr")));
    // Only street searches need the join. It matches on postcode and on a house number within the
    // row's limits, so a member comes back once for each matching postcode row.
    if (join)
        sql += QStringLiteral(" LEFT JOIN %1 p ON p.%2 = %3 AND CAST(l.\"Huisnr\" AS INTEGER) BETWEEN "
                              "CAST(p.\"HuisnummerVanAf\" AS INTEGER) AND CAST(p.\"HuisnummerTotEnMet\" AS INTEGER)")
                   .arg(kol(m.PostcodeTabel), kol(m.PostcodeVeld), pc);
    sql += QStringLiteral(" WHERE ") + *w;
    // The rowid at the end settles ties, so equal names keep a fixed order between runs.
    sql += m.tiskel() ? QStringLiteral(" ORDER BY l.\"Achternaam\", l.rowid")
                      : QStringLiteral(" ORDER BY l.\"GezinshoofdPEIndex\", l.\"PEKode\", l.\"PEVolgNr\", l.rowid");
    if (join)
        sql += QStringLiteral(", p.rowid");

    // This line's bank numbers, read once: the first row of each member.
    std::vector<std::pair<QString, std::pair<QString, QString>>> eigen;
    if (o.bankGiroUpdate) {
        auto q = adm.query(QStringLiteral("SELECT LokaalNr, BankNr, PostbankNr FROM JournaalSubAdministratie "
                                          "WHERE BoekStukRecordTeller = ? ORDER BY LokaalNr, rowid"),
                           {Value(o.regelSleutel)});
        while (q.next())
            eigen.push_back({memberKeyForm(tekstVan(q, 0)), {tekstVan(q, 1).trimmed(), tekstVan(q, 2).trimmed()}});
    }
    // The addresses, when the database has a postcode table.
    std::optional<PostcodeStraten> straten;
    if (leden.hasTable(PostcodeTabelIn(leden)))
        straten.emplace(s, leden, m.LedenDbVersie);

    auto q = leden.query(sql, v.waarden);
    std::vector<GevondenLid> rijen;
    rijen.reserve(std::size_t(batchGrootte));
    while (q.next()) {
        GevondenLid g;
        g.LokaalNr = tekstVan(q, 0);
        g.PEKode = tekstVan(q, 1);
        const QString eigenNaam = SamenNaam(tekstVan(q, 3), tekstVan(q, 4));
        const QString partnerNaam = SamenNaam(tekstVan(q, 6), tekstVan(q, 5));
        g.naam = FormatVoorletters(tekstVan(q, 2)).trimmed() + u' '
                 + LijstNaam(m.tiskel(), static_cast<int>(q.value(7).toInt()), eigenNaam, partnerNaam);
        if (straten)
            if (const auto straat = straten->straat(tekstVan(q, 13), tekstVan(q, 8), tekstVan(q, 14)))
                g.adres = FormatStraatHuisnr(*straat, tekstVan(q, 8), tekstVan(q, 9), tekstVan(q, 10));
        if (!q.isNull(11))
            g.bankNr = ToonBankrekening(tekstVan(q, 11).trimmed());
        if (!q.isNull(12))
            g.postbankNr = tekstVan(q, 12);
        // Both sides are brought to the same key form, so a padded number in the journal still
        // finds its member.
        const QString sleutel = eigen.empty() ? QString() : memberKeyForm(g.LokaalNr);
        for (const auto& [lid, nummers] : eigen)
            if (lid == sleutel) {
                // Numbers stored with this journal line take the place of those from the member
                // database; the postbank number does so even when it is blank.
                g.bankNr = ToonBankrekening(nummers.first);
                g.postbankNr = nummers.second;
                break;
            }
        rijen.push_back(std::move(g));
        if (int(rijen.size()) >= batchGrootte) {
            if (!batch(std::move(rijen)))
                return ZoekUitkomst::Gestopt;
            // After the move the contents of the vector are unspecified; clear makes it empty and
            // ready for the next batch.
            rijen.clear();
        }
    }
    // Hands over the last, partly filled batch. Without results, batch is not called at all.
    if (!rijen.empty() && !batch(std::move(rijen)))
        return ZoekUitkomst::Gestopt;
    return ZoekUitkomst::Klaar;
}

// ---- the member's pledges, receipts and rows ---------------------------------------------

Fondsen LeesFondsen(db::Database& leden, const LedenSchema& m)
{
    Fondsen uit;
    auto rs = leden.openTable(m.FondsenTabel);
    // Tells whether the table has rows at all, so a caller can tell an empty table from one in
    // which no fund has a name.
    uit.records = rs->recordCount() > 0;
    if (!uit.records)
        return uit;
    rs->setIndex(m.FondsenIndex);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString naam = rs->field(m.FondsNaamVeld).toString().trimmed();
        if (!naam.isEmpty())
            uit.lijst.push_back({static_cast<int>(rs->field(QStringLiteral("FondsNr")).toInt()), naam});
    }
    return uit;
}

// Collects the pledges of one year, the receipts of all years and the unposted journal rows of one
// member. Failures in the member database end up in leesfout, while a failure in the
// administration goes on to the caller.
LidBoekingen LeesLidBoekingen(db::Database& leden, db::Database& adm, const LedenSchema& m, const QString& lid, int jaar,
                              const QString& regelSleutel, const QString& boekstukNr)
{
    LidBoekingen b;
    b.jaar = jaar;
    b.regelSleutel = regelSleutel;
    b.boekstukNr = boekstukNr;
    // A read of the member database that fails adds nothing; the first failure is kept.
    const auto stap = [&b](const std::function<void()>& lees) {
        try {
            lees();
        } catch (const std::exception& e) {
            if (!b.leesfout)
                b.leesfout = OmschrijvingVan(&e);
        }
    };
    const QString tz = kol(m.ToezeggingenTabel);
    stap([&] {
        auto q = leden.query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(tz));
        // This concerns the whole pledge table, not just this member; IsMaandBetaald answers false
        // when it is set.
        b.toezeggingenLeeg = !(q.next() && q.value(0).toBool());
        if (b.toezeggingenLeeg)
            return;
        // NULL takes the place of MaandenBetaald where that column is not used, so the positions
        // read below stay the same for both programs.
        const QString velden = QStringLiteral("SELECT %1, %2, MaandenToezegging, %3, BETAALWIJZE FROM %4 ")
                                   .arg(kol(m.FondsVeld), kol(m.ToezeggingVeld),
                                        m.tiskel() ? QStringLiteral("MaandenBetaald") : QStringLiteral("NULL"), tz);
        // The combined key is the padded number followed by the year: member 123 in 2024 gives
        // 000001232024. Tiskel versions other than 1 search on the two separate columns instead.
        const QString sleutel = lid8(lid) + QString::number(jaar);
        auto p = m.tiskel() && m.TiskelVersie != 1
                     ? leden.query(velden + QStringLiteral("WHERE LokaalNr = ? AND CAST(Jaar AS INTEGER) = ? ORDER BY LokaalNr, rowid"),
                                   {Value(lid), Value(jaar)})
                     : leden.query(velden + QStringLiteral("WHERE %1 = ? ORDER BY %1, rowid").arg(kol(m.ToezeggingSleutel)),
                                   {Value(sleutel)});
        while (p.next())
            b.toezeggingen.push_back({static_cast<int>(p.value(0).toInt()), p.isNull(1) ? Currency() : p.value(1).toCurrency(),
                                      tekstVan(p, 2), tekstVan(p, 3), p.isNull(4) ? 0 : static_cast<int>(p.value(4).toInt())});
    });
    stap([&] {
        auto q = leden.query(QStringLiteral("SELECT CAST(Jaar AS INTEGER), %1, MaandBetaald, %2 FROM %3 WHERE LokaalNr = ? "
                                            "ORDER BY LokaalNr, rowid")
                                 .arg(kol(m.FondsVeld), kol(m.BetaaldVeld), kol(m.OntvangstenTabel)),
                             {Value(lid)});
        while (q.next())
            b.ontvangsten.push_back({static_cast<int>(q.value(0).toInt()), static_cast<int>(q.value(1).toInt()),
                                     static_cast<int>(q.value(2).toInt()), q.isNull(3) ? Currency() : q.value(3).toCurrency()});
    });
    {
        // Only the rows still to be posted: a posted row stands in the member database already.
        auto q = adm.query(QStringLiteral("SELECT BoekStukRecordTeller, BoekstukNr, LokaalNr, CAST(Jaar AS INTEGER), FondsNr, "
                                          "MaandBetaald, BETAALWIJZE, Bedrag, BankNr, PostbankNr FROM JournaalSubAdministratie "
                                          "WHERE (BoekstukNr = ? OR BoekStukRecordTeller = ?) AND subadmsoort = 1 "
                                          "AND MutatieGeboekt = 0 ORDER BY LokaalNr, rowid"),
                           {Value(boekstukNr), Value(regelSleutel)});
        while (q.next()) {
            // The member is compared here and not in the SQL, because the number may be stored
            // with or without leading zeros.
            if (!sameMemberKey(tekstVan(q, 2), lid))
                continue;
            b.regels.push_back({tekstVan(q, 0), tekstVan(q, 1), static_cast<int>(q.value(3).toInt()),
                                static_cast<int>(q.value(4).toInt()), static_cast<int>(q.value(5).toInt()),
                                static_cast<int>(q.value(6).toInt()), q.currency(7), tekstVan(q, 8), tekstVan(q, 9)});
        }
    }
    return b;
}

// Returns the first pledge for the fund, or nullptr. The pointer refers into toezeggingen and is
// valid only as long as that vector does not change.
const Toezegging* LidBoekingen::toezegging(int fonds) const
{
    for (const Toezegging& t : toezeggingen)
        if (t.fonds == fonds)
            return &t;
    return nullptr;
}

// Adds the receipts of the year to the unposted rows of the whole voucher, so amounts entered
// through its other journal lines count too. GetSaldo looks only at the rows of the current line.
Currency LidBoekingen::GetBetaald(int fonds) const
{
    Currency r;
    for (const Ontvangst& o : ontvangsten)
        if (o.jaar == jaar && o.fonds == fonds)
            r += o.bedrag;
    for (const LedenRegel& l : regels)
        if (l.BoekstukNr == boekstukNr && l.jaar == jaar && l.fonds == fonds)
            r += l.bedrag;
    return r;
}

// Pledges minus receipts minus the rows of this line: 120 pledged, 40 received and 10 entered
// leaves 70. A debit row is negative and so raises the balance. Several pledges for one fund are
// added up.
Currency LidBoekingen::GetSaldo(int fonds) const
{
    Currency p;
    for (const Toezegging& t : toezeggingen)
        if (t.fonds == fonds)
            p += t.bedrag;
    for (const Ontvangst& o : ontvangsten)
        if (o.jaar == jaar && o.fonds == fonds)
            p -= o.bedrag;
    for (const LedenRegel& l : regels)
        if (l.BoekStukRecordTeller == regelSleutel && l.jaar == jaar && l.fonds == fonds)
            p -= l.bedrag;
    return p;
}

// Gives -1 when the fund has no pledge, even if there are rows for it. With update the last
// matching row of this line wins over the pledge.
int LidBoekingen::GetBetaalwijze(int fonds, bool update) const
{
    const Toezegging* t = toezegging(fonds);
    if (!t)
        return -1;
    int w = t->betaalwijze;
    if (update)
        for (const LedenRegel& l : regels)
            if (l.BoekStukRecordTeller == regelSleutel && l.jaar == jaar && l.fonds == fonds)
                w = l.betaalwijze;
    return w;
}

bool LidBoekingen::IsMaandBetaald(int fonds, int maand) const
{
    if (toezeggingenLeeg)
        return false;
    bool gevonden = false;
    Currency totaal;
    for (const Ontvangst& o : ontvangsten)
        if (o.jaar == jaar && o.fonds == fonds && o.maand == maand) {
            gevonden = true;
            totaal += o.bedrag;
        }
    for (const LedenRegel& l : regels)
        if (l.BoekStukRecordTeller == regelSleutel && l.jaar == jaar && l.fonds == fonds && l.maand == maand) {
            gevonden = true;
            totaal += l.bedrag;
        }
    // A month whose amounts cancel out, such as 10 and -10, does not count as paid.
    return gevonden && totaal != Currency();
}

// Gives twelve characters, X for a paid month and a dash for the others. The sources are applied
// in turn and a later one overwrites an earlier one, so their order matters.
QString LidBoekingen::BetaaldeMaanden(int fonds, bool tiskel) const
{
    QString m(12, u'-');
    const auto zet = [&m](int maand, bool aan) {
        // Skips month 0 and other values outside the year, which would index outside the text.
        if (maand >= 1 && maand <= 12)
            m[maand - 1] = aan ? u'X' : u'-';
    };
    for (const Ontvangst& o : ontvangsten)
        if (o.jaar == jaar && o.fonds == fonds)
            zet(o.maand, true);
    if (tiskel)
        if (const Toezegging* t = toezegging(fonds))
            for (int i = 0; i < t->maandenBetaald.size() && i < 12; ++i)
                zet(i + 1, t->maandenBetaald[i] == u'V');
    for (const LedenRegel& l : regels)
        if (l.BoekStukRecordTeller == regelSleutel && l.jaar == jaar && l.fonds == fonds)
            zet(l.maand, true);
    return m;
}

std::array<Tegelkleur, 12> LidBoekingen::tegels(int fonds, bool tiskel) const
{
    std::array<Tegelkleur, 12> uit{};
    const Toezegging* t = toezegging(fonds);
    const QString pm = t ? t->maanden : QString();
    const QString ontvangen = BetaaldeMaanden(fonds, tiskel);
    for (int i = 0; i < 12; ++i) {
        // The pledge text may be shorter than twelve characters or absent; the months beyond its
        // end count as not pledged.
        const bool toegezegd = i < pm.size() && pm[i].toUpper() == u'X';
        uit[std::size_t(i)] = MaandKleur(toegezegd, toegezegd && IsMaandBetaald(fonds, i + 1), ontvangen[i] == u'X');
    }
    return uit;
}

// Totals the rows of this line per fund for the year. Rows with fund number 0 or lower are left
// out.
std::map<int, Currency> LidBoekingen::regelTotalen() const
{
    std::map<int, Currency> t;
    for (const LedenRegel& l : regels)
        if (l.BoekStukRecordTeller == regelSleutel && l.jaar == jaar && l.fonds > 0)
            t[l.fonds] += l.bedrag;
    return t;
}

// Gives the pledged, paid and open amounts as text, in the same order as fondsen, so the caller
// can match them by position.
std::vector<FondsCijfers> UitlezenToezeggingen(const Session& s, const std::vector<Fonds>& fondsen, const LidBoekingen& b)
{
    // Also serves as the mark for an untouched entry: the second loop compares texts with it.
    const QString nul = QStringLiteral("0") + s.MonDecimaalTeken + QStringLiteral("00");
    std::vector<FondsCijfers> uit(fondsen.size(), FondsCijfers{nul, nul, nul});
    for (const Toezegging& t : b.toezeggingen) {
        for (std::size_t i = 0; i < fondsen.size(); ++i) {
            if (fondsen[i].FondsNr != t.fonds)
                continue;
            const Currency p = b.GetBetaald(t.fonds);
            // With 120 pledged and 50 paid the open amount is 70. If a fund has several pledges,
            // the last one sets the figures.
            uit[i] = {FormatBedrag(s, t.bedrag), FormatBedrag(s, p).trimmed(), FormatBedrag(s, t.bedrag - p).trimmed()};
            break;
        }
    }
    const std::map<int, Currency> totalen = b.regelTotalen();
    for (std::size_t i = 0; i < fondsen.size(); ++i) {
        FondsCijfers& c = uit[i];
        // Only funds that show neither a pledge nor a payment take their figures from the rows of
        // this line. An entry of 25 on an untouched fund shows 25 as paid and -25 as balance.
        if (c.toezegging != nul || c.betaald != nul)
            continue;
        const auto it = totalen.find(fondsen[i].FondsNr);
        const Currency totaal = it == totalen.end() ? Currency() : it->second;
        c.betaald = FormatBedrag(s, totaal);
        const Currency saldo = LeesBedrag(s, c.saldo).value_or(Currency());
        c.saldo = FormatBedrag(s, saldo - totaal);
    }
    return uit;
}

namespace {

QString veld(const db::Query& q, const QString& naam)
{
    // A missing column gives an empty text just like NULL, so the SELECT * in LeesLidGegevens can
    // serve databases with different columns.
    const int i = q.columnIndex(naam);
    return i < 0 || q.isNull(i) ? QString() : q.value(i).toString();
}

} // namespace

// Collects the details of one member for display, or nullopt when the number does not exist. The
// lookup tables and the status file are optional; what they would supply stays empty without them.
std::optional<LidGegevens> LeesLidGegevens(const Session& s, db::Database& leden, db::Database& adm, const LedenSchema& m,
                                           const QString& lid, const QString& regelSleutel)
{
    auto q = leden.query(QStringLiteral("SELECT * FROM \"Leden\" WHERE LokaalNr = ? ORDER BY rowid LIMIT 1"), {Value(lid)});
    if (!q.next())
        return std::nullopt;
    LidGegevens g;
    g.PEKode = veld(q, QStringLiteral("PEKode"));
    g.LokaalNr = veld(q, QStringLiteral("LokaalNr"));
    if (leden.hasTable(LedenSchema::WijkTabel)) {
        auto wijk = leden.openTable(LedenSchema::WijkTabel);
        g.wijk = GetWijknaam(wijk.get(), veld(q, QStringLiteral("Wijk")));
    }
    const QString statusPad = BestaandBestandPad(s.VVBDataPad, QStringLiteral("status.dat"));
    if (!statusPad.isEmpty())
        g.status = GetCodeOmschrijving(statusPad, static_cast<int>(NumeriekeWaarde(veld(q, m.StatusVeld)))).trimmed();
    g.bankNr = veld(q, QStringLiteral("BankNr")).isEmpty() ? QString() : ToonBankrekening(veld(q, QStringLiteral("BankNr")).trimmed());
    g.postbankNr = veld(q, QStringLiteral("PostbankNr"));
    // With this setting the numbers on the first row of this journal line for the member replace
    // the stored ones, as in searchMembers.
    if (s.VVBBankGiroUpdate) {
        auto r = adm.query(QStringLiteral("SELECT LokaalNr, BankNr, PostbankNr FROM JournaalSubAdministratie "
                                          "WHERE BoekStukRecordTeller = ? ORDER BY LokaalNr, rowid"),
                           {Value(regelSleutel)});
        while (r.next())
            if (sameMemberKey(tekstVan(r, 0), lid)) {
                g.bankNr = ToonBankrekening(tekstVan(r, 1).trimmed());
                g.postbankNr = tekstVan(r, 2).trimmed();
                break;
            }
    }
    // The address from the postcode table.
    QString straatRegels;
    if (leden.hasTable(PostcodeTabelIn(leden))) {
        LedenPostcodeTabel t(s, leden, m.LedenDbVersie);
        QString pc = veld(q, m.PostcodeVeld);
        const QString huisnr = veld(q, QStringLiteral("Huisnr"));
        const qint32 n = static_cast<qint32>(std::llround(NumeriekeWaarde(huisnr.trimmed())));
        if (PostcodeBestaat(t, pc, QString::number(n))) {
            const QString volg = veld(q, m.PostcodeVeld + QStringLiteral("VolgNr"));
            // When several addresses share the postcode and house number, the sequence number
            // picks one: it is added as two digits, so 3 becomes 03. This has to come before the
            // street and town are read through t.
            if (CountPostcodeAdressen(t, pc, n) > 1 && volg != u"0")
                SeekPostcodeAdres(t, pc + PadLeftZeros(static_cast<qint32>(NumeriekeWaarde(volg)), 2), n);
            straatRegels = FormatStraatHuisnr(GetPostcodeStraat(t), huisnr, veld(q, QStringLiteral("HuisLetter")),
                                              veld(q, QStringLiteral("HuisNrToevoeging")))
                           + CrLf + FormatPostcode(pc) + u' ' + GetPostcodeWoonplaats(t).trimmed();
        }
    }
    const QString eigen = SamenNaam(veld(q, QStringLiteral("VoorvoegselNaam")), veld(q, QStringLiteral("Achternaam")));
    const QString partner = SamenNaam(veld(q, QStringLiteral("VoorvoegselPartner")), veld(q, m.PartnerVeld));
    const int ngKolom = q.columnIndex(QStringLiteral("NaamGebruik"));
    // A missing or empty code becomes -1, for which DetailNaam gives the member's own name.
    const int gebruik = ngKolom < 0 || q.isNull(ngKolom) ? -1 : static_cast<int>(q.value(ngKolom).toInt());
    g.adres = FormatVoorletters(veld(q, QStringLiteral("VoorNamen"))).trimmed() + u' ' + DetailNaam(m.tiskel(), gebruik, eigen, partner)
              + CrLf + straatRegels;
    return g;
}

// Proposes an amount and a month for the next booking, or nothing when there is no pledge, nothing
// is open or no month is pledged.
std::optional<Voorstel> VoorstelBedragMaand(const Session& s, const VoorstelInvoer& in)
{
    if (!in.toezegging || in.open <= Currency())
        return std::nullopt;
    const int maanden = CountChar(in.toezegging->maanden, QStringLiteral("X"));
    if (maanden <= 0)
        return std::nullopt;
    // One instalment is the pledge divided by its pledged months: 100 over 3 months gives 33.33.
    const Currency termijn = OpCentenAfgerond(in.toezegging->bedrag.toDouble() / maanden);
    Voorstel v;
    // The smallest of the three wins, so the proposal exceeds neither the open amount nor what is
    // left to post. An instalment of 33.33 with 20 open becomes 20.
    v.bedrag = std::min({termijn, in.open, in.teBoeken});
    // A past year proposes December, any other year the current month. The first red month, when
    // given, goes before both.
    v.maand = in.jaar < in.vandaag.year() ? 12 : in.vandaag.month();
    if (in.eersteRodeMaand)
        v.maand = *in.eersteRodeMaand;
    return v;
}

} // namespace tv::members
