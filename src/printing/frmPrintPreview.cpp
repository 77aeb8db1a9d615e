/*
 * Shows the pages recorded on a preview canvas one at a time in a maximized modal window, and
 * keeps in a flag whether it was closed to print them. Each page is painted into a pixmap at
 * screen resolution at the moment it is shown. Positions are kept in twips, 1440 to the inch, and
 * become pixels only when widgets are sized or placed. The scroll bars hold a percentage from 0 to
 * 100; keys and wheel change only their values, and the value change then moves the page frame.
 * Closing the window empties the canvas, so its pages cannot be shown again afterwards.
 */
#include "printing/frmPrintPreview.h"

#include "common/SessieKern.h"
#include "printing/PainterCanvas.h"
#include "printing/PrintService.h"
#include "printing/PrinterCatalog.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPicture>
#include <QtGui/QScreen>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

namespace tv::printing {

using namespace tv::common;

frmPrintPreview::frmPrintPreview(Session& s, PrintService& p, PreviewCanvas& canvas, QWidget* parent)
    : QDialog(parent), s_(s), p_(p), canvas_(canvas)
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Afdrukvoorbeeld"));
    setModal(true);

    // The window takes the work area of the screen, its frame included.
    if (QScreen* scherm = QGuiApplication::primaryScreen())
        setGeometry(scherm->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->setContentsMargins(0, 0, 0, 0);
    hoofd->setSpacing(0);

    auto* menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("SSActiveToolBars"));
    QMenu* overzicht = menu->addMenu(QStringLiteral("&Overzicht"));
    overzicht->setObjectName(QStringLiteral("ID_Overzicht"));
    QAction* idAfdrukken = overzicht->addAction(QStringLiteral("Af&drukken"));
    idAfdrukken->setObjectName(QStringLiteral("ID_Afdrukken"));
    overzicht->addSeparator();
    QAction* idSluiten = overzicht->addAction(QStringLiteral("&Afdrukvoorbeeld sluiten"));
    idSluiten->setObjectName(QStringLiteral("ID_Sluiten"));
    connect(idAfdrukken, &QAction::triggered, this, [this] { toolbarClick(1); });
    connect(idSluiten, &QAction::triggered, this, [this] { toolbarClick(8); });
    hoofd->setMenuBar(menu);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    // The index is both the number toolbarClick() switches on and the place in knop_, so
    // renumbering an entry means changing SetButtons() too. SP_CustomBase marks a separator, here
    // 2 and 7.
    const struct {
        int index;
        QString tip;
        QStyle::StandardPixmap icoon;
    } knoppen[] = {
        {1, QStringLiteral("Afdrukken..."), QStyle::SP_DialogSaveButton},
        {2, {}, QStyle::SP_CustomBase},
        {3, QStringLiteral(" Eerste pagina "), QStyle::SP_MediaSkipBackward},
        {4, QStringLiteral(" Vorige pagina "), QStyle::SP_MediaSeekBackward},
        {5, QStringLiteral(" Volgende pagina "), QStyle::SP_MediaSeekForward},
        {6, QStringLiteral(" Laatste pagina "), QStyle::SP_MediaSkipForward},
        {7, {}, QStyle::SP_CustomBase},
        {8, QStringLiteral("Afdrukvoorbeeld sluiten"), QStyle::SP_DialogCloseButton},
    };
    for (const auto& k : knoppen) {
        QAction* a = nullptr;
        if (k.icoon == QStyle::SP_CustomBase) {
            a = toolbar->addSeparator();
        } else {
            a = toolbar->addAction(style()->standardIcon(k.icoon), k.tip);
            a->setToolTip(k.tip);
            // Copied for the lambda, because the table and the reference into it are gone by the
            // time a button is clicked.
            const int index = k.index;
            connect(a, &QAction::triggered, this, [this, index] { toolbarClick(index); });
        }
        a->setObjectName(QStringLiteral("Toolbar%1").arg(k.index));
        knop_[k.index] = a;
    }
    hoofd->addWidget(toolbar);

