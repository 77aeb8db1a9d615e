// frmRelatiesBedrijfadres: the relation register's details dialog. It shows and edits the
// company, contact and invoice addresses and the general data that the register put in the
// dialog values, and hands them back there on "OK"; "&Annuleren" and the close box leave
// the dialog values as they were.
#pragma once

#include "relations/Adresdialoog.h"

namespace tv::relations {

class frmRelatiesBedrijfadres : public Adresdialoog {
    Q_OBJECT
public:
    explicit frmRelatiesBedrijfadres(Session& s, QWidget* parent = nullptr);
    void Laden();

    QPushButton *cmdOK, *cmdAnnuleren;

private:
    void cmdOK_Click();
};

} // namespace tv::relations
