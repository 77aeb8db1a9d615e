// frmRelatiesJaarwerk: "Eindejaarsverwerking relatiegegevens", the year-end roll-over of the
// relations' turnover and margin, with its counts and sums, run once after a question.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

#include <array>

namespace tv::relations {

using common::Session;

class frmRelatiesJaarwerk : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatiesJaarwerk(Session& s, QWidget* parent = nullptr);
    ~frmRelatiesJaarwerk() override;

    QLineEdit* usertext(int i) const { return Usertext[std::size_t(i)]; }
    QProgressBar* ProgressBar = nullptr;
    QPushButton* cmdExecute = nullptr;
    QPushButton* cmdClose = nullptr;

    bool bezig() const { return bezig_; }

    void cmdExecute_Click();
    void cmdClose_Click();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();

    Session& s_;
    std::array<QLineEdit*, 7> Usertext{};
    QString boekjaar_;
    bool bezig_ = false;
};

// Opens the form modally (menu entry "ID_Jaarafsluitingrelaties").
void OpenFrmRelatiesJaarwerk(Session& s, QWidget* parent);

} // namespace tv::relations
