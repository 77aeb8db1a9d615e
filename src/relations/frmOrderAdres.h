// frmOrderAdres: invoice entry's address dialog. It shows the company, contact and invoice
// addresses of the relation chosen in invoice entry from RelatieGegevens and writes the
// changes back into that relation ("Wijzigingen opslaan...").
#pragma once

#include "relations/Adresdialoog.h"

namespace tv::relations {

// Opens the dialog modally for the relation `relnr` (the opener named "frmOrderAdres" takes
// it from the calling form's property "RelatieNr").
void OpenFrmOrderAdres(Session& s, QWidget* parent, const QString& relnr);

class frmOrderAdres : public Adresdialoog {
    Q_OBJECT
public:
    frmOrderAdres(Session& s, QString relnr, QWidget* parent = nullptr);
    void Laden();

    QPushButton* cmdSaveChange;
    QPushButton* cmdTerug;

private:
    void cmdSaveChange_Click();
    void cmdTerug_Click();
    bool zoekRelatie();

    QString relnr_;
    bool gevonden_ = false;
};

} // namespace tv::relations
