// frmOrderNotitie: the note of the relation of the invoice being entered, read and changed in
// one text box; "Wijzigingen opslaan..." stores it (and is off until the text changes), the
// other way out stores nothing.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

namespace tv::relations {

using common::Session;

// Opens the note of the relation whose number the opening form carries as its property
// "RelatieNr" (invoice entry, which sets AanroepNotitieAdres first).
void OpenFrmOrderNotitie(Session& s, QWidget* parent);

class frmOrderNotitie : public QDialog {
    Q_OBJECT
public:
    frmOrderNotitie(Session& s, QString relnr, QWidget* parent = nullptr);

    QPlainTextEdit* Relmemo = nullptr;
    QLabel *Label1 = nullptr, *Label9 = nullptr;
    QPushButton *cmdSaveChange = nullptr, *cmdTerug = nullptr;

private:
    void cmdSaveChange_Click();

    Session& s_;
    QString relnr_;
    bool gevonden_ = false;
    bool laden_ = false;
};

} // namespace tv::relations
