// The test invoice of the letterhead screen ("Testfaktuur printen..."): one portrait page in
// the own layout, straight on the current printer (a PDF file name is asked when that is the
// PDF entry): the letterhead band with the logo, then the invoice page with fixed test values
// and the closing text of invoices.
#pragma once

#include "invoicing/FaktuurKop.h"

#include <QtCore/QDate>
#include <QtCore/QSize>
#include <QtGui/QImage>
#include <optional>

class QWidget;

namespace tv::common { class Session; }
namespace tv::printing { class PageCanvas; }

namespace tv::invoicing {

using common::Session;

struct TestFaktuur {
    FaktuurKopRecord kop;       // as the screen holds it (read or last saved)
    std::optional<QImage> logo; // the picture the screen shows
    bool onder = false;         // "Adresgegevens onder afbeelding printen" selected
    // The work picture the logo is drawn through, in twips: it keeps the size of the last
    // picture drawn (315 x 255 before the first), and a page without a logo draws it empty.
    QSize pictTemp{315, 255};
    QDate vandaag;
    QString sluittekst;
};

// The letterhead band at the top: the logo, the name, address and contact lines, then the
// empty lines that make up for the contact lines left out. Leaves the pen under them.
void PrintTestBriefhoofd(printing::PageCanvas& c, TestFaktuur& t);
// Draws the page; t.pictTemp takes the size of the logo drawn.
void PrintTestFaktuurPagina(printing::PageCanvas& c, TestFaktuur& t);

// Prints the page on the current printer. False when the print did not start (a cancelled
// file choice, a printer that is not there: nothing printed).
bool PrintTestFaktuur(Session& s, TestFaktuur& t, QWidget* parent = nullptr);

// The date of the test page, "15-mrt-2012".
QString TestFaktuurDatum(const QDate& d);

} // namespace tv::invoicing
