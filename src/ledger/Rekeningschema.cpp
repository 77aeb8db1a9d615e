/*
 * Carries the decisions for maintaining one ledger account, from the typed number to the stored or
 * deleted row. For a save, ControleerRekening gives the first refusal, BouwRekeningRij turns the
 * input into a row with its derived grouping and key, and SlaRekeningOp writes that row through
 * the session's shared recordset; the caller runs them in that order. Saving and deleting each use
 * their own transaction and return the expected outcomes as an enum value, while other database
 * errors pass on as exceptions. The number, code and balance functions work on their arguments
 * alone.
 */
#include "ledger/Rekeningschema.h"

#include "common/Bestand.h"
#include "common/CodeLijst.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "common/tabellen/Budgetten.h"
#include "ledger/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cmath>

namespace tv::ledger {

using namespace tv::common;

// Accepts just 0 to 9, so a sign, a blank or a digit of another script gives false. The empty text
// needs its own test, because the loop would let it through.
static bool AlleenCijfers(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QString NormaliseerRekeningnummer(const QString& tekst, int positiesGrbnr)
{
    if (tekst.trimmed().isEmpty())
        return tekst;
    // With a width of 4, "12*" is first lengthened with eleven stars and then cut to "12**".
    if (common::IsSubtotaalRegel(tekst))
        return (tekst + QString(11, u'*')).left(positiesGrbnr);
    if (AlleenCijfers(tekst)) {
        bool ok = false;
        const qint64 waarde = tekst.toLongLong(&ok);
        // PadLeftZeros gets a 32-bit number, so a larger value such as "3000000000" stays as
        // typed; ok is false when the text does not even fit in 64 bits.
        if (ok && waarde != 0 && waarde <= std::numeric_limits<qint32>::max()) {
            const QString gevuld = PadLeftZeros(qint32(waarde), positiesGrbnr);
            return gevuld.isEmpty() ? tekst : gevuld;
        }
    }
    return tekst;
}

std::optional<QString> NormaliseerPknCode(const QString& tekst)
{
    if (tekst.trimmed().isEmpty())
        return QString();
    QString t = tekst;
    t.remove(u'.');
    if (t.size() != 4)
        return std::nullopt;
    return t.left(2) + u'.' + t.right(2);
}

// Main grouping 1, sub grouping 12 and account "1000" give "001" + "012" + "00001000". The nines
// put a subtotal line behind the keys made of digits when sorted. Longer values keep their last 3
// or 8 characters.
QString MaakHoofdSubReknr(int hoofd, int sub, const QString& reknr)
{
    if (common::IsSubtotaalRegel(reknr))
        return QString(14, u'9');
    auto deel = [](int n) {
        // Without the separate test, -1 would end up in the key as "0-1".
        return n == -1 ? QStringLiteral("000") : (QStringLiteral("000") + QString::number(n)).right(3);
    };
    return deel(hoofd) + deel(sub) + (QStringLiteral("00000000") + reknr).right(8);
}

// Has to build the same key as MaakHoofdSubReknr, so a change in one belongs in the other. A
// negative start in substr counts from the end, as right() does there. If one of the expressions
// is NULL, the whole key becomes NULL.
QString HoofdSubReknrSql(const QString& hoofd, const QString& sub, const QString& reknr)
{
    auto deel = [](const QString& n) {
        return QStringLiteral("CASE WHEN %1 = -1 THEN '000' ELSE substr('000' || %1, -3) END").arg(n);
    };
    return deel(hoofd) + QStringLiteral(" || ") + deel(sub) + QStringLiteral(" || substr('00000000' || %1, -8)").arg(reknr);
}

// The comma becomes a point in a copy, just for the zero test; the text shows the percentage as
// given. "21" with "Hoog" and inEx gives "21% - hoog - exclusief BTW". At zero percent inEx plays
// no part: "0% - geen - n.v.t.".
QString RekeningBtwKodeTekst(const QString& percentage, const QString& omschrijving, bool inEx)
{
    QString p = percentage;
    const bool nul = NumeriekeWaarde(p.replace(u',', u'.')) == 0;
    QString t = percentage + QStringLiteral("% - ") + omschrijving.trimmed().toLower();
    if (nul)
        t += QStringLiteral(" - n.v.t.");
    else
        t += inEx ? QStringLiteral(" - exclusief BTW") : QStringLiteral(" - inclusief BTW");
    return t.trimmed();
}

// Takes the three debit amounts first and then the three credit amounts, not in debit and credit
// pairs. Debit 100 + 50 + 0 against credit 0 + 180 + 0 gives -30, returned as 30 with "cr.".
SaldoWeergave BerekenSaldo(Currency bd, Currency cd, Currency ld, Currency bc, Currency cc, Currency lc)
{
    const Currency saldo = (bd + cd + ld) - (bc + cc + lc);
    if (saldo < Currency())
        return {-saldo, QStringLiteral("cr.")};
    return {saldo, QStringLiteral("dt.")};
}

BudgetSom LeesBudget(Session& s, const QString& reknr, const QString& boekjaar)
{
    BudgetSom b;
    // Without a result heeftRijen stays false, so that the caller can tell an account without a
    // budget from one whose budget is zero.
    if (const auto som = tabellen::JaarbudgetVan(s.database(), reknr, boekjaar)) {
        b.heeftRijen = true;
        b.som = *som;
    }
    return b;
}

// A realisation of -50 on a budget of 200 gives 25. Dividing by -1 avoids a division by zero and
// makes the result negative: 250 without a budget gives -25000, while a budget other than zero
// does not give a negative percentage.
std::optional<Currency> RealisatiePercentage(Currency realisatie, Currency budget)
{
    const double r = realisatie.abs().toDouble();
    const double deler = budget.isZero() ? -1.0 : budget.abs().toDouble();
    return Currency::fromDouble(r / deler * 100.0);
}

// A file of that name in the folder, whatever the case of its name (no wildcards).
static bool BestandAanwezig(const QString& map, const QString& naam)
{
    return !map.isEmpty() && QFileInfo(BestandPad(map, naam)).isFile();
}

SubadminMogelijkheden BepaalSubadminMogelijkheden(int subadminsoort, bool zorbel, bool tiskel,
                                                  const QString& vvbDataPad)
{
    SubadminMogelijkheden m;
    m.plus = subadminsoort == 3;
    if (zorbel && BestandAanwezig(vvbDataPad, QStringLiteral("leden.mdb"))) {
        m.leden = true;
        m.kop = QStringLiteral("Subadmin. bijdrageadministratie ZORBEL");
    }
    // The setting alone is not enough, the data file has to be there too. When both
    // administrations are present, this later test decides the caption.
    if (tiskel && BestandAanwezig(vvbDataPad, QStringLiteral("TiskelDB.MDB"))) {
        m.leden = true;
        m.kop = QStringLiteral("Subadmin. VVB-administratie Tiskel");
    }
    return m;
}

bool HeeftKostenplaatsen(const Session& s)
{
    // The first record in use settles the answer. Exceptions other than CodeLijstFout go on to the
    // caller.
    try {
        for (const auto& r : LeesCodeLijst(CodeLijstPad(s, QStringLiteral("kstpl.dat")), 50))
            if (r.inGebruik())
                return true;
    } catch (const CodeLijstFout&) {
        // an unreadable list holds no cost centres, as when it is missing
    }
    return false;
}

// The order of the tests decides which message appears: with both number and description empty,
// just the number is reported. The caller works out beforehand whether the number is valid and
// passes the result in rekeningnrGeldig.
std::optional<Weigering> ControleerRekening(const RekeningInvoer& in, bool rekeningnrGeldig)
{
    using V = RekeningVeld;
    auto weiger = [](const QString& melding, V veld, const QString& titel = {}) {
        return Weigering{melding, ui::vbCritical, titel, static_cast<int>(veld)};
    };
    if (in.reknr.trimmed().isEmpty())
        return weiger(QStringLiteral("Het rekeningnummer is een verplicht veld..."), V::Nummer);
    if (in.omschrijving.isEmpty())
        return weiger(QStringLiteral("De omschrijving is een verplicht veld..."), V::Omschrijving);
    if (!rekeningnrGeldig)
        return weiger(QStringLiteral("De ingevoerde gegevens zijn niet correct of bestaan reeds..."), V::Geen);
    // A subtotal line has no kind or grouping; BouwRekeningRij stores -1 for them whatever the
    // input holds. The VAT checks below do apply to such a line.
    if (!common::IsSubtotaalRegel(in.reknr)) {
        if (in.soortRek < 0)
            return weiger(QStringLiteral("De soort rekening is een verplicht veld..."), V::Soort);
        if (in.subverdichting < 0)
            return weiger(QStringLiteral("De sub/hoofdverdichting is een verplicht veld..."), V::Subverdichting);
    }
    if (in.btwRekening) {
        if (in.btwKode < 0)
            return weiger(QStringLiteral("Na de keuze van BTW-rekening dient u het BTW-tarief aan te geven!"), V::BtwKode,
                          QStringLiteral("BTW-incompleet"));
        // One of the two ticks is enough; the refusal comes when both are missing.
        if (!in.btwTeVorderen && !in.btwVoorheffing)
            return weiger(QStringLiteral("BTW-te vorderen of BTW-voorheffing is niet aangevinkt!"), V::Btw,
                          QStringLiteral("BTW-incompleet"));
    }
    return std::nullopt;
}

tabellen::RekeningRij BouwRekeningRij(Session& s, const RekeningInvoer& in, int opgeslagenHoofd)
{
    tabellen::RekeningRij r;
    r.GrootboekReknr = in.reknr;
    const bool subtotaal = common::IsSubtotaalRegel(in.reknr);
    if (subtotaal) {
        r.SoortRek = r.Hoofdverdichting = r.Subverdichting = r.BTWKODE = -1;
    } else {
        r.SoortRek = in.soortRek;
        r.Subverdichting = in.subverdichting;
        r.BTWKODE = in.btwKode;
        // The main grouping is derived from the sub grouping, so that the two agree in the row;
        // opgeslagenHoofd is used when no link is found.
        r.Hoofdverdichting = HoofdLinkVan(s, in.subverdichting).value_or(opgeslagenHoofd);
    }
    r.BTWTeVorderen = in.btwTeVorderen;
    r.BTWVoorheffing = in.btwVoorheffing;
    r.BTWRekening = in.btwRekening;
    r.Kostenplaats = in.kostenplaats;
    r.LiquiditeitsRekening = in.liquiditeit;
    r.MutatieVerdichting = in.mutatieVerdichting;
    r.BoekingsTeken = in.boekingsTeken;
    // Relies on SoortRek being set above: kind 0 keeps the chosen presentation, while other kinds,
    // and subtotal lines with their -1, get "S".
    r.DCpresentatie = r.SoortRek == 0 ? in.dcPresentatie : QStringLiteral("S");
    r.Omschrijving = in.omschrijving;
    r.MutatieDatum = in.mutatieDatum;
    r.SubAdmin = in.subAdmin;
    r.SubadminPlus = in.subadminPlus;
    r.SubAdminLeden = in.subAdminLeden;
    // Built from the fields of r and not from the input, so that the key matches the groupings
    // that are really stored. It therefore has to come after they are set.
    r.HoofdSubReknr = MaakHoofdSubReknr(r.Hoofdverdichting, r.Subverdichting, r.GrootboekReknr);
    r.pknnr = in.pknnr;
    return r;
}

// The changes go through the recordset in steps: addNew or edit opens the record, zet fills it and
// update writes it. The returns for Verdwenen and Bestaat leave before the commit.
RekeningOpslag SlaRekeningOp(Session& s, const tabellen::RekeningRij& r, bool nieuw)
{
    auto& rs = s.RekeningSchema();
    db::Transaction tr(s.database());
    rs.setIndex(QStringLiteral("PrimaryKey"));
    if (nieuw) {
        rs.addNew();
    } else {
        // The account can have disappeared since the caller read it; this is found before the
        // record is opened for editing.
        if (!rs.seek(QStringLiteral("="), r.GrootboekReknr))
            return RekeningOpslag::Verdwenen;
        rs.edit();
    }
    // A column that the table does not have is skipped, so the account can still be saved there,
    // without that value.
    auto zet = [&](const char* veld, const db::Value& v) {
        const QString naam = QLatin1String(veld);
        if (rs.hasField(naam))
            rs.setField(naam, v);
    };
    zet("GrootboekReknr", r.GrootboekReknr);
    zet("SoortRek", r.SoortRek);
    zet("Hoofdverdichting", r.Hoofdverdichting);
    zet("Subverdichting", r.Subverdichting);
    zet("BTWKODE", r.BTWKODE);
    zet("BTWTeVorderen", r.BTWTeVorderen);
    zet("BTWVoorheffing", r.BTWVoorheffing);
    zet("BTWRekening", r.BTWRekening);
    zet("Kostenplaats", r.Kostenplaats);
    zet("LiquiditeitsRekening", r.LiquiditeitsRekening);
    zet("MutatieVerdichting", r.MutatieVerdichting);
    zet("BoekingsTeken", r.BoekingsTeken);
    zet("DCpresentatie", r.DCpresentatie);
    zet("Omschrijving", r.Omschrijving);
    // When an account is changed its balance fields are not set at all, so the balances in r do
    // not reach the table.
    if (nieuw) {
        for (const char* veld : {"BeginsaldoDebet", "BeginsaldoCredit", "MutatieLopendDebet", "MutatieLopendCredit",
                                 "MutatieCumDebet", "MutatieCumCredit"})
            zet(veld, Currency());
    }
    zet("MutatieDatum", r.MutatieDatum);
    zet("SubAdmin", r.SubAdmin);
    zet("SubadminPlus", r.SubadminPlus);
    zet("SubAdminLeden", r.SubAdminLeden);
    zet("HoofdSubReknr", r.HoofdSubReknr);
    zet("pknnr", r.pknnr);
    try {
        rs.update();
    } catch (const db::DbError& e) {
        // The recordset is shared, so the pending edit is dropped before leaving on either path;
        // otherwise its next user would find it in the middle of an edit.
        rs.cancelUpdate();
        if (e.isDuplicate())
            return RekeningOpslag::Bestaat;
        throw;
    }
    tr.commit();
    // The shared recordset stays on the account just stored.
    rs.seek(QStringLiteral("="), r.GrootboekReknr);
    return RekeningOpslag::Opgeslagen;
}

RekeningGebruik GebruikVanRekening(Session& s, const QString& reknr)
{
    // The numbered parameter ?1 serves both subqueries with one bound value, and EXISTS can stop
    // at the first row found.
    auto q = s.database().query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM GrootboekMutaties WHERE GrootboekReknr = ?1), "
                                               "EXISTS(SELECT 1 FROM Journaal WHERE GrootboekReknr = ?1)"),
                                {reknr.trimmed()});
    if (!q.next())
        return RekeningGebruik::Vrij;
    // Mutations go first: an account found in both tables is reported as Mutaties.
    if (q.integer(0) != 0)
        return RekeningGebruik::Mutaties;
    return q.integer(1) != 0 ? RekeningGebruik::Journaalregels : RekeningGebruik::Vrij;
}

