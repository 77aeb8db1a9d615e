// The article overviews: the selection (kind, order, range and group), its hand-over to the
// list on screen in DialoogVelden, the one filter and the one set of values per article that
// the list on screen (frmArtikelRecap) and the print (ArtikelenOverzichtRapport) both use.
#pragma once

#include "common/tabellen/Artikelen.h"
#include "invoicing/Selectiemeldingen.h"
#include "common/tabellen/BTWKoderingen.h"
#include "platform/db/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::invoicing {

using common::Session;

enum class OverzichtSoort { Artikellijst = 0, Prijslijst = 1, Omzetlijst = 2 };

inline const QStringList OverzichtSoorten{QStringLiteral("Artikellijst"), QStringLiteral("Prijslijst"), QStringLiteral("Omzetlijst")};
inline const QStringList OverzichtVolgordes{QStringLiteral("Alfabetisch"), QStringLiteral("Artikelnummer")};
inline const QStringList OverzichtUitvoer{QStringLiteral("Printer"), QStringLiteral("Beeldscherm")};

inline const QString ArtikelOverzichtSleutel = QStringLiteral("artikelenoverzicht");

// The choices of the selection screen.
struct OverzichtSelectie {
    OverzichtSoort soort = OverzichtSoort::Artikellijst;
    int volgorde = 0; // 0 by description, 1 by article number
    bool bereik = false;
    QString van, tm; // as typed
    bool groepAan = false;
    int groep = 0; // the chosen group's code, 0 when none is chosen
};

// The missing choice of the three the selection needs (kind, order, output; -1 each for none)
// in that order, or nothing when all are made.
std::optional<QString> OntbrekendeKeuze(int soort, int volgorde, int uitvoer);

// The hand-over: entries 0 to 7 (0 to 50 emptied first); the kind's text in entry 0 in lower
// case.
void ZetOverzichtVelden(std::array<QString, 100>& velden, const OverzichtSelectie& sel);
OverzichtSelectie OverzichtUitVelden(const std::array<QString, 100>& velden);
// The layout the print dialog offers: "Overzicht artikelgegevens: prijslijst - artikelnummer".
QString OverzichtLayout(const OverzichtSelectie& sel);
// The heading of the print: "Overzicht artikelgegevens - (prijslijst -  artikelnummer)".
QString OverzichtTitel(const OverzichtSelectie& sel);

// Whether an article passes the range and the group. The range compares as many characters as
// the trimmed "van:" text has, descriptions in lower case and numbers as they stand, by
// character codes; an empty "van:" lets every article pass.
bool InOverzicht(const tabellen::ArtikelRij& a, const OverzichtSelectie& sel);

// What one fill or print looks up, read once: the group descriptions, the VAT codes in key
// order and the account descriptions.
struct OverzichtBronnen {
    bool btwOptie = false;
    QHash<int, QString> groepen;                     // record number -> trimmed description
    std::vector<tabellen::BTWKoderingRij> btwCodes;  // key order
    std::vector<QString> btwTeksten;                 // per code: "19,00%  excl."
    std::vector<double> btwPercentages;              // per code: its rate
    QHash<QString, QString> rekeningen;              // account number -> trimmed description
};
OverzichtBronnen LeesOverzichtBronnen(const Session& s, db::Database& d);

// The values of one article, for the list on screen and the print alike.
struct OverzichtWaarden {
    QString groep;                    // the group's description, "" for none
    std::optional<double> margeArtikel;   // (sale - purchase) / (sale / 100), none at sale price 0
    // With VAT: the code of the article's position, none when the list has no such position.
    bool btwOptie = false;
    const tabellen::BTWKoderingRij* btw = nullptr; // in the sources' list
    QString btwTekst;                 // "19,00%  excl."
    Currency prijsInclBtw;
    std::optional<QString> rekening;  // the account's trimmed description, none when missing
    std::optional<double> gemiddeldePrijs;  // turnover / quantity, none at quantity 0
    std::optional<double> margeOmzet;       // margin / turnover x 100, none at turnover 0
};
OverzichtWaarden WaardenVan(const tabellen::ArtikelRij& a, const OverzichtBronnen& b);

// Walks the articles in the selection's order, reading the fields the overviews show, and
// hands every one to `elk`.
void LeesOverzichtArtikelen(db::Database& d, const OverzichtSelectie& sel, const std::function<void(const tabellen::ArtikelRij&)>& elk);

} // namespace tv::invoicing
