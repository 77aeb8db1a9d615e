/*
 * Holds the rules for booking purchase and sales invoices: which journals and VAT codes can be
 * chosen, how typed document numbers, dates and payment references are checked, and when the
 * invoice header is complete. The functions share no state; the session supplies the data and
 * settings, and each result goes back to the caller as a value, a refusal or nothing. The payment
 * reference passes through several of them: keys move between its four groups, a check digit
 * guards the whole, and a stored one is split into groups again.
 */
#include "invoicing/RelatiesFakturen.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Boekingsperiode.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Dagboeken.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QtCore/QDate>
#include <limits>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// Digits only, and at least one.
bool alleenCijfers(const QString& t)
{
    return !t.isEmpty() && CountDigits(t) == t.size();
}

// Only the start of the description counts, in capitals or not: "Inkoopboek" is a purchase
// journal, "Boek inkoop" is not.
bool isInkoop(const QString& omschrijving) { return omschrijving.left(6).toLower() == u"inkoop"; }
bool isVerkoop(const QString& omschrijving) { return omschrijving.left(7).toLower() == u"verkoop"; }

} // namespace

std::vector<FaktuurDagboek> FaktuurDagboeken(Session& s, bool voorRelatie, const QString& relatieSoort)
{
    std::vector<FaktuurDagboek> lijst;
    for (const tabellen::DagboekRij& d : tabellen::LeesDagboeken(s.database())) {
        // A journal without a ledger account number is not offered, whatever its description.
        if (NumeriekeWaarde(d.GrootboekReknr) == 0)
            continue;
        bool past = isInkoop(d.Omschrijving) || isVerkoop(d.Omschrijving);
        // For a relation the kind decides: "0" gives only sales journals, "1" only purchase
        // journals, and any other text leaves the list empty.
        if (voorRelatie)
            past = relatieSoort == u"0" ? isVerkoop(d.Omschrijving)
                   : relatieSoort == u"1" ? isInkoop(d.Omschrijving)
                                          : false;
        if (past)
            lijst.push_back({d.DagboekKode, d.Omschrijving});
    }
    return lijst;
}

std::optional<FaktuurDagboekKeuze> KiesFaktuurDagboek(Session& s, int dagboekKode)
{
    const auto d = tabellen::LeesDagboek(s.database(), dagboekKode);
    if (!d)
        return std::nullopt;
    FaktuurDagboekKeuze k;
    k.kode = d->DagboekKode;
    k.omschrijving = d->Omschrijving;
    k.grootboekReknr = d->GrootboekReknr;
    const double laatste = NumeriekeWaarde(d->BoekstukNr);
    // Proposes the number after the last one used: 41 with five positions gives "00042". The
    // raised number is not stored here.
    k.boekstukNr = PadLeftZeros(qint32(laatste + 1), s.PositiesBoeknr);
    k.periode = d->Periodenummer;
    // Whatever does not start as a sales journal is announced as creditor invoices, so a journal
    // of another kind would be too.
    k.soortRegel = isVerkoop(d->Omschrijving) ? QStringLiteral("--> Inboeken van debiteurfacturen.")
                                              : QStringLiteral("--> Inboeken van crediteurfacturen.");
    return k;
}

QString FaktuurBtwKodeTekst(const QString& percentage, const QString& omschrijving, bool exclusief)
{
    // A zero rate goes before the inclusive or exclusive setting, since neither means anything
    // without VAT.
    const QString soort = NumeriekeWaarde(percentage) == 0 ? QStringLiteral(" - n.v.t.")
                          : exclusief                      ? QStringLiteral(" - exclusief BTW")
                                                           : QStringLiteral(" - inclusief BTW");
    return (percentage + QStringLiteral("% - ") + omschrijving.trimmed().toLower() + soort).trimmed();
}

std::vector<FaktuurBtwKode> FaktuurBtwKodes(Session& s)
{
    std::vector<FaktuurBtwKode> lijst;
    for (const tabellen::BTWKoderingRij& c : tabellen::LeesBTWKoderingen(s.database()))
        lijst.push_back({FaktuurBtwKodeTekst(c.BTWPercentage, c.Omschrijving, c.InEx), c.BTWKODE});
    return lijst;
}

