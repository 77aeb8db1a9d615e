// frmAanpassenFaktuurLayout: "Aanpassen factuurlayout met eigen naamsgegevens", the own
// letterhead of invoices in "Faktuurkop.dat" of the year folder (menu entry
// "ID_Aanpassenfaktuurlayout"): name, address, contact numbers, the size and weight of the
// name and a logo with the address beside or under it; "Testfaktuur printen..." prints a test
// invoice in that layout.
#pragma once

#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "invoicing/AanpassenFaktuurLayout.h"

#include <QtCore/QSize>
#include <QtWidgets/QDialog>
#include <map>
#include <optional>

namespace tv::invoicing {

class frmAanpassenFaktuurLayout : public QDialog {
    Q_OBJECT
public:
    explicit frmAanpassenFaktuurLayout(Session& s, QWidget* parent = nullptr);

    QLineEdit* usertext(int i) const { return Usertext_.at(i); }
    QCheckBox* check1() const { return Check1_; }
    QRadioButton* printpositie(int i) const { return Printpositie_[i]; }
    QLabel* faktuurPic() const { return FaktuurPic_; }
    QLabel* lblVoorbeeld() const { return lblVoorbeeld_; }
    QPushButton* cmdPlaatje() const { return cmdPlaatje_; }
    QPushButton* cmdPrintTest() const { return cmdPrintTest_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    // The record the screen holds (as read, or as last saved) and the logo it shows.
    const FaktuurKopRecord& record() const { return FaktuurKopRecord_; }
    const std::optional<QImage>& logo() const { return logo_; }

    // A click on the picture box: choose a logo.
    void FaktuurPic_Click();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void cmdSave_Click();
    void cmdPlaatje_Click();
    void cmdPrintTest_Click();
    void Check1_Click();
    void veldBinnen(QLineEdit* e, bool tab);
    void banknrBinnen(bool tab);
    std::optional<common::Weigering> postcodeVerlaten();
    std::optional<common::Weigering> banknrVerlaten();
    bool Usertext_KeyPress(int i, QKeyEvent* k);
    void toonAfbeelding(const std::optional<QImage>& beeld);
    void kiesPositie(int i);
    void vernieuwVoorbeeld(bool grootteUitVak8);
    FaktuurLayoutVelden velden() const;

    Session& s_;
    std::map<int, QLineEdit*> Usertext_;
    QCheckBox* Check1_ = nullptr;
    QRadioButton* Printpositie_[2] = {nullptr, nullptr};
    QLabel* FaktuurPic_ = nullptr;
    QLabel* lblVoorbeeld_ = nullptr;
    QPushButton* cmdPlaatje_ = nullptr;
    QPushButton* cmdPrintTest_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    common::Veldregels* regels_ = nullptr;

    FaktuurKopRecord FaktuurKopRecord_;
    QString GekozenAfbeelding;
    bool EersteFocus = true;
    std::optional<QImage> logo_;     // the picture FaktuurPic shows
    QSize PictTemp{315, 255};        // the work picture the test print draws the logo through, in twips
    bool doorgeven_ = false;         // a replaced key on its way to the box
};

// Opens the screen modally.
void OpenFrmAanpassenFaktuurLayout(Session& s, QWidget* parent);

} // namespace tv::invoicing
