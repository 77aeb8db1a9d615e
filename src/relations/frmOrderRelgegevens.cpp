/*
 * Searches relations by a text and a key, lists the hits and hands the tag of the picked row back
 * in DialoogVelden[99]. The constructor ends in Form_Load, which restores the window place and,
 * when DialoogContext holds a text, searches before the dialog is shown. SearchRelaties fills the
 * list in batches and handles events in between; bezig_ marks that time, in which reject and
 * closeEvent only leave a request in stopVerzoek_ for the loop to pick up. Closing runs through
 * done, which stores the window place in the registry.
 */
#include "relations/frmOrderRelgegevens.h"

#include "common/Run.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/db/Database.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace tv::relations {

using namespace tv::common;
using namespace tv::registry;

namespace {

const QString GeenGegevens = QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie.");

// The values of the window place and the defaults written when one is empty.
struct PlaatsWaarde {
    const char* naam;
    const char* standaard;
};
// RestoreVensterPositie reads these by position: 0 is the state, 1 and 2 the size, 3 and 4 the
// place. Keep the order when adding a value.
constexpr std::array<PlaatsWaarde, 5> PlaatsWaarden{{{"RelQueryState", "0"},
                                                     {"RelQueryWidth", "11235"},
                                                     {"RelQueryHeight", "7110"},
                                                     {"RelQueryX", "0"},
                                                     {"RelQueryY", "0"}}};

std::vector<LijstKolom> Kolommen()
{
    // The names, addresses, towns and contacts stand whole (the list scrolls sideways).
    return {{QStringLiteral("Relatienr."), 975},
            {QStringLiteral("Rel.soort"), 975},
            {.kop = QStringLiteral("Bedrijfsnaam"), .breedte = 2220, .naarInhoud = true},
            {.kop = QStringLiteral("Adres"), .breedte = 2715, .naarInhoud = true},
            {QStringLiteral("Postcode"), 1500},
            {.kop = QStringLiteral("Woonplaats"), .breedte = 2025, .naarInhoud = true},
            {.kop = QStringLiteral("Contactpersoon"), .breedte = 1904, .naarInhoud = true},
            {QStringLiteral("Telefoon"), 1400}};
}

// A whole number of a stored text, or nothing.
std::optional<int> Getal(const QString& t)
{
    // toInt refuses empty text, "12a" and numbers beyond an int, so these give nothing, while " 15
    // " gives 15.
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

frmOrderRelgegevens::frmOrderRelgegevens(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmOrderRelgegevens"));
    setWindowTitle(QStringLiteral("Relatiegegevens"));
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(Kopbalk(this, "pictHeader0", QStringLiteral("Zoeken naar relatie:")));
    auto* zoek = new QHBoxLayout;
    hoofd->addLayout(zoek);
    zoek->addWidget(new QLabel(QStringLiteral("Zoek naar:"), this));
    UserText_ = new QLineEdit(this);
    UserText_->setObjectName(QStringLiteral("UserText0"));
    zoek->addWidget(UserText_, 1);
    zoek->addWidget(new QLabel(QStringLiteral("Zoeksleutel:"), this));
    UserCombo_ = new QComboBox(this);
    UserCombo_->setObjectName(QStringLiteral("UserCombo0"));
    zoek->addWidget(UserCombo_, 1);
    pictLogo_ = new QToolButton(this);
    pictLogo_->setObjectName(QStringLiteral("pictLogo"));
    pictLogo_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    pictLogo_->setToolTip(QStringLiteral("Zoeken"));
    pictLogo_->setFocusPolicy(Qt::StrongFocus);
    zoek->addWidget(pictLogo_);

    hoofd->addWidget(Kopbalk(this, "pictHeader1", QStringLiteral("Zoekresultaat")));
    lijst_ = new RapportLijstModel(s_, Kolommen(), this);
    lvwSelectie_ = NieuweRapportLijst(this, "lvwSelectie", lijst_);
    hoofd->addWidget(lvwSelectie_, 1);
    auto* balk = new QStatusBar(this);
    balk->setObjectName(QStringLiteral("StatusBar"));
    balk->setSizeGripEnabled(false);
    status_ = new QLabel(balk);
    status_->setObjectName(QStringLiteral("Panel1"));
    balk->addWidget(status_, 1);
    hoofd->addWidget(balk);

    UserText_->installEventFilter(this);
    UserCombo_->installEventFilter(this);
    lvwSelectie_->installEventFilter(this);
    auto* regels = new Veldregels(s_, this);
    // The button also selects the first hit, which Enter in the text or key box does not do.
    regels->knop(pictLogo_, [this] {
        if (!bezig_ && !UserText_->text().isEmpty())
            zoekGetypt(true);
    });
    // A single click already stores the tag but leaves the dialog open; a double click stores it
    // and closes.
    connect(lvwSelectie_, &QAbstractItemView::clicked, this, [this] { kies(false); });
    connect(lvwSelectie_, &QAbstractItemView::doubleClicked, this, [this] { kies(true); });

    Form_Load();
}

frmOrderRelgegevens::~frmOrderRelgegevens() = default;

void frmOrderRelgegevens::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    indexNaam_ = s_.overdracht.FormOpdracht;
    // While this is up, an empty result only sets leegBijLaden_, because the dialog is not visible
    // yet and showEvent has to give the message.
    laden_ = true;
    leegBijLaden_ = false;
    // The texts must stand in the order of the ZoekSleutel values, since the combo index is cast
    // to that type and back.
    UserCombo_->addItems(ZoekSleutelTeksten());
    UserCombo_->setCurrentIndex(int(SleutelVanIndex(indexNaam_)));
    SetLedgerBackground(lvwSelectie_);
    UserText_->setText(ZonderApostrof(s_.overdracht.DialoogContext));
    eersteFocus_ = true;
    RestoreVensterPositie();
    if (!s_.overdracht.DialoogContext.isEmpty())
        SearchRelaties(false);
    laden_ = false;
    setTabOrder(UserText_, UserCombo_);
    setTabOrder(UserCombo_, pictLogo_);
    setTabOrder(pictLogo_, lvwSelectie_);
    UserText_->setFocus(Qt::OtherFocusReason);
    bezig_ = false;
    SetDefaultPointer();
}

void frmOrderRelgegevens::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (leegBijLaden_) {
        // The message of an empty search made while loading, once the dialog is on screen.
        leegBijLaden_ = false;
        // The zero timer lets showEvent return before the message box starts its own event loop.
        QTimer::singleShot(0, this, [this] { s_.MsgBox(GeenGegevens, ui::vbInformation, {}, this); });
    }
}

