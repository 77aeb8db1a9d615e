// The frame of a report dialog over one list (the period reports, the liquidity overview): a
// modal window with the program's name as its title; the bold title "Label2" on top; under it
// on the left the bold caption "Label7" over the list, on the right the column of buttons.
#pragma once

#include <QtCore/QString>
#include <utility>
#include <vector>

class QDialog;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace tv::common {

class RapportLijstModel;

struct RapportVensterOpbouw {
    const char* naam = "";      // the window's object name
    QString titel;              // "Label2"
    QString kop;                // "Label7", over the list
    const char* lijstNaam = "";
    int breedte = 0, hoogte = 0; // the list's least size, twips
    std::vector<std::pair<const char*, QString>> knoppen; // name and caption, top down
};

struct RapportVenster {
    QVBoxLayout* links = nullptr; // the caption and the list: what stands under the list goes here
    QTableView* lijst = nullptr;
    std::vector<QPushButton*> knoppen; // in the given order
};

// The buttons of a report that runs when asked: "&Uitvoeren", "Af&drukken", "&Sluiten".
inline const std::vector<std::pair<const char*, QString>> UitvoerKnoppen = {
    {"cmdExecute", QStringLiteral("&Uitvoeren")},
    {"cmdPrinten", QStringLiteral("Af&drukken")},
    {"cmdClose", QStringLiteral("&Sluiten")}};

RapportVenster BouwRapportVenster(QDialog* venster, RapportLijstModel* model, const RapportVensterOpbouw& o);

} // namespace tv::common
