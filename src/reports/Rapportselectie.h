// The selections the report screens share: the cost centres of a run ("integraal" or chosen
// cost centres from the code list "kstpl.dat") and a range of booking periods, with the texts
// a print's heading gives them and the rules of the two period fields.
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::reports {

// A cost centre of a selection list: entry 0 "integraal" (code 0), then the cost centres in
// use with their record numbers.
struct KostenplaatsKeuze {
    QString tekst;
    int code = 0;
};
// The entries of the list from records 1 to `aantal` of the code-list file at `pad`.
std::vector<KostenplaatsKeuze> KostenplaatsKeuzes(const QString& pad, int aantal);
// The same, first creating an empty code list at `pad` when there is none (which gives
// "integraal" alone, also when it cannot be made). A list that cannot be read leaves
// "integraal" alone too; `fout` then holds why.
std::vector<KostenplaatsKeuze> KostenplaatsKeuzesOfLeeg(const QString& pad, int aantal, QString* fout = nullptr);

// "integraal" or the chosen cost centres.
struct KostenplaatsSelectie {
    bool integraal = true;
    // The selected entries (their codes and texts, in list order) when not "integraal".
    std::vector<KostenplaatsKeuze> kostenplaatsen;

    // True when a selected entry carries the cost centre.
    bool IsKostenplaatsGeselecteerd(int kostenplaats) const;
    // "integraal", or the selected texts joined by ", " (or `scheiding`): what a print's
    // heading names.
    QString Omschrijving(const QString& scheiding = QStringLiteral(", ")) const;
    // The codes of the selected cost centres (none for "integraal"), in list order.
    std::vector<int> codes() const;
};

// A range of booking periods: off (the whole year), or the periods vanaf to tm, both
// included. Period 0 holds the opening balance.
struct PeriodeSelectie {
    bool aan = false;
    int vanaf = 0;
    int tm = 0;

    // From the texts of the two fields: the number each begins with, 0 for none.
    static PeriodeSelectie uitVelden(bool aan, const QString& vanaf, const QString& tm);
    bool bevat(int periode) const { return !aan || (periode >= vanaf && periode <= tm); }
    // "01 t/m 06", or "integraal" when off: what a print's heading names.
    QString Omschrijving() const;
};

// Leaving "vanaf:": the new text of "t/m:" when it must follow "vanaf:" (its value is 0).
std::optional<QString> TmNaVanaf(const QString& vanaf, const QString& tm);
// Leaving "t/m:": true when it lies before "vanaf:", which is refused with this message.
bool PeriodeOnlogisch(const QString& vanaf, const QString& tm);
QString OnlogischePeriodeMelding();

} // namespace tv::reports
