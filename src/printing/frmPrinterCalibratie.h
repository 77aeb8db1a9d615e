// "Calibreren van acceptgiro's en OCR-regel": the corrections per form place of an
// acceptgiro sheet, a sample sheet with the corrections typed so far, and storing them.
#pragma once

#include "common/Schermklassen.h"
#include "printing/Report.h"

#include <QtWidgets/QDialog>
#include <array>

namespace tv::printing {

using common::Session;

// The sample sheet: three forms on one page.
class PrinterCalibratieReport : public Report {
public:
    QString reportKey() const override { return QStringLiteral("printercalibratie"); }
    QStringList layouts() const override { return {QStringLiteral("Voorbeeld acceptgiro")}; }
    void Afdrukken(PrintService& p, int iMethod, int num_copies, bool blnPrintPreview) override;
};

// What a typed key becomes in a correction field: the key itself, another character, or
// nothing (an empty text). `selectie` is true when text is selected; `cursor` moves when
// the key only steps over the decimal separator.
QString CorrectieToets(const Session& s, const QString& veld, int& cursor, bool selectie, const QString& toets);

class frmPrinterCalibratie : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinterCalibratie(Session& s, QWidget* parent = nullptr);
    QLineEdit* userText(int i) const { return velden_[i]; }
    QPushButton* cmdReset() const { return reset_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdOK() const { return ok_; }
    QPushButton* cmdAnnuleren() const { return annuleren_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void naarTabel();
    void wijziging(int i);
    Session& s_;
    std::array<QLineEdit*, 6> velden_{};
    QPushButton* reset_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* annuleren_ = nullptr;
    bool eersteFocus_ = true;
    bool inOpmaak_ = false;
};

} // namespace tv::printing