    auto* midden = new QHBoxLayout;
    midden->setContentsMargins(0, 0, 0, 0);
    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("pageArea"));
    pageArea_->setStyleSheet(QStringLiteral("#pageArea { background: palette(dark); }"));
    pageArea_->setAttribute(Qt::WA_StyledBackground);
    midden->addWidget(pageArea_, 1);

    pictShadow_ = new QWidget(pageArea_);
    pictShadow_->setObjectName(QStringLiteral("pictShadow"));
    pictShadow_->setStyleSheet(QStringLiteral("background: #404040;"));
    pictPageContainer_ = new QWidget(pageArea_);
    pictPageContainer_->setObjectName(QStringLiteral("pictPageContainer"));
    // The page is moved within these two to scroll it, so it may stand beyond their edges.
    pageArea_->setProperty("schuifvlak", true);
    pictPageContainer_->setProperty("schuifvlak", true);
    pictPageContainer_->setStyleSheet(QStringLiteral("background: white;"));
    pictCurrentPage_ = new QLabel(pictPageContainer_);
    pictCurrentPage_->setObjectName(QStringLiteral("pictCurrentPage"));
    pictCurrentPage_->setStyleSheet(QStringLiteral("background: white;"));
    // The page itself can hold the keyboard focus; naarPagina() gives it back after each change of
    // page.
    pictCurrentPage_->setFocusPolicy(Qt::StrongFocus);
    pictCurrentPage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    pictVScroll_ = new QWidget(this);
    pictVScroll_->setObjectName(QStringLiteral("pictVScroll"));
    auto* vLayout = new QVBoxLayout(pictVScroll_);
    vLayout->setContentsMargins(0, 0, 0, 0);
    vScroll_ = new QScrollBar(Qt::Vertical, pictVScroll_);
    vScroll_->setObjectName(QStringLiteral("VScroll"));
    cmdUp_ = new QToolButton(pictVScroll_);
    cmdUp_->setObjectName(QStringLiteral("cmdUp"));
    cmdUp_->setArrowType(Qt::UpArrow);
    cmdUp_->setToolTip(QStringLiteral(" Vorige pagina... "));
    cmdDown_ = new QToolButton(pictVScroll_);
    cmdDown_->setObjectName(QStringLiteral("cmdDown"));
    cmdDown_->setArrowType(Qt::DownArrow);
    cmdDown_->setToolTip(QStringLiteral(" Volgende pagina... "));
    vLayout->addWidget(vScroll_, 1);
    vLayout->addWidget(cmdUp_);
    vLayout->addWidget(cmdDown_);
    midden->addWidget(pictVScroll_);
    hoofd->addLayout(midden, 1);

    pictHScroll_ = new QWidget(this);
    pictHScroll_->setObjectName(QStringLiteral("pictHScroll"));
    auto* hLayout = new QHBoxLayout(pictHScroll_);
    hLayout->setContentsMargins(0, 0, 0, 0);
    hScroll_ = new QScrollBar(Qt::Horizontal, pictHScroll_);
    hScroll_->setObjectName(QStringLiteral("HScroll"));
    hLayout->addWidget(hScroll_);
    hoofd->addWidget(pictHScroll_);
    pictHScroll_->hide();

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setSizeGripEnabled(false);
    panel1_ = new QLabel(status);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel2_ = new QLabel(status);
    panel2_->setObjectName(QStringLiteral("Panel2"));
    panel1_->setMinimumWidth(px(2000));
    status->addWidget(panel1_);
    status->addWidget(panel2_, 1);
    hoofd->addWidget(status);

    // Both bars work in percentages of the movement range computed below, not in pixels. The
    // single step of 15 is also what one wheel event moves.
    for (QScrollBar* b : {vScroll_, hScroll_}) {
        b->setRange(0, 100);
        b->setSingleStep(15);
        b->setPageStep(50);
        b->setValue(0);
    }
    connect(vScroll_, &QScrollBar::valueChanged, this, &frmPrintPreview::verticaal);
    connect(hScroll_, &QScrollBar::valueChanged, this, &frmPrintPreview::horizontaal);
    connect(cmdUp_, &QToolButton::clicked, this, [this] { vorige(); });
    connect(cmdDown_, &QToolButton::clicked, this, [this] { volgende(); });

    // The print button names the printer.
    knop_[1]->setToolTip(QStringLiteral("Afdrukken (") + p_.huidigePrinter().trimmed() + u')');

    // The page frame and its range of movement, all in twips.
    const PageGeometry& g = canvas_.geometry();
    // The window size goes from pixels to twips: 1920 pixels at 96 dpi are 28800 twips.
    const int W = afronden(width() * 1440.0 / logicalDpiX());
    const int H = afronden(height() * 1440.0 / logicalDpiY());
    const int vScrollBreedte = s_.ScrollbalkBreedte;
    // The extra 240 twips leave a white margin of 120 on either side of the page, which is why the
    // label is placed at 120 within the frame.
    frameBreedte_ = g.breedte + 240;
    frameHoogte_ = g.papierHoogte;
    // Centred and then moved left by the width of the scroll bar: with W 28800, a frame of 12000
    // and a bar of 255 the left edge is 14400 - 6000 - 255 = 8145.
    frameLeft_ = afronden(W / 2.0 - frameBreedte_ / 2.0 - vScrollBreedte);
    frameTop_ = 1020;
    // The distance the frame travels between bar values 0 and 100. A window height of 15000 and a
    // paper height of 16840 give |15000 - 16840 - 1500| + 1020 = 4360 twips.
    vBereik_ = afronden(std::abs(double(H) - frameHoogte_ - 1500) + 1020);
    hBereik_ = afronden(std::abs(double(W) - frameBreedte_ - 1500) + 1020);
    // A left edge more than 30 twips outside the area means the page is too wide to be centred,
    // and only then does the horizontal bar appear.
    if (frameLeft_ + 30 < 0) {
        hScrollen_ = true;
        pictHScroll_->show();
    }
    pictPageContainer_->resize(px(frameBreedte_), px(frameHoogte_));
    pictCurrentPage_->setGeometry(px(120), px(60), px(g.breedte), px(g.papierHoogte * 1.1));
    pictShadow_->resize(px(frameBreedte_ + 15), px(frameHoogte_ + 15));

    // The shown page is set first, as both calls below write it in the status bar; the total comes
    // before SetButtons(), which compares against it.
    getoond_ = 1;
    SetiTotalPages(int(canvas_.paginas().size()));
    SetButtons(getoond_);
    // Replaces the negative centred position by a left edge of 1020 twips, where the scrolling
    // starts.
    if (hScrollen_)
        horizontaal(0);
    plaats();
    DisplayOnScreen(1);
    pictCurrentPage_->raise();
    printStatus_ = false;

    // The keys work wherever the focus is in the window.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

