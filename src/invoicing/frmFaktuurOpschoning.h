// The two clean-up screens of the invoicing data: frmVerwijderenFaktuurHistorie ("Verwijderen
// van factuurhistorie gegevens") and frmRelatiesFaktuurReorg ("Verwijderen van betaalde
// factuurgegevens"). A year, the counts of what is there and of what was removed, a progress
// bar, "&Uitvoeren" and "&Sluiten"; the counts change only once a removal has been committed.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <vector>

namespace tv::invoicing {

using common::Session;

// What both screens are made of: the year box Usertext(0) and the count boxes after it.
class JaarOpschoning : public QDialog {
    Q_OBJECT
public:
    std::vector<QLineEdit*> Usertext;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* cmdUitvoeren = nullptr; // cmdControleren or cmdExecute
    QPushButton* cmdClose = nullptr;
    bool Bezig() const { return bezig_; }

protected:
    JaarOpschoning(Session& s, QWidget* parent, const char* naam, const QString& kop, const char* uitvoerNaam,
                   const std::vector<QString>& tellers);
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    virtual void uitvoeren() = 0;

    Session& s_;
    common::Handelaar handel;
    bool bezig_ = false;
};

class frmVerwijderenFaktuurHistorie : public JaarOpschoning {
    Q_OBJECT
public:
    explicit frmVerwijderenFaktuurHistorie(Session& s, QWidget* parent = nullptr);
    void DisableVerwijderen();

private:
    void uitvoeren() override;
};

class frmRelatiesFaktuurReorg : public JaarOpschoning {
    Q_OBJECT
public:
    explicit frmRelatiesFaktuurReorg(Session& s, QWidget* parent = nullptr);

private:
    void uitvoeren() override;
};

// The openers (menu entries "ID_Verwijderenfaktuurhistorie" and "ID_Reorg.fakturen/betalingen").
void OpenFrmVerwijderenFaktuurHistorie(Session& s, QWidget* parent);
void OpenFrmRelatiesFaktuurReorg(Session& s, QWidget* parent);

} // namespace tv::invoicing
