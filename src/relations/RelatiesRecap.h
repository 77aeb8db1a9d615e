// The rules of the relation recap (frmRelatiesRecap): the relation reports of the selection
// screen "Overzicht van relatiegegevens" as a list on screen and as the rows of its CSV file.
// The selection comes from DialoogVelden; one run walks the relations in the chosen order,
// lists those that pass, the open items of each under it in the ageing list, writes one CSV
// row per listed relation, and ends with the balance total or the statistics. No widget here:
// the screen hands in its list and pump and shows what the run gives.
#pragma once

#include "common/CodeLijst.h"
#include "common/RapportLijst.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Relaties.h"
#include "platform/db/Currency.h"
#include "relations/RelatiesOverzicht.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tv::common { class CsvBestand; class Session; }

namespace tv::relations {

// The recap closed with its CSV file still waiting for the rows.
inline const QString CsvZonderRegelsVraag = QStringLiteral(
    "Er zijn nog geen relatiegegevens naar het CSV-bestand geschreven; het bestand bevat alleen de kopregel. "
    "Wilt u de relatiegegevens nu wegschrijven?");

// The report kinds of the recap; -1 when the CSV file was asked for without one.
enum RecapSoort : int {
    RecapGeenSoort = -1,
    RecapAlgemeen = 0,
    RecapSaldolijst,
    RecapOuderdomslijst,
    RecapOmzetlijst,
    RecapStatistiek,
};

// The 23 titles of the CSV file's first line.
const QStringList& RelatieCsvTitels();

// The selection as DialoogVelden hands it over. A code filter's position is turned into the
// code kept with that entry of its list (the position-th record in use of the code file, as
// the screen's list showed them); a filter ticked without a choice keeps the code -1, which
// selects the relations without a code.
OverzichtSelectie RecapSelectie(const Session& s, const std::array<QString, 100>& velden);

// The range of the recap by sort order: the head of the sort field as long as the trimmed
// lower bound, compared by character code with both bounds; lower-cased on both sides for
// the name and the town, as stored for the number and the postcode, the field as stored
// against lower-cased bounds for the bank and giro numbers. An empty lower bound passes all.
bool RecapInBereik(const tabellen::RelatieRij& r, int volgorde, const QString& van, const QString& tot);
// The whole rule of which relations a run takes, in its order: not deactivated, of the
// chosen kind, the report kind's amount test (a balance for the balance, ageing and
// statistics lists, a turnover or profit for the turnover list), and except for the
// statistics the range and the five code filters (the payment method among them).
bool PastInRecap(const tabellen::RelatieRij& r, const OverzichtSelectie& sel);

// The columns before the first run, and those of each report kind.
std::vector<common::LijstKolom> RecapLaadKolommen();
std::vector<common::LijstKolom> RecapKolommen(int soort);

// The code lists a run looks descriptions up in, each read once.
struct RecapCodes {
    explicit RecapCodes(const Session& s);
    common::CodeOmschrijvingen relatiegroep, rayon, vertegenwoordiger, betaalwijze, verzendwijze;
};

// The state of one run; every count and total starts at zero.
struct RecapStand {
    std::int64_t AantalRelaties = 0;
    Currency TotaalSaldo;
    std::int64_t RelatiesMetSaldo = 0;
    Currency UitstaandBedrag;
    std::int64_t AantalFacturen = 0;
    std::array<Currency, 4> OuderdomBedrag{}; // OuderdomBedrag1 to 4
    std::int64_t TotaalOuderdom = 0;
    std::array<int, 3> OuderdomGrens{}; // as last read
    // Number, date, amount and amount paid of the relation's last listed open item.
    std::array<QString, 4> CsvFactuurVelden;
};

// A relation's row in the list of the report kind.
common::LijstRij RecapRelatieRij(const Session& s, const tabellen::RelatieRij& r, int soort, const RecapCodes& codes);

// The age of an item in days from its invoice date: to its payment date when it is settled
// and one is recorded (a date that is not one counts as none), else (a part-paid item too) to
// `vandaag`; 0 when the invoice date is no date.
std::int64_t BepaalOuderdom(const tabellen::OpenstaandePostRij& post, const QDate& vandaag);
// The rows of the ageing list under a relation: every item with an open amount (overpaid ones
// too); the last of them goes into CsvFactuurVelden, which are emptied first.
std::vector<common::LijstRij> ToonOpenstaandePosten(const Session& s, RecapStand& stand,
                                                    const std::vector<tabellen::OpenstaandePostRij>& posten,
                                                    const QDate& vandaag);
// The 23 fields of a relation's CSV row; fields 20 to 23 from `factuur` (empty but for the
// ageing list).
QStringList RelatieCsvVelden(const Session& s, const tabellen::RelatieRij& r, const RecapCodes& codes,
                             const std::array<QString, 4>& factuur);
// The relation's row appended to the open file; false once the file could not be written.
bool SchrijfCsvRegel(const Session& s, common::CsvBestand& csv, const tabellen::RelatieRij& r,
                     const RecapCodes& codes, const std::array<QString, 4>& factuur);
// A relation with a balance and all its items (settled ones too) counted into the statistics;
// `grens` are the three ageing limits of the relation's kind.
void TelOuderdom(RecapStand& stand, const tabellen::RelatieRij& r,
                 const std::vector<tabellen::OpenstaandePostRij>& posten, const std::array<int, 3>& grens,
                 const QDate& vandaag);
// The closing rows of the balance and ageing lists: an empty row, then "totaal" with the total.
std::vector<common::LijstRij> ToonTotaalRegel(const Session& s, const RecapStand& stand);
// The 16 rows of the statistics (label, value); `relatiesAanwezig` counts the relations of the
// run's kind.
std::vector<std::pair<QString, QString>> ToonStatistiek(const Session& s, const RecapStand& stand,
                                                        std::int64_t relatiesAanwezig);
// A number rounded to one decimal with the decimal separator always present and no digit for
// a zero whole part or a zero decimal: 45 gives "45,", 0.5 gives ",5".
QString EenDecimaalPatroon(const Session& s, double waarde);

// One run over the selection. Rows go to `rijen` a batch at a time, before each pump;
// `voortgang` gets the percentage of the walk. With `csv` every listed relation's row is
// written there; a failed write ends the run by throwing (the file is then given up).
struct RecapUitvoer {
    std::function<void(std::vector<common::LijstRij>)> rijen;
    std::function<void(int)> voortgang;
    std::function<void()> pomp;
    common::CsvBestand* csv = nullptr;
};
RecapStand VoerRecapUit(Session& s, const OverzichtSelectie& sel, const RecapUitvoer& uit);

} // namespace tv::relations
