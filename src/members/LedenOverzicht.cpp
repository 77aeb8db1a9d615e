/*
 * Runs the member overview in a single pass: LedenOverzicht refuses a run that lacks a required
 * choice, loads what the rows need once, then filters the sorted members and turns each one that
 * stays into a row of texts. The choices arrive as positions, so the static tables, sorteerVeld
 * and codeVeld have to keep the same order among themselves. Totals are added up while the rows
 * are built, from the amounts as they are shown.
 */
#include "members/LedenOverzicht.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Betalingen.h"
#include "common/tabellen/Leden.h"
#include "members/Ledengegevens.h"
#include "platform/db/Database.h"

namespace tv::members {

using namespace tv::common;

// The order is that of OverzichtSoort, because LedenOverzicht uses the enum value as the index.
const QStringList& OverzichtSoortTeksten()
{
    static const QStringList t{QStringLiteral("Ledenoverzicht"), QStringLiteral("Bijdragenoverzicht")};
    return t;
}

// An entry's position is the value of k.sortering and also the case number in sorteerVeld, so an
// entry moved here must move there too. Otherwise the list is ordered on one field while the range
// compares another.
const std::array<LedenSortering, 7>& LedenSorteringen()
{
    static const std::array<LedenSortering, 7> t{{
        {"Alfabetisch", "Achternaam", true, "", 10},
        {"Lidnummer", "Regnr", false, "numeriek", 10},
        {"Gezinsnummer", "gezinsNr", false, "numeriek", 10},
        // Room for the postcode as written on every letter, "7701 AB".
        {"Postcode", "Postcode", true, "", PostcodeAlsGeschrevenLengte, true},
        {"Woonplaats", "Woonplaats", true, "", 10},
        {"Bankreknr.", "BankNr", false, "numeriek", 9},
        {"Postbanknr.", "PostbankNr", false, "numeriek", 9},
    }};
    return t;
}

const std::array<OverzichtCodeVak, 5>& OverzichtCodeVakken()
{
    static const std::array<OverzichtCodeVak, 5> t{{
        {"Gezinsrelatie:", "relatie.dat", "Gezinsrelatie", "Gezinsrelatie"},
        {"Burgstaat:", "burgstaat.dat", "Burgstaat", "Burg. staat"},
        {"Lidgroep:", "lidgroep.dat", "Relatiecode", "Lidgroep"},
        {"Mailingcode:", "mailkd.dat", "mailingcode", "Mailingcode"},
        {"Betaalwijze:", "betkd.dat", "BETAALWIJZE", "Betaalwijze"},
    }};
    return t;
}

// The bounds themselves pass: 1900 and 2100 are accepted, 1899 and 2101 are not. LedenOverzicht
// does not call this, so a caller that wants the message must test the year before the run.
bool IsOnjuistBoekjaar(const QString& tekst)
{
    const double jaar = leadingNumber(tekst);
    return jaar < 1900 || jaar > 2100;
}

namespace {

// The field a sort order walks and compares, of one member.
const QString& sorteerVeld(const tabellen::LidRij& l, int sortering)
{
    // The default stands for position 6. LedenOverzicht has already refused positions outside the
    // table before this is reached.
    switch (sortering) {
    case 0: return l.Achternaam;
    case 1: return l.Regnr;
    case 2: return l.gezinsNr;
    case 3: return l.Postcode;
    case 4: return l.Woonplaats;
    case 5: return l.BankNr;
    default: return l.PostbankNr;
    }
}

int codeVeld(const tabellen::LidRij& l, int vak)
{
    // The values stand in the order of OverzichtCodeVakken, so the ticked box with index i is
    // compared with the field that its caption names. The index is not checked here.
    const int waarden[] = {l.Gezinsrelatie, l.Burgstaat, l.Relatiecode, l.mailingcode, l.BETAALWIJZE};
    return waarden[vak];
}

// The members in the order of the sort field: the field without regard to case (as the
// table's text columns compare), equal fields in the order they were added.
std::vector<tabellen::LidRij> ledenInVolgorde(Session& s, int sortering, const std::function<void()>& tik)
{
    const QString veld = QLatin1String(LedenSorteringen()[std::size_t(sortering)].veld);
    return tabellen::LedenGesorteerd(s.database(), veld, tik);
}

} // namespace

LedenOverzichtResultaat LedenOverzicht(Session& s, const LedenOverzichtKeuzes& k, const std::function<void()>& tik)
{
    LedenOverzichtResultaat r;
    // The three checks come before anything is read or filled in, so a result with a message holds
    // no rows, selection or totals.
    if (k.lidsoort < 0) {
        r.melding = LidsoortMelding;
        return r;
    }
    if (!k.soort) {
        r.melding = SoortOverzichtMelding;
        return r;
    }
    if (k.sortering < 0 || k.sortering >= int(LedenSorteringen().size())) {
        r.melding = SorteervolgordeMelding;
        return r;
    }
    r.van = k.van.toLower();
    r.tot = k.tot.toLower();
    r.BijdragenOverzicht = *k.soort == OverzichtSoort::Bijdragenoverzicht;
    r.soortTekst = OverzichtSoortTeksten()[int(*k.soort)];
    r.lidsoortTekst = k.lidsoortTekst;
    r.boekjaar = k.boekjaar;
    if (k.bereik)
        r.selectie.push_back({QStringLiteral("Selectie"), r.van + QStringLiteral(" t/m ") + r.tot});
    // A ticked box gets its heading line whatever entry was chosen in it, so the print also shows
    // a box that stands on "geen selectie".
    for (std::size_t i = 0; i < k.codes.size(); ++i)
        if (k.codes[i].aan)
            r.selectie.push_back({QLatin1String(OverzichtCodeVakken()[i].drukLabel), k.codes[i].tekst});

    const RoepnaamOptie optie = LeesRoepnaamOptie(s.database());
    // A limit of 0 tells naamDeel that the call-name option is off; LijstNaam in Ledengegevens.cpp
    // passes it in the same way.
    const int grens = optie.tonen ? optie.leeftijd : 0;
    const QString vandaag = Vandaag(s);
    const CodeOmschrijvingen lidsoorten(CodeLijstPad(s, QStringLiteral("lidsoort.dat")));
    const CodeOmschrijvingen mailcodes(CodeLijstPad(s, QStringLiteral("mailkd.dat")));
    // A member list needs the gift totals too as soon as one of the contribution boxes is ticked.
    // Without any need for them the year's gifts are not read at all.
    const bool bijdragenNodig = r.BijdragenOverzicht || k.metBijdrage || k.zonderBijdrage;
    const QHash<QString, Currency> giften = bijdragenNodig ? tabellen::GiftTotalenVanJaar(s.database(), k.boekjaar) : QHash<QString, Currency>();

    const LedenSortering& sortering = LedenSorteringen()[std::size_t(k.sortering)];
    // A postcode is one postcode with or without its blank: "7701 AB", "7701ab" and "7701AB".
    const auto bereikvorm = [&](const QString& t) { return sortering.postcode ? PostcodeSleutel(t) : t.trimmed(); };
    const QString van = bereikvorm(r.van);
    const QString tot = bereikvorm(r.tot);
    std::size_t gelezen = 0;
    for (const tabellen::LidRij& l : ledenInVolgorde(s, k.sortering, tik)) {
        // Members are counted before the filters, so the window also gets its turn during a long
        // stretch in which nobody is kept.
        if (tik && ++gelezen % 1024 == 0)
            tik();
        if (k.lidsoort > 0 && l.lidsoort != k.lidsoort)
            continue;
        if (k.bereik) {
            // The field is cut to the length of the lower bound, which makes the bounds work as
            // beginnings of a name. With "b" to "d", "Bakker" becomes "b" and "Dekker" becomes
            // "d", and both stay; with "ba" to "c", "Cohen" becomes "co", which sorts after "c",
            // and drops out.
            QString v = (sortering.postcode ? PostcodeSleutel(sorteerVeld(l, k.sortering)) : sorteerVeld(l, k.sortering))
                            .left(van.size());
            if (sortering.kleineLetters)
                v = v.toLower();
            if (v < van || v > tot)
                continue;
        }
        bool houden = true;
        for (std::size_t i = 0; i < k.codes.size() && houden; ++i) {
            const LedenOverzichtKeuzes::Code& c = k.codes[i];
            if (!c.aan)
                continue;
            const int code = codeVeld(l, int(i));
            // This reads as two cases: for code 0 the member must have no code, for any other
            // choice the codes must be equal. The test on c.code > 0 matters because an unchosen
            // box holds -1, which would otherwise match members stored with -1.
            houden = c.code == 0 ? code == -1 || code == 0 : c.code > 0 && code == c.code;
        }
        if (!houden)
            continue;
        // The total as its column shows it: rounded to the cents shown, and added up so.
        Currency bijdrage;
        // Formatting and reading back does the rounding. With two decimals, two totals of 10.004
        // each show 10.00 and add up to 20.00, where the unrounded sum would show 20.01. A member
        // without gifts is missing from the hash and counts as zero.
        QString bijdrageTekst;
        if (bijdragenNodig) {
            bijdrageTekst = FormatBedrag(s, giften.value(l.Regnr));
            bijdrage = LeesBedrag(s, bijdrageTekst).value_or(Currency());
        }
        const bool heeft = bijdrage != Currency();
        // Equal boxes, both ticked or both clear, mean no filter. When they differ, metBijdrage
        // alone says which outcome is wanted.
        if (k.metBijdrage != k.zonderBijdrage && heeft != k.metBijdrage)
            continue;

        LedenOverzichtRegel regel;
        regel.achternaam = l.Achternaam.trimmed();
        regel.naamdeel = naamDeel(l, grens, vandaag);
        auto& c = regel.kolommen;
        c[0] = l.Regnr;
        c[1] = l.gezinsNr;
        // A stored value outside the list of texts gives an empty column instead of an index out
        // of range.
        c[2] = l.Geslacht >= 0 && l.Geslacht < GeslachtTeksten().size() ? GeslachtTeksten()[l.Geslacht] : QString();
        c[3] = regel.achternaam + QStringLiteral(" / ") + regel.naamdeel;
        c[4] = l.Adres + Spatie + l.Huisnr;
        c[5] = FormatPostcode(l.Postcode) + Spatie + l.Woonplaats;
        // The bank number goes first; the giro number appears, as stored, only when the bank
        // number is blank.
        c[6] = l.BankNr.trimmed().isEmpty() ? l.PostbankNr : ToonBankrekening(l.BankNr);
        c[7] = lidsoorten.omschrijving(l.lidsoort);
        if (r.BijdragenOverzicht) {
            c[8] = bijdrageTekst;
            regel.bijdrage = bijdrage;
            r.totaal += bijdrage;
            // The conditional picks one of the two counters and increments it, so together they
            // equal the number of rows.
            ++(heeft ? r.AantalMetBijdrage : r.AantalZonderBijdrage);
        } else {
            c[8] = mailcodes.omschrijving(l.mailingcode);
        }
        r.regels.push_back(std::move(regel));
    }
    if (r.BijdragenOverzicht) {
        r.totaalTekst = FormatBedrag(s, r.totaal);
        r.metTekst = QString::number(r.AantalMetBijdrage);
        r.zonderTekst = QString::number(r.AantalZonderBijdrage);
    }
    return r;
}

} // namespace tv::members
