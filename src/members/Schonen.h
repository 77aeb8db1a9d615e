// The write-off of outstanding contributions: the open items of one amount, invoiced in one
// year, of the active relations of one group with a balance, listed with each relation's
// running open amount; and their write-off: each listed item marked paid in full, its
// relation's balance lowered by the amount written off now, and that sum booked as one
// entry of two mutations (a credit on the sales journal's own account, a debit on the chosen
// contra account), each taken off the running column of the other side.
//
// The write-off is one posting of the engine: its build step reads every listed item again by
// its row, under the write lock, and writes off only an item that is still that relation's
// item of that number with something open, so the entry books exactly what was written off.
#pragma once

#include "members/Contributies.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::members {

// ---- the fields

struct SchoonVelden {
    QString periode, boekstukNr, boekingsdatum, jaar, bedrag, omschrijving;
    bool dagboekGekozen = false, groepGekozen = false, tegenrekeningGekozen = false;
};
inline const QString NietAllesIngevoerdMelding =
    QStringLiteral("Alle benodigde gegevens zijn nog niet ingevoerd - verwerking kan niet plaatsvinden");
// The test of the selection and of the write-off: a field empty after trimming, or a list
// without a choice (information icon, the session's title).
std::optional<common::Weigering> ControleerSchoonVelden(const SchoonVelden& v);

// ---- the selection

struct SchoonRegel {
    std::int64_t rowid = 0; // the item, as selected
    QString relnr, naam, adres, woonplaats, faktuurnr;
    Currency open;          // the item's open amount
    Currency lopend;        // the relation's open amounts listed so far, this one included
};
struct SchoonSelectie {
    std::vector<SchoonRegel> regels;
    Currency totaal;
};
// The items of `bedrag` exactly whose invoice date begins with the year `jaar` and that have an
// open amount (an overpaid one too), of the relations of the group that are not deactivated
// and have a balance, in relation-number order and within a relation as added. An item whose
// date does not begin with four digits never matches.
SchoonSelectie LeesTeSchonen(Session& s, int relatiegroep, int jaar, Currency bedrag);

// ---- the write-off

struct SchoonOpdracht {
    EigenBoekingKop kop;
    QString dagboekReknr; // the chosen journal's own account: the credit side
    QString tegenReknr;
    std::vector<SchoonRegel> regels;
    Currency selectieTotaal;
};
struct SchoonResultaat {
    bool geschoond = false;
    QString melding;   // a refusal; after the write-off what was booked, or the note of items paid meanwhile
    int icoon = 0;
    Currency geboekt;  // the sum written off and booked
    int afwijkend = 0; // listed items whose open amount had changed (gone, paid, or paid in part)
};
SchoonResultaat SchoonContributies(Session& s, const SchoonOpdracht& o);

} // namespace tv::members
