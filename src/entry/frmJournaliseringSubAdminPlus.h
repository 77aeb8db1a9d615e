// frmJournaliseringSubAdminPlus: "Verwerken in subadministratie leden", the dialog in which a
// journal-entry line on an account flagged for the own member register is booked as the gift
// of one member, with its payment date. "&Boeking OK!" stores the line's own-member row and
// closes; "&Terug..." may hand the part not booked back to the entry line.
#pragma once

#include "common/Weigering.h"
#include "entry/SubAdminZoekDialoog.h"

namespace tv::entry {

// Opens the dialog for the entry line of `parent` (the journal-entry screen).
void OpenFrmJournaliseringSubAdminPlus(Session& s, QWidget* parent);

class frmJournaliseringSubAdminPlus : public SubAdminZoekDialoog {
    Q_OBJECT
public:
    frmJournaliseringSubAdminPlus(Session& s, SubAdminRegelBron& regel, QWidget* parent = nullptr);

    QLineEdit* datumtext(int = 0) const { return Datumtext0_; }

    void pictLogo_Click() override;
    void cmdOK_Click();

protected:
    // Shows member `regnr` and enables "&Boeking OK!".
    void toonRij(const QString& regnr) override;

private:
    void Form_Load();
    void ZoekLeden(bool automatisch);
    void zetTabVolgorde();
    void datumBinnen(bool tab);
    std::optional<common::Weigering> datumVerlaten();

    QLineEdit* Datumtext0_ = nullptr;
    QString lidGetoond_;
    bool datumGetypt_ = false; // the payment date is in its typing form "ddmmyyyy"
};

} // namespace tv::entry
