// One invoice as its screen shows it and the copy invoice prints it: the
// relation's name block, the relation's own open item of that number (amount, balance, age)
// and the invoice's lines from the invoice history of that relation only.
#pragma once

#include "platform/db/Currency.h"
#include "relations/FaktuurHistorie.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

namespace tv::common { class Session; }
namespace tv::db { class Database; }

namespace tv::invoicing {

using common::Session;

using relations::FaktuurHistorieRegel;
using relations::LeesFaktuurRegels;
using relations::LeesFaktuurRegelsVanTot;

// What the screen shows.
struct FaktuurSpecificatieGegevens {
    // Usertext(0) to Usertext(5): the relation block and the invoice number.
    QString relnr, naam, adres, woonplaats, telefoon, faktuurnr;
    // Not among the relation's open items: boxes 6 to 9 and the lines stay empty.
    bool FaktuurOnbekend = false;
    QString datum, bedrag, saldo, ouderdom;
    std::vector<FaktuurHistorieRegel> regels;
    // For the copy: the VAT rates of the codes in key order (entry p: the (p+1)-th code) and the
    // VAT option as the screen opened.
    std::vector<QString> BTWPercentages;
    bool FaktuurBTWOptie = false;
};

FaktuurSpecificatieGegevens LeesFaktuurSpecificatie(Session& s, const QString& relnr, const QString& faktuurnr,
                                                    const QDate& vandaag);

// The texts of a line in the list's five columns: "artnr.", "omschrijving", "verk.prijs"
// ("#####0.00"), "korting-%" ("##0.0") and "aantal".
std::vector<QString> FaktuurRegelTeksten(const Session& s, const FaktuurHistorieRegel& r);

inline const QString FaktuurOnbekendMelding = QStringLiteral("Deze factuur blijkt onbekend te zijn!");

} // namespace tv::invoicing
