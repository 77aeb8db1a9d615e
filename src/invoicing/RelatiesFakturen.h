// What the invoice entry screen decides without widgets: the journals it offers, its VAT code
// list, the journal chosen with its next document number, the checks of the document number,
// the two date fields, the period, the payment reference and its check digit, the header's
// completeness, whether an invoice number was booked for the relation before, and what the
// relation panel shows. The screen gathers its field values, asks these and shows the answer.
#pragma once

#include "common/Veldregels.h"

#include <QtCore/QString>
#include <array>
#include <optional>
#include <vector>

class QDate;

namespace tv::common { class Session; }
namespace tv::tabellen { struct RelatieRij; }

namespace tv::invoicing {

using common::Session;

// The module the screen's unexpected-failure messages name.
inline const QString InvoerenFakturenModule = QStringLiteral("Invoeren Facturen");
// The name the screen puts in the caller globals of the dialogs it opens.
inline const QString AanroepFakturen = QStringLiteral("frmrelatiesfakturen");

// ---- the fields of the screen, by name
enum class FaktuurVeld {
    // the journal and the document
    Dagboek, BoekstukNr, Boekdatum, Periode,
    // the relation and what the panel shows of it
    Relatie, Telnr, Postbanknr, Openstaand, Faxnr, Banknr,
    // the invoice; a bank or giro payment has a description, an acceptgiro a reference of
    // four groups and a code
    Faktnr, Faktdatum, Bedrag, Betaaltype, Omschrijving, Kenmerk1, Kenmerk2, Kenmerk3, Kenmerk4, Acceptcode,
    // the totals
    TeBoeken, Geboekt, NogTeBoeken,
    // the line
    Rekening, Kostenplaats, RegelOmschrijving, RegelBedrag, DC, BtwKode, BtwBedrag,
};

// ---- the journal list
struct FaktuurDagboek {
    int kode = 0;
    QString omschrijving;
};
// The purchase and sales journals in key order: a description beginning with "inkoop" or
// "verkoop" (any case) and an own account whose number is not 0. Opened for one relation by
// the sub-administration dialog, `relatieSoort` "0" (debtor) keeps only the sales journals,
// "1" (creditor) only the purchase journals, and any other value none.
std::vector<FaktuurDagboek> FaktuurDagboeken(Session& s, bool voorRelatie = false, const QString& relatieSoort = {});

// The journal chosen in the list, looked up by its code.
struct FaktuurDagboekKeuze {
    int kode = 0;
    QString omschrijving;
    QString grootboekReknr; // the journal's own account
    QString boekstukNr;     // the next document number: the last + 1, zero-filled
    QString periode;
    QString soortRegel;     // "--> Inboeken van debiteurfacturen." or "... crediteurfacturen."
};
std::optional<FaktuurDagboekKeuze> KiesFaktuurDagboek(Session& s, int dagboekKode);

// ---- the VAT code list: "21,00% - hoog - exclusief BTW", its item data the code itself
struct FaktuurBtwKode {
    QString tekst;
    int kode = 0;
};
std::vector<FaktuurBtwKode> FaktuurBtwKodes(Session& s);
QString FaktuurBtwKodeTekst(const QString& percentage, const QString& omschrijving, bool exclusief);

// ---- typed fields
// The document number when left: digits only, zero-filled to the width; nothing when it is no
// whole number or needs more digits than the width (the previous number is put back).
std::optional<QString> VerlatenBoekstukNr(const QString& tekst, int positiesBoeknr);

// A date field when left: empty (or 0) passes and stays empty; six digits (ddmmyy, with the
// two-digit-year window) or eight (ddmmyyyy) that form a date pass; anything else is refused.
struct FaktuurDatum {
    bool ok = false;
    QString getoond; // "5 jan 2012"; "" for an empty date
    QString opslag;  // "20120105"; "" for an empty date
};
FaktuurDatum ControleerInvoerDatum(const Session& s, const QString& invoer);
inline const QString FouteDatumMelding = QStringLiteral("Er is geen correcte boekdatum ingegeven.");
// "&Sluiten" with an invoice begun whose header is not stored yet.
inline const QString BegonnenFactuurVraag =
    QStringLiteral("Let op: De factuurgegevens die u heeft ingevoerd zijn nog niet opgeslagen!\r\n\r\n"
                   "Weet u zeker dat u het invoeren facturen wilt beëindigen?\r\n"
                   "(De ingevoerde factuurgegevens gaan bij het sluiten verloren.)");

// A date field entered: a shown date becomes its digits to type over (a text that is no date
// stays as it is: no `tekst`); an empty one gets the last booking date (or today), to be
// selected whole.
struct DatumBinnen {
    std::optional<QString> tekst;
    bool voorstel = false; // the proposed date: selected whole, whatever the focus came by
};
DatumBinnen DatumBijBinnenkomst(const QString& tekst, const QString& boekdatum, const QDate& vandaag);

// The places of the bank/giro description, which the open item keeps as its payment
// reference: a SEPA file carries it whole; only a ClieOp03 file cuts it, to its 16 places,
// and its export says which items it cuts.
inline constexpr int OmschrijvingLengte = 32;

// The description entered empty for a bank or giro payment: relation number "/" invoice
// number; nothing when it holds text or the payment is an acceptgiro.
std::optional<QString> OmschrijvingVoorstel(const QString& omschrijving, bool acceptgiro, const QString& relnr,
                                            const QString& faktnr);

// A key typed in one of the four groups of an acceptgiro reference (0 to 3) holding `tekst`,
// the caret at `cursor`, the selection starting at `selectieStart` (-1: none).
enum class KenmerkStap {
    Typen,         // the key goes to the group
    TypenEnVerder, // the fourth digit completes the group; the focus goes on to the next one
    Terug,         // Backspace at the start of the group goes back to the one before
};
KenmerkStap KenmerkToets(int groep, const QString& tekst, int cursor, int selectieStart, int toets, const QString& getypt);

// The check digit of an acceptgiro payment reference (its first digit).
QString BerekenControleGetal(const QString& kenmerk);
// The payment reference when its last group is left.
enum class KenmerkOordeel {
    Onjuist,      // not digits only: "Er is een onjuist betalingskenmerk ingegeven."
    Controlefout, // a wrong check digit, or all zeros
    Goed,
};
KenmerkOordeel ControleerBetalingskenmerk(const QString& kenmerk);
inline const QString OnjuistKenmerkMelding = QStringLiteral("Er is een onjuist betalingskenmerk ingegeven.");
QString KenmerkControleMelding();
// The description split into the four reference groups at the switch to "Acceptgiro";
// nothing (the description is removed) when it is not digits only.
std::optional<std::array<QString, 4>> SplitsKenmerk(const QString& omschrijving);

// ---- the header's completeness
struct FaktuurKopVelden {
    QString boekstukNr, boekdatum, periode, relatie, adres, faktnr, faktdatum, bedrag;
    int betaaltype = 0; // 0 "Bank/giro", 1 "Acceptgiro", -1 none chosen
    QString omschrijving;
    QString kenmerk;    // the four groups joined
};
// The part of the header an incomplete header lacks (the refusal's `veld`).
enum class FaktuurKopVeld { BoekstukNr, Boekdatum, Periode, Relatie, Faktnr, Faktdatum, Bedrag, Kenmerk, Betaaltype };
std::optional<common::Weigering> IsFaktuurKopCompleet(const FaktuurKopVelden& k);

// Whether the relation has an open item with this invoice number (trimmed, in any case).
bool IsFaktuurIngeboekt(Session& s, const QString& relnr, const QString& faktnr);
inline const QString ReedsIngeboektMelding =
    QStringLiteral("Deze factuur is reeds ingeboekt.\r\nU kunt dezelfde factuur niet nog eens inboeken.");
// The invoice number field when left: refused when the relation booked it before.
std::optional<common::Weigering> ControleerFaktuurnr(Session& s, const QString& relnr, const QString& faktnr);

// ---- the relation panel
struct RelatieWeergave {
    QString soort;  // "Debiteur", "Crediteur", or "" (the caption stays)
    bool debiteurWaarschuwing = false; // a debtor for a purchase invoice
    QString adres, relnr, telefoon, postbank, bank, saldo, fax;
    bool memo = false;
};
RelatieWeergave RelatieWeergaveVan(const Session& s, const tabellen::RelatieRij& r, bool inkoop);
// Whether a note holds more than blanks once its line breaks are gone.
bool MemoZichtbaar(const QString& memo);

inline const QString OnbekendRelatieMelding = QStringLiteral("Er is een onbekend relatienummer ingegeven. opnieuw s.v.p.");

} // namespace tv::invoicing
