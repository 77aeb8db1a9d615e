// The mutations of one document as the document details screen shows them: the period,
// journal and booking date of its first mutation, one line per mutation with the account,
// cost centre, description and amount on its side, and the debit and credit totals.
// No widget here.
#pragma once

#include "common/RapportLijst.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }

namespace tv::reports {

using common::Session;

enum BoekstukDetailKolom { KolRekening, KolKstpl, KolOmschr, KolDebetbedrag, KolCreditbedrag, AantalBoekstukDetailKolommen };
// The columns; the description column is as wide as is left beside a scroll bar.
std::vector<common::LijstKolom> BoekstukDetailKolommen(int scrollbalkBreedte);

struct BoekstukSpecificatie {
    QString periode = QStringLiteral("(n/a)");
    QString dagboek = QStringLiteral("(n/a)");
    QString boekstukNr;
    QString boekdatum = QStringLiteral("(n/a)");
    std::vector<common::LijstRij> regels;
    Currency totaalDebet, totaalCredit;
    bool tabelLeeg = false;        // no mutation at all: totals and warning are left alone
    bool heeftKostenplaats = false; // a mutation carries a cost centre
};

// The document of that number, the number exactly as stored. Any side other than "D" is
// credit.
BoekstukSpecificatie LeesBoekstuk(Session& s, const QString& boekstukNr);

} // namespace tv::reports
