// The invoice page: every invoice the program prints (the invoicing run, the copy invoice
// and the test invoice of the own letterhead) is drawn with these steps, straight on a page
// canvas in twips from the printable area's top-left corner, in "Tahoma":
//
//   PrintFaktuurKop      the letterhead (own layout) or a blank top, the invoice and delivery
//                        address blocks from y 3270, the title, the two rows of invoice data
//                        and the column heads, each block between rules (PrintFaktuurLijn);
//   PrintFaktuurRegel    one invoice line (an article line with its four amounts, or a
//                        free-text line);
//   PrintFaktuurTotalen  the closing block from ScaleHeight - 4250: subtotal, one line per
//                        VAT group, the invoice amount, the payment reference and the
//                        closing text;
//   FaktuurNieuwePagina  a new page.
//
// Amounts are right-aligned at their column's x + 855, measured in Tahoma 8.25 regular.
#pragma once

#include "invoicing/FaktuurKop.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <optional>
#include <vector>

namespace tv::common { class Session; }
namespace tv::tabellen { struct RelatieRij; }
namespace tv::printing { class PageCanvas; }

namespace tv::invoicing {

// The width of the column an amount is right-aligned in, and the font it is measured in.
inline constexpr int BedragKolomBreedte = 855;
inline constexpr int SlotblokHoogte = 4250; // the closing block starts this far above the page bottom

// One address block: name, contact, the street line (street and house number) and the place
// line (postcode and place).
struct FaktuurAdres {
    QString naam, kontakt, straat, plaats;
};

// A relation's invoice address (the left block) and company address (the right block): the
// name with its prefix in front, the street with the house number, the postcode in its display
// form with the place.
FaktuurAdres FaktuurAdresVan(const tabellen::RelatieRij& r);
FaktuurAdres VerzendAdresVan(const tabellen::RelatieRij& r);

// The contact lines of the own letterhead that are not blank, in their order: "Telnr.: ",
// "Faxnr.: ", "Banknr.: " (the account without its separators) and "Gironr.: " with the value.
QStringList BriefhoofdContactRegels(const FaktuurKopRecord& h);
// The height in twips of the letterhead's lines as the invoice pages print them: `kopRegels`
// lines at the name's size (the empty ones above it and the name), then at 10 points an empty
// line, the address, the postcode with the town and the contact lines.
double BriefhoofdRegelsHoogte(printing::PageCanvas& c, const FaktuurKopRecord& h, int kopRegels);

// What the header of one invoice prints.
struct FaktuurPaginaKop {
    bool eigenLayout = false;
    std::optional<FaktuurKopRecord> kop; // the own letterhead
    std::optional<QImage> logo;          // loaded only for the own layout
    FaktuurAdres faktuuradres;           // left: the invoice address
    FaktuurAdres verzendadres;           // right, under "Verzendadres:": the company address
    QString faktuurnummer;
    QString relnr;
    QString datum;      // as shown
    QString referentie;
    QString vertegenwoordiger = QStringLiteral("intern");
    // The texts that differ between the invoice and its copy and test pages.
    QString factuuradresLabel = QStringLiteral("factuuradres:");
    QString factuurnummerLabel = QStringLiteral("factuurnummer");
    QString titel = QStringLiteral("FACTUUR");
    QString tav = QStringLiteral("t.a.v. "); // before each contact
    // Above 0 (the copy) the page begins with that many empty 10-point lines and the address
    // blocks follow right under them; otherwise they stand at y 3270.
    int legeRegelsBoven = 0;
};

// A rule from x 250 to ScaleWidth - 500 at the pen's y.
void PrintFaktuurLijn(printing::PageCanvas& c);
// The header of page `pagina` (1 for the first). A following page of a long invoice (`vervolg`)
// leaves out the letterhead and the address blocks and starts at the page's top. Leaves the
// pen at the left edge, one blank line under the last rule, Tahoma 8, not bold.
void PrintFaktuurKop(printing::PageCanvas& c, const FaktuurPaginaKop& k, int pagina, bool vervolg = false);
void FaktuurNieuwePagina(printing::PageCanvas& c);

// Prints the text so that it ends at x + 855 (measured in Tahoma 8.25 regular), staying on the
// line unless `eindeRegel`.
void PrintRechts(printing::PageCanvas& c, int x, const QString& tekst, bool eindeRegel = false);

// One invoice line as printed.
struct FaktuurPaginaRegel {
    bool vrij = false;
    QString artnr, aantal, eenheid, omschrijving1, omschrijving2;
    QString stuksprijs, bruto, korting, netto; // "####0.00"
    bool bedragenLinks = false; // the test line: the amounts start at their columns' x
};
// The height the line takes, to see whether it still fits above the closing block.
double FaktuurRegelHoogte(const FaktuurPaginaRegel& r);
void PrintFaktuurRegel(printing::PageCanvas& c, const FaktuurPaginaRegel& r);

// One line of the VAT groups: "BTW 19,00 % over", its base and, for the low and high
// groups, its VAT. The copy prints its own label ("BTW  6,00 %") with " over", the base and
// the VAT of every group.
struct FaktuurBtwRegel {
    QString tarief; // "19,00"
    QString grondslag;
    std::optional<QString> btw;
    QString label;
};
// The closing block of the invoice, of its copy (the subtotal always, the label and VAT of each
// group, "FACTUURBEDRAG" with "€ " before the amount, four empty lines) or of the test page
// (only the amount, as a plain text at 9700).
enum class FaktuurSlot { Factuur, Kopie, Test };
struct FaktuurPaginaTotalen {
    FaktuurSlot soort = FaktuurSlot::Factuur;
    bool btwOptie = false;
    QString subtotaal;
    std::vector<FaktuurBtwRegel> btwRegels;
    QString faktuurbedrag;
    QString betalingskenmerk; // "345 / 10001"
    QString sluittekst;       // empty: none
    bool betalingVet = true;  // "BIJ BETALING S.V.P. VERMELDEN:" in bold
};
void PrintFaktuurTotalen(printing::PageCanvas& c, const FaktuurPaginaTotalen& t);

// An amount as the invoice prints it: "####0.00" with the session's decimal separator.
QString FaktuurBedrag(const common::Session& s, Currency c);

} // namespace tv::invoicing
