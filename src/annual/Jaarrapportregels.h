// The per-account lines of the annual report: the import line of an account with a PKN rubric
// (this year's and last year's have one layout) and the drill-down line the accumulator keeps
// for every account it adds to a rubric. The lines are kept as values; toLine() gives each in
// its fixed text layout, character for character, for whoever reads the layout by position.
#pragma once

#include "common/Bedrag.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>

namespace tv::annual {

// The right `w` characters of an account number as the lines hold it: right-aligned and
// padded with blanks on the left when shorter, its last w characters when longer.
QString RekeningSleutel(const QString& grootboekReknr, int w);

// A currency value as plain text (common/Bedrag.h).
using common::PlatteBedragTekst;

// The last 15 characters of 15 blanks followed by the text.
QString Rechts15(const QString& tekst);

// One account of the import (or of last year's chart): its rubric as stored, its opening
// balance (debit positive), its debit and credit of the year, all in whole units.
struct RubriekRegel {
    QString rubriek;
    Currency beginsaldo, debet, credit;
    QString grootboekReknr; // as stored

    // The balance at the end of the year: opening + debit - credit.
    Currency saldo() const { return beginsaldo + debet - credit; }
    QString sleutel(int w) const { return RekeningSleutel(grootboekReknr, w); }
    // "41.86|            100|             10|              0|  4186": the rubric, the three
    // amounts right-aligned in 15, the account right-aligned in w, bars between.
    QString toLine(int w) const;
};

// One drill-down line: an account added to a rubric, with its budget of the year (0 where
// the rubric takes none), its opening balance, its balance and its balance of last year (0
// without a line of last year), each with its cents and its bookkeeping sign.
struct SpecificatieRegel {
    QString grootboekReknr; // as stored
    QString rubriek;
    Currency budget, beginsaldo, saldo, saldoVorigJaar;

    QString sleutel(int w) const { return RekeningSleutel(grootboekReknr, w); }
    // The account right-aligned in w, "|", the rubric, then the four amounts as plain text
    // with the decimal separator, each right-aligned in 15 after a "|".
    QString toLine(int w, QChar decimaalTeken) const;
};

} // namespace tv::annual
