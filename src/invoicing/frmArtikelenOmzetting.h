// "Eindejaarsverwerking van artikelgegevens" (frmArtikelenOmzetting): the year-end roll-over of
// the article figures, with the counts and sums of the run.
#pragma once

#include "common/Foutafhandeling.h"
#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::invoicing {

using common::Session;

class frmArtikelenOmzetting : public QDialog {
    Q_OBJECT
public:
    explicit frmArtikelenOmzetting(Session& s, QWidget* parent = nullptr);
    ~frmArtikelenOmzetting() override;

    QLineEdit* usertext(int i) const { return Usertext.at(std::size_t(i)); }
    std::array<QLineEdit*, 7> Usertext{};
    QProgressBar* ProgressBar = nullptr;
    QPushButton *cmdExecute = nullptr, *cmdClose = nullptr;
    bool bezig() const { return bezig_; }

    void cmdExecute_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void bouw();
    void laden();

    Session& s_;
    common::Handelaar handel_;
    bool bezig_ = false;
};

// Opens the screen modally (menu entry "ID_Jaarafsluitingartikelen").
void OpenFrmArtikelenOmzetting(Session& s, QWidget* parent);

} // namespace tv::invoicing
