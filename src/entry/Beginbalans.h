// The opening balance of a fiscal year, typed as one document of the memorial journal in
// period 0, as logic without widgets: finding the memorial journal and its next number,
// whether opening mutations exist already, the document-number check, the document's
// balance, and posting it. Lines are stored, deleted and removed through the journal-entry
// functions (JournaalRegel.h); posting is the posting engine's with its opening-balance
// options (posting.h), in one transaction.
#pragma once

#include "entry/posting.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <optional>

namespace tv::entry {

// The fields of the opening-balance screen, by name: the header, what it shows, and the line.
enum class BeginbalansVeld {
    Dagboek, DagboekNaam, Saldo, BoekstukNr, Boekdatum, Periode, AantalPosten,
    Rekening, Kostenplaats, Omschrijving, Bedrag, DC,
};

// The memorial journal: the first journal in code order whose description begins with
// "mem" in any case ("Memoriaal", "MEMO", "mem. correcties"; not "Dagboek memoriaal").
struct MemoriaalDagboek {
    int kode = 0;
    QString omschrijving;
    QString voorstel;       // its last document number + 1, zero-filled ("" when that is no number or too wide)
    QString grootboekReknr; // its own account ("" or zeros: none)
};
std::optional<MemoriaalDagboek> GetMemoriaalDagboek(Session& s);

// True when the ledger holds a mutation of period 0.
bool ZoekBeginbalansMutaties(Session& s);

// The document-number field when left.
struct BeginbalansNummer {
    enum class Soort {
        GeenDagboek, // no journal in the header: the warning, and the field may be left
        Geweigerd,   // the warning; the focus stays
        InGebruik,   // the warning; the field proposes `voorstel` and keeps the focus
        Aanvaard,    // `voluit` is the number, zero-filled
    };
    Soort soort = Soort::Aanvaard;
    QString melding;
    QString voluit;
    QString voorstel;
};
// `vorigBoekstukNr`: the number the lines entered so far are stored under (a number in use
// by them is this document's own).
BeginbalansNummer ControleerBeginbalansNummer(Session& s, const QString& dagboekTekst, const QString& nummer,
                                              const QString& vorigBoekstukNr);

// "Saldo:": debit minus credit of the document's unposted lines.
Currency BerekenSaldo(Session& s, const QString& boekstukNr);

// Posts the document: one mutation per line in period 0, the amounts into the accounts'
// opening balances, the journal's last number and date (not its period), every line marked
// posted; all in one transaction. `enkelzijdig`: confirmed as one-sided, no balance check.
PostResult PostBeginbalans(Session& s, const QString& boekstukNr, bool enkelzijdig);

} // namespace tv::entry
