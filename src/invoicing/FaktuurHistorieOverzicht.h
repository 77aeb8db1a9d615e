// The selection of the invoice history overview as logic without widgets: the three kinds, the
// six sort orders with the order each one walks FaktuurHistorie in, the range on the sort's own
// field, the four filters, and the rows of the result list as typed values (11 columns for the
// compressed overview, 14 with the relation's name and address for the extended one). The
// screen, its print and its copy invoices all read the same rows.
#pragma once

#include "common/RapportLijst.h"
#include "invoicing/Selectiemeldingen.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::invoicing {

using common::Session;

enum HistorieSoort { SoortGecomprimeerd = 0, SoortUitgebreid = 1, SoortKopie = 2 };
enum HistorieVolgorde {
    OpRelatienummer = 0,
    OpFactuurnummer = 1,
    OpArtikelnummer = 2,
    OpArtikelgroep = 3,
    OpVertegenwoordiger = 4,
    OpRayonkode = 5,
};

// "Gecomprimeerd overzicht", "Uitgebreid overzicht", "Kopie-faktuur".
QStringList HistorieSoortTeksten();
// "Relatienummer", "Factuurnummer", "Artikelnummer", "Artikelgroep", "Vertegenwoordiger", "Rayonkode".
QStringList HistorieVolgordeTeksten();

// The selection as the screen holds it.
struct HistorieSelectie {
    int soort = -1;    // HistorieSoort, -1 when none is chosen
    int volgorde = -1; // HistorieVolgorde, -1 when none is chosen
    bool bereik = false;
    QString van, tm; // the range boxes as typed
    // A ticked code filter: the chosen entry's code, 0 when none is chosen; nothing when unticked.
    std::optional<int> artGroep, rayonKode, vertKode;
    // A ticked article filter: the chosen article's number ("" when none is chosen).
    std::optional<QString> artikel;
};

// The maximum length of the range boxes for the sort order at the time the range is ticked;
// nothing for the sorts without a range field.
std::optional<int> HistorieBereikLengte(const Session& s, int volgorde);

// The range test of one row: the field's text cut to as many characters as the trimmed
// from-text holds, between the trimmed bounds by character codes ("1000" passes 100 to 199).
bool InHistorieBereik(const QString& veld, const QString& van, const QString& tm);

// The columns of the list for the kind (none for the copy invoice).
std::vector<common::LijstKolom> HistorieKolommen(int soort);

// Called while the rows are read: rows read so far and the number of rows in the history.
using HistorieVoortgang = std::function<void(std::int64_t gelezen, std::int64_t totaal)>;

// The selected rows in the sort's order (equal keys in the order they were added). The
// progress is told every 50 selected rows and, when `elkeRij`, after every row read.
std::vector<common::LijstRij> HistorieRijen(Session& s, const HistorieSelectie& sel,
                                            const HistorieVoortgang& voortgang = {}, bool elkeRij = false);

// The shown text of a code: "n/a" for -1 (no such code on the line).
QString HistorieKode(std::int64_t kode);

} // namespace tv::invoicing
