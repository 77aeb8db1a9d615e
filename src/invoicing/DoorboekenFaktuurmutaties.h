// Posting the invoice queue: the invoices the invoicing run printed wait in FaktuurMutaties
// until they are booked as one journal entry in a sales journal: the journal's own account
// (the debtors) debited with the net amounts and the VAT, each revenue account credited with
// its gross amounts, the two sales VAT accounts credited with the VAT and the three discount
// accounts debited with the discounts.
//
// The entry is built from one aggregate over the queue into a working table of the bookable
// accounts, where accounts match by their numeric value ("0800" is "800") and an account that
// plays two roles adds both amounts. A build that would lose an amount (an account missing
// from the chart) is refused with nothing built. The posting builds the entry again from the
// queue as it then is, inside the posting's transaction, writes one mutation per account,
// the balances and the journal's counters, and deletes exactly the queue rows it booked.
#pragma once

#include "common/Weigering.h"
#include "platform/db/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }
namespace tv::tabellen { struct DagboekRij; }

namespace tv::invoicing {

using common::Session;

// ---- the working table: one row per account that can take a booking, in account order

struct RekeningTabelRij {
    QString GrootboekReknr; // as stored in RekeningSchema
    QString Omschrijving;
    Currency bedrag;        // signed: debit positive, credit negative
};

class RekeningTabel {
public:
    void voegToe(const QString& reknr, const QString& omschrijving);
    // The first row whose account has the numeric value of `reknr`; -1 when none (0 and
    // empty texts never match).
    int zoek(const QString& reknr) const;
    std::vector<RekeningTabelRij> rijen;
    int AantalRekeningen() const { return int(rijen.size()); }

private:
    QHash<double, int> index_;
};

// Every account of the chart but the headings (an account number holding "*").
RekeningTabel VulRekeningTabel(db::Database& d);

// ---- the queue, summed per account

struct FaktuurmutatieGroep {
    QString GrootboekReknr; // as stored ("" for none)
    bool regelrij = true;   // article line rows; false for the invoices' closing rows
    Currency Faktuurbedrag, Nettobedrag, KortingBedragHoog, KortingBedragLaag, KortingBedragNul, BTWBedragLaag,
        BTWBedragHoog;
    std::int64_t aantal = 0;
    std::int64_t nettoNietNul = 0; // rows whose Nettobedrag is not 0
    QString Faktuurnr;             // the lowest invoice number of the group (for messages)
};

struct Faktuurwachtrij {
    std::vector<FaktuurmutatieGroep> groepen;
    std::int64_t aantal = 0;
    std::int64_t maxRowid = 0; // the last row read: the posting deletes the rows up to it
};

Faktuurwachtrij LeesFaktuurwachtrij(db::Database& d);

// ---- the accounts of the roles

struct BoekingsInstellingen {
    QString Boekjaar;
    QString GrbRekDebiteuren, GrbrekKortingHoog, GrbrekKortingLaag, GrbrekKortingNul;
    // The roles ("DEBITEUREN", "KORTINGHOOG", ...) whose account has the numeric value 0 (not set).
    QStringList ontbrekend() const;
    bool onvolledig() const;
};
BoekingsInstellingen LeesBoekingsInstellingen(db::Database& d);

// The message of a screen opened with settings accounts missing: it names those missing.
QString OntbrekendeInstellingenMelding(const BoekingsInstellingen& i);

struct JournaalpostRollen {
    QString dagboekReknr; // the chosen journal's own account
    bool btwOptie = false;
    QString btwRekeningLaag, btwRekeningHoog; // GrootboekreknrVerkoop of the 3rd and 5th VAT code
    QString kortingHoog, kortingLaag, kortingNul;
};
JournaalpostRollen LeesRollen(Session& s, const tabellen::DagboekRij& dagboek);

// ---- the entry

struct JournaalpostRegel {
    QString GrootboekReknr;
    QString Omschrijving;
    QString DCKode; // "D" or "C"
    Currency bedrag; // without sign
};

struct Journaalpost {
    std::vector<JournaalpostRegel> regels; // in account order, no amount 0
    Currency debet, credit;
    bool inEvenwicht() const { return debet == credit; }
};

struct JournaalpostOpbouw {
    enum class Status {
        Opgebouwd,
        NietsTeBoeken, // no row with an account and a net amount
        Geweigerd,     // an amount would be lost; `melding` says which
    };
    Status status = Status::Opgebouwd;
    QString melding;
    Journaalpost post;
};

// The entry of the queue in the table (whose amounts must be 0). Pure: the screen shows the
// result, the posting writes it.
JournaalpostOpbouw BouwJournaalpost(const Faktuurwachtrij& wachtrij, RekeningTabel tabel,
                                    const JournaalpostRollen& rollen);
// The same from the tables as they stand, for the journal of that code.
JournaalpostOpbouw BouwJournaalpost(Session& s, int dagboekKode);

// The list's texts of the entry: a line per account, "-------------" and "Totaal".
struct JournaalLijstRegel {
    QString reknr, omschrijving, debet, credit;
};
std::vector<JournaalLijstRegel> JournaalLijst(const Session& s, const Journaalpost& post);

// ---- the header

// The header fields as typed: journal code, document number, booking date (display form or
// digits) and period.
struct DoorboekKopTekst {
    QString dagboek, boekstukNr, boekdatum, periode;
};
struct DoorboekKop {
    int dagboekKode = 0;
    QString boekstukNr;    // as typed
    QString boekingsDatum; // "yyyymmdd"
    int periode = 0;
};
struct KopOordeel {
    std::optional<common::Weigering> weigering; // its field the Usertext index; nothing: accepted
    DoorboekKop kop;
    bool ok() const { return !weigering; }
};
// The checks of "&Uitvoeren" and "Door&boeken", in order: the four empty fields, the date,
// the period, the document number and whether it is in use.
KopOordeel ControleerKop(Session& s, const DoorboekKopTekst& t);

// The booking date on leaving its field: the display form of a whole date, an empty text for
// an empty field, or nothing for a date that is refused.
std::optional<QString> BoekdatumNaVerlaten(const Session& s, const QString& tekst);

inline const QString NietInEvenwichtMelding =
    QStringLiteral("De journaalpost is niet in evenwicht en wordt niet doorgeboekt.");
inline const QString NietAfgedruktVraag =
    QStringLiteral("De gegevens zijn nog niet afgedrukt, weet u zeker dat u de gegevens nu wilt doorboeken ?");
inline const QString AutomatischeFaktuurboeking = QStringLiteral("Automatische faktuurboeking");

// ---- the posting

struct FaktuurDoorboeking {
    enum class Status { Geboekt, NietsTeBoeken, Geweigerd };
    Status status = Status::Geboekt;
    QString melding;
    int icoon = 0; // the message box icon of a refusal
    int mutaties = 0;
    bool ok() const { return status == Status::Geboekt; }
};
FaktuurDoorboeking DoorboekFaktuurmutaties(Session& s, const DoorboekKop& kop);

// The confirmation of a posting: the document and its number of mutations.
QString DoorgeboektMelding(const DoorboekKop& kop, int mutaties);

} // namespace tv::invoicing
