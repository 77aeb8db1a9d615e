// The reorganisation of the budget years: the take-over of last year's budgets into the
// current fiscal year, and the removal of a chosen year, of the year before it, or of every
// budget. Each run is one transaction: it happens whole or not at all.
#pragma once

#include <QtCore/QString>
#include <exception>
#include <optional>

namespace tv::db { class Database; }

namespace tv::budget {

// The four ways, numbered as the screen's options.
enum class Reorganisatie {
    Overnemen = 0,            // "Budgetgegevens voorgaand jaar overnemen."
    JaarVerwijderen = 1,      // "Budgetgegevens gekozen budgetjaar verwijderen."
    VorigJaarVerwijderen = 2, // "Budgetgegevens voorgaand jaar verwijderen."
    AllesVerwijderen = 3,     // "Budgetgegevens integraal verwijderen."
};

// The year before a year ("2012" gives "2011"); empty for a text that is no whole number.
QString VorigBudgetjaar(const QString& jaar);

// What a reorganisation did: the rows it removed and the rows it copied.
struct ReorganisatieUitkomst {
    int verwijderd = 0;
    int overgenomen = 0;
};

// Runs the reorganisation. The take-over replaces the rows of `huidigBoekjaar` by a copy of
// every row of the year before it, each under its key of the new year and with every other
// field as it stands (the previous-year block too); the removals act on `gekozenJaar`, the
// year before it, or every row. Throws on a failure, with nothing changed.
ReorganisatieUitkomst Reorganiseer(db::Database& d, Reorganisatie wijze, const QString& gekozenJaar,
                                   const QString& huidigBoekjaar);

// The question before a reorganisation that loses budgets, with "Nee" as its default, saying
// what goes: the take-over when the current fiscal year holds budgets (replaced by last year's,
// or only removed when last year has none), the removal of the chosen year or of the year
// before it when that year holds budgets, and the removal of every budget. Nothing for a
// reorganisation that loses nothing.
std::optional<QString> ReorganisatieVraag(db::Database& d, Reorganisatie wijze, const QString& gekozenJaar,
                                          const QString& huidigBoekjaar);

// The message after a reorganisation that went through: what it took over or removed.
QString ReorganisatieGedaanTekst(Reorganisatie wijze, const ReorganisatieUitkomst& u, const QString& gekozenJaar,
                                 const QString& huidigBoekjaar);
// The message after a take-over of `aantal` rows from the year before `huidigBoekjaar`.
QString OvernameGedaanTekst(int aantal, const QString& huidigBoekjaar);

// The message of a reorganisation that failed and changed nothing: the sentence, CR LF,
// "Foutmelding: " with the failure's number and description.
QString ReorganisatieFoutTekst(const std::exception* fout);

} // namespace tv::budget
