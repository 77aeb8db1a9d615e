// The rules of the direct-debit selection frmRelatiesIncasso, the payment advice's twin for
// debtors: only the direct-debit payment methods, an optional range of invoice dates compared
// by their date key, the messages of its date fields and of its run, and what a recount
// enables. The items, the columns and the totals are those of the payment advice.
#pragma once

#include "relations/Betaaladvies.h"

namespace tv::relations {

// The key of a date: year x 375 + month x 31 + day; a larger key is a later date. From the
// stored "yyyymmdd" or the typed "ddmmyyyy" (an empty text gives 0).
std::int64_t DatumSleutel(int jaar, int maand, int dag);
std::int64_t FaktuurdatumSleutel(const QString& yyyymmdd);
std::int64_t GetypteDatumSleutel(const QString& ddmmyyyy);

// What the selection fields hold at "&Uitvoeren": the invoice dates as the fields show them.
struct IncassoCriteria {
    Sorteervolgorde volgorde = Sorteervolgorde::Alfabetisch;
    std::vector<int> betaalwijzen;
    QString vanaf, tm; // "5 mrt 2012", or empty
};

// Why a run does not start (in the order the form asks), or nothing.
std::optional<common::Weigering> ControleerIncassoRun(const IncassoCriteria& c, bool volgordeGekozen);

// The debtors of the chosen methods with an account and a balance, in the order of the sort
// order's index, with each open item not yet exported whose invoice date lies in the range
// when both dates are given. Fills `uit` as it reads (see SelecteerBetaaladvies).
void SelecteerIncasso(db::Database& db, const IncassoCriteria& c, const QDate& vandaag, Selectie& uit,
                      const SelectieVoortgang& voortgang = {});

// The to-date's check on leaving it: the message when its key (0 for an empty field) lies
// before the from-date's, or nothing.
std::optional<common::Weigering> ControleerDatumbereik(const QString& vanafGetoond, const QString& tmCijfers);

// What a recount enables: print and export only with a selection total that is not 0;
// nothing while locked.
std::optional<KnoppenNaTelling> IncassoKnoppen(Currency selectieTotaal, bool vergrendeld);

inline const QString Foutboodschap = QStringLiteral("Foutboodschap");

} // namespace tv::relations
