/*
 * Turns what is typed for a journal into stored values, refuses input that breaks a rule, and
 * prints the journals as a list. The field helpers take text and no session, the recap and the
 * account check look an account up in the chart, and saving and deleting go to the Dagboek table
 * by code. A save reports its outcome as a DagboekOpslag, which DagboekOpslagMelding turns into
 * the text to show. The report reads accounts and journals once per run and writes its rows
 * through the columns of one shared heading.
 */
#include "ledger/Dagboeken.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"

#include "common/Bankrekening.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/Lookups.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Recordset.h"
#include "printing/PrintService.h"
#include "printing/Rapportkop.h"

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

QString EersteBoekstukNr(const QString& code, int positiesBoeknr)
{
    // A full width of zeros is added before cutting, so even an empty code fills the field: code
    // "12" with width 6 becomes "12000000" and then "120000". A negative width counts as 0 and
    // gives an empty text.
    return (code + QString(qMax(0, positiesBoeknr), u'0')).left(qMax(0, positiesBoeknr));
}

DagboekBankVerlaten VerlaatDagboekBankrekening(const QString& tekst, const QString& alGeweigerd)
{
    const BankrekeningKeuring k = KeurBankrekening(tekst, OudNummer::GiroOfElfProef);
    if (!k.fout)
        return {std::nullopt, k.getoond};
    // Text that is no IBAN is judged as an old number; the empty second value is what clears the
    // field.
    if (!IsIban(tekst))
        return {Weigering{*k.fout, ui::vbCritical, ProductNaam}, QString()};
    // The comparison uses the bare form of both texts. The refusal itself stays set and only its
    // message is empty, so a caller must test the optional and not the text.
    if (!alGeweigerd.isEmpty() && KaleBankrekening(tekst) == KaleBankrekening(alGeweigerd))
        return {Weigering{QString(), ui::vbCritical, ProductNaam}, tekst};
    return {Weigering{*k.fout, ui::vbCritical, ProductNaam}, tekst};
}

QString VulGrootboekReknr(const QString& tekst, int positiesGrbnr)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return QString(qMax(0, positiesGrbnr), u'0');
    bool ok = false;
    t.toLongLong(&ok);
    // toLongLong also accepts a sign, and zeros in front of one would spoil the number, so signed
    // input is left alone. With width 4, "42" becomes "0042" while "-42" stays as typed. Digits
    // too long for 64 bits fail the conversion and stay as typed too.
    const bool cijfers = ok && !t.startsWith(u'-') && !t.startsWith(u'+');
    if (cijfers && t.size() < positiesGrbnr)
        return QString(positiesGrbnr - t.size(), u'0') + t;
    return tekst;
}

std::optional<DagboekRecap> RecapVanRekening(Session& s, const QString& grootboekReknr)
{
    const std::optional<tabellen::RekeningRij> rek = tabellen::LeesRekening(s.database(), grootboekReknr);
    if (!rek)
        return std::nullopt;
    rek->vereis({"BeginsaldoDebet", "MutatieLopendDebet", "MutatieCumDebet", "BeginsaldoCredit", "MutatieLopendCredit",
                 "MutatieCumCredit"});
    DagboekRecap r;
    // The totals are returned unrounded; just the balance below works with rounded amounts.
    r.debet = rek->BeginsaldoDebet + rek->MutatieLopendDebet + rek->MutatieCumDebet;
    r.credit = rek->BeginsaldoCredit + rek->MutatieLopendCredit + rek->MutatieCumCredit;
    // The shown amounts carry two decimals; the balance is the difference of those.
    const Currency d = r.debet.roundedHalfAwayFromZero(2);
    // Rounding each side first can differ from rounding the difference: 10.005 debit and 10.004
    // credit become 10.01 and 10.00, a balance of 0.01, where the raw difference is 0.001.
    const Currency c = r.credit.roundedHalfAwayFromZero(2);
    r.saldo = d - c;
    r.creditSaldo = r.saldo < Currency();
    // The flag has to be set before the sign goes: debit 100 and credit 250 give -150, returned as
    // 150 with creditSaldo true.
    if (r.creditSaldo)
        r.saldo = -r.saldo;
    return r;
}