frmPrintPreview::~frmPrintPreview() = default;

// Rounds to the nearest pixel: at 96 dpi, 1440 twips are 96 pixels and 120 twips are 8.
int frmPrintPreview::px(double twips) const { return int(std::lround(twips * logicalDpiX() / 1440.0)); }

QString frmPrintPreview::statusPanel(int n) const { return n == 1 ? panel1_->text() : panel2_->text(); }

QPixmap frmPrintPreview::huidigePagina() const { return pictCurrentPage_->pixmap(); }

void frmPrintPreview::SetiTotalPages(int aantal)
{
    totaal_ = aantal;
    panel1_->setText(QStringLiteral("Pagina: ") + QString::number(getoond_));
    panel2_->setText(QStringLiteral("Totaal aantal pagina's : ") + QString::number(aantal));
}

// On page 1 of 3 the back buttons are off and the forward ones on; with a single page, or none,
// they are all off. The status text comes from getoond_, so that must be updated before the call.
void frmPrintPreview::SetButtons(int welkePagina)
{
    panel1_->setText(QStringLiteral("Pagina: ") + QString::number(getoond_));
    const bool terug = totaal_ > 1 && welkePagina > 1;
    const bool verder = totaal_ > 1 && welkePagina < totaal_;
    knop_[3]->setEnabled(terug);
    knop_[4]->setEnabled(terug);
    cmdUp_->setEnabled(terug);
    knop_[5]->setEnabled(verder);
    knop_[6]->setEnabled(verder);
    cmdDown_->setEnabled(verder);
}

void frmPrintPreview::DisplayOnScreen(int nummer)
{
    const auto& paginas = canvas_.paginas();
    // With an empty canvas nothing is drawn, and the label stays without a pixmap.
    if (nummer < 1 || nummer > int(paginas.size()))
        return;
    const PageGeometry& g = canvas_.geometry();
    QPixmap beeld(px(g.breedte), px(g.papierHoogte));
    beeld.fill(Qt::white);
    QPainter painter(&beeld);
    // The painter is scaled so that the page can be drawn in twips onto a pixmap measured in
    // pixels: at 96 dpi the factor is 1/15.
    const double schaal = logicalDpiX() / 1440.0;
    painter.scale(schaal, schaal);
    painter.drawPicture(0, 0, *paginas[nummer - 1]);
    // Painting must have ended before the pixmap is handed to the label.
    painter.end();
    pictCurrentPage_->setPixmap(beeld);
}

void frmPrintPreview::naarPagina(int pagina)
{
    // Callers may pass a page beyond either end: "previous" on page 1 asks for page 0 and nothing
    // changes. With no pages, every number is refused.
    if (pagina < 1 || pagina > totaal_)
        return;
    getoond_ = pagina;
    DisplayOnScreen(getoond_);
    SetButtons(getoond_);
    pictCurrentPage_->setFocus();
}

void frmPrintPreview::volgende()
{
    if (getoond_ >= totaal_)
        return;
    // The next page starts at its top, so that paging down reads on from there.
    vScroll_->setValue(0);
    naarPagina(getoond_ + 1);
}

void frmPrintPreview::vorige()
{
    // The page keeps its vertical position.
    if (getoond_ <= 1)
        return;
    naarPagina(getoond_ - 1);
}

