// The booking overview: the posted ledger mutations in account order (ties in the order they
// were written), limited by amount, booking date and cost centre, in a compact or an extended
// presentation, with the debit and credit totals of what is listed and, for the compact
// presentation, the recap of how often amounts of each size occur. No widget here.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

// The columns of the compact presentation.
enum BoekingCompactKolom {
    KolBcRekening,
    KolBcKostenplaats,
    KolBcDagboek,
    KolBcBoekstuk,
    KolBcDatum,
    KolBcOmschrijving,
    KolBcBedrag,
    KolBcDC,
    AantalBoekingCompactKolommen
};
// The columns of the extended presentation.
enum BoekingUitgebreidKolom {
    KolBuRekening,
    KolBuKostenplaats,
    KolBuRekeningOmschrijving,
    KolBuDagboek,
    KolBuDagboekOmschrijving,
    KolBuBoekstuk,
    KolBuDatum,
    KolBuOmschrijving,
    KolBuBedrag,
    KolBuDC,
    AantalBoekingUitgebreidKolommen
};
std::vector<common::LijstKolom> BoekingsKolommen(bool uitgebreid, int scrollbalkBreedte);

// How often the listed amounts fall into each of nine classes by their whole part (0 to 9,
// 10 to 99, ..., 100.000.000 to 999.999.999), with the exact total per class.
class BoekingsRecap {
public:
    static constexpr int AantalKlassen = 9;
    // The class of an amount, or -1 when its whole part is below 0 or above 999.999.999.
    static int klasse(Currency bedrag);
    // "categorie tot 9" ... "categorie 100.000.000 - 999.999.999".
    static QString klasseNaam(int k);

    void leeg();
    void tel(Currency bedrag);
    std::int64_t aantal(int k) const { return aantal_[std::size_t(k)]; }
    Currency totaal(int k) const { return totaal_[std::size_t(k)]; }
    // The average of a class (0 for a class without amounts).
    double gemiddelde(int k) const;

private:
    std::array<std::int64_t, AantalKlassen> aantal_{};
    std::array<Currency, AantalKlassen> totaal_{};
};

// The three figures of a class as the recap window and the recap page show them; all empty
// for a class without amounts.
struct RecapRegel {
    QString aantal, gemiddelde, totaal;
};
RecapRegel RecapCijfers(const Session& s, const BoekingsRecap& r, int k);

// A run's selections as the screen holds them.
struct BoekingsSelectie {
    bool uitgebreid = false;
    bool bedrag = false;
    Currency bedragVanaf, bedragTotEnMet;
    bool datum = false;
    QString datumVanaf, datumTotEnMet; // "yyyymmdd" or empty
    bool kostenplaats = false;
    int kostenplaatsCode = 0; // the chosen entry's item data; 0 when none is chosen
};

struct BoekingsResultaat {
    std::vector<common::LijstRij> rijen;
    Currency totaalDebet, totaalCredit;
    QString kostenplaatsTekst; // the cost-centre cell of the last listed row
    BoekingsRecap recap;       // all zero after a run in the extended presentation
};

// The run: one pass over the mutations in account order. `voortgang` hears the percentage read.
BoekingsResultaat DraaiBoekingsoverzicht(Session& s, const BoekingsSelectie& sel,
                                         const std::function<void(int)>& voortgang = {});

} // namespace tv::reports