QString frmOrderRelgegevens::statusTekst() const { return status_->text(); }

void frmOrderRelgegevens::zetStatus(const QString& t)
{
    if (status_->text() != t)
        status_->setText(t);
}

void frmOrderRelgegevens::zoekGetypt(bool eersteRijKiezen)
{
    SearchRelaties(true);
    if (eersteRijKiezen && lijst_->aantal() > 0) {
        lvwSelectie_->setCurrentIndex(lijst_->index(0, 0));
        lvwSelectie_->selectRow(0);
    }
    // closeEvent refused to close during the fill and left this flag. QDialog::reject is called
    // directly, past the override, so that slot 99 is not emptied, just as with the close box
    // outside a fill.
    if (sluitNaVullen_)
        QDialog::reject();
}

void frmOrderRelgegevens::SearchRelaties(bool getypt)
{
    bool eersteStap = false;
    const bool gelukt = MetFoutafhandeling(
        [&] {
            zetStatus(QString());
            QString tekst;
            // A text waiting in DialoogContext goes before the text box and is used up here, so
            // the next search reads what the user typed.
            if (!s_.overdracht.DialoogContext.isEmpty()) {
                tekst = s_.overdracht.DialoogContext;
                s_.overdracht.DialoogContext.clear();
            } else {
                tekst = UserText_->text();
            }
            tekst = ZonderApostrof(tekst);
            // With nothing to search for, the list keeps its earlier rows; only the status text
            // has been cleared.
            if (tekst.isEmpty())
                return;
            laatsteZoektekst_ = tekst;
            afgebroken_ = false;
            // An empty combo has index -1, which max turns into the first key. CorrigeerSleutel
            // may choose another key for this text, and the combo is then set to the key really
            // used.
            const ZoekSleutel sleutel =
                CorrigeerSleutel(s_, ZoekSleutel(std::max(0, UserCombo_->currentIndex())), tekst);
            UserCombo_->setCurrentIndex(int(sleutel));
            const ZoekOpdracht z{sleutel, tekst, getypt};

            lijst_->leeg();
            SetArrowBusyPointer();
            // Counting first gives the total for the percentage and lets an empty result end here,
            // with the list already emptied.
            const std::int64_t totaal = TelGevonden(s_.database(), z);
            if (totaal == 0) {
                SetDefaultPointer();
                if (laden_)
                    leegBijLaden_ = true;
                else
                    s_.MsgBox(GeenGegevens, ui::vbInformation, {}, this);
                return;
            }
            // The rows go into the list in batches of 51; between two the window is kept alive,
            // and Escape (or the close box) can ask the fill to stop: the one input taken meanwhile.
            common::Run run(this, bezig_, {.stopToets = Qt::Key_Escape, .wachtPointer = false, .sluitenWeigeren = false});
            zetStatus(VoortgangTekst(totaal));
            run.pomp();

            auto q = ZoekGevonden(s_.database(), z);
            std::vector<LijstRij> partij;
            partij.reserve(51);
            std::int64_t gelezen = 0;
            int teller = 0;
            while (q.next()) {
                // A failure in rows 1 to 51 is thrown on to the handler below and ends the search.
                // A row passed over later still counts in gelezen and teller, so a batch can hold
                // fewer than 51 rows.
                try {
                    partij.push_back(ZoekRij(s_, q));
                } catch (const std::exception&) {
                    if (!eersteStap)
                        throw;
                    // From the first step on a row that cannot be read is passed over.
                }
                ++gelezen;
                // The counter reaches 51 before a batch goes out. With 200 hits the status gets 51
                // * 100 / 200 = 25 percent after the first batch and 51 after the second, rounded
                // down.
                if (++teller > 50) {
                    teller = 0;
                    eersteStap = true;
                    lijst_->voegToe(std::move(partij));
                    // A moved-from vector has no guaranteed content; clearing it makes sure the
                    // next batch starts empty.
                    partij.clear();
                    zetStatus(VoortgangTekst(totaal, int(gelezen * 100 / std::max<std::int64_t>(totaal, 1))));
                    run.pomp();
                }
                // The flag can change only while events are handled, so a stop takes effect right
                // after a batch, or after the first row when it was asked for at the start.
                if (stopVerzoek_) {
                    stopVerzoek_ = false;
                    afgebroken_ = true;
                    break;
                }
            }
            // Adds the last, partly filled batch, also after a stop: the rows read so far stay in
            // the list and can be picked.
            lijst_->voegToe(std::move(partij));
            zetStatus(GevondenTekst(lijst_->aantal(), afgebroken_));
            SetDefaultPointer();
        },
        [&](const std::exception* fout) {
            // Batches already handed to the list are not taken back when the search fails halfway.
            zetStatus(QString());
            SetDefaultPointer();
            s_.MsgBox(OnbekendeFoutZonderModuleTekst(fout), ui::vbCritical, {}, this);
        });
    (void)gelukt;
    // A request the loop never reached, for instance because the query failed after the first
    // event handling, would otherwise stop the next search after its first row.
    stopVerzoek_ = false;
}

