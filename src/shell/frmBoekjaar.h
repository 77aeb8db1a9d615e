// The administration and fiscal-year chooser: lists the administrations from the year
// folders, the years of the one picked, and opens, adds, changes or deletes.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

namespace tv::shell {

using common::Session;

class frmBoekjaar : public QDialog {
    Q_OBJECT
public:
    explicit frmBoekjaar(Session& s, QWidget* parent = nullptr);

    // True once Openen recorded a choice; the database of that year is then open.
    bool KeuzeGemaakt() const { return keuzeGemaakt_; }
    // True when the chooser was left in a way that ends the program.
    bool ProgrammaBeeindigen() const { return beeindigen_; }

    QTableView* lvwAdministratie() const { return lvwAdministratie_; }
    QTableView* lvwBoekjaren() const { return lvwBoekjaren_; }

    void FillAdministratieList();
    void FillBoekjarenList(const QString& nr);

    void Openen();
    void Toevoegen();
    void Wijzigen();
    void Verwijderen();
    void Afsluiten();

    void reject() override; // Esc: the window's cancel button is Afsluiten

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The selected row of each list, or -1.
    int gekozenAdministratie() const;
    int gekozenJaar() const;

    Session& s_;
    common::RapportLijstModel* administraties_;
    common::RapportLijstModel* boekjaren_;
    QTableView* lvwAdministratie_;
    QTableView* lvwBoekjaren_;
    QPushButton* cmdClose_;
    QPushButton* cmdAddNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    QPushButton* cmdExit_;
    bool keuzeGemaakt_ = false;
    bool beeindigen_ = false;
};

} // namespace tv::shell
