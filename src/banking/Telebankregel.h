// One line of a bank statement as the statement list keeps it: the texts of its thirteen
// columns, the amount and the two dates behind their texts, its tag, check mark, colour and
// weight. The readers make them, the matching marks them, the list shows them. And the
// statement formats the settings can name.
#pragma once

#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <array>

namespace tv::banking {

// The first ten columns of the statement list and of the Interpay list, from 0: the two
// lists number them alike, so the line detail reads a line of either by these numbers.
struct Regelkol {
    enum : int {
        Nr,
        Koppeling,
        Grbrek,
        Bedrag,
        DC,
        ValDatum,
        BoekDatum,
        Tegenrekening,
        Relatienr,
        Factuurnr,
        EigenKolommen // the first column of the list's own
    };
};

// The columns of the statement list, from 0.
struct Kol : Regelkol {
    enum : int {
        Omschrijving1 = EigenKolommen,
        Omschrijving2,
        Omschrijving3,
        Aantal
    };
};

// What a line of today's statements carries beyond the columns, kept in the list row's own
// cells after the columns.
struct Extrakol {
    enum : int { Naam = Kol::Aantal, EindeTotEinde, Referentie, Kenmerk, Einde };
};

// The text of the relation and invoice columns (and of "koppeling") for none.
inline const QString GeenKoppelingTekst = QStringLiteral("nee");

// The side of a line's amount, as the posting books it.
enum class Zijde { Geen, Debet, Credit };
// "D", "C"; "" for none.
QString ZijdeTekst(Zijde z);

struct Telebankregel {
    std::array<QString, Kol::Aantal> kolom;
    Currency bedrag;   // the amount of "bedrag", always positive, to the cent
    QString valDatum;  // "yyyymmdd" behind "val.datum"
    QString boekDatum; // "yyyymmdd" behind "boekdatum"
    QString tag;       // the line's number in the file, later the relation kind
    bool aangevinkt = false;
    bool vet = false;
    QColor kleur;      // the text colour; invalid for the list's own
    // The counterparty's name, the payer's end-to-end id and structured reference (an
    // invoice number when the payer quoted one), and the line's identity at its bank (empty
    // for the formats without one): a line whose identity is stored with a posting is not
    // read again.
    QString naam;
    QString eindeTotEinde;
    QString referentie;
    QString kenmerk;

    QString& operator[](int k) { return kolom[std::size_t(k)]; }
    const QString& operator[](int k) const { return kolom[std::size_t(k)]; }

    // The line's values behind the texts its columns show, by one rule for whoever books the
    // line: the side ("D" or "C", in any case, blanks around; any other text none), the
    // relation number (the trimmed text of a column that reads as a number other than 0; ""
    // for "nee", "-" and "???"), and the invoice number ("" for "nee", else as it stands).
    Zijde zijde() const;
    QString relatienr() const;
    QString factuurnr() const;
};

// The statement formats of the setting "Telebank".
enum class BankFormaat { Geen = -1, AbnAmro = 0, Ing = 1, Skg = 2, Rabobank = 3, Giro = 4 };

// The format of the setting's value; any other value is none.
BankFormaat BankFormaatVan(int telebank);
// "ABN-AMRO", "ING Bank", "SKG", "Rabobank", "Giro/Postbank"; "" for none.
QString BankNaam(BankFormaat formaat);

// A text right-aligned in a field of `n` characters: behind n blanks, the last n of them (a
// longer text loses its first characters).
QString RechtsIn(const QString& tekst, int n);
// The same in 15 characters.
QString Rechts15(const QString& tekst);

} // namespace tv::banking
