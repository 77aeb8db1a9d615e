// The posting of the member administration's mutation file (VvbMutatiebestand.h) in a chosen
// journal: one mutation per record on the counter account with the record's own side, and
// one collective mutation for their net on the journal's own account, on the opposite side.
// The balances change in the running columns by exactly "D" or "C" (period 0 too); no
// account's MutatieDatum and nothing of the journal changes: the document numbers are the
// member administration's. Everything is written in one transaction.
#pragma once

#include "members/VvbMutatiebestand.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::entry { struct GrootboekMutatie; }

namespace tv::members {

// The linked member administration by the link switches: "Zorbel", else "Tiskel", else
// "onbekend"; the title of the screen names "Tiskel" whenever that link is on.
QString VvbProductNaam(const common::Session& s);
QString VvbTitelNaam(const common::Session& s);

// A record's document number as stored: its first `posities` characters (trimmed first); a
// text whose leading number is 0 stays as it is unless it is "0", otherwise that number
// zero-filled to `posities` ("12" -> "012", "0" -> "000", "A12" -> "A12").
QString VvbBoekstukNr(const QString& boekstukNr, int posities);

// What the screen chose.
struct VvbBoekingKeuze {
    QString dagboekKode;   // "Dagboeknr.:"
    QString tegenrekening; // the counter account's number
};

// The mutations of the records on the counter account and the collective mutation on the
// journal's account `dagboekRekening`, in that order.
std::vector<entry::GrootboekMutatie> VvbMutaties(const common::Session& s, const std::vector<VVBMutatieRecord>& records,
                                                 const VvbBoekingKeuze& keuze, const QString& dagboekRekening);

struct VvbBoeking {
    enum class Status {
        Geboekt,
        Geweigerd, // nothing to post, or a journal or account missing: nothing written
        Mislukt,   // an unexpected failure: rolled back
    };
    Status status = Status::Geboekt;
    QString melding;
    int mutaties = 0;
    bool geboekt() const { return status == Status::Geboekt; }
};

// Posts the records. `voortgang` (may be empty) hears the percentage written, once per
// percent, inside the transaction.
VvbBoeking BoekVvbMutaties(common::Session& s, const std::vector<VVBMutatieRecord>& records, const VvbBoekingKeuze& keuze,
                           const std::function<void(int procent)>& voortgang = {});

inline const QString GeenMutatiesMelding = QStringLiteral("Het mutatiebestand bevat geen mutaties.");
inline const QString GeenTegenrekeningMelding =
    QStringLiteral("Er is geen (geldige) tegenrekening of geen dagboek met grootboekrekening gekozen - verwerking kan "
                   "niet plaatsvinden");

} // namespace tv::members
