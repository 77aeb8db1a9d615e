/*
 * Shows the mutations of one journal with its debit and credit totals, and prints them. The
 * constructor builds the widgets and fills in the journal's code and description, but the
 * mutations are not read until the run button calls uitvoeren. That run fills the list model and
 * the two total members, from which Afdrukken later prints without reading again. Choosing a row
 * unlocks the details button, which passes the row's tag to another form through the session's
 * hand-over record. While Bezig is set, a second run and closing are both refused, because a run
 * lets events through while it still works on the dialog's widgets.
 */
#include "ledger/frmDagboekSpecs.h"

#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

// The busy panel, framed as a raised panel by its eight lines.
class BezigPaneel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // The base class paints first, so the eight lines come on top of it. Light colours along the
    // left and top and dark ones along the right and bottom give the raised look.
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        // In twips, and equal to the size the constructor gives PlaatsTwips for this panel. Change
        // both together, or the right and bottom edges no longer fall on the panel's border.
        const int W = 4695, H = 795;
        // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make one pixel. The panel is then
        // 4695 / 15 = 313 pixels wide, and the line at W - 15 = 4680 falls in pixel column 312,
        // the last one.
        auto lijn = [&](QPalette::ColorRole rol, int x1, int y1, int x2, int y2) {
            p.setPen(palette().color(rol));
            p.drawLine(TwipsNaarPixels(this, x1), TwipsNaarPixels(this, y1), TwipsNaarPixels(this, x2), TwipsNaarPixels(this, y2));
        };
        lijn(QPalette::Light, 0, 0, 0, H - 15);             // lFormX1
        lijn(QPalette::Midlight, 15, 30, 15, H - 30);       // lFormX2
        lijn(QPalette::Dark, W - 30, 15, W - 30, H - 15);   // lFormX3
        lijn(QPalette::Shadow, W - 15, 0, W - 15, H);       // lFormX4
        lijn(QPalette::Light, 15, 0, W - 15, 0);            // lFormY1
        lijn(QPalette::Midlight, 15, 15, W - 30, 15);       // lFormY2
        lijn(QPalette::Dark, 15, H - 30, W - 15, H - 30);   // lFormY3
        lijn(QPalette::Shadow, 0, H - 15, W, H - 15);       // lFormY4
    }
};

} // namespace

