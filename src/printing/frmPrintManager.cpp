/*
 * Offers a report's layouts in a modal dialog and runs the chosen one through the print service; a
 * second entry runs a layout without that dialog. The layout texts travel through PrintKeuzes in
 * the session, which must be filled before the dialog is constructed, because the constructor
 * reads it. A run selects the printer, sets the orientation and the page, checks the number of
 * copies and then calls the service, with Bezig blocking a second run and closing in the meantime.
 * Closing hands a printer back to the service, stores the chosen one and clears the dialog
 * context, once per dialog.
 */
#include "printing/frmPrintManager.h"

#include "common/Foutafhandeling.h"
#include "common/Run.h"
#include "common/Voortgang.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Veldregels.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/PrinterCatalog.h"
#include "printing/Report.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace tv::printing {

using namespace tv::registry;
using namespace tv::common;

QStringList LayoutLijst(const std::array<QString, 12>& keuzes)
{
    QStringList r;
    // Entry 0 is not read, and a gap ends the list: with entries 1, 2 and 4 filled, the result
    // holds two layouts.
    for (int n = 1; n <= 11; ++n) {
        if (keuzes[n].isEmpty())
            break;
        r << keuzes[n];
    }
    return r;
}

void VulPrintKeuzes(Session& s, const Report& r)
{
    // Emptied first, so that a report with fewer layouts than the previous one does not show the
    // leftovers of that one.
    for (int n = 1; n <= 11; ++n)
        s.venster.PrintKeuzes[n].clear();
    const QStringList layouts = r.layouts();
    for (int n = 1; n <= 11 && n <= layouts.size(); ++n)
        s.venster.PrintKeuzes[n] = layouts[n - 1];
}

int OrientatieVanLayout(const QString& layout)
{
    return layout.contains(QStringLiteral("Landscape"), Qt::CaseSensitive) ? 2 : 1;
}

// Reads blanks, one optional sign and then digits with at most one point, and ignores whatever
// follows. "3 stuks" gives 3, "1.2.3" is read as 1.2 and gives 1, "2.5" gives 2 and "3.5" gives 4.
int AantalKopieenVan(const QString& text, bool* binnenBereik)
{
    if (binnenBereik)
        *binnenBereik = true;
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool punt = false;
    int cijfers = 0;
    while (i < text.size() && (text[i].isDigit() || (text[i] == u'.' && !punt))) {
        if (text[i] == u'.')
            punt = true;
        else
            ++cijfers;
        ++i;
    }
    // A lone sign or point has no digits and gives 0, with the range still reported as good.
    if (cijfers == 0)
        return 0;
    const double v = std::nearbyint(text.mid(start, i - start).toDouble());
    // Tested while the value is still a double, since converting one that is too large to int is
    // undefined. "40000" gives 0 with binnenBereik false, which lets the caller tell it from a
    // typed 0.
    if (v < -32768 || v > 32767) {
        if (binnenBereik)
            *binnenBereik = false;
        return 0;
    }
    return int(v);
}

