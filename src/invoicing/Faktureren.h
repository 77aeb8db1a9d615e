// The invoicing run of "&Print factuur": one invoice made from the work rows of its own
// number and screen, in three steps.
//
//   buildInvoice  a pure model of the invoice: its lines with their amounts, the totals, the
//                 VAT groups, and every check (the relation and the articles still there, a
//                 rate for every VAT group used);
//   bookInvoice   every write in one transaction: the history and queue rows, the articles'
//                 stock and turnover and the relation's figures as relative updates, the open
//                 item, the last invoice number and the deletion of exactly the rows invoiced.
//                 The number is the last one + 1 as it stands inside the transaction;
//   printInvoice  the page (FaktuurPagina), with a new page and the header again for a line
//                 that would reach the closing block.
//
// A refusal or a failure writes nothing: the screen keeps its lines and the next run takes
// the same number.
#pragma once

#include "invoicing/Fakturering.h"
#include "invoicing/FaktuurKop.h"
#include "invoicing/FaktuurPagina.h"

#include <QtCore/QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tv::printing { class PageCanvas; }

namespace tv::invoicing {

// What the screen hands to the run.
struct FaktuurAanvraag {
    std::int64_t faktuurnummer = 0; // the number shown; the work rows carry it
    QString eigenaar;               // the screen's token: only its own rows are invoiced
    QString datum;                  // the invoice date as shown
    QString referentie;
    QString relnr;
    std::vector<QString> btwPercentages; // the rate of the code at each position of the VAT list
    bool eigenLayout = false;
    std::optional<FaktuurKopRecord> kop;
};

// One line of the invoice with its amounts (zero for a free-text line).
struct FaktuurLijn {
    WerkRegel werk;
    bool vrij = false;
    Currency bruto, netto, korting, kostprijs;
    QString artikelnummer; // the article as stored
    QString grootboek;     // its revenue account
};

struct FaktuurBtwGroep {
    int code = 0;       // the code whose rate the group takes (1, 3 or 5)
    QString tarief;     // the stored rate
    Currency grondslag; // net sum of its lines
    Currency korting;   // discount sum of its lines
    std::optional<Currency> btw; // none for the zero group
};

struct Faktuur {
    std::int64_t nummer = 0;
    QString ordernr;  // the number the work rows carry
    QString eigenaar; // and the token of their screen
    tabellen::RelatieRij relatie;
    QString datum;     // "yyyymmdd"
    QString datumTekst; // as shown
    QString referentie;
    std::vector<FaktuurLijn> regels;
    bool btwOptie = false;
    Currency totaalBruto, totaalNetto;
    std::vector<FaktuurBtwGroep> groepen; // the groups with a net sum, zero, low, high
    Currency kortingNul, kortingLaag, kortingHoog; // of the closing row
    Currency btwLaag, btwHoog;
    Currency nettoTotaal;   // the closing row's net amount
    Currency faktuurTotaal; // including VAT
    Currency omzet, winst;  // whole units, for the relation
    QString sluittekst;
    bool eigenLayout = false;
    std::optional<FaktuurKopRecord> kop;
};

struct FaktuurOpbouw {
    std::optional<Faktuur> faktuur;
    std::optional<common::Weigering> weigering; // a refusal of the run
};
FaktuurOpbouw buildInvoice(Session& s, const FaktuurAanvraag& a);

// Writes the invoice in one transaction and returns nothing, or the refusal (nothing written).
// The invoice's number becomes the one booked. Throws a database error (nothing written).
std::optional<common::Weigering> bookInvoice(Session& s, Faktuur& f);

// The header and totals texts of the invoice, for the page.
FaktuurPaginaKop FaktuurKopVan(const Faktuur& f, std::optional<QImage> logo);
void printInvoice(Session& s, printing::PageCanvas& c, const Faktuur& f, const std::optional<QImage>& logo);

// The amounts of one article line as every invoice prints them: gross = quantity x price x
// price factor, net after the discount percentage when one is given, each rounded to cents
// (halves away from zero); the discount is gross - net.
struct RegelBedragen {
    Currency bruto, netto, korting;
};
RegelBedragen RegelBedragenVan(const Session& s, double aantal, Currency prijs, double prijsPer,
                               const QString& kortingPercentage);

inline const QString RelatieWegTekst = QStringLiteral("De relatie is niet meer aanwezig; de factuur is niet gemaakt.");
QString ArtikelWegTekst(const QString& artnr);
QString GeenPercentageTekst(int code);
inline const QString GeboektNietGedruktTekst =
    QStringLiteral("De factuur is geboekt, maar kon niet worden afgedrukt. U kunt de factuur opnieuw afdrukken als "
                   "kopiefactuur.");
inline const QString NietGemaaktTekst = QStringLiteral("De factuur is niet gemaakt.");

} // namespace tv::invoicing