std::optional<QString> VerlatenBoekstukNr(const QString& tekst, int positiesBoeknr)
{
    const QString t = tekst.trimmed();
    if (!alleenCijfers(t))
        return std::nullopt;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    // Tested before the cast to qint32 below, which would otherwise turn a large number into a
    // different one.
    if (!ok || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    // a number wider than the document numbers cannot make a line key
    const QString nr = PadLeftZeros(qint32(n), positiesBoeknr);
    // With five positions "42" becomes "00042", while "123456" is refused rather than cut short.
    if (nr.isEmpty() || nr.size() > positiesBoeknr)
        return std::nullopt;
    return nr;
}

FaktuurDatum ControleerInvoerDatum(const Session& s, const QString& invoer)
{
    QString t = invoer.trimmed();
    // No date is a valid answer here: an empty field, or one with only zeros, is accepted with
    // both texts empty.
    if (t.isEmpty() || (alleenCijfers(t) && t.toLongLong() == 0))
        return {true, {}, {}};
    if (!alleenCijfers(t) || (t.size() != 6 && t.size() != 8))
        return {};
    QString resultaat;
    // The check must deliver eight digits whose first two, the day, are at least 1.
    if (!CheckDatum(s, t, resultaat, false) || resultaat.size() != 8 || resultaat.left(2).toInt() < 1)
        return {};
    const QString opslag = ConvertDatum(resultaat, true);
    const QString getoond = FormatDatum(opslag);
    // The stored form is shown, read back and converted again. A date that does not survive this
    // is refused, because the field would then show something other than what is stored.
    if (opslag.size() != 8 || ConvertDatum(ParseDatum(getoond), true) != opslag)
        return {};
    return {true, getoond, opslag};
}

DatumBinnen DatumBijBinnenkomst(const QString& tekst, const QString& boekdatum, const QDate& vandaag)
{
    // An existing text is kept and only turned into digits; nothing is returned for one that
    // cannot be read. The second value is true only when the date is a proposal, from the booking
    // date or else today.
    if (!tekst.trimmed().isEmpty()) {
        const QString cijfers = ParseDatum(tekst);
        return {cijfers.isEmpty() ? std::nullopt : std::optional<QString>(cijfers), false};
    }
    return {boekdatum.isEmpty() ? vandaag.toString(QStringLiteral("ddMMyyyy")) : ParseDatum(FormatDatum(boekdatum)), true};
}

std::optional<QString> OmschrijvingVoorstel(const QString& omschrijving, bool acceptgiro, const QString& relnr,
                                            const QString& faktnr)
{
    // Proposes "relation/invoice", such as "00056/1234", but never over a text already typed, nor
    // for an acceptgiro.
    if (acceptgiro || !omschrijving.trimmed().isEmpty())
        return std::nullopt;
    return relnr.trimmed() + u'/' + faktnr.trimmed();
}

KenmerkStap KenmerkToets(int groep, const QString& tekst, int cursor, int selectieStart, int toets, const QString& getypt)
{
    // Groups are numbered 0 to 3 and the first three hold four characters. A digit typed behind
    // the third character completes the group, so it is typed and the caret moves on; the last
    // group has nowhere to go.
    const bool cijfer = !getypt.isEmpty() && getypt.at(0).isDigit();
    if (groep < 3 && cijfer && cursor == 3 && tekst.size() == 3)
        return KenmerkStap::TypenEnVerder;
    // the caret stands at the start also when the whole group is selected
    const bool vooraan = selectieStart >= 0 ? selectieStart == 0 : cursor == 0;
    // Backspace at the start returns to the previous group. Group 0 has none, and the last group
    // is left this way only when it is empty.
    if (toets == Qt::Key_Backspace && vooraan && (groep == 1 || groep == 2 || (groep == 3 && tekst.isEmpty())))
        return KenmerkStap::Terug;
    return KenmerkStap::Typen;
}

QString BerekenControleGetal(const QString& kenmerk)
{
    static const int gewichten[15] = {2, 4, 8, 5, 10, 9, 7, 3, 6, 1, 2, 4, 8, 5, 10};
    // The first character is the check digit itself and stays out of the sum. The rest is filled
    // with zeros to 15 places because the weights run from the right.
    QString rest = kenmerk.trimmed().mid(1);
    rest = (QString(15, u'0') + rest).right(15);
    int som = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = rest.at(14 - i);
        if (c >= u'0' && c <= u'9')
            som += (c.unicode() - u'0') * gewichten[i];
    }
    // The remainder is 0 to 10, so this gives 1 to 11, and 10 and 11 are mapped to 1 and 0 to keep
    // one digit. For 9000000000000001 the sum is 1 x 2 = 2, and 11 - 2 = 9 matches the first
    // digit.
    int cijfer = 11 - som % 11;
    if (cijfer == 10)
        cijfer = 1;
    else if (cijfer == 11)
        cijfer = 0;
    return QString::number(cijfer);
}

KenmerkOordeel ControleerBetalingskenmerk(const QString& kenmerk)
{
    if (!alleenCijfers(kenmerk))
        return KenmerkOordeel::Onjuist;
    bool nul = true;
    for (QChar c : kenmerk)
        nul = nul && c == u'0';
    // All zeros need their own test: their sum is 0, which gives check digit 0 and would match the
    // first digit.
    if (nul || BerekenControleGetal(kenmerk) != kenmerk.left(1))
        return KenmerkOordeel::Controlefout;
    return KenmerkOordeel::Goed;
}

QString KenmerkControleMelding()
{
    return QStringLiteral("Het ingegeven betalingskenmerk is onjuist.") + CrLf + QStringLiteral("Controleer het betalingskenmerk.");
}

std::optional<std::array<QString, 4>> SplitsKenmerk(const QString& omschrijving)
{
    if (!alleenCijfers(omschrijving))
        return std::nullopt;
    // Sixteen digits give four groups of four; with twelve or fewer the last group stays empty.
    return std::array<QString, 4>{omschrijving.left(4), omschrijving.mid(4, 4), omschrijving.mid(8, 4),
                                  omschrijving.size() > 12 ? omschrijving.right(4) : QString()};
}