frmDagboekSpecs::frmDagboekSpecs(Session& s, const QString& dagboekKode, const QString& omschrijving, QWidget* parent)
    : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmDagboekSpecs"));
    setWindowTitle(QStringLiteral("Tresvana"));
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    auto* kop1 = new QLabel(QStringLiteral("Selecteer dagboek"), this);
    QFont vet = kop1->font();
    vet.setBold(true);
    kop1->setFont(vet);
    hoofd->addWidget(kop1);

    auto* velden = new QGridLayout;
    const std::array<const char*, 4> labels{"Dagboekcode:", "Omschrijving:", "totaal bedrag debet:",
                                            "totaal bedrag credit:"};
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        // Read-only matters most for field 0: uitvoeren reads the journal code back from it, so it
        // has to stay the code the dialog was opened with.
        e->setReadOnly(true);
        if (i >= 2)
            e->setAlignment(Qt::AlignRight);
        userText_[std::size_t(i)] = e;
        auto* l = new QLabel(QString::fromUtf8(labels[std::size_t(i)]), this);
        l->setBuddy(e);
        // Fills the grid column by column, two fields to a column, with a label cell before each
        // field. For i = 3 the row is 1 and kol is 2, so its label goes in column 2 and its field
        // in column 3.
        const int rij = i % 2, kol = (i / 2) * 2;
        velden->addWidget(l, rij, kol);
        velden->addWidget(e, rij, kol + 1);
    }
    hoofd->addLayout(velden);

    auto* kop2 = new QLabel(QStringLiteral("Overzicht van de mutaties op het gekozen dagboek"), this);
    kop2->setFont(vet);
    hoofd->addWidget(kop2);

    model_ = new RapportLijstModel(s_, DagboekMutatieKolommen(), this);
    // The rows come in ascending date order, so the first head click turns them round.
    model_->eersteKlikAflopend();
    lijst_ = NieuweRapportLijst(this, "lvwDagboekMut", model_);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 11600), TwipsNaarPixels(this, 4500));
    hoofd->addWidget(lijst_, 1);
    connect(lijst_, &QAbstractItemView::clicked, this, [this] { lijstKlik(); });
    connect(lijst_, &QAbstractItemView::doubleClicked, this, [this] { lijstDubbelKlik(); });

    auto* knoppen = new QHBoxLayout;
    auto knop = [&](QPushButton*& b, const char* naam, const char* tekst) {
        b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromUtf8(naam));
        // Push buttons in a QDialog are auto-default, so Enter would press one of them; this
        // switches that off.
        b->setAutoDefault(false);
        knoppen->addWidget(b);
    };
    knop(execute_, "cmdExecute", "&Uitvoeren");
    knop(printen_, "cmdPrinten", "&Afdrukken");
    knop(details_, "cmdDetails", "S&pecificatie");
    knoppen->addStretch(1);
    knop(sluiten_, "cmdCLose", "&Sluiten");
    hoofd->addLayout(knoppen);
    auto* regels = new common::Veldregels(s_, this);
    regels->knop(execute_, [this] { uitvoeren(); });
    regels->knop(printen_, [this] { printen(); });
    regels->knop(details_, [this] { toonDetails(); });
    regels->knop(sluiten_, [this] { sluiten(); });

    // The busy panel lies over the list while a run reads the mutations.
    paneel_ = new BezigPaneel(this);
    paneel_->setObjectName(QStringLiteral("pictFakeForm"));
    // A child widget does not fill its own background by default, so without this the list would
    // show through the panel.
    paneel_->setAutoFillBackground(true);
    // Placed by coordinates and left out of the main layout, which is what lets it overlap the
    // list instead of taking up room of its own.
    PlaatsTwips(paneel_, 3180, 2000, 4695, 795);
    auto* pl = new QVBoxLayout(paneel_);
    label20_ = new QLabel(QStringLiteral("De gegevens worden ingelezen, een ogenblik geduld..."), paneel_);
    label20_->setObjectName(QStringLiteral("Label20"));
    progress_ = new QProgressBar(paneel_);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setRange(0, 100);
    pl->addWidget(label20_);
    pl->addWidget(progress_);
    paneel_->hide();
    paneel_->raise();

    SetFormLines(this);
    // Nothing has been read yet. Printing waits for a run that yields rows, and the details wait
    // for a selected row.
    printen_->setEnabled(false);
    details_->setEnabled(false);
    userText(0)->setText(dagboekKode);
    userText(1)->setText(omschrijving);
    try {
        execute_->setEnabled(tabellen::HeeftMutaties(s_.database()));
    } catch (const std::exception&) {
        execute_->setEnabled(false); // unreadable mutations: nothing to specify, so no run
    }
    Bezig = false;
    SetDefaultPointer();
}

frmDagboekSpecs::~frmDagboekSpecs() = default;

void frmDagboekSpecs::uitvoeren()
{
    // Events are handled during a run, so the button's action can arrive again before the first
    // run has finished.
    if (Bezig)
        return;
    // Both variables live outside the block below because the message is shown after the block has
    // ended.
    QString fout;
    bool gelezen = true;
    {
        // The bar follows the read and the window keeps painting meanwhile.
        common::Run run(this, Bezig, {.balk = progress_});
        LockWindow(lijst_);
        // Emptying the model takes the selection with it, so the details button goes off as well.
        // If the read then fails, no rows of an earlier run are left standing.
        model_->leeg();
        details_->setEnabled(false);
        paneel_->show();
        paneel_->raise();
        // repaint draws immediately, where update would wait for the event loop, which may not get
        // a turn before the reading starts.
        paneel_->repaint();
        run.pomp();
        if (tijdensRun)
            tijdensRun();
        progress_->setValue(0);
        totaalDebet_ = Currency();
        totaalCredit_ = Currency();
        // A new run never shows the totals of the last one beside its own list.
        userText(2)->clear();
        userText(3)->clear();

        gelezen = common::MetFoutafhandeling(
            [&] {
                // The members keep the totals for the print. The fields show a total just when the
                // overview flags that side as present, so a side without one stays blank instead
                // of showing a zero amount.
                DagboekMutatieOverzicht o = LeesDagboekMutaties(s_, userText(0)->text(), [&](int procent) { run(procent); });
                totaalDebet_ = o.totaalDebet;
                totaalCredit_ = o.totaalCredit;
                if (o.heeftDebet)
                    userText(2)->setText(FormatBedrag(s_, totaalDebet_));
                if (o.heeftCredit)
                    userText(3)->setText(FormatBedrag(s_, totaalCredit_));
                // The rows go in last, so an exception thrown earlier in this step leaves the list
                // empty.
                model_->zet(std::move(o.regels));
            },
            // told once the list and the panel are put right
            [&](const std::exception* f) { fout = common::OmschrijvingVan(f).omschrijving; });
        // Reached after a failed read too, so from here on the panel, the list and the buttons are
        // put right in both cases.
        progress_->setValue(100);
        const bool rijen = model_->aantal() > 0;
        printen_->setEnabled(rijen);
        if (!rijen)
            details_->setEnabled(false);
        paneel_->hide();
        // The counterpart of the LockWindow call on the list above; without it the lock would stay
        // in force after the run.
        LockWindow(nullptr);
    }
    lijst_->viewport()->update();
    // Told after the block, when the run object is gone and the panel is hidden, so the message
    // does not appear in the middle of a run.
    if (!gelezen)
        s_.MsgBox(QStringLiteral("De mutaties van dit dagboek konden niet worden gelezen.") + CrLf + fout,
                  ui::vbExclamation, {}, this);
}

