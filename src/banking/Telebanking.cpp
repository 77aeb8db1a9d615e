/*
 * Turns a journal record, a typed date and a statement's balances into display-ready values and
 * Dutch message texts. The functions keep no state between calls: the journal lookup reads the
 * database through the session, while the balance texts work on the amounts passed in and use the
 * session for formatting. An empty string or an unset optional tells the caller that there is
 * nothing to show or that the input was refused.
 */
#include "banking/Telebanking.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/Rekeningen.h"

namespace tv::banking {

using namespace tv::common;

namespace {

// The next document number, zero-filled; "" when the last one is empty or no number.
QString VolgendBoekstuk(const QString& boekstukNr, int breedte)
{
    const QString t = boekstukNr.trimmed();
    // Each character must be a plain digit because toLongLong would also take a sign: "+5" and
    // "-5" give "".
    bool ok = !t.isEmpty();
    for (QChar c : t)
        ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        return {};
    const qlonglong n = t.toLongLong(&ok);
    // The bound keeps the narrowing to qint32 from wrapping: 2147483646 is the last number that
    // still gets a successor.
    if (!ok || n + 1 > 2147483647LL)
        return {};
    return PadLeftZeros(qint32(n + 1), breedte);
}

} // namespace

std::optional<Dagboekvelden> VulDagboekVelden(Session& s, int dagboekKode)
{
    db::Database& d = s.database();
    const auto dagboek = tabellen::LeesDagboek(d, dagboekKode);
    if (!dagboek)
        return std::nullopt;
    Dagboekvelden v;
    v.periode = dagboek->Periodenummer.trimmed();
    v.boekstuknr = VolgendBoekstuk(dagboek->BoekstukNr, s.PositiesBoeknr);
    v.rekening = dagboek->Bankrekening.trimmed();
    // A stored account of only blanks counts as none. Test `rekening` for a missing account, since
    // this field then holds "n/a".
    v.bankrekening = v.rekening.isEmpty() ? QStringLiteral("n/a") : ToonBankrekening(dagboek->Bankrekening);
    v.omschrijving = dagboek->Omschrijving;
    v.grootboekReknr = dagboek->GrootboekReknr;
    v.saldoControle = dagboek->SaldoControle;
    if (!dagboek->SaldoControle) {
        v.beginsaldo = Currency();
    } else if (const auto r = tabellen::LeesRekening(d, dagboek->GrootboekReknr)) {
        // Debits 1000 + 200 + 50 against credits 300 + 100 + 0 give 850; an account with more
        // credits than debits comes out negative.
        v.beginsaldo = (r->BeginsaldoDebet + r->MutatieCumDebet + r->MutatieLopendDebet)
                       - (r->MutatieCumCredit + r->MutatieLopendCredit + r->BeginsaldoCredit);
    }
    return v;
}

std::optional<QString> DatumNaVerlaten(const Session& s, const QString& invoer, bool volledig)
{
    if (invoer.trimmed().isEmpty())
        return QString();
    QString tekst = invoer;
    QString resultaat;
    if (!CheckDatum(s, tekst, resultaat, volledig))
        return std::nullopt;
    // Converts what the check wrote to `resultaat`, not the typed text, so the check has to run
    // first.
    return FormatDatum(ConvertDatum(resultaat, true));
}

Saldotekst SaldoTekst(const Session& s, Currency bedrag)
{
    // The sign moves from the amount to the side: -25 becomes 25 with "dt", so the amount shown
    // without its side loses meaning.
    return {FormatBedrag(s, bedrag.abs()), bedrag < Currency() ? QStringLiteral("dt") : QStringLiteral("cr")};
}

QString AfschriftsaldoTekst(const Session& s, std::optional<Currency> begin, std::optional<Currency> eind)
{
    QStringList delen;
    auto deel = [&](const QString& wat, std::optional<Currency> b) {
        if (b) {
            const Saldotekst t = SaldoTekst(s, *b);
            delen << wat + u' ' + t.bedrag + u' ' + t.dc;
        }
    };
    deel(QStringLiteral("beginsaldo"), begin);
    deel(QStringLiteral("eindsaldo"), eind);
    return delen.isEmpty() ? QString() : QStringLiteral("Volgens het afschrift: ") + delen.join(QStringLiteral(", "));
}

QString AfschriftsaldoMelding(const Session& s, const std::vector<Inleesresultaat::Afschrift>& afschriften,
                              std::optional<Currency> dagboeksaldo, Currency overgeslagen)
{
    QStringList m;
    for (const Inleesresultaat::Afschrift& a : afschriften) {
        if (!a.begin || !a.eind)
            continue;
        // Opening 100 with lines of -30 expects 70. When no sum can be given, the statement is
        // reported too, not passed over.
        const auto verwacht = BedragSom(*a.begin, a.mutatie);
        if (verwacht && *verwacht == *a.eind)
            continue;
        // The size counts statements skipped for a missing balance as well, so in a file of two
        // the one reported is still named by its number.
        const QString wie = afschriften.size() == 1 ? QStringLiteral("Het eindsaldo van het afschrift")
                                                    : QStringLiteral("Het eindsaldo van afschrift %1").arg(a.nummer);
        m << wie + QStringLiteral(" (%1) is niet het beginsaldo (%2) met de ingelezen regels (%3).")
                       .arg(FormatBedrag(s, *a.eind), FormatBedrag(s, *a.begin), FormatBedrag(s, a.mutatie));
    }
    const std::optional<Currency> begin = afschriften.empty() ? std::nullopt : afschriften.front().begin;
    // The journal already contains the skipped lines: opening 500 plus 120 skipped fits a journal
    // balance of 620. Only the first statement is compared with the journal.
    if (begin && dagboeksaldo && *begin + overgeslagen != *dagboeksaldo) {
        // Skipped lines whose credits and debits cancel out also get the plain opening balance
        // wording.
        const QString wat = overgeslagen.isZero() ? QStringLiteral("Het beginsaldo van het afschrift")
                                                  : QStringLiteral("Het saldo van het afschrift na de al geboekte regels");
        m << wat + QStringLiteral(" (%1) sluit niet aan op het saldo van het dagboek (%2).")
                       .arg(FormatBedrag(s, *begin + overgeslagen), FormatBedrag(s, *dagboeksaldo));
    }
    return m.join(CrLf + CrLf);
}

QString NietGeboektVraag()
{
    return QStringLiteral("Let op: het ingelezen afschrift is gekoppeld maar nog niet geboekt!") + CrLf + CrLf
           + QStringLiteral("Weet u zeker dat u het venster wilt sluiten?") + CrLf
           + QStringLiteral("(Het afschrift moet dan opnieuw worden ingelezen.)");
}

QString OnverwachteFoutMelding(const QString& fout)
{
    return QStringLiteral("Er is een onverwachte fout opgetreden: ") + CrLf + fout;
}

QString GeenGegevensMelding(const QString& bankNaam)
{
    // The bank name is appended as it stands, so an empty one leaves the label with nothing after
    // it.
    return QStringLiteral("Er zijn geen gegevens gevonden om in te lezen.") + CrLf
           + QStringLiteral("Controleer of u het juiste dagboek, de juiste koppeling en het juiste bestand gekozen heeft.")
           + CrLf + CrLf + QStringLiteral("Huidige koppeling: ") + bankNaam;
}

QString OnjuisteRekeningMelding()
{
    return QStringLiteral("De juiste bank/girorekening is niet aangetroffen in ") + CrLf
           + QStringLiteral("combinatie met het gekozen dagboek.") + CrLf + CrLf + QStringLiteral("Opnieuw selecteren s.v.p.");
}

} // namespace tv::banking
