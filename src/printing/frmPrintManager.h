// The print dialog "Afdrukbeheer": lists the layouts a report offers, lets the person
// choose a printer and a number of copies, and runs the chosen layout on the printer or in
// the preview through the report's Afdrukken.
#pragma once

#include "common/BezigDialoog.h"
#include "common/Schermklassen.h"

#include <array>
#include <exception>
#include <memory>

namespace tv::common { class Voortgangspomp; }

namespace tv::printing {

using common::BezigDialoog;
using common::Session;

class PrintService;
class Report;

// The layouts of PrintKeuzes entries 1 to 11, up to the first empty one.
QStringList LayoutLijst(const std::array<QString, 12>& printKeuzes);
// Fills PrintKeuzes with the report's layouts (at most 11) after emptying entries 1 to 11.
void VulPrintKeuzes(Session& s, const Report& r);
// 2 (landscape) when the layout's text holds "Landscape", else 1.
int OrientatieVanLayout(const QString& layout);
// The number of copies a text asks for: the number at its start ("." as decimal point,
// rounded with halves to even), 0 when it begins with no number. False in `binnenBereik`
// when the number does not fit a 16-bit integer.
int AantalKopieenVan(const QString& text, bool* binnenBereik = nullptr);

class frmPrintManager : public BezigDialoog {
    Q_OBJECT
public:
    frmPrintManager(Session& s, Report& r, QWidget* parent = nullptr);
    ~frmPrintManager() override;

    void UpdatePercentage(int iNewPerc);
    bool IsPrintPreview() const { return VoorbeeldModus; }
    bool bezig() const override { return Bezig; }
    int AantalKopieen() const { return aantalKopieen_; }
    const QString& GekozenPrinter() const { return gekozenPrinter_; }

    QListWidget* lstAfdrukken() const { return lst_; }
    QComboBox* userCombo() const { return combo_; }
    QLineEdit* userText(int i) const { return i == 0 ? kopieen_ : nullptr; }
    QPushButton* cmdPrint() const { return print_; }
    QPushButton* cmdPrintVoorbeeld() const { return voorbeeld_; }
    QPushButton* cmdAnnuleren() const { return sluiten_; }
    QProgressBar* progressBar() const { return progress_; }

    void done(int r) override;

private:
    void afdrukken(bool voorbeeld);
    void stapKopieen(int delta);
    void foutmelding(const std::exception* fout);

    Session& s_;
    Report& report_;
    PrintService& p_;
    bool Bezig = false;
    bool VoorbeeldModus = false;
    int aantalKopieen_ = 1;
    QString gekozenPrinter_;
    QString startPrinter_;
    bool ontladen_ = false;

    QListWidget* lst_ = nullptr;
    QComboBox* combo_ = nullptr;
    QLineEdit* kopieen_ = nullptr;
    QToolButton* op_ = nullptr;
    QToolButton* neer_ = nullptr;
    QProgressBar* progress_ = nullptr;
    // The bar follows every report; the window paints at most every 50 ms of a run.
    std::unique_ptr<common::Voortgangspomp> pomp_;
    QPushButton* print_ = nullptr;
    QPushButton* voorbeeld_ = nullptr;
    QPushButton* sluiten_ = nullptr;
};

} // namespace tv::printing
