// The posted mutations of one ledger account as the account details screen lists them: the
// fill when the screen opens, the selection run with its four selections, the condensed line
// of an account whose mutations are shown condensed, and the statistics of what is listed.
// No widget here: the screen gathers its selection into GrootboekDetailSelectie and shows
// the GrootboekDetailResultaat it gets back.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

// The columns of the list.
enum GrootboekDetailKolom {
    KolPeriode,
    KolDagboek,
    KolKostenplaats,
    KolBoekstuk,
    KolBoekdatum,
    KolOmschrijving,
    KolDebet,
    KolCredit,
    AantalGrootboekDetailKolommen
};
std::vector<common::LijstKolom> GrootboekDetailKolommen();

// The hand-over "action:getmut:" followed by an account number, the prefix exactly so (case
// counts); the number is everything after it, as it stands. Nothing for any other text.
std::optional<QString> GetmutRekening(const QString& formOpdracht);

// The shown account, as the chart's current record holds it.
struct DetailRekening {
    QString GrootboekReknr;
    QString Omschrijving;
    bool MutatieVerdichting = false;
    Currency BeginsaldoDebet;
    Currency BeginsaldoCredit;
};
// The record on which the session's RekeningSchema stands; nothing when it stands on none.
std::optional<DetailRekening> HuidigeRekening(Session& s);
// Puts RekeningSchema on the account: false when the table is empty or has no such account.
bool SeekRekening(Session& s, const QString& reknr);
// "Grootboekrekening: 4100   - HUUR".
QString RekeningKopregel(const DetailRekening& r);

// The entries of the journal selection: "5 - Kas", in code order; the item data is the
// position counted from 1.
std::vector<QString> DagboekKeuzes(Session& s);

// A run's selections as the screen holds them. A ticked selection whose list has no entry
// chosen (code -1, empty text) lets no mutation through.
struct GrootboekDetailSelectie {
    bool kostenplaats = false;
    int kostenplaatsCode = -1; // the chosen entry's item data
    QString kostenplaatsTekst; // the chosen entry's text
    bool periode = false;
    QString periodeVan, periodeTm;
    bool dagboek = false;
    QString dagboekTekst; // the chosen entry's text
    bool boekstuk = false;
    QString boekstukVan, boekstukTm;
};

// The four lines the print shows of the selection a list was made with ("n/a" when off).
struct SelectieSamenvatting {
    QString kostenplaats = QStringLiteral("n/a");
    QString periode = QStringLiteral("n/a");
    QString dagboek = QStringLiteral("n/a");
    QString boekstuk = QStringLiteral("n/a");
};
SelectieSamenvatting Samenvatting(const GrootboekDetailSelectie& sel);

struct GrootboekDetailResultaat {
    std::vector<common::LijstRij> regels;
    Currency totaalDebet, totaalCredit;
    std::int64_t aantalDebet = 0, aantalCredit = 0;
    Currency beginsaldo; // BeginsaldoDebet - BeginsaldoCredit
    bool heeftDebet = false, heeftCredit = false; // a debit or credit line was listed
    bool heeftRegels = false;                      // any mutation line was listed
    bool selectieRun = false;                      // a run (signed figures) or the opening fill
    SelectieSamenvatting selectie;                 // what the list was made with
};

// The fill when the screen opens: every mutation of the account in the order of its
// account index, the cost centre as its number ("02") or "n/a", no tags, no selection and no
// condensing. `voortgang` hears the percentage done.
GrootboekDetailResultaat LaadRekening(Session& s, const DetailRekening& r, const std::function<void(int)>& voortgang = {});
// The selection run: the account's mutations in booking-date order from the key of the
// account with date "00000000", the cost centre as its description, the document number as
// the tag; a condensed account gives one summary line. `voortgang` hears the percentage done.
GrootboekDetailResultaat DraaiSelectie(Session& s, const DetailRekening& r, const GrootboekDetailSelectie& sel,
                                       const std::function<void(int)>& voortgang = {});

// The statistics fields as the screen shows them. The opening fill writes the figures
// without sign (the labels then tell "dt." or "cr."), leaving a side empty that listed
// nothing and everything empty for an account without mutations; a run writes every field
// with its sign.
struct GrootboekDetailStatistiek {
    QString openingsbalans, debet, credit, saldo, aantalDebet, aantalCredit;
    QString dcSaldo, dcOpening; // "dt.", "cr." or empty
};
GrootboekDetailStatistiek Statistiek(const Session& s, const GrootboekDetailResultaat& r);

} // namespace tv::reports
