// The preview window "Afdrukvoorbeeld": pages through the stored pages of a preview run,
// scrolls the page, and is left either with its print command (PrintStatus true: the print
// dialog then runs the report again on the printer) or otherwise.
#pragma once

#include "common/Schermklassen.h"

#include <QtWidgets/QDialog>
#include <array>

class QScrollBar;

namespace tv::printing {

using common::Session;

class PreviewCanvas;
class PrintService;

class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    frmPrintPreview(Session& s, PrintService& p, PreviewCanvas& canvas, QWidget* parent = nullptr);
    ~frmPrintPreview() override;

    // True when the window was left with its print command.
    bool PrintStatus() const { return printStatus_; }
    int GetoondePagina() const { return getoond_; }
    int TotaalPaginas() const { return totaal_; }
    int VerticaalBereik() const { return vBereik_; }
    int HorizontaalBereik() const { return hBereik_; }
    bool HorizontaalScrollen() const { return hScrollen_; }
    // The page frame's top and left in twips, in the window's frame of reference.
    int frameTop() const { return frameTop_; }
    int frameLeft() const { return frameLeft_; }

    void SetiTotalPages(int aantal);
    void SetButtons(int welkePagina);
    void DisplayOnScreen(int nummer);

    // Tool bar buttons by their index 1 to 8 (2 and 7 are separators).
    QAction* toolbarButton(int index) const { return knop_[index]; }
    QScrollBar* vScroll() const { return vScroll_; }
    QScrollBar* hScroll() const { return hScroll_; }
    QToolButton* cmdUp() const { return cmdUp_; }
    QToolButton* cmdDown() const { return cmdDown_; }
    QString statusPanel(int n) const;
    // The shown page as drawn on screen.
    QPixmap huidigePagina() const;

    void reject() override;
    void done(int r) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void toolbarClick(int index);
    void volgende();
    void vorige();
    void naarPagina(int pagina);
    void verticaal(int v);
    void horizontaal(int v);
    bool toets(int key);
    void plaats();
    int px(double twips) const;

    Session& s_;
    PrintService& p_;
    PreviewCanvas& canvas_;
    bool printStatus_ = false;
    int getoond_ = 1;
    int totaal_ = 0;
    int vBereik_ = 0;
    int hBereik_ = 0;
    bool hScrollen_ = false;
    int frameTop_ = 1020;
    int frameLeft_ = 0;
    int frameBreedte_ = 0;
    int frameHoogte_ = 0;
    bool gesloten_ = false;

    std::array<QAction*, 9> knop_{};
    QWidget* pageArea_ = nullptr;
    QWidget* pictPageContainer_ = nullptr;
    QLabel* pictCurrentPage_ = nullptr;
    QWidget* pictShadow_ = nullptr;
    QWidget* pictVScroll_ = nullptr;
    QWidget* pictHScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QToolButton* cmdUp_ = nullptr;
    QToolButton* cmdDown_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
};

} // namespace tv::printing
