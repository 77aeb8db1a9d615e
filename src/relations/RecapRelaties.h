// The yearly payment recap: for one relation kind and one calendar year, what each relation of
// that kind paid (its payments of any kind under its number), and the total of all payments of
// that kind in the year; the rows of the named layout (number, name, address, town, amount) and
// of the anonymous one (five number-amount pairs to a row), and the two CSV files.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::relations {

using common::Session;

// The Betaaldatum range of a year: from "yyyy" up to, not including, the next year.
std::array<QString, 2> JaarBereik(int jaar);

struct RecapRelatie {
    QString relnr, bedrijfsnaam, adres1, huisnr, postkode, woonplaats;
    Currency totaal;
};
struct RecapGegevens {
    Currency totaal; // every payment of the kind in the year, whoever it names
    std::vector<RecapRelatie> relaties; // every relation of the kind, by number
};
// Two aggregate statements: the total of the kind and each relation's sum.
RecapGegevens VerzamelRecap(db::Database& db, int relsoort, int jaar);

// An amount cell: the amount as shown, or "-" when it shows as zero.
QString RecapBedrag(const Session& s, Currency c);

// The columns and rows of the two layouts.
std::vector<common::LijstKolom> RecapKolommen(bool anoniem);
std::vector<common::LijstRij> RecapRijenMetNaam(const Session& s, const std::vector<RecapRelatie>& r);
std::vector<common::LijstRij> RecapRijenAnoniem(const Session& s, const std::vector<RecapRelatie>& r);

// The anonymous grid of n relations: for each row the five pairs' entries (from 0), -1 for an
// empty pair. With r = n / 4 rows the relations run down the first four pairs and the last
// n - 4r stand in the fifth pair of the first rows; relations left without a row (with fewer
// than four rows) fill further rows from the first pair on, so every relation stands once.
std::vector<std::array<int, 5>> AnoniemRaster(int n);

// The lines of the CSV file of the list as shown: the headings, the rows, the closing line.
std::vector<QStringList> RecapExportRegels(const common::RapportLijstModel& lijst, bool anoniem);

} // namespace tv::relations
