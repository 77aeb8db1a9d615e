// The sub-administration step of a posting: the JournaalSubAdministratie rows that the
// sub-administration dialogs stored for a document's lines become payments on open items
// (relations), gift payments (own members) and receipts on pledges (the linked member
// administration), inside the posting's own transaction.
//
// Every relation and open item is looked up before anything is written; a missing one
// refuses the whole posting with its message, and any failure while writing rolls the
// ledger and the sub-administration back together. No window events run meanwhile.
#pragma once

#include "entry/posting.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

namespace tv::entry {

// The entry line a sub-administration dialog allocates: what the dialog reads of the entry
// screen and the call-backs it makes (the journal-entry screen is one).
class SubAdminRegelBron {
public:
    virtual ~SubAdminRegelBron() = default;
    virtual QString RekeningTekst() const = 0; // the account as the line shows it ("1300 - Debiteuren")
    virtual QString RekeningNr() const = 0;    // the account number itself
    virtual Currency Bedrag() const = 0;       // the line amount as its field holds it
    virtual QString DCTekst() const = 0;       // "D" or "C"
    virtual QString BoekingsdatumTekst() const = 0; // the document's booking date as shown
    virtual QString GetBoekStukRecordTeller() const = 0;
    virtual QString GetBoekStukNr() const = 0;
    // Puts the reference into the line's sub-administration field and locks it.
    virtual void UpdateSubAdm(const QString& referentie) = 0;
};

// One JournaalSubAdministratie row as the posting takes it.
struct SubAdminRegel {
    std::int64_t rowid = 0;
    QString BoekStukRecordTeller;
    QString BoekstukNr;
    int subadmsoort = 0;
    QString relnr;
    QString FAKTNR;
    int Relsoort = 0;
    Currency Bedrag;
    QString LokaalNr;
    QString Jaar;
    int FondsNr = 0;
    int BETAALWIJZE = 0;
    int MaandBetaald = 0;
    QString BankNr;
    QString PostbankNr;
    double Grootboeknr = 0;
    QString datumOntvangen;
};

// The document key of the rows: the number as a whole number zero-filled to PositiesBoeknr.
QString SubAdminBoekstukSleutel(const Session& s, const QString& boekstukNr);
// The document's rows that are still to be processed (MutatieGeboekt false; a Null counts as
// posted), in index order.
std::vector<SubAdminRegel> OnverwerkteSubAdminRegels(Session& s, const QString& boekstukNr);

// Whether the document has unposted rows of the linked member administration (kind 1).
bool HeeftLedenRegels(Session& s, const QString& boekstukNr);

// A booking of a sub-administration dialog on its entry line (`rij.BoekStukRecordTeller`):
// `rij` holds the row's fields, with `Bedrag` the signed change. The change is added to the
// entry line's row that shares with it, for a relation (kind 0), relnr, FAKTNR and Relsoort,
// and for a linked member (kind 1), LokaalNr, Jaar, FondsNr and MaandBetaald and is not yet
// posted; that row takes over the other fields of `rij`. Without such a row `rij` is added.
// A row that comes to 0 is removed, and none of 0 is added. One transaction: the read, then
// one UPDATE, DELETE or INSERT.
void BoekSubAdminRegel(Session& s, const SubAdminRegel& rij);

// A sub-administration dialog opened without the entry line it works for.
extern const QString GeenJournaalregelTekst;

// Messages of the posting.
QString RelatieOntbreektTekst(const QString& relnr);
extern const QString OpenstaandePostOntbreektTekst;

// The member step of kind-1 rows (the linked member administration). Until one is set, a
// document with kind-1 rows is refused.
class LedenStap {
public:
    virtual ~LedenStap() = default;
    // Before anything is written: opens the link; an empty text when the rows can be booked.
    virtual QString controleer(Session& s, const std::vector<SubAdminRegel>& regels) = 0;
    // Books one kind-1 row, inside the posting's transaction (throws on failure).
    virtual void verwerk(Session& s, const SubAdminRegel& regel, const QString& boekingsDatum) = 0;
    // After the posting, committed or not (detaches what controleer attached).
    virtual void afronden(Session&) {}
};

class SubAdministratieVerwerking : public SubAdminVerwerker {
public:
    // The entry screen's journal and period texts, stored with every payment.
    QString dagboekTekst;
    QString periodeTekst;
    // The member step; none: kind-1 rows refuse the posting.
    LedenStap* leden = nullptr;

    QString controleer(Session& s, const QString& boekstukNr) override;
    QString VerwerkSubAdministratie(Session& s, const QString& boekstukNr, const QString& boekingsDatum) override;
};

} // namespace tv::entry
