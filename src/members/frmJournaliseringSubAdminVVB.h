// frmJournaliseringSubAdminVVB: "Verwerken in subadministratie - VVB ledenadministratie", the
// dialog in which the amount of a journal-entry line on an account of the linked member
// administration is spread over members' pledges per fund, year and month. It finds members
// (by the line's reference when it opens, or by a search key), shows the chosen member's
// details, the pledged, paid and open amount per fund and the month tiles of a fund, proposes
// an amount and a month, books amounts as the line's member rows, and hands back what is not
// booked when it is left.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "entry/LedenKoppeling.h"
#include "entry/SubAdminZoekDialoog.h"
#include "members/JournaliseringSubAdminVVB.h"

#include <array>
#include <memory>

namespace tv::members {

using common::Session;

// Opens the dialog for the entry line of `parent` (the journal-entry screen, whose link with
// the member database is open).
void OpenFrmJournaliseringSubAdminVVB(Session& s, QWidget* parent);

// The dialog's state.
struct VVBDialoogStaat {
    QString LidSleutel;
    int GekozenJaar = 0;
    Currency MutatieBedrag;
    Currency GeboektBedrag;
    QString MutatieTeken;
    QString BetaaldeMaanden = QStringLiteral("------------");
    bool Bezig = false;
    bool StopGevraagd = false;
    bool EersteFocus = false;
};

class frmJournaliseringSubAdminVVB : public entry::SubAdminZoekDialoog {
    Q_OBJECT
public:
    frmJournaliseringSubAdminVVB(Session& s, entry::SubAdminRegelBron& regel, const common::LedenDbInfo& koppeling,
                                 QWidget* parent = nullptr);
    ~frmJournaliseringSubAdminVVB() override;

    // The state, with the busy and first-focus flags and the amount the dialog base keeps.
    VVBDialoogStaat staat() const;
    const LedenSchema& schema() const { return schema_; }
    QComboBox* betaalwijze() const { return Usercombo1_; }
    QLineEdit* datumtext() const { return DatumText0_; }
    QPlainTextEdit* txtAdres() const { return txtAdres_; }
    QTableView* lvwBetaling() const { return lvwBetaling_; }
    common::RapportLijstModel* fondsen() const { return fondsModel_; }
    QPushButton* cmdBetalingen(int i) const { return tegels_[std::size_t(i)]; }
    QFrame* pictGeenPersoon() const { return pictGeenPersoon_; }
    QLabel* lblGeenFakturen() const { return lblGeenFakturen_; }
    QLabel* lblJaar() const { return lblJaar_; }
    QLabel* pictLetop() const { return pictLetop_; }
    QToolButton* upDown(bool op) const { return op ? jaarOp_ : jaarNeer_; }

    void pictLogo_Click() override;
    void cmdAnnuleren_Click() override;
    void reject() override;
    void UitlezenFondsen();
    void ToonGeenPersoon(const QString& tekst = {});
    void ToonLidGegevens(const QString& lidSleutel);
    void lvwBetaling_ItemClick();
    void UpDown_Change(int stap);
    // "&Boeking OK!": books the amount on the member's pledge for the entry line, shows the
    // member again, what is left to book and the line's reference "VVB (n)".
    void cmdOK_Click();

protected:
    void toonRij(const QString& tag) override { ToonLidGegevens(tag); }
    void escTijdensBezig() override { st_.StopGevraagd = true; }
    bool eigenToets(QObject* o, QKeyEvent* k) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Load();
    void ZoekLeden(int modus);
    void UitlezenToezeggingen();
    void ToonMaandBetalingen(int fonds);
    // What is left to book into "Te boeken:"; true when that is nothing.
    bool zetTeBoekenVeld();
    BoekingInvoer boekingInvoer() const;
    void herzieOK();
    void bedragBinnen(bool tab);
    void bankBinnen();
    std::optional<common::Weigering> bankVerlaten();
    void bankGiroBewerkbaar(bool aan);
    void leesBoekingen();
    int gekozenFonds() const;
    bool fondsGekozen() const;
    void plaatsOverlay();

    std::unique_ptr<db::Database> leden_;
    LedenSchema schema_;
    QString pad_;
    VVBDialoogStaat st_;
    std::vector<Fonds> fondslijst_;
    std::optional<LidBoekingen> boekingen_;
    std::array<Tegelkleur, 12> kleuren_{};

    QComboBox* Usercombo1_ = nullptr;
    bool betaalwijzen_ = false; // the product's list of payment methods was found
    // Chooses the payment method of the chosen fund (when there is a list to choose from).
    void toonBetaalwijze();
    QLineEdit* DatumText0_ = nullptr;
    QPlainTextEdit* txtAdres_ = nullptr;
    QTableView* lvwBetaling_ = nullptr;
    common::RapportLijstModel* fondsModel_ = nullptr;
    std::array<QPushButton*, 12> tegels_{};
    QFrame* pictGeenPersoon_ = nullptr;
    QLabel* lblGeenFakturen_ = nullptr;
    QLabel* lblJaar_ = nullptr;
    QLabel* pictLetop_ = nullptr;
    QToolButton* jaarOp_ = nullptr;
    QToolButton* jaarNeer_ = nullptr;
    bool bankBewerken_ = false;
};

} // namespace tv::members
