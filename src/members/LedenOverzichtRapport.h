// The prints of the member overview: the member list "Ledenoverzicht [Landscape]" (the run's
// rows under a heading that repeats the run's selection, then its totals) and the address
// labels "Etiketten" (one label per row, by the shared label routine). Both print the result of
// the last run as it was made, whatever the screen's choices show since.
#pragma once

#include "printing/Report.h"

namespace tv::members {

using common::Session;

struct LedenOverzichtResultaat;
struct LedenOverzichtRegel;

// The name as the member list prints it: the name part, a blank and the surname with a
// prefix written after a "/" put in front ("Jansen" and "Piet": "Piet Jansen"; "Berg/van der"
// and "Piet": "Piet van der Berg"; without a name part " Jansen").
QString DrukNaam(const LedenOverzichtRegel& r);

class LedenOverzichtRapport : public printing::Report {
public:
    LedenOverzichtRapport(Session& s, const LedenOverzichtResultaat& r) : s_(s), r_(r) {}

    QString reportKey() const override { return QStringLiteral("ledenoverzicht"); }
    QStringList layouts() const override
    {
        return {QStringLiteral("Ledenoverzicht [Landscape]"), QStringLiteral("Etiketten")};
    }
    // Labels need their sheet set up before any output (a PDF's name, a preview) is opened.
    bool prepare(printing::PrintService& p, int iMethod, bool blnPrintPreview, QWidget* parent) override;
    void Afdrukken(printing::PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;

private:
    void ledenlijst(printing::PrintService& p);
    void etiketten(printing::PrintService& p);

    Session& s_;
    const LedenOverzichtResultaat& r_;
};

} // namespace tv::members