void frmOrderRelgegevens::kies(bool sluiten)
{
    // Enter in the list also comes here, so there may be no rows or no selected current row; a
    // pick during a fill is ignored.
    if (lijst_->aantal() == 0 || bezig_ || !HuidigeRijGeselecteerd(lvwSelectie_))
        return;
    bezig_ = true;
    SetBusyPointer();
    // The tag, not the visible text, is what the opener gets; it stays in the session after the
    // dialog is gone.
    s_.overdracht.DialoogVelden[99] = lijst_->rij(lvwSelectie_->currentIndex().row()).tag;
    SetDefaultPointer();
    bezig_ = false;
    if (sluiten)
        QDialog::accept();
}

bool frmOrderRelgegevens::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == UserText_ && !bezig_) {
            // Swallows a typed apostrophe. A pasted one does not come past this test, but
            // SearchRelaties puts the text through ZonderApostrof before using it.
            if (k->text() == u"'")
                return true;
            if (enter) {
                // Returning true after the search keeps Enter from reaching the dialog's own key
                // handling.
                zoekGetypt(false);
                return true;
            }
        } else if (o == UserCombo_ && enter && !bezig_) {
            zoekGetypt(false);
            return true;
        } else if (o == lvwSelectie_ && enter) {
            kies(true);
            return true;
        }
    } else if (e->type() == QEvent::FocusIn && o == UserText_) {
        // The event is not swallowed: it goes on below, so the text box still gets its focus.
        SelecteerBijBinnenkomst(UserText_, static_cast<QFocusEvent*>(e)->reason(), eersteFocus_);
    }
    return QDialog::eventFilter(o, e);
}

void frmOrderRelgegevens::reject()
{
    // Escape: while a search fills it asks the fill to stop; otherwise it closes with no pick.
    if (bezig_) {
        stopVerzoek_ = true;
        return;
    }
    // An earlier single click may have filled the slot; emptying it makes Escape mean that nothing
    // was chosen.
    s_.overdracht.DialoogVelden[99].clear();
    QDialog::reject();
}

