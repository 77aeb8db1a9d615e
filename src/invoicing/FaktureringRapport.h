// The print of the invoicing run: the invoice goes straight to the current printer (or a PDF
// file, whose name is asked before anything is booked), and the booking is made once the
// output has started, before the page is drawn. The outcome says what the screen shows.
#pragma once

#include "invoicing/Faktureren.h"
#include "printing/Report.h"

#include <QtGui/QImage>
#include <optional>

class QWidget;

namespace tv::invoicing {

class FaktureringRapport : public printing::Report {
public:
    FaktureringRapport(Session& s, Faktuur& f, std::optional<QImage> logo);
    QString reportKey() const override { return QStringLiteral("faktuur"); }
    QStringList layouts() const override { return {QStringLiteral("Factuur")}; }
    QString pdfKenmerk(int) const override { return QString::number(f_.nummer); }
    // The preview draws the invoice only; the print books the invoice, then draws it. A refusal
    // ends the run without a document.
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

    bool geboekt = false;
    std::optional<common::Weigering> weigering;

private:
    Session& s_;
    Faktuur& f_;
    std::optional<QImage> logo_;
};

struct FaktureringUitkomst {
    enum class Soort {
        NietsTeDoen,        // no work rows
        Geweigerd,          // a check refused: nothing written
        Afgebroken,         // the preview closed without printing, the printer did not start or the file
                            // choice was cancelled: nothing written
        Mislukt,            // the booking failed: nothing written
        Geboekt,            // booked and printed
        GeboektNietGedrukt, // booked; the print failed
    } soort = Soort::NietsTeDoen;
    QString melding;
    std::int64_t nummer = 0; // the number booked
};
// The whole run: build and check, open the output, book, print.
FaktureringUitkomst Faktureren(Session& s, const FaktuurAanvraag& a, QWidget* parent = nullptr);

} // namespace tv::invoicing