QString DagboekOpslagMelding(DagboekOpslag r)
{
    switch (r) {
    case DagboekOpslag::Opgeslagen: return {};
    case DagboekOpslag::CodeLeeg: return QStringLiteral("De dagboekkode is een verplicht veld...");
    case DagboekOpslag::OmschrijvingLeeg: return QStringLiteral("De dagboekomschrijving is een verplicht veld...");
    case DagboekOpslag::BoekstukLeeg: return QStringLiteral("Het boekstuknummer is een verplicht veld...");
    case DagboekOpslag::PeriodeOnjuist: return OnjuistePeriodeMelding();
    case DagboekOpslag::RekeningNodig:
        return QStringLiteral("Een verkoopdagboek heeft een gekoppelde grootboekrekening nodig: de doorboeking van de "
                              "factuurmutaties boekt daarop.");
    case DagboekOpslag::CodeBezet:
        return QStringLiteral("Deze dagboekkode is reeds in gebruik, selecteer een andere dagboekcode.");
    case DagboekOpslag::NietGevonden:
        return QStringLiteral("Dit dagboek is niet meer aanwezig...wijzigingen zijn niet opgeslagen.");
    }
    // Every enumerator returns above; this covers a value outside the enumeration.
    return {};
}

QString GekoppeldeRekeningFout(Session& s, const QString& grootboekReknr)
{
    const QString nr = grootboekReknr.trimmed();
    // A number with value 0, such as "0000", stands for no linked account and is accepted without
    // a look in the chart.
    if (nr.isEmpty() || int(NumeriekeWaarde(nr)) == 0)
        return {};
    // The subtotal test comes first and saves the read; both cases get the same message.
    if (IsSubtotaalRegel(nr) || !tabellen::LeesRekening(s.database(), nr))
        return QStringLiteral("Grootboekrekening %1 komt niet voor in het rekeningschema.").arg(nr);
    return {};
}

// The checks return at the first failure, before anything is written. Whether the account exists
// in the chart is not tested here; GekoppeldeRekeningFout does that separately.
DagboekOpslag SaveDagboek(Session& s, DagboekInvoer& in, bool nieuw, int bestaandeCode)
{
    if (in.code.isEmpty())
        return DagboekOpslag::CodeLeeg;
    if (in.omschrijving.isEmpty())
        return DagboekOpslag::OmschrijvingLeeg;
    if (in.boekstukNr.isEmpty())
        return DagboekOpslag::BoekstukLeeg;
    // A blank period passes this check because it is replaced by "1" further down.
    if (!in.periode.trimmed().isEmpty() && !LeesBoekingsperiode(in.periode))
        return DagboekOpslag::PeriodeOnjuist;
    // Only the first seven letters count, in any case: "Verkoopboek 2" needs an account, "Boek
    // verkoop" does not.
    if (in.omschrijving.trimmed().left(7).toLower() == u"verkoop" && int(NumeriekeWaarde(in.grootboekReknr)) == 0)
        return DagboekOpslag::RekeningNodig;
    // This changes the caller's record, and the change remains when the write below is refused.
    if (int(NumeriekeWaarde(in.periode)) == 0)
        in.periode = QStringLiteral("1");

    const int code = int(NumeriekeWaarde(in.code));
    // A blank account is stored as zeros over the full width, "0000" for width 4, without changing
    // the caller's record.
    const QString rekening =
        in.grootboekReknr.trimmed().isEmpty() ? QString(qMax(0, s.PositiesGrbnr), u'0') : in.grootboekReknr;
    QString datum;
    if (!in.datum.trimmed().isEmpty()) {
        // The parsing works on a copy, so the caller's date text stays as entered.
        QString d = in.datum;
        QString ddmmjjjj = ParseDatum(d);
        datum = ConvertDatum(ddmmjjjj, true);
    }
    const db::Value bank = db::Value(KaleBankrekening(in.bankrekening));

    db::Database& d = s.database();
    try {
        if (nieuw) {
            d.execute(QStringLiteral("INSERT INTO Dagboek (DagboekKode, Omschrijving, GrootboekReknr, BoekstukNr,"
                                     " SaldoControle, BoekingsDatum, Periodenummer, Bankrekening)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {db::Value(code), db::Value(in.omschrijving), db::Value(rekening), db::Value(in.boekstukNr),
                       db::Value(in.saldoControle ? 1 : 0), db::Value(datum), db::Value(in.periode), bank});
        } else {
            // The row is found by its old code while the new one is written, so a journal can be
            // renumbered; the old code must be bound last. Kostenplaats is not in the list and
            // keeps its stored value.
            const int n = d.execute(
                QStringLiteral("UPDATE Dagboek SET DagboekKode = ?, Omschrijving = ?, GrootboekReknr = ?, BoekstukNr = ?,"
                               " SaldoControle = ?, BoekingsDatum = ?, Periodenummer = ?, Bankrekening = ?"
                               " WHERE DagboekKode = ?"),
                {db::Value(code), db::Value(in.omschrijving), db::Value(rekening), db::Value(in.boekstukNr),
                 db::Value(in.saldoControle ? 1 : 0), db::Value(datum), db::Value(in.periode), bank,
                 db::Value(bestaandeCode)});
            // No row changed means the journal with the old code is gone; it is not inserted
            // again.
            if (n == 0)
                return DagboekOpslag::NietGevonden;
        }
    } catch (const db::DbError& e) {
        // A duplicate key is the one database error turned into an outcome, for a new journal as
        // well as a renumbered one. Other errors go on to the caller.
        if (e.isDuplicate())
            return DagboekOpslag::CodeBezet;
        throw;
    }
    return DagboekOpslag::Opgeslagen;
}