void frmOrderRelgegevens::closeEvent(QCloseEvent* e)
{
    // The close box keeps the last clicked relation; during a fill the dialog closes once the
    // fill has stopped.
    if (bezig_) {
        stopVerzoek_ = true;
        sluitNaVullen_ = true;
        e->ignore();
        return;
    }
    e->accept();
    // Goes past the override that empties slot 99, yet still reaches done, so the window place is
    // stored here too.
    QDialog::reject();
}

void frmOrderRelgegevens::done(int r)
{
    // Accept, reject and the close box all end here. The place is read before QDialog::done hides
    // the window.
    bewaarVensterPlaats();
    QDialog::done(r);
}

void frmOrderRelgegevens::RestoreVensterPositie()
{
    Registry& reg = s_.registry;
    reg.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    std::array<QString, 5> w;
    for (std::size_t i = 0; i < PlaatsWaarden.size(); ++i) {
        const QString naam = QLatin1String(PlaatsWaarden[i].naam);
        w[i] = reg.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, naam);
        // A missing value is written back with its default, so after the first opening all five
        // exist in the registry.
        if (w[i].isEmpty()) {
            w[i] = QLatin1String(PlaatsWaarden[i].standaard);
            reg.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, naam, w[i]);
        }
    }
    // This size holds only when the stored width and height are not both whole numbers above zero.
    resize(TwipsNaarPixels(this, 10080), TwipsNaarPixels(this, 6210));
    // A window stored minimised opens normal: a modal dialog out of sight would hold the program.
    if (Getal(w[0]) == 2)
        setWindowState(Qt::WindowMaximized);
    const auto breedte = Getal(w[1]);
    const auto hoogte = Getal(w[2]);
    if (breedte && hoogte && *breedte > 0 && *hoogte > 0)
        resize(TwipsNaarPixels(this, *breedte), TwipsNaarPixels(this, *hoogte));
    const QRect scherm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    const auto x = Getal(w[3]);
    const auto y = Getal(w[4]);
    // Stored places are in twips, so the screen is converted before comparing. If its width comes
    // to 15360, a stored x of 20000 becomes 15 and 9000 stays. The default 0, 0 passes here, and
    // resizeEvent then centres the window.
    if (x && y) {
        const int links = *x > PixelsNaarTwips(this, scherm.width()) ? 15 : *x;
        const int boven = *y > PixelsNaarTwips(this, scherm.height()) ? 15 : *y;
        move(TwipsNaarPixels(this, links), TwipsNaarPixels(this, boven));
    }
}

void frmOrderRelgegevens::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // A window without a place of its own stands centred, a third from the top.
    if (!(x() > 0 && y() > 0) && !isMaximized()) {
        const QRect scherm = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // On a 1920 by 1080 area a frame of 720 by 480 lands at (1920 - 720) / 2 = 600 and (1080 -
        // 480) / 3 = 200. With both above zero, later size changes leave the window where it is.
        move((scherm.width() - frameGeometry().width()) / 2, (scherm.height() - frameGeometry().height()) / 3);
    }
}

frmOrderRelgegevens::Plaats frmOrderRelgegevens::vensterPlaats() const
{
    Plaats p;
    // The numbers are the stored form of the state; RestoreVensterPositie acts on 2 only.
    p.state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    p.x = PixelsNaarTwips(this, x());
    p.y = PixelsNaarTwips(this, y());
    p.breedte = PixelsNaarTwips(this, width());
    p.hoogte = PixelsNaarTwips(this, height());
    return p;
}

void frmOrderRelgegevens::bewaarVensterPlaats()
{
    // done can run more than once for a dialog; only the first call writes, so a later one cannot
    // replace the place stored then.
    if (geborgen_)
        return;
    geborgen_ = true;
    const Plaats p = vensterPlaats();
    Registry& reg = s_.registry;
    reg.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    auto zet = [&](const char* naam, int waarde) {
        reg.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QLatin1String(naam), QString::number(waarde));
    };
    zet("RelQueryState", p.state);
    zet("RelQueryX", p.x);
    zet("RelQueryY", p.y);
    // The size is kept only from a normal window. Storing a maximised one would lose the size to
    // return to.
    if (p.state == 0) {
        zet("RelQueryWidth", p.breedte);
        zet("RelQueryHeight", p.hoogte);
    }
}

void OpenFrmOrderRelgegevens(Session& s, QWidget* parent)
{
    // The result of exec is not passed on: the opener finds the picked tag in DialoogVelden[99],
    // which is empty after Escape closed the dialog.
    frmOrderRelgegevens f(s, parent);
    f.exec();
}

} // namespace tv::relations