void frmPrintPreview::toolbarClick(int index)
{
    switch (index) {
    case 1:
        // accept() does not pass through the reject() below, which would clear this flag again.
        printStatus_ = true;
        accept();
        break;
    case 3:
    case 6:
        vScroll_->setValue(0);
        hScroll_->setValue(0);
        naarPagina(index == 3 ? 1 : totaal_);
        break;
    // Unlike the arrow buttons under the scroll bar, these return to the top left corner of the
    // page, in both directions.
    case 4:
    case 5:
        vScroll_->setValue(0);
        hScroll_->setValue(0);
        naarPagina(index == 4 ? getoond_ - 1 : getoond_ + 1);
        break;
    case 8:
        printStatus_ = false;
        QDialog::reject();
        break;
    default:
        break;
    }
}

void frmPrintPreview::verticaal(int v)
{
    // The higher the value, the further up the frame: 0 gives 1020 and 100 gives 1020 less the
    // whole range. With a range of 4360, the value 25 gives 3270 - 4360 + 1020 = -70.
    frameTop_ = afronden((1 - v / 100.0) * vBereik_) - vBereik_ + 1020;
    plaats();
}

void frmPrintPreview::horizontaal(int v)
{
    // A page that fits keeps the centred position from the constructor.
    if (hScrollen_)
        frameLeft_ = afronden((1 - v / 100.0) * hBereik_) - hBereik_ + 1020;
    plaats();
}

void frmPrintPreview::plaats()
{
    // The page area starts below the tool bar, which in the window's reference ends at 1020
    // twips less the room above the page.
    const int x = px(frameLeft_);
    // Turns a height in the window into one within the page area: the starting value of 1020
    // leaves 120 twips, or 8 pixels at 96 dpi, above the page.
    const int y = px(frameTop_ - 1020 + 120);
    pictPageContainer_->move(x, y);
    pictShadow_->move(x + px(30), y + px(30));
}

void frmPrintPreview::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The frame is put back at the same twips. Its centring and ranges are those of the
    // constructor and are not computed anew for the new size.
    plaats();
}

// Returns true when the key was used here, and the event filter then stops it from reaching the
// focused widget.
bool frmPrintPreview::toets(int key)
{
    const auto stap = [](QScrollBar* b, int d) { b->setValue(qBound(0, b->value() + d, 100)); };
    switch (key) {
    case Qt::Key_PageUp:
        // Page Up turns the page only from the very top; elsewhere it moves up by 25 and stops at
        // 0.
        if (vScroll_->value() == 0) {
            if (cmdUp_->isEnabled())
                vorige();
        } else {
            stap(vScroll_, -25);
        }
        return true;
    case Qt::Key_PageDown:
        // From the top, four presses go through 25, 50, 75 and 100; the fifth shows the next page,
        // again from 0.
        if (vScroll_->value() == 100) {
            if (cmdDown_->isEnabled())
                volgende();
        } else {
            stap(vScroll_, 25);
        }
        return true;
    case Qt::Key_End:
        vScroll_->setValue(100);
        if (hScrollen_)
            hScroll_->setValue(100);
        return true;
    case Qt::Key_Home:
        vScroll_->setValue(0);
        if (hScrollen_)
            hScroll_->setValue(0);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Without horizontal scrolling the arrow keys do nothing, yet they still count as used.
        if (hScrollen_)
            stap(hScroll_, key == Qt::Key_Left ? -10 : 10);
        return true;
    case Qt::Key_Up:
        stap(vScroll_, -10);
        return true;
    case Qt::Key_Down:
        stap(vScroll_, 10);
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    default:
        return false;
    }
}

bool frmPrintPreview::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Combinations with Ctrl or Alt are passed on, so that the menu's Alt keys keep working.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return QDialog::eventFilter(o, e);
        if (toets(k->key()))
            return true;
    } else if (e->type() == QEvent::Wheel) {
        auto* w = static_cast<QWheelEvent*>(e);
        const int dy = w->angleDelta().y();
        // A purely sideways turn has no vertical part and moves nothing. Otherwise only the
        // direction counts: -30 and -120 both add one step of 15.
        if (dy != 0) {
            // Turned towards the user: the page moves up.
            const int stap = dy < 0 ? vScroll_->singleStep() : -vScroll_->singleStep();
            vScroll_->setValue(qBound(vScroll_->minimum(), vScroll_->value() + stap, vScroll_->maximum()));
        }
        // Held back from the widget under the pointer; a scroll bar there would otherwise move a
        // second time by itself.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// QDialog also calls this when the window is closed by its frame, so that, like Escape, leaves the
// print flag false.
void frmPrintPreview::reject()
{
    printStatus_ = false;
    QDialog::reject();
}

void frmPrintPreview::done(int r)
{
    // Accepting and rejecting both end here. The flag makes sure the canvas is emptied once, even
    // if done() is called again.
    if (!gesloten_) {
        gesloten_ = true;
        canvas_.ClearPages();
    }
    QDialog::done(r);
}

} // namespace tv::printing
