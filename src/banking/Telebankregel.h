// What the bank lists share: the numbers of the columns of the statement list and of the
// Interpay list, the side of a line's amount, the statement formats the settings can name and
// the right-aligned texts of the older formats.
#pragma once

#include <QtCore/QString>
#include <functional>

namespace tv::banking {

// Told how far a reader of a bank file is, in percent of the file.
using Leesvoortgang = std::function<void(int procent)>;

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

// The text of the relation and invoice columns (and of "koppeling") for none.
inline const QString GeenKoppelingTekst = QStringLiteral("nee");
// The "koppeling" of a line the treasurer changed in the line detail.
inline const QString AangepastKoppelingTekst = QStringLiteral("aangepast!");
// The "koppeling" of a line the bank reissued with another amount than the one posted.
inline const QString GewijzigdKoppelingTekst = QStringLiteral("gewijzigd");

// The side of a line's amount, as the posting books it.
enum class Zijde { Geen, Debet, Credit };
// "D", "C"; "" for none.
QString ZijdeTekst(Zijde z);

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
