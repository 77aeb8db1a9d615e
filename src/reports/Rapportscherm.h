// What the report screens build alike: the screen itself with its bold title, the selection
// grid under "Selectiegegevens" with its column of check boxes, the progress row, a selection
// field switched on or off by its check box, and the frame of a screen whose run fills its
// list (Selectielijstscherm).
#pragma once

#include "common/BezigDialoog.h"
#include "common/Foutafhandeling.h"

#include <QtCore/QString>
#include <functional>
#include <initializer_list>
#include <span>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace tv::common {
class RapportLijstModel;
class Session;
class Veldregels;
} // namespace tv::common
namespace tv::printing { class Report; }

namespace tv::reports {

// The screen `naam`: modal, titled with the product name, with its title in bold (named
// `titelnaam` when given) at the top of the layout it returns.
QVBoxLayout* Rapportscherm(QDialog* scherm, const char* naam, const QString& titel, const char* titelnaam = nullptr);

// The selection grid, in `rij` at stretch 3, under "Selectiegegevens" in bold (named `kopnaam`
// when given) across its first four columns.
QGridLayout* Selectieraster(QWidget* scherm, QBoxLayout* rij, const char* kopnaam = nullptr);

// The check boxes in front of the selection fields, down the first column of the grid from
// its second row: captioned `bijschriften`, named `naam` with their number counted from
// `eerste`, put in `vakken`. `klik` hears which box (its place in `bijschriften`) turned and
// how it stands.
void Selectievakjes(QWidget* scherm, QGridLayout* raster, std::span<const char* const> bijschriften, const QString& naam,
                    int eerste, std::span<QCheckBox*> vakken, std::function<void(int i, bool aan)> klik);

// A button of a column of buttons: where it goes, its name and its caption.
struct Knop {
    QPushButton*& knop;
    const char* naam;
    QString tekst;
};
// The buttons, each named and captioned, one under the other above a stretch, in a column
// added to `rij`.
void Knoppenkolom(QWidget* scherm, QBoxLayout* rij, std::span<const Knop> knoppen);
inline void Knoppenkolom(QWidget* scherm, QBoxLayout* rij, std::initializer_list<Knop> knoppen)
{
    Knoppenkolom(scherm, rij, std::span<const Knop>(knoppen.begin(), knoppen.size()));
}

// The row "Progressie:" (named `labelnaam` when given) with the bar "ProgressBar" (0 to 100,
// at 0, into `balk`), added to `in`; the screen may add more to the row.
QHBoxLayout* Voortgangsrij(QWidget* scherm, QBoxLayout* in, QProgressBar*& balk, const char* labelnaam = nullptr);

// A selection field on (enabled, window-coloured) or off (disabled, button-face-coloured)
// with its check box; its text stays as it is.
void ZetSelectieveld(QWidget* w, bool aan);

// A report screen whose run reads a selection into its list under a progress bar, and prints
// the list: it may not be closed while the run reads. The screen makes the controls and the
// report, and ends its constructor with laden().
class Selectielijstscherm : public common::BezigDialoog {
    Q_OBJECT
public:
    ~Selectielijstscherm() override;

    // The print dialog's call back.
    void Afdrukken(int iMethod, int num_copies, bool blnPrintPreview);

    common::RapportLijstModel* lijstModel() const { return model_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cmdExecute() const { return execute_; }
    QPushButton* cmdPrinten() const { return printen_; }
    QPushButton* cmdDetails() const { return details_; }
    QPushButton* cmdClose() const { return sluiten_; }
    bool BezigMetSelectie() const { return BezigMetSelectie_; }

    // Called while a run reads, after the window events have run (tests try to close the
    // window then).
    std::function<void()> tussendoor;

    // Closing is refused while a run reads.
    bool bezig() const override { return BezigMetSelectie_; }

protected:
    // A failing handler is told as an unexpected failure of `module`.
    Selectielijstscherm(common::Session& s, QWidget* parent, const QString& module);

    // The field rules of the screen, once "&Sluiten" stands: a click on it leaves without the
    // checks, and no check runs while the run reads.
    void maakVeldregels();
    // The end of the constructor: the report the screen prints, then Form_Load under the
    // failure handling and the normal pointer.
    void laden(printing::Report& rapport);
    virtual void Form_Load() = 0;

    common::Session& s_;
    common::Handelaar handel;
    bool BezigMetSelectie_ = false;
    common::RapportLijstModel* model_ = nullptr;
    QTableView* lijst_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* execute_ = nullptr;
    QPushButton* printen_ = nullptr;
    QPushButton* details_ = nullptr;
    QPushButton* sluiten_ = nullptr;
    common::Veldregels* regels_ = nullptr;

private:
    printing::Report* rapport_ = nullptr;
};

} // namespace tv::reports