// Qt keeps the current index apart from the selection: a row can be current without being
// selected. Both are tested, so that a leftover current row does not count as a choice.
bool frmDagboekSpecs::huidigeGeselecteerd() const
{
    const QModelIndex i = lijst_->currentIndex();
    return i.isValid() && lijst_->selectionModel()->isRowSelected(i.row(), QModelIndex());
}

void frmDagboekSpecs::lijstKlik()
{
    if (model_->aantal() > 0 && huidigeGeselecteerd())
        details_->setEnabled(true);
}

void frmDagboekSpecs::lijstDubbelKlik()
{
    if (model_->aantal() > 0 && huidigeGeselecteerd()) {
        details_->setEnabled(true);
        // The double click acts as the button: the focus goes there first.
        common::FocusNaarKnop(details_);
        toonDetails();
    }
}

void frmDagboekSpecs::toonDetails()
{
    const QModelIndex i = lijst_->currentIndex();
    // With no current row the context becomes empty, the same as for a row without a tag, and both
    // cases end in the message below.
    s_.overdracht.DialoogContext = i.isValid() ? model_->rij(i.row()).tag : QString();
    if (!s_.overdracht.DialoogContext.isEmpty()) {
        SetBusyPointer();
        s_.openForm(QStringLiteral("frmBoekstukDetails"), this);
        SetDefaultPointer();
    } else {
        s_.MsgBox(QStringLiteral("Er is geen specificatie beschikbaar voor deze regel!"), ui::vbInformation, {}, this);
    }
}

std::vector<std::array<QString, AantalDagboekMutatieKolommen>> frmDagboekSpecs::getoondeRijen() const
{
    std::vector<std::array<QString, AantalDagboekMutatieKolommen>> rijen;
    rijen.reserve(std::size_t(model_->aantal()));
    for (int r = 0; r < model_->aantal(); ++r) {
        std::array<QString, AantalDagboekMutatieKolommen> cel;
        for (int k = 0; k < AantalDagboekMutatieKolommen; ++k)
            cel[std::size_t(k)] = model_->tekst(r, k);
        rijen.push_back(std::move(cel));
    }
    return rijen;
}

void frmDagboekSpecs::printen()
{
    // The dialog is passed twice because it plays two parts: it is the report to print and the
    // parent window.
    ToonAfdrukbeheer(s_, *this, this);
}

// The three unnamed arguments are not used. The print gets a pointer to the live model, not a copy
// of the rows, so the model must stay as it is until DrukDagboekSpecificatie returns.
void frmDagboekSpecs::Afdrukken(PrintService& p, int, int, bool)
{
    DagboekSpecificatieAfdruk a;
    a.dagboekOmschrijving = userText(1)->text();
    a.lijst = model_;
    a.totaalDebet = totaalDebet_;
    a.totaalCredit = totaalCredit_;
    DrukDagboekSpecificatie(p, a);
}

void frmDagboekSpecs::sluiten()
{
    if (Bezig)
        return;
    QDialog::reject();
}

void frmDagboekSpecs::reject()
{
    // Escape arrives here without passing the close button, so the busy test is needed here as
    // well as in sluiten.
    if (Bezig)
        return;
    QDialog::reject();
}

void frmDagboekSpecs::closeEvent(QCloseEvent* e)
{
    if (Bezig) {
        // Ignoring the event keeps the window open, so a run never loses the widgets it is writing
        // to.
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void OpenFrmDagboekMutaties(Session& s, QWidget* parent)
{
    // The caller must have filled both entries beforehand. The constructor puts them into its own
    // fields, so they may be cleared once exec returns.
    frmDagboekSpecs f(s, s.overdracht.DialoogVelden[0], s.overdracht.DialoogVelden[1], parent);
    f.exec();
}

} // namespace tv::ledger
