// The lines of an invoice being entered, as logic without widgets: the invoice amount line
// (the document's first line, on the journal's own account), the line numbers under a
// document number that may already hold posted lines, the totals "Te boeken:", "Geboekt:" and
// "Nog te boeken:", and removing the unposted lines when the screen closes.
//
// The screen owns exactly the lines it stored (FaktuurDocument): storing, moving, totalling and
// removing touch only those, never another writer's unposted line under the same number. Every
// write of several rows runs in one transaction.
#pragma once

#include "entry/JournaalRegel.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }

namespace tv::invoicing {

using common::Session;

// The invoice header as the screen holds it.
struct FaktuurKop {
    int dagboekKode = 0;
    bool inkoop = false;   // the chosen journal is a purchase journal
    QString boekstukNr;    // the document number as shown (Usertext(0))
    QString boekingsDatum; // "yyyymmdd"
    int periode = 0;
    QString boekjaar;      // HuidigBoekjaar
    QString relnr;         // Usertext(3)
    QString faktnr;        // Usertext(9)
    Currency bedrag;       // the invoice amount, signed as typed
};

// The lines this screen stored: the number they are stored under, the offset of the posted
// lines the number had when its amount line was stored, and the own line numbers in list
// order (position p of the list is regels[p - 1]; position 1 the amount line).
struct FaktuurDocument {
    QString boekstukNr;
    int regelOffset = 0;
    std::vector<int> regels;
    bool leeg() const { return regels.empty(); }
};

// A journal whose description holds "VERKOOP" in any case is a sales journal.
bool IsVerkoopDagboek(const QString& omschrijving);

// The highest line number among the posted lines of the number (0 when none).
int MaxGeboekteRegelNr(Session& s, const QString& boekstukNr);
// The highest line number among all lines of the number, plus one (1 when it has none).
int NextFreeRegelNr(Session& s, const QString& boekstukNr);

// The amount line of the header as line `regelNr` on the journal's account: "D" for a sales
// invoice of zero or more and a negative purchase invoice, "C" otherwise; the amount without
// its sign, no VAT. A new line is described "Mutatieboeking-boekstuk " + number (cut to 30 and
// trimmed); a line stored again "Mutatieboeking - boekstuk " + number, cut to 30.
entry::JournaalRegel FaktuurBedragRegel(const Session& s, const FaktuurKop& kop, const QString& dagboekReknr,
                                        int regelNr, bool opnieuw);

// The list's text of the amount line: "Mutatieboeking - boekstuk " + number.
QString FaktuurBedragOmschrijving(const QString& boekstukNr);

// How storing the amount line ended; `melding` holds the message to show otherwise.
struct FaktuurRegelOpslag {
    enum class Status {
        Opgeslagen,
        InGebruik,      // the number holds another writer's unposted line
        DagboekWeg,     // the chosen journal is gone
        TeveelRegels,   // a 1000th line
        NietOpgeslagen, // the key is taken, or the own line to rewrite is gone
    };
    Status status = Status::Opgeslagen;
    QString melding;
    entry::JournaalRegel regel; // the row as stored
    bool ok() const { return status == Status::Opgeslagen; }
};

inline const QString DagboekWegMelding = QStringLiteral("Het gekozen dagboek is niet (meer) aanwezig.");
inline const QString TeveelRegelsMelding = QStringLiteral("Een journaalpost kan niet meer dan 999 regels bevatten.");
QString InGebruikMelding(const QString& boekstukNr);
// The failure box of a line that could not be stored.
QString NietOpgeslagenMelding();

// Stores the header's amount line, in one transaction. The first time (an empty document) it
// refuses a number that holds an unposted line, adds the line after the number's posted ones
// and records the document. Again (the header reopened) it first moves the own lines to a
// changed number (refused when that number holds an unposted line of another writer), then
// rewrites the amount line and gives every own line the header's journal, period, date,
// relation and invoice number. A refusal or failure writes nothing and leaves `doc` as it was;
// a database failure is thrown.
FaktuurRegelOpslag SaveFaktuurRegel(Session& s, const FaktuurKop& kop, FaktuurDocument& doc);

inline const QString GeenBtwRekeningMelding = QStringLiteral("Bij deze BTW-code is geen BTW-rekening ingesteld.");

// Stores a counter line from the line fields, in one transaction: `positie` 0 adds it after the
// own lines, a list position from 2 rewrites that own line. It carries the header's relation
// and invoice number and no sub-administration. Its VAT account is the chosen code's for the
// line's direction, or VAT code 5's when that is empty; an account whose number is 0 counts as
// none. A VAT amount without an account, or on an account the chart lacks, is refused, as are
// a 1000th line and an own line that is gone; nothing is written then.
FaktuurRegelOpslag SaveTegenregel(Session& s, const FaktuurKop& kop, const entry::RegelWaarden& regel,
                                  FaktuurDocument& doc, int positie = 0);

// Deletes the own line at list position `positie` (from 2) and moves the own lines after it
// down by one, in one transaction; posted lines and other writers' lines keep their numbers.
// False when the line is gone (nothing changes).
bool DeleteTegenregel(Session& s, FaktuurDocument& doc, int positie);

// "Te boeken:": the signed amount of the amount line (the invoice amount for a sales journal,
// its negation for a purchase journal).
Currency TeBoeken(const FaktuurKop& kop);
// "Geboekt:": debit minus credit, VAT included, of the own unposted lines after the amount line.
Currency Geboekt(Session& s, const FaktuurDocument& doc);
// "Nog te boeken:": what the counter lines still have to bring.
inline Currency NogTeBoeken(Currency teBoeken, Currency geboekt) { return -(teBoeken + geboekt); }

// Removes the own unposted lines, in one transaction; posted lines and other writers' lines
// stay. The document is empty afterwards.
void DeleteOnverwerkteJournaalpost(Session& s, FaktuurDocument& doc);

} // namespace tv::invoicing
