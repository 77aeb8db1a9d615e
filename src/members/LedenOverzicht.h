// The member overview "Overzicht van ledengegevens": the members of the own register chosen by
// member kind, a range on the sort field and five code fields, in the order of the chosen sort
// field, as a member list or with each member's gifts of a fiscal year. One run gives one
// LedenOverzichtResultaat: the rows with their nine column texts, the selection as it was run
// and the totals. The screen shows it; the member list, the labels and the receipt letters
// print from it, never from the screen's controls.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::members {

using common::Session;

// The two kinds of overview, by their place in "Selectie overzicht:".
enum class OverzichtSoort { Ledenoverzicht = 0, Bijdragenoverzicht = 1 };
const QStringList& OverzichtSoortTeksten();

// The sort orders of "Sorteervolgorde:", by their place in the list.
struct LedenSortering {
    const char* tekst;  // the entry
    const char* veld;   // the field of LedenGegevens the list is ordered on and the range compares
    bool kleineLetters; // the range compares the field in lower case
    const char* filter; // the range fields' key kind ("" none)
    int maxLengte;      // and their typing limit
    bool postcode = false; // the range compares postcodes, without their blanks
};
const std::array<LedenSortering, 7>& LedenSorteringen();

// The five code boxes "Gezinsrelatie:" ... "Betaalwijze:": caption, code-list file, the field
// they filter and the caption of their line on the printed list.
struct OverzichtCodeVak {
    const char* label;
    const char* bestand;
    const char* veld;
    const char* drukLabel;
};
const std::array<OverzichtCodeVak, 5>& OverzichtCodeVakken();
// The records the lists read: the member kinds 1 to 25, the codes 1 to 99.
inline constexpr int LidsoortRecords = 25;
inline constexpr int OverzichtCodeRecords = 99;

// What the screen hands the run: the choices as they stand when "&Uitvoeren" is clicked.
struct LedenOverzichtKeuzes {
    // The member kind: -1 nothing chosen, 0 "geen selectie", else its record number; its text.
    int lidsoort = -1;
    QString lidsoortTekst;
    std::optional<OverzichtSoort> soort;
    int sortering = -1; // the place in LedenSorteringen(), -1 nothing chosen
    bool bereik = false;
    QString van, tot;
    // The code boxes: ticked, and the chosen entry's code (-1 nothing chosen, 0 "geen
    // selectie") and text.
    struct Code {
        bool aan = false;
        int code = -1;
        QString tekst;
    };
    std::array<Code, 5> codes{};
    QString boekjaar;
    bool metBijdrage = false;   // "Leden met bijdragen weergeven."
    bool zonderBijdrage = false; // "Leden zonder bijdragen weergeven."
};

// One member of the result.
struct LedenOverzichtRegel {
    // "lidnr.", "gezinsnr.", "gesl.", "naam", "adres", "woonplaats", "bank/gironr", "lidsoort"
    // and "mailcode" or "bijdrage".
    std::array<QString, 9> kolommen;
    QString achternaam; // trimmed
    QString naamdeel;   // the call name or the initials, as stored
    Currency bijdrage;  // the gift total as the column shows it (0 in a member list)

    const QString& regnr() const { return kolommen[0]; }
};

// One line of the selection as it was run, for the printed heading.
struct SelectieRegel {
    QString label; // "Selectie", "Gezinsrelatie", "Burg. staat", ...
    QString tekst;
};

struct LedenOverzichtResultaat {
    // A required choice that was missing: its message; the run then lists nothing.
    QString melding;
    bool BijdragenOverzicht = false;
    QString soortTekst;    // "Ledenoverzicht" or "Bijdragenoverzicht"
    QString lidsoortTekst; // the member kind's entry
    QString van, tot;      // the range bounds in lower case, as the fields then show them
    std::vector<SelectieRegel> selectie; // one per ticked box, in the order of the boxes
    QString boekjaar;                    // the year of the gifts
    std::vector<LedenOverzichtRegel> regels;
    int AantalMetBijdrage = 0;
    int AantalZonderBijdrage = 0;
    Currency totaal;

    // The three result fields of a contributions run.
    QString totaalTekst, metTekst, zonderTekst;
};

// The required choices, in their order.
// The list is captioned "Lidsoort:", so the message asks for that.
inline const QString LidsoortMelding = QStringLiteral("U dient de lidsoort nog te bepalen...");
inline const QString SoortOverzichtMelding = QStringLiteral("U dient het soort overzicht nog te bepalen...");
inline const QString SorteervolgordeMelding = QStringLiteral("U dient de sorteervolgorde nog te bepalen...");
inline const QString BoekjaarMelding = QStringLiteral("U heeft wellicht een onjuist boekjaar ingegeven...opnieuw s.v.p.");

// A year typed in "Boekjaarselectie:" that asks for the message: its numeric value below 1900
// or above 2100.
bool IsOnjuistBoekjaar(const QString& tekst);

// The run. The members in the order of the sort field (without regard to case, then in the
// order they were added); a member stays when it passes, in this order: the member kind (a
// kind other than "geen selectie" keeps that kind), the range (the first len(from) characters
// of the field, compared as text with both bounds), each ticked code box ("geen selectie"
// keeps the members without a code, stored -1 or 0; a box without a chosen entry keeps none),
// and the contribution boxes (one ticked keeps the members with, or without, gifts in the
// year; both ticked keep everyone). `tik` (may be empty) runs now and then on a long register,
// so that the window can paint.
LedenOverzichtResultaat LedenOverzicht(Session& s, const LedenOverzichtKeuzes& k, const std::function<void()>& tik = {});

} // namespace tv::members
