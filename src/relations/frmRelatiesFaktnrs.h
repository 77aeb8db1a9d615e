// frmRelatiesFaktnrs: "Overzicht factuurnummers", every invoice on record for the relation of
// the invoice being entered, paid or not, with its payment and balance; "Specificatie..."
// opens the chosen invoice with its lines. It changes no data.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

namespace tv::relations {

using common::Session;

// Opens the list for the relation whose number the opening form carries as its property
// "RelatieNr" (invoice entry, which sets AanroependForm first).
void OpenFrmRelatiesFaktnrs(Session& s, QWidget* parent);

class frmRelatiesFaktnrs : public QDialog {
    Q_OBJECT
public:
    frmRelatiesFaktnrs(Session& s, QString relnr, QWidget* parent = nullptr);

    QLabel* Label11 = nullptr;
    QTableView* lvwFakturen = nullptr;
    common::RapportLijstModel* lijst = nullptr;
    QPushButton *cmdDetails = nullptr, *cmdTerug = nullptr;

private:
    void lijstKlik();
    void cmdDetails_Click();

    Session& s_;
    QString relnr_;
};

} // namespace tv::relations
