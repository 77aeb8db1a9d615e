// frmOrderRelgegevens: "Relatiegegevens", the dialog in which a relation is looked up by name,
// number, postcode with house number or town and picked; the picked number goes back in
// DialoogVelden(99). The opener hands over the text to look for (DialoogContext) and the key
// to show first (FormOpdracht). The window keeps its state, size and place per machine.
#pragma once

#include "common/Schermklassen.h"
#include "relations/OrderRelgegevens.h"

#include <QtWidgets/QDialog>

namespace tv::relations {

class frmOrderRelgegevens : public QDialog {
    Q_OBJECT
public:
    explicit frmOrderRelgegevens(Session& s, QWidget* parent = nullptr);
    ~frmOrderRelgegevens() override;

    QLineEdit* userText(int = 0) const { return UserText_; }
    QComboBox* userCombo(int = 0) const { return UserCombo_; }
    QToolButton* pictLogo() const { return pictLogo_; }
    QTableView* lvwSelectie() const { return lvwSelectie_; }
    common::RapportLijstModel* lijst() const { return lijst_; }
    QString statusTekst() const;
    bool bezig() const { return bezig_; }

    // One search; `getypt` false is the search made while loading.
    void SearchRelaties(bool getypt);
    void RestoreVensterPositie();

    // The window place in twips, as stored at the close.
    struct Plaats {
        int state = 0, x = 0, y = 0, breedte = 0, hoogte = 0;
    };
    Plaats vensterPlaats() const;

    void done(int r) override;
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void zoekGetypt(bool eersteRijKiezen);
    void kies(bool sluiten);
    void zetStatus(const QString& t);
    void bewaarVensterPlaats();

    Session& s_;
    QLineEdit* UserText_ = nullptr;
    QComboBox* UserCombo_ = nullptr;
    QToolButton* pictLogo_ = nullptr;
    QTableView* lvwSelectie_ = nullptr;
    common::RapportLijstModel* lijst_ = nullptr;
    QLabel* status_ = nullptr;
    QString laatsteZoektekst_;
    QString indexNaam_;
    bool bezig_ = false;
    bool stopVerzoek_ = false;
    bool afgebroken_ = false;
    bool laden_ = false;
    bool leegBijLaden_ = false;
    bool eersteFocus_ = false;
    bool sluitNaVullen_ = false;
    bool geborgen_ = false;
};

// Opens the dialog modally.
void OpenFrmOrderRelgegevens(Session& s, QWidget* parent);

} // namespace tv::relations