frmPrintManager::frmPrintManager(Session& s, Report& r, QWidget* parent)
    : BezigDialoog(parent), s_(s), report_(r), p_(printService(s))
{
    setObjectName(QStringLiteral("frmPrintManager"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    auto* kop = new QLabel(QStringLiteral("Afdrukbeheer"), this);
    kop->setObjectName(QStringLiteral("Label10"));
    QFont kf = kop->font();
    kf.setBold(true);
    kf.setPointSizeF(kf.pointSizeF() * 1.3);
    kop->setFont(kf);
    hoofd->addWidget(kop);
    auto* label1 = new QLabel(QStringLiteral("Selecteer een afdrukoptie"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    hoofd->addWidget(label1);
    lst_ = new QListWidget(this);
    lst_->setObjectName(QStringLiteral("lstAfdrukken"));
    hoofd->addWidget(lst_, 1);

    auto* raster = new QGridLayout;
    auto* label3 = new QLabel(QStringLiteral("Printer:"), this);
    label3->setObjectName(QStringLiteral("Label3"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("UserCombo"));
    raster->addWidget(label3, 0, 0);
    raster->addWidget(combo_, 0, 1, 1, 2);
    auto* label4 = new QLabel(QStringLiteral("Aantal copieën afdrukken: "), this);
    label4->setObjectName(QStringLiteral("Label4"));
    kopieen_ = new QLineEdit(QStringLiteral("1"), this);
    kopieen_->setObjectName(QStringLiteral("UserText0"));
    auto* updown = new QWidget(this);
    updown->setObjectName(QStringLiteral("UpDown"));
    auto* udLayout = new QVBoxLayout(updown);
    udLayout->setContentsMargins(0, 0, 0, 0);
    udLayout->setSpacing(0);
    op_ = new QToolButton(updown);
    op_->setObjectName(QStringLiteral("UpDownOp"));
    op_->setArrowType(Qt::UpArrow);
    neer_ = new QToolButton(updown);
    neer_->setObjectName(QStringLiteral("UpDownNeer"));
    neer_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {op_, neer_}) {
        b->setFixedSize(18, 11);
        // Clicking an arrow leaves the focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        udLayout->addWidget(b);
    }
    raster->addWidget(label4, 1, 0);
    raster->addWidget(kopieen_, 1, 1);
    raster->addWidget(updown, 1, 2);
    auto* label2 = new QLabel(QStringLiteral("Progressie:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    pomp_ = std::make_unique<common::Voortgangspomp>(progress_);
    raster->addWidget(label2, 2, 0);
    raster->addWidget(progress_, 2, 1, 1, 2);
    hoofd->addLayout(raster);

    auto* knoppen = new QHBoxLayout;
    print_ = new QPushButton(QStringLiteral("Af&drukken"), this);
    print_->setObjectName(QStringLiteral("cmdPrint"));
    voorbeeld_ = new QPushButton(QStringLiteral("&Voorbeeld"), this);
    voorbeeld_->setObjectName(QStringLiteral("cmdPrintVoorbeeld"));
    sluiten_ = new QPushButton(QStringLiteral("&Sluiten"), this);
    sluiten_->setObjectName(QStringLiteral("cmdAnnuleren"));
    for (QPushButton* b : {print_, voorbeeld_, sluiten_}) {
        // Push buttons in a QDialog are auto-default, so Enter elsewhere in the window could press
        // one and start a run; this turns that off.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    }
    hoofd->addLayout(knoppen);

    // Loading.
    aantalKopieen_ = 1;
    const QStringList layouts = LayoutLijst(s_.venster.PrintKeuzes);
    for (int n = 0; n < layouts.size(); ++n) {
        auto* item = new QListWidgetItem(layouts[n], lst_);
        // The row keeps its layout number, counted from 1, which is the iMethod the report is
        // later called with.
        item->setData(Qt::UserRole, n + 1);
    }
    // No layout is chosen at the start, so the two print buttons stay disabled until the person
    // picks one.
    lst_->setCurrentRow(-1);
    lst_->clearSelection();
    print_->setEnabled(false);
    voorbeeld_->setEnabled(false);

    // Stays empty unless the stored printer turns up in the list below; done() passes it to
    // SelectPrinter.
    startPrinter_.clear();
    gekozenPrinter_ = s_.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("CurrentPrinter"));
    // The list always holds the PDF entry, so there is always a printer to choose.
    const QString huidig = p_.huidigePrinter();
    // A count of 0 from the catalog is shown as 1, because a run refuses 0 copies.
    const int eigen = p_.catalog().copies(huidig);
    kopieen_->setText(eigen == 0 ? QStringLiteral("1") : QString::number(eigen));
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            gekozenPrinter_ = combo_->itemText(i);
    });
    const QStringList printers = p_.catalog().printerNames();
    int huidigeRegel = -1;
    // Adding items to an empty combo box selects the first one. Without the block that would
    // overwrite the printer name just read from the registry.
    combo_->blockSignals(true);
    combo_->addItems(printers);
    combo_->setCurrentIndex(-1);
    combo_->blockSignals(false);
    // The first entry equal to the stored name wins. The row of the current printer is remembered
    // along the way for the case that the stored one is not listed.
    for (int i = 0; i < printers.size(); ++i) {
        if (printers[i] == gekozenPrinter_ && combo_->currentIndex() < 0) {
            combo_->setCurrentIndex(i);
            startPrinter_ = huidig;
        }
        if (printers[i] == huidig && huidigeRegel < 0)
            huidigeRegel = i;
    }
    // This selection does raise the signal, so gekozenPrinter_ follows it. With printers "A" and
    // "B", "C" stored and "B" current, row 1 is selected and done() later stores "B".
    if (combo_->currentIndex() < 0 && huidigeRegel >= 0)
        combo_->setCurrentIndex(huidigeRegel);

    connect(lst_, &QListWidget::itemClicked, this, [this] {
        print_->setEnabled(true);
        voorbeeld_->setEnabled(true);
    });
    // Moving through the list with the keyboard raises no itemClicked, so the row change enables
    // the buttons as well.
    connect(lst_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            print_->setEnabled(true);
            voorbeeld_->setEnabled(true);
        }
    });
    auto* regels = new common::Veldregels(s_, this, sluiten_);
    regels->knop(print_, [this] { afdrukken(false); });
    regels->knop(voorbeeld_, [this] { afdrukken(true); });
    regels->knop(sluiten_, [this] {
        if (!Bezig)
            done(QDialog::Rejected);
    });
    connect(op_, &QToolButton::clicked, this, [this] { stapKopieen(1); });
    connect(neer_, &QToolButton::clicked, this, [this] { stapKopieen(-1); });

    p_.voortgang = [this](int v) { UpdatePercentage(v); };
}

frmPrintManager::~frmPrintManager()
{
    // The callback captures this dialog; left in place, it would let the service call a destroyed
    // object.
    p_.voortgang = nullptr;
}

void frmPrintManager::stapKopieen(int delta)
{
    // Text without a number counts as 0, so the up arrow turns it into 1. The limit of 99 holds
    // for the arrows only: a typed 150 is used as it is, but the down arrow turns it into 99.
    const int n = qBound(1, AantalKopieenVan(kopieen_->text()) + delta, 99);
    kopieen_->setText(QString::number(n));
}

void frmPrintManager::UpdatePercentage(int iNewPerc)
{
    (*pomp_)(iNewPerc);
}

void frmPrintManager::foutmelding(const std::exception* fout)
{
    // An exception leaves afdrukken() halfway with Bezig still set; unless it is cleared here, the
    // dialog could neither print again nor close.
    Bezig = false;
    s_.MsgBox(common::OnbekendeFoutZonderModuleTekst(fout), ui::vbCritical, {}, this);
}

void frmPrintManager::afdrukken(bool voorbeeld)
{
    if (Bezig)
        return;
    QListWidgetItem* item = lst_->currentItem();
    if (!item)
        return;
    const int iMethod = item->data(Qt::UserRole).toInt();
    common::MetFoutafhandeling(
        [&] {
            p_.SelectPrinter(combo_->currentText());
            VoorbeeldModus = voorbeeld;
            Bezig = true;
            // The orientation is set before SetupPrinterPage, in the same order as in
            // AfdrukkenOpPrinter.
            s_.PrintOrientatie = OrientatieVanLayout(item->text());
            p_.SetupPrinterPage();
            UpdatePercentage(0);
            bool binnenBereik = true;
            aantalKopieen_ = AantalKopieenVan(kopieen_->text(), &binnenBereik);
            // Leaves the run for the error handler given below, which clears Bezig and shows the
            // message.
            if (!binnenBereik)
                throw std::range_error("Het aantal afdrukken is te groot.");
            // A number below 1 cannot be printed: it is refused as 0 is.
            if (aantalKopieen_ < 1) {
                s_.MsgBox(voorbeeld ? QStringLiteral("Het is niet mogelijk om 0 afdrukken te maken.")
                                    : QStringLiteral("U kunt geen 0 afdrukken maken."),
                          ui::vbExclamation, {}, this);
                Bezig = false;
                return;
            }
            if (!voorbeeld) {
                p_.Afdrukken(report_, iMethod, aantalKopieen_, false, this);
                // Must be cleared before done(), which returns at once while Bezig is set and
                // would leave the dialog open.
                Bezig = false;
                // A printer that could not start keeps the dialog open for another choice.
                if (p_.laatsteRunGestart)
                    done(QDialog::Accepted);
                return;
            }
            // For a preview the result tells whether its print command was used. If so, the same
            // layout runs a second time, now as a real print with the same number of copies.
            const bool printen = p_.Afdrukken(report_, iMethod, aantalKopieen_, true, this);
            if (printen) {
                VoorbeeldModus = false;
                p_.Afdrukken(report_, iMethod, aantalKopieen_, false, this);
                Bezig = false;
                if (p_.laatsteRunGestart)
                    done(QDialog::Accepted);
                return;
            }
            // The preview was closed without printing: the dialog stays open for another choice.
            Bezig = false;
        },
        [this](const std::exception* fout) { foutmelding(fout); });
}

void frmPrintManager::done(int r)
{
    // Every way of closing that ends in done() is refused while a run is busy.
    if (Bezig)
        return;
    // The flag keeps a repeated call from restoring the printer and writing the registry again.
    if (!ontladen_) {
        ontladen_ = true;
        p_.SelectPrinter(startPrinter_);
        // When no printer was ever chosen, the text of the combo box is taken; if that is empty
        // too, the stored value is left as it is.
        if (gekozenPrinter_.isEmpty())
            gekozenPrinter_ = combo_->currentText();
        if (!gekozenPrinter_.isEmpty())
            s_.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("CurrentPrinter"),
                                         gekozenPrinter_);
        s_.overdracht.DialoogContext.clear();
    }
    QDialog::done(r);
}

// ---- the report screen's side

void ToonAfdrukbeheer(Session& s, Report& r, QWidget* parent)
{
    // Nothing has been changed at this point, so a refusal leaves PrintKeuzes and DialoogContext
    // as they were.
    if (!r.voorafControle(s, parent))
        return;
    VulPrintKeuzes(s, r);
    s.overdracht.DialoogContext = r.reportKey();
    PrintService& p = printService(s);
    frmPrintManager dialoog(s, r, parent);
    p.toonAfdrukbeheer(dialoog);
}

bool AfdrukkenOpPrinter(Session& s, Report& r, int iMethod, QWidget* parent)
{
    // A layout number outside the report's list is looked up as an empty text, which gives
    // orientation 1 in the line below.
    PrintService& p = printService(s);
    // Each run takes the layout's orientation (a report may turn it back at the end of its run).
    const int orientatie = OrientatieVanLayout(r.layouts().value(iMethod - 1));
    // The preview first; its print command sends the page to the printer (or the PDF file).
    s.PrintOrientatie = orientatie;
    p.SetupPrinterPage();
    if (!p.Afdrukken(r, iMethod, 1, true, parent)) {
        // The flag may still tell of an earlier run; it is made to agree with the false returned
        // here.
        p.laatsteRunGestart = false;
        return false;
    }
    // Set up anew, because the preview run in between may have changed the orientation.
    s.PrintOrientatie = orientatie;
    p.SetupPrinterPage();
    p.Afdrukken(r, iMethod, 1, false, parent);
    return p.laatsteRunGestart;
}

} // namespace tv::printing
