// frmSluitregelFakturen: "Sluitregel voor facturen", the free text printed under every
// invoice (menu entry "ID_Sluitregelfakturen").
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>

namespace tv::invoicing {

using common::Session;

class frmSluitregelFakturen : public QDialog {
    Q_OBJECT
public:
    explicit frmSluitregelFakturen(Session& s, QWidget* parent = nullptr);

    QPlainTextEdit* memoText(int = 0) const { return MemoText_; }
    QPushButton* cmdSave() const { return cmdSave_; }
    QPushButton* cmdClose() const { return cmdClose_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void cmdSave_Click();
    void MemoText_GotFocus(Qt::FocusReason reden);

    Session& s_;
    QPlainTextEdit* MemoText_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    bool EersteFocus = true;
};

// Opens the screen modally.
void OpenFrmSluitregelFakturen(Session& s, QWidget* parent);

} // namespace tv::invoicing