std::optional<Weigering> IsFaktuurKopCompleet(const FaktuurKopVelden& k)
{
    using V = FaktuurKopVeld;
    // Carries the number of the field along with the message, so the caller can tell which one to
    // return to. The checks below stop at the first refusal, so their order decides which message
    // appears.
    auto onvolledig = [](V veld, const QString& melding) {
        return Weigering{melding, ui::vbExclamation, {}, static_cast<int>(veld)};
    };
    auto leeg = [](const QString& t) { return t.trimmed().isEmpty(); };
    if (leeg(k.boekstukNr))
        return onvolledig(V::BoekstukNr, QStringLiteral("Er is nog geen boekstuknummer ingegeven."));
    if (leeg(k.boekdatum))
        return onvolledig(V::Boekdatum, QStringLiteral("Er is nog geen boekingsdatum ingegeven."));
    if (leeg(k.periode))
        return onvolledig(V::Periode, QStringLiteral("De boekingsperiode is nog niet ingegeven."));
    // A period outside the year's would post outside every period.
    if (!LeesBoekingsperiode(k.periode))
        return onvolledig(V::Periode, OnjuistePeriodeMelding());
    // A typed relation number is not enough: the address must be filled too.
    if (leeg(k.relatie) || k.adres.isEmpty())
        return onvolledig(V::Relatie, QStringLiteral("Er is nog geen relatie aangewezen voor deze factuur."));
    if (leeg(k.faktnr))
        return onvolledig(V::Faktnr, QStringLiteral("Het factuurnummer is nog niet ingegeven."));
    if (leeg(k.faktdatum))
        return onvolledig(V::Faktdatum, QStringLiteral("De factuurdatum is nog niet ingegeven."));
    if (leeg(k.bedrag))
        return onvolledig(V::Bedrag, QStringLiteral("Het factuurbedrag is nog niet ingegeven."));
    // Payment type 0 keeps its reference in the description, type 1 in `kenmerk`, which must be
    // digits only; the check digit is not tested here. Other types from 2 up need no reference.
    if (k.betaaltype == 0 && leeg(k.omschrijving))
        return onvolledig(V::Kenmerk, QStringLiteral("Het betalingskenmerk is nog niet ingegeven."));
    if (k.betaaltype == 1 && leeg(k.kenmerk))
        return onvolledig(V::Kenmerk, QStringLiteral("Het betalingskenmerk is nog niet ingegeven."));
    if (k.betaaltype == 1 && !alleenCijfers(k.kenmerk))
        return onvolledig(V::Kenmerk, QStringLiteral("Het betalingskenmerk is niet correct ingegeven."));
    if (k.betaaltype < 0)
        return onvolledig(V::Betaaltype, QStringLiteral("Het betaaltype is nog niet aangegeven."));
    return std::nullopt;
}

bool IsFaktuurIngeboekt(Session& s, const QString& relnr, const QString& faktnr)
{
    // An empty number counts as not booked, without a lookup.
    if (faktnr.trimmed().isEmpty())
        return false;
    // The number is looked up within the relation, so the same invoice number at another relation
    // is no duplicate.
    return tabellen::OpenstaandePostVan(s.database(), relnr, faktnr).has_value();
}

std::optional<common::Weigering> ControleerFaktuurnr(Session& s, const QString& relnr, const QString& faktnr)
{
    if (IsFaktuurIngeboekt(s, relnr, faktnr))
        return common::Weigering{.melding = ReedsIngeboektMelding};
    return std::nullopt;
}

bool MemoZichtbaar(const QString& memo)
{
    QString m = memo;
    // A memo of nothing but line breaks and blanks counts as empty.
    m.remove(CrLf);
    return !m.trimmed().isEmpty();
}

RelatieWeergave RelatieWeergaveVan(const Session& s, const tabellen::RelatieRij& r, bool inkoop)
{
    RelatieWeergave w;
    if (r.Relsoort == 0)
        w.soort = QStringLiteral("Debiteur");
    else if (r.Relsoort == 1)
        w.soort = QStringLiteral("Crediteur");
    // Warns when a debtor is chosen while booking a purchase; a creditor in a sales booking raises
    // no such flag.
    w.debiteurWaarschuwing = r.Relsoort == 0 && inkoop;
    w.adres = FormatBedrijfsAdres(s, r.bedrijfsnaam, r.BedrijfsKontakt, r.BedrijfsTitelKode, r.BedrijfsAdelKode,
                                  r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, r.Bedrijfswoonplaats);
    w.relnr = r.relnr;
    w.telefoon = r.TelefoonNr1;
    w.postbank = ToonBankrekening(r.PostbankNr, OudNummer::Giro);
    w.bank = ToonBankrekening(r.BankNr);
    w.saldo = FormatBedrag(s, r.SALDO);
    w.fax = r.Faxnr;
    w.memo = MemoZichtbaar(r.Memoveld);
    return w;
}

} // namespace tv::invoicing
