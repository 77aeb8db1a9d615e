// A member's gifts and contributions of one fiscal year: the rows that posting wrote for the
// member (Betalingen, Relsoort 7), grouped by the ledger account they were booked on, with
// their total; the name line of the gifts screen; and the report "Overzicht bijdragen/giften"
// that prints the rows as the screen lists them.
#pragma once

#include "platform/db/Currency.h"
#include "printing/Report.h"

#include <QtCore/QString>
#include <array>
#include <vector>

namespace tv::common { class Session; }

namespace tv::members {

using common::Session;

// One row of the list.
struct GiftRegel {
    enum class Soort { Gift, Scheiding, GeenGegevens };
    Soort soort = Soort::Gift;
    QString codenr;       // the account without leading zeros ("800")
    QString omschrijving; // the account's description, "n/a" when it has none
    QString bedrag;       // FormatBedrag of the amount
    QString periode, dagboek, volgnr, datum; // dagboek: the journal's description or "n/a"
    tv::Currency waarde;
};

inline const QString GeenGegevensTekst = QStringLiteral("Geen gegevens aanwezig");
inline const QString NietGevonden = QStringLiteral("n/a");
inline const QString LeegBetalingenMelding = QStringLiteral("Er zijn geen gegevens als betalingen/ontvangst aangetroffen");
inline const QString LeegBestandTitel = QStringLiteral("Leeg bestand!");

struct Giftenlijst {
    bool geenBetalingen = false;  // Betalingen holds no row at all: nothing was read
    std::vector<GiftRegel> regels; // the gifts by account with a separator between accounts, or the no-data row
    QString totaal;               // FormatBedrag of the sum; "" with the no-data row
};

// The description of the account with that number, found by its stored form, zero-filled to
// the session's PositiesGrbnr; "n/a" when the chart has no such account.
QString ZoekRekeningOmschrijving(Session& s, const QString& nummer);

// The gifts of member `lidnummer` (compared trimmed) in the year `boekjaar` (its text as it
// stands: "11" is no 2011). Each account's description is looked up once, by the account
// zero-filled to the session's PositiesGrbnr as it is stored.
Giftenlijst LeesGiften(Session& s, const QString& lidnummer, const QString& boekjaar);

// The hand-over entries 0 to 13 of the member register, as the gifts screen reads them.
using Lidvelden = std::array<QString, 14>;
Lidvelden LeesLidvelden(const Session& s);

// "J. Jansen", or with the call-name option on (entry 13 "True") and a member younger than
// the limit "Piet Jansen"; the age from the shown birth date of entry 9 on `vandaag`.
QString GiftenNaamregel(const Lidvelden& lid, int roepnaamGrens, const QString& vandaag);
// The three lines of the address block, joined by CR LF.
QString GiftenAdres(const Lidvelden& lid, int roepnaamGrens, const QString& vandaag);

class LedenGiftenRapport : public printing::Report {
public:
    explicit LedenGiftenRapport(Session& s) : s_(s) {}

    QString reportKey() const override { return QStringLiteral("giften"); }
    QStringList layouts() const override { return {QStringLiteral("Overzicht bijdragen/giften")}; }
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    // What the screen shows: its rows, the member and the year in the year field.
    const std::vector<GiftRegel>* regels = nullptr;
    Lidvelden lid{};
    QString boekjaar;

private:
    Session& s_;
};

} // namespace tv::members
