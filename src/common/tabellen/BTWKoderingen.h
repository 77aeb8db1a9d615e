// The reader of the VAT codes (BTWKodering): one row struct and the reads by code and of the
// list. Every library reads VAT codes through here.
#pragma once

#include <QtCore/QString>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// One BTWKodering row, its fields in their stored order.
struct BTWKoderingRij {
    int BTWKODE = 0;
    QString Omschrijving;
    QString BTWPercentage; // as stored, with the locale's decimal separator ("21,00")
    bool InEx = false;     // true: amounts are entered exclusive of VAT
    QString GrootboekreknrInkoop;
    QString GrootboekreknrVerkoop;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("BTWKODE", r.BTWKODE);
        f("Omschrijving", r.Omschrijving);
        f("BTWPercentage", r.BTWPercentage);
        f("InEx", r.InEx);
        f("GrootboekreknrInkoop", r.GrootboekreknrInkoop);
        f("GrootboekreknrVerkoop", r.GrootboekreknrVerkoop);
    }
};

// Every code in key order.
std::vector<BTWKoderingRij> LeesBTWKoderingen(db::Database& d);
// The code of that number, or nothing.
std::optional<BTWKoderingRij> LeesBTWKodering(db::Database& d, int code);

} // namespace tv::tabellen