bool VerwijderDagboek(Session& s, int code)
{
    return s.database().execute(QStringLiteral("DELETE FROM Dagboek WHERE DagboekKode = ?"), {db::Value(code)}) > 0;
}

namespace {

// These values index the heading's columns, so their order must match the column list in
// dagboekKop.
enum DagboekKolom { KolDagboek, KolOmschrijving, KolKoppeling, KolBank, KolRekening, KolBoekstuk, KolSaldoControle };

// The heading's three texts stand at fixed places (the caption at 250 as well).
const printing::Rapportkop& dagboekKop()
{
    static const printing::Rapportkop kop{
        .titel = QStringLiteral("Dagboeken"),
        .kolommen = {{.x = 0, .kop = "Dagboek"},
                     {.x = 750, .kop = "Omschrijving"},
                     {.x = 3500, .kop = "Koppeling"},
                     {.x = 4500, .kop = "Bank/postbanknr."},
                     {.x = 6000, .kop = "Omschrijving"},
                     {.x = 8500, .kop = "Boekstuknr", .uitlijning = printing::Uitlijning::Rechts},
                     {.x = 9600, .kop = "Saldocontrole"}},
        .vastePosities = true,
        .totTweedeLijn = {1},
        .naTweedeLijn = {1}};
    return kop;
}

} // namespace

void DagboekenReport::Afdrukken(PrintService& p, int, int, bool)
{
    PageCanvas& o = p.PrintUitvoer();
    const int x = p.PrintMarge;
    const printing::Rapportkop& kop = dagboekKop();
    kop.bovenaan(p);
    // The account descriptions, read once.
    QHash<QString, QString> rekeningen;
    // Keys are trimmed here and again at the lookup, so spaces around a stored number do not
    // prevent a match.
    for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(s_.database()))
        rekeningen.insert(r.GrootboekReknr.trimmed(), r.Omschrijving);
    const std::vector<tabellen::DagboekRij> dagboeken = tabellen::LeesDagboeken(s_.database());
    const std::int64_t totaal = std::int64_t(dagboeken.size());
    int rij = 0;
    for (const tabellen::DagboekRij& d : dagboeken) {
        ++rij;
        // The percentage is cut to a whole number: row 5 of 8 reports 62.
        p.UpdatePercentage(totaal > 0 ? int(rij * 100 / totaal) : 0);
        // A new page only when another journal follows.
        if (rij > 1 && o.CurrentY + 2 * o.TextHeight(QStringLiteral("X")) > p.PaginaHoogte)
            kop.nieuwBlad(p);
        p.DrawArcering(x, int(o.CurrentY), o.ScaleWidth() - x, rij, 0);
        const QString rekening = d.GrootboekReknr;
        bool ok = false;
        const qint64 nr = rekening.trimmed().toLongLong(&ok);
        // A numeric account is brought to the full width, 80 becoming "0080" for width 4, and that
        // form is both printed and looked up. Text that is no number is used as stored.
        const QString koppeling = ok ? PadLeftZeros(qint32(nr), s_.PositiesGrbnr) : rekening;
        const printing::Kolommen& k = kop.kolommen;
        k.cel(p, KolDagboek, QString::number(d.DagboekKode));
        k.cel(p, KolOmschrijving, d.Omschrijving);
        k.cel(p, KolKoppeling, koppeling);
        k.cel(p, KolBank, ToonBankrekening(d.Bankrekening));
        // An account missing from the map prints the fallback text, so the journal still gets its
        // line.
        k.cel(p, KolRekening, rekeningen.value(koppeling.trimmed(), QStringLiteral("onbekende grootboekrekening!")));
        k.cel(p, KolBoekstuk, d.BoekstukNr);
        k.cel(p, KolSaldoControle, d.SaldoControle ? QStringLiteral("Ja") : QStringLiteral("Nee"));
        p.NewLine();
    }
}

} // namespace tv::ledger
