/*
 * Converts one imported bank line into the texts of a detail screen, and the edited screen back
 * into a change for the list. OpenDetail combines the line with the optional account and relation
 * rows, the kind that DetailRekening and DetailRelatie look up. DetailTerugschrijven then checks
 * the entered values and returns a refusal, or a change with possibly a question. The interpay
 * flag splits both directions, because the two lists write contra accounts differently and hand
 * back different fields. Refusals and questions are returned as data, so asking them is left to
 * the caller.
 */
#include "banking/TelebankDetail.h"

#include "banking/Detailregel.h"
#include "banking/Telebankregel.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Relaties.h"
#include "platform/ui/Ui.h"

namespace tv::banking {

using common::Weigering;

namespace {

// "P" followed by the number of the rest as a plain number (P0001234567 -> "P 1234567").
QString Gironummer(const QString& s)
{
    qint64 n = 0;
    const QString rest = s.mid(1).trimmed();
    for (QChar c : rest) {
        // Reading stops at the first character that is not a digit, so "P12a4" gives "P 12" and a
        // bare "P" gives "P 0". The bound is tested before multiplying, which keeps n * 10 + 9
        // well inside 64 bits; digits after that point are dropped.
        if (!c.isDigit() || n > (qint64(1) << 50))
            break;
        n = n * 10 + c.digitValue();
    }
    return QStringLiteral("P ") + QString::number(n);
}

QString Naam(const QString& t) { return common::JoinVoorvoegsel(t).trimmed(); }

} // namespace

// The first character decides the kind of number, after the IBAN test. In the zero form only the
// first ten characters count: "0001234567" is tested as "1234567". A number that fails the eleven
// test is still shown, but with Naar::Geen, so OpenDetail does not copy it into a bank or giro
// field. Other text gives an empty result.
Tegenrekening TelebankTegenrekening(const QString& kolom)
{
    const QString s = kolom.trimmed();
    if (common::IsIban(s))
        return {common::FormatIban(s), Tegenrekening::Naar::Bank};
    if (s.startsWith(u'0')) {
        QString nr = s.left(10);
        qsizetype i = 0;
        while (i < nr.size() && nr[i] == u'0')
            ++i;
        nr = nr.mid(i);
        // Ten zeros are no account: the field stays empty and the relation's number as it is.
        if (nr.isEmpty())
            return {};
        QString getest = nr;
        if (common::IsElfProef(getest))
            return {common::ToonBankrekening(nr), Tegenrekening::Naar::Bank};
        return {nr, Tegenrekening::Naar::Geen};
    }
    if (s.startsWith(u'P'))
        return {Gironummer(s), Tegenrekening::Naar::Giro};
    return {};
}

// Unlike the Telebank variant, this drops just one leading zero and does no eleven test. Text in
// an unknown form is passed on for display instead of being blanked.
Tegenrekening InterpayTegenrekening(const QString& kolom)
{
    const QString s = kolom.trimmed();
    if (common::IsIban(s))
        return {common::FormatIban(s), Tegenrekening::Naar::Bank};
    if (s.startsWith(u'0'))
        return {common::ToonBankrekening(s.mid(1)), Tegenrekening::Naar::Bank};
    if (s.startsWith(u'P'))
        return {Gironummer(s), Tegenrekening::Naar::Giro};
    return {s, Tegenrekening::Naar::Geen};
}

QStringList Relatieblok(const tabellen::RelatieRij& r)
{
    QStringList l{Naam(r.bedrijfsnaam)};
    // The contact line is left out when empty, so the block has three or four lines and callers
    // cannot rely on fixed positions.
    if (!r.BedrijfsKontakt.trimmed().isEmpty())
        l << QStringLiteral("t.a.v. ") + Naam(r.BedrijfsKontakt);
    l << Naam(r.Bedrijfsadres1) + u' ' + r.bedrijfshuisnr.trimmed();
    l << common::FormatPostcode(r.Bedrijfspostkode) + u' ' + r.Bedrijfswoonplaats.trimmed();
    return l;
}

QStringList Relatiegegevens(const tabellen::RelatieRij& r)
{
    QStringList l{QStringLiteral("Relatiegegevens:"), QString()};
    l << Relatieblok(r);
    l << QString() << QStringLiteral("Telnr.: ") + r.TelefoonNr1;
    return l;
}

std::optional<tabellen::RekeningRij> DetailRekening(db::Database& d, const QString& kolom, bool interpay, int positiesGrbnr)
{
    const QString t = kolom.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The number is first tried exactly as written; only an Interpay line gets a second try.
    if (auto r = tabellen::LeesRekening(d, t); r || !interpay)
        return r;
    const QString nul = common::PadLeftZeros(qint32(common::NumeriekeWaarde(t)), positiesGrbnr);
    // If padding changed nothing, the same key has just failed and a second query would be
    // pointless.
    if (nul.isEmpty() || nul == t)
        return std::nullopt;
    return tabellen::LeesRekening(d, nul);
}

std::optional<tabellen::RelatieRij> DetailRelatie(db::Database& d, const QString& kolom, bool interpay, int positiesRelnr)
{
    const QString t = kolom.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Same two steps as DetailRekening, with the relation key built by RelnrSleutel.
    if (auto r = tabellen::LeesRelatie(d, t); r || !interpay)
        return r;
    const QString nul = tabellen::RelnrSleutel(t, positiesRelnr);
    if (nul.isEmpty() || nul == t)
        return std::nullopt;
    return tabellen::LeesRelatie(d, nul);
}

DetailOpening OpenDetail(const common::Session& s, bool interpay, const Detailregel& r,
                         const std::optional<tabellen::RekeningRij>& rekening,
                         const std::optional<tabellen::RelatieRij>& relatie)
{
    using V = DetailVeld;
    DetailOpening o;
    auto& v = o.veld;
    // Interpay columns keep their surrounding spaces here; Telebank columns are trimmed.
    const auto kol = [&](int k) { return interpay ? r.kolom(k) : r.kolom(k).trimmed(); };
    // Values are stored under the column number itself. Rekening, Relatie and Koppeling are read
    // further down without being assigned there, so their DetailVeld numbers must stay equal to
    // the matching Kol numbers.
    for (int k : {Kol::Nr, Kol::Koppeling, Kol::Grbrek, Kol::Bedrag, Kol::ValDatum, Kol::BoekDatum, Kol::Relatienr})
        v[std::size_t(k)] = kol(k);
    const QString dc = r.kolom(Kol::DC).trimmed();
    // Anything other than D or C leaves the field empty.
    v[V::DebetCredit] = dc == u"D" ? QStringLiteral("Debet") : dc == u"C" ? QStringLiteral("Credit") : QString();
    if (rekening) {
        v[V::RekeningOmschrijving] = rekening->Omschrijving;
        o.rekening = {v[V::Rekening], rekening->GrootboekReknr};
        // Never set for Interpay. DetailTerugschrijven has its own interpay test for requiring a
        // relation and invoice.
        o.isSubAdmin = !interpay && rekening->SubAdmin;
    }
    if (relatie) {
        o.adres = Relatiegegevens(*relatie);
        v[V::Bankrekening] = common::ToonBankrekening(relatie->BankNr);
        v[V::Postbank] = common::ToonBankrekening(relatie->PostbankNr, common::OudNummer::Giro);
        v[V::Openstaand] = common::FormatBedrag(s, relatie->SALDO);
        o.relatie = {v[V::Relatie], relatie->relnr};
    }
    const Tegenrekening t =
        interpay ? InterpayTegenrekening(r.kolom(Kol::Tegenrekening)) : TelebankTegenrekening(r.kolom(Kol::Tegenrekening));
    v[V::Tegenrekening] = t.tekst;
    // Must come after the relation block, which would otherwise overwrite the number again. On a
    // linked line ("ja") the contra account from the bank line replaces the relation's bank or
    // giro number, unless they differ only in outer spaces.
    if (v[V::Koppeling].trimmed() == u"ja" && t.naar != Tegenrekening::Naar::Geen) {
        QString& nummer = v[t.naar == Tegenrekening::Naar::Bank ? V::Bankrekening : V::Postbank];
        if (nummer.trimmed() != t.tekst.trimmed())
            nummer = t.tekst.trimmed();
    }
    v[V::Factuur] = r.kolom(Kol::Factuurnr);
    if (interpay) {
        // The payment reference and the payer's name.
        v[V::Omschrijving] = r.kolom(10).trimmed() + u' ' + r.kolom(11).trimmed();
    } else {
        // The outer trim removes the separators left by empty first or last parts; an empty middle
        // part still leaves two spaces.
        v[V::Omschrijving] = (r.kolom(Kol::Omschrijving1).trimmed() + u' ' + r.kolom(Kol::Omschrijving2).trimmed() + u' '
                              + r.kolom(Kol::Omschrijving3).trimmed())
                                 .trimmed();
        o.informatie = r.kolom(Kol::Omschrijving1) + u'\n' + r.kolom(Kol::Omschrijving2) + u'\n' + r.kolom(Kol::Omschrijving3);
    }
    return o;
}

// The checks run before the change is filled, so a refusal carries an untouched wijziging. A
// question does not stop the filling: the caller gets both and must have the answer before
// applying the change.
DetailTerugschrijving DetailTerugschrijven(const DetailInvoer& v)
{
    DetailTerugschrijving t;
    const auto weiger = [&](const char* melding) {
        t.weigering = Weigering{QString::fromUtf8(melding), ui::vbInformation, IncompleetTitel};
        return t;
    };
    const QString rekening = v.rekeningSleutel.voor(v.rekening);
    const QString relatie = v.relatieSleutel.voor(v.relatie);
    // Emptiness is tested on the typed text, not on the key derived from it.
    if (v.rekening.trimmed().isEmpty())
        return weiger("Onjuiste grootboekrekening ingevoerd...opnieuw s.v.p.");
    if (v.interpay || v.isSubAdmin) {
        if (v.relatie.trimmed().isEmpty())
            return weiger("Onjuist relatienummer ingevoerd...opnieuw s.v.p.");
        if (v.factuur.trimmed().isEmpty())
            return weiger("Onjuist factuurnummer ingevoerd...opnieuw s.v.p.");
    }
    DetailWijziging& w = t.wijziging;
    if (v.interpay) {
        // The Interpay list keeps the numbers as they were typed.
        w.grootboek = v.debiteuren;
        w.tegenrekening = v.tegenrekening;
        w.relnr = relatie;
        w.faktuurnr = v.factuur;
        // Without a relsoort the tag is left unset.
        if (v.relsoort)
            w.tag = QString::number(*v.relsoort);
        return t;
    }
    if (v.isSubAdmin) {
        // At most one question is asked: the one about the uitzoekrekening is reached only when an
        // open invoice was found.
        if (!v.heeftOpenstaand)
            t.vragen.push_back({(v.terug ? QStringLiteral("De gekozen relatie heeft geen betaalde factuur met factuurnr: '")
                                         : QStringLiteral("De gekozen relatie heeft geen openstaande factuur met factuurnr: '"))
                                    + v.factuur
                                    + QStringLiteral("'.") + common::CrLf
                                    + QStringLiteral("Wilt u deze mutatie toch aanbrengen ?"),
                                ui::vbYesNo | ui::vbQuestion});
        else if (v.factuurRijGekozen && rekening == v.uitzoekrekening && v.factuur != GeenKoppelingTekst)
            t.vragen.push_back({QStringLiteral("U heeft de uitzoekrekening nog geselecteerd, weet u zeker dat u deze "
                                               "mutatie wilt aanbrengen ?"),
                                ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2});
    }
    w.grootboek = rekening;
    w.boekdatum = v.boekdatum;
    // The edited text goes whole into the first of the three description parts and the other two
    // are cleared. Without an edit the field stays unset.
    if (v.omschrijvingGewijzigd)
        w.omschrijving = std::array<QString, 3>{v.omschrijving.trimmed(), QString(), QString()};
    // No relation or invoice: an empty field, or the list's own "nee"; "-" is no relation shown
    // as "-".
    const auto geen = [](const QString& t) { return t.trimmed().isEmpty() || t.trimmed() == GeenKoppelingTekst || t.trimmed() == u"-"; };
    w.relnr = geen(v.relatie) ? QString() : relatie;
    // Both "-" and "nee" give an empty relnr; this flag is what tells them apart.
    w.streep = v.relatie.trimmed() == u"-";
    w.faktuurnr = geen(v.factuur) ? QString() : v.factuur;
    return t;
}

} // namespace tv::banking