// Gives the general text for Vrij as well, so it is meant to be called after a refusal.
QString NietVerwijderbaarMelding(RekeningGebruik gebruik)
{
    const QString melding = QStringLiteral("Deze grootboekrekening kan niet worden verwijderd!");
    if (gebruik != RekeningGebruik::Journaalregels)
        return melding;
    return melding + CrLf + CrLf + QStringLiteral("Deze rekening komt voor in journaalposten die nog niet zijn verwerkt.");
}

RekeningVerwijdering VerwijderRekening(Session& s, const QString& reknr)
{
    auto& db = s.database();
    db::Transaction tr(db);
    // Test and delete use the same trimmed number, so they concern the same account. The use is
    // tested first: a number that has mutations but no chart row gives InGebruik, not Verdwenen.
    const QString nr = reknr.trimmed();
    if (GebruikVanRekening(s, nr) != RekeningGebruik::Vrij)
        return RekeningVerwijdering::InGebruik;
    const int n = db.execute(QStringLiteral("DELETE FROM RekeningSchema WHERE GrootboekReknr = ?"), {nr});
    // No row was deleted, so the account was already gone; the transaction is left without a
    // commit.
    if (n == 0)
        return RekeningVerwijdering::Verdwenen;
    tr.commit();
    return RekeningVerwijdering::Verwijderd;
}

} // namespace tv::ledger
