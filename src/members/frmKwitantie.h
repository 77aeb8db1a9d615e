// frmKwitantie, "Kwitantie": the texts of the receipt letters for the members of a
// contributions run of the member overview, and their printing ("Kwitanties"). Opened by the
// overview with the result of its last run; the texts and the chosen font live only as long
// as the screen, and nothing is stored.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"
#include "common/Weigering.h"
#include "members/KwitantieRapport.h"

#include <QtWidgets/QDialog>

#include <array>

namespace tv::members {

struct LedenOverzichtResultaat;

void OpenFrmKwitantie(Session& s, const LedenOverzichtResultaat& r, QWidget* parent);

class frmKwitantie : public QDialog {
    Q_OBJECT
public:
    frmKwitantie(Session& s, const LedenOverzichtResultaat& r, QWidget* parent = nullptr);
    ~frmKwitantie() override;

    // Usertext(0) to (4) are one line, (5) to (7) several.
    QLineEdit* usertext(int i) const { return Usertext.at(std::size_t(i)); }
    QPlainTextEdit* tekstvak(int i) const { return Tekstvak.at(std::size_t(i - 5)); }

    std::array<QLineEdit*, 5> Usertext{};
    std::array<QPlainTextEdit*, 3> Tekstvak{};
    QLineEdit* Datumtext0 = nullptr;
    QLabel* Header = nullptr;
    QPushButton *cmdFont = nullptr, *cmdPrinten = nullptr, *cmdClose = nullptr, *cmdZoeken = nullptr;

    // The texts the letters print, as the fields hold them now.
    KwitantieTeksten teksten() const;
    KwitantieRapport& rapport() { return rapport_; }
    // The print protocol's report procedure (report key "kwitanties").
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

private:
    void bouw();
    void cmdFont_Click();
    void cmdZoeken_Click();
    void cmdPrinten_Click();
    void Datumtext_GotFocus(bool tab);
    std::optional<common::Weigering> Datumtext_Validate();

    Session& s_;
    common::Handelaar handel_{s_, this, QStringLiteral("Kwitantie")};
    common::Veldregels* regels_ = nullptr;
    // The date field is being edited: it shows its eight digits.
    bool datumBewerken_ = false;
    printing::FontSpec kwitantieFont_;
    QColor kwitantieKleur_;
    KwitantieRapport rapport_;
};

} // namespace tv::members
