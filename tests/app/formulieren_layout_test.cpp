// Every form of the program's opener table, and the main window with its chooser, opened at
// the start-up font on a small administration on a 1280x1024 display: no text may be cut,
// no control may lie outside its parent or over another, no window may be larger than the
// display. A form added to the table later is walked as well.
#include "app/Formulieren.h"
#include "printing/PrintTestSupport.h"
#include "support/Administratie.h"
#include "support/MainwinSupport.h"
#include "support/Typen.h"
#include "support/Uitgesteld.h"
#include "support/Vensterkeuring.h"

#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Schermschaal.h"
#include "common/Venster.h"
#include "members/LedenOverzicht.h"
#include "members/frmKwitantie.h"
#include "members/frmLedenGiften.h"
#include "platform/db/Database.h"
#include "platform/help/Hulp.h"
#include "printing/DemoReport.h"
#include "printing/PrintService.h"
#include "printing/Report.h"
#include "printing/frmPrintManager.h"
#include "printing/frmPrintPreview.h"
#include "shell/Administraties.h"
#include "shell/Opstart.h"
#include "shell/frmHoofdmenu.h"
#include "shell/frmReminder.h"

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextBrowser>
#include <optional>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QTextDocumentFragment>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <algorithm>
#include <gtest/gtest.h>

using namespace tv::common;
using namespace tv::shell;

namespace tv::test {
namespace {

// Looks at every window that shows while it lives: checks it once it has settled and,
// when `sluiten`, closes it (a dialog ends its exec without running its own cancel).
class Vensterwacht : public QObject {
public:
    explicit Vensterwacht(bool sluiten, std::function<void(QWidget*)> elkVenster = {})
        : sluiten_(sluiten), elkVenster_(std::move(elkVenster))
    {
        qApp->installEventFilter(this);
    }
    ~Vensterwacht() override { qApp->removeEventFilter(this); }

    QStringList gezien;  // object names of the windows, in the order they showed
    QStringList fouten;

    void keur(QWidget* w)
    {
        if (gekeurd_.contains(w))
            return;
        gekeurd_ << w;
        gezien << WidgetNaam(w);
        // Controls placed by position do not follow a larger window: such a window keeps its size.
        if (!IsQtDialoog(w) && !w->layout() && !qobject_cast<QMainWindow*>(w) && w->minimumSize() != w->maximumSize())
            fouten << QStringLiteral("%1: (window): can be resized or maximised, but its controls keep their places")
                          .arg(WidgetNaam(w));
        fouten << KeurVenster(w);
        if (elkVenster_)
            elkVenster_(w);
        // With TV_SCHERMAFDRUKKEN set to a folder, every window is kept there as a picture
        // (run under Xvfb to look at the screens as a person sees them).
        const QString map = qEnvironmentVariable("TV_SCHERMAFDRUKKEN");
        if (!map.isEmpty()) {
            QDir().mkpath(map);
            static int volgnummer = 0;
            const QString naam = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            w->grab().save(QDir(map).filePath(QStringLiteral("%1-%2.png").arg(++volgnummer, 3, 10, QChar(u'0')).arg(naam)));
        }
    }

    static void sluit(QWidget* w)
    {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Rejected);
        else
            w->close();
        if (w->isVisible())
            w->hide();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->isWindow() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        // Three turns of the event loop: the form's own work queued at its opening runs first.
        // By then the window must still have the size it opened with.
        QPointer<QWidget> p(w);
        const QSize maat = w->size();
        QTimer::singleShot(0, this, [this, p, maat] {
            QTimer::singleShot(0, this, [this, p, maat] {
                QTimer::singleShot(0, this, [this, p, maat] {
                    if (!p || !p->isVisible())
                        return;
                    if (p->size() != maat && !p->isMaximized())
                        fouten << QStringLiteral("%1: (window): changed its size from %2x%3 to %4x%5 after opening")
                                      .arg(WidgetNaam(p)).arg(maat.width()).arg(maat.height()).arg(p->width()).arg(p->height());
                    keur(p);
                    if (sluiten_)
                        sluit(p);
                });
            });
        });
        return false;
    }

private:
    bool sluiten_;
    std::function<void(QWidget*)> elkVenster_;
    QList<QPointer<QWidget>> gekeurd_;
};

// A small administration as a treasurer starts one: groupings, accounts and journals with
// names of everyday length, VAT codes, cost centres, relations and posted documents of `jaar`.
void vulAdministratie(Session& s, const QString& jaar)
{
    Administratie a(s);
    a.hoofdverdichting(1, QStringLiteral("Vaste activa"))
        .hoofdverdichting(2, QStringLiteral("Liquide middelen"))
        .hoofdverdichting(4, QStringLiteral("Lasten"))
        .hoofdverdichting(8, QStringLiteral("Baten"))
        .subverdichting(11, QStringLiteral("Gebouwen en inventaris"), 1)
        .subverdichting(21, QStringLiteral("Bank en kas"), 2)
        .subverdichting(41, QStringLiteral("Kosten van kerkgebouwen"), 4)
        .subverdichting(81, QStringLiteral("Levend geld"), 8)
        .rekening(QStringLiteral("00000100"), QStringLiteral("Kerkgebouw"), {.hoofd = 1, .sub = 11})
        .rekening(QStringLiteral("00001100"), QStringLiteral("Bank"), {.hoofd = 2, .sub = 21, .liquiditeit = true})
        .rekening(QStringLiteral("00001000"), QStringLiteral("Kas"), {.hoofd = 2, .sub = 21, .liquiditeit = true})
        .rekening(QStringLiteral("00001300"), QStringLiteral("Debiteuren"), {.hoofd = 2, .sub = 21})
        .rekening(QStringLiteral("00001600"), QStringLiteral("Crediteuren"), {.hoofd = 2, .sub = 21})
        .rekening(QStringLiteral("00001800"), QStringLiteral("Te vorderen BTW"), {.hoofd = 2, .sub = 21, .btwRekening = true, .btwTeVorderen = true})
        .rekening(QStringLiteral("00001700"), QStringLiteral("Af te dragen BTW"), {.hoofd = 2, .sub = 21, .btwRekening = true})
        .rekening(QStringLiteral("00004100"), QStringLiteral("Onderhoud kerkgebouw"), {.soort = 1, .hoofd = 4, .sub = 41, .btwKode = 2, .kostenplaats = true})
        .rekening(QStringLiteral("00004200"), QStringLiteral("Energie en water"), {.soort = 1, .hoofd = 4, .sub = 41})
        .rekening(QStringLiteral("00008000"), QStringLiteral("Collecten"), {.soort = 1, .hoofd = 8, .sub = 81})
        .rekening(QStringLiteral("00008100"), QStringLiteral("Vrijwillige bijdragen"), {.soort = 1, .hoofd = 8, .sub = 81})
        .dagboek(1, QStringLiteral("Memoriaal"))
        .dagboek(2, QStringLiteral("Kas"), {.reknr = QStringLiteral("00001000"), .saldoControle = true})
        .dagboek(5, QStringLiteral("Bank"), {.reknr = QStringLiteral("00001100"), .bankrekening = QStringLiteral("123456789"), .saldoControle = true})
        .btwCode(1, QStringLiteral("0,00"), {.omschrijving = QStringLiteral("Vrijgesteld")})
        .btwCode(2, QStringLiteral("9,00"), {.inkoop = QStringLiteral("00001800"), .verkoop = QStringLiteral("00001700"), .omschrijving = QStringLiteral("Laag tarief")})
        .btwCode(5, QStringLiteral("21,00"), {.inkoop = QStringLiteral("00001800"), .verkoop = QStringLiteral("00001700"), .omschrijving = QStringLiteral("Hoog tarief")})
        .kostenplaats(1, QStringLiteral("Kerkgebouw"))
        .kostenplaats(2, QStringLiteral("Jeugdwerk"))
        .relatie(QStringLiteral("00000001"), QStringLiteral("Stichting Vrienden van de Dorpskerk"),
                 {.adres = QStringLiteral("Kerkplein"), .huisnr = QStringLiteral("1"), .postkode = QStringLiteral("1234 AB"),
                  .woonplaats = QStringLiteral("Capelle aan den IJssel")})
        .relatie(QStringLiteral("00000002"), QStringLiteral("Installatiebedrijf De Vries"),
                 {.soort = 1, .adres = QStringLiteral("Dorpsstraat"), .huisnr = QStringLiteral("12"),
                  .postkode = QStringLiteral("1234 CD"), .woonplaats = QStringLiteral("Testdorp")})
        .openstaandePost(QStringLiteral("00000001"), {.faktuurnr = jaar + QStringLiteral("001"), .datum = jaar + QStringLiteral("0115"), .bedrag = euro(250)})
        .boekstuk({.dagboek = 5, .nr = QStringLiteral("00001"), .datum = jaar + QStringLiteral("0115"), .periode = 1},
                  {{QStringLiteral("00001100"), QStringLiteral("D"), euro(1160)},
                   {QStringLiteral("00008000"), QStringLiteral("C"), euro(1160), QStringLiteral("Collecte zondag 15 januari")}})
        .boekstuk({.dagboek = 2, .nr = QStringLiteral("00001"), .datum = jaar + QStringLiteral("0302"), .periode = 3},
                  {{QStringLiteral("00001000"), QStringLiteral("C"), euro(121)},
                   {QStringLiteral("00004100"), QStringLiteral("D"), euro(121), QStringLiteral("Lampen voor de consistorie"), 1}});
    a.klaar();
    // Relation numbers go up by one.
    s.database().execute(QStringLiteral("UPDATE UserGegevens SET RelNrInc = 1"));
}

class Screens : public ::testing::Test {
protected:
    Screens() : Screens(QStringLiteral("2012")) {}
    explicit Screens(const QString& boekjaar) : t{QStringLiteral("01"), boekjaar, false} {}

    void SetUp() override
    {
        t.session.DataPad = t.dataDir();
        SetLastChoice(t.session, t.adminNr, t.boekjaar);
        schrijfInstellingen(t.yearDir(), {.naam = QStringLiteral("Hervormde Gemeente Testdorp"), .btw = true, .posities = 8});
        // Printer names as the print system gives them.
        catalog.printers = {QStringLiteral("HP_LaserJet_Professional_P1102w"), QStringLiteral("Brother_MFC-L2710DW_series_Kantoor_tweede_verdieping")};
        catalog.standaard = catalog.printers.front();
        printing::printService(t.session).setCatalog(catalog);
        vorigeUrl = setUrlOpener([this](const QUrl& u) {
            urls << u.toString();
            return true;
        });
        t.ui.allowAnything();
        // The program's help, as the build lays it out beside the program.
        const QString hulpmap = QDir(QStringLiteral(TV_BIN_DIR "/help")).absolutePath();
        help::ZetHulpmap(hulpmap);
        t.session.HelpBestand = help::HuidigHulpboek().inhoud();
    }
    void TearDown() override
    {
        setUrlOpener(vorigeUrl);
        help::ZetHulpmap(QString());
        while (QWidget* m = QApplication::activeModalWidget())
            Vensterwacht::sluit(m);
    }

    // `elkVenster` is called on every window that shows, once it has been checked; `inKiezer`
    // is given the chooser of the start.
    void loopFormulierenLangs(std::function<void(QWidget*)> elkVenster = {}, std::function<void(QWidget*)> inKiezer = {});

    // The main window, started as the program does: the chooser comes up and its
    // administration is taken. `inKiezer` is given the chooser before that.
    void startHoofdvenster(Vensterwacht& wacht, std::function<void(QWidget*)> inKiezer = {})
    {
        w = std::make_unique<frmHoofdmenu>(t.session);
        w->heeftPrinter = [] { return true; };
        opModal(QStringLiteral("frmBoekjaar"), [this, &wacht, inKiezer](QWidget* k) {
            wacht.keur(k);
            if (inKiezer)
                inKiezer(k);
            // The administration's name stands whole in the chooser.
            auto* l = k->findChild<QTableView*>(QStringLiteral("lvwAdministratie"));
            if (l && l->model()->rowCount() > 0)
                keuzeNaamPast = l->fontMetrics().horizontalAdvance(l->model()->index(0, 1).data().toString()) +
                                    2 * (l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1) <=
                                l->columnWidth(1);
            QTest::mouseClick(k->findChild<QPushButton*>(QStringLiteral("cmdClose")), Qt::LeftButton);
        });
        ASSERT_TRUE(w->MDIForm_Load());
        QApplication::processEvents();
    }

    // The print dialog and the preview of a report of three pages, each given to `elkVenster`
    // while it shows; the main window is their parent.
    void toonAfdrukvensters(const std::function<void(QWidget&)>& elkVenster)
    {
        printing::PrintService& p = printing::printService(t.session);
        printing::DemoReport report(3);
        // The longest layout names of the program's reports stand whole in the dialog's list.
        report.eigenLayouts = {QStringLiteral("Overzicht VVB-boekingsregels per boekstuknr. - totaal"),
                               QStringLiteral("Selecteer het herinnering/aanmaningen document..."),
                               QStringLiteral("Overzicht cross-reference PKNnr. <-> grbreknr."),
                               QStringLiteral("Overzicht proef/saldibalans [Landscape]"), QStringLiteral("Etiketten")};
        p.toonAfdrukbeheer = [&](printing::frmPrintManager& d) { elkVenster(d); };
        printing::ToonAfdrukbeheer(t.session, report, w.get());
        p.toonVoorbeeld = [&](printing::frmPrintPreview& v) {
            elkVenster(v);
            v.reject();
            return false;
        };
        p.SetupPrinterPage();
        p.Afdrukken(report, 1, 1, true, w.get());
        p.toonAfdrukbeheer = {};
        p.toonVoorbeeld = {};
    }

    TestAdministratie t;
    FakeCatalog catalog;
    UrlOpener vorigeUrl;
    QStringList urls;
    std::unique_ptr<frmHoofdmenu> w;
    std::optional<bool> keuzeNaamPast;
};

TEST_F(Screens, TheDisplayIsTheSmallestSetup)
{
    // The other checks mean what they say only on the display the program is made for.
    ASSERT_TRUE(QGuiApplication::primaryScreen());
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), KleinsteScherm)
        << "run under QT_QPA_PLATFORM=offscreen:configfile=tests/fixtures/scherm-1280x1024.json";
}

TEST_F(Screens, TheMainWindowAndTheChooserShowEverythingWhole)
{
    Vensterwacht wacht(false);
    startHoofdvenster(wacht);
    wacht.keur(w.get());
    for (const QString& f : wacht.fouten)
        ADD_FAILURE() << f.toStdString();
    EXPECT_TRUE(wacht.gezien.contains(QStringLiteral("frmBoekjaar")));
    EXPECT_EQ(keuzeNaamPast, true);
}

TEST_F(Screens, TheRemindersLeaveEveryMenuAndToolbarButtonReachable)
{
    // An administration without groupings, accounts or journals: the reminders show.
    Vensterwacht wacht(false);
    startHoofdvenster(wacht);
    frmReminder* r = w->reminder();
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->isVisible());
    // A part of the main window's work area, so its rounded corners show the area behind them.
    EXPECT_FALSE(r->isWindow());
    EXPECT_EQ(r->parentWidget(), w->centralWidget());
    const QRect vlak(r->mapTo(w.get(), QPoint(0, 0)), r->size());
    QMenuBar* balk = w->menuBar();
    for (QAction* a : balk->actions()) {
        const QPoint midden = balk->mapTo(w.get(), balk->actionGeometry(a).center());
        EXPECT_FALSE(vlak.contains(midden)) << a->text().toStdString();
        EXPECT_EQ(w->childAt(midden), balk) << a->text().toStdString();
    }
    for (QToolBar* tb : w->findChildren<QToolBar*>())
        for (QAction* a : tb->actions()) {
            QWidget* knop = tb->widgetForAction(a);
            if (!knop || !knop->isVisible())
                continue;
            const QPoint midden = knop->mapTo(w.get(), knop->rect().center());
            EXPECT_FALSE(vlak.contains(midden)) << a->text().toStdString();
            EXPECT_EQ(w->childAt(midden), knop) << a->text().toStdString();
        }
    // 30 twips in from the top left of the work area.
    EXPECT_EQ(r->pos(), QPoint(2, 2));
    for (const QString& f : wacht.fouten)
        ADD_FAILURE() << f.toStdString();
}

TEST_F(Screens, ThePrintDialogAndThePreviewShowEverythingWholeInDutch)
{
    {
        Vensterwacht start(false);
        startHoofdvenster(start);
    }
    QStringList fouten, engels, gezien;
    toonAfdrukvensters([&](QWidget& v) {
        v.show();
        QApplication::processEvents();
        gezien << v.objectName();
        fouten << KeurVenster(&v);
        engels << EngelseTeksten(&v);
    });
    EXPECT_EQ(gezien.size(), 2) << gezien.join(u',').toStdString();
    EXPECT_EQ(engels, QStringList());
    for (const QString& f : fouten)
        ADD_FAILURE() << f.toStdString();
}

// Opens every form of the opener table from the main window and checks each window it shows.
void Screens::loopFormulierenLangs(std::function<void(QWidget*)> elkVenster, std::function<void(QWidget*)> inKiezer)
{
    {
        Vensterwacht start(false);
        startHoofdvenster(start, std::move(inKiezer));
    }
    vulAdministratie(t.session, t.boekjaar);
    app::RegistreerFormulieren(t.session);
    QStringList namen = t.session.openers.keys();
    namen.sort();
    ASSERT_FALSE(namen.isEmpty());
    for (const QString& naam : namen) {
        SCOPED_TRACE(naam.toStdString());
        const size_t meldingen = t.ui.shown().size();
        const qsizetype adressen = urls.size();
        const QList<QWidget*> vooraf = QApplication::topLevelWidgets();
        Vensterwacht wacht(true, elkVenster);
        try {
            t.session.openers.value(naam)(t.session, w.get());
        } catch (const std::exception& e) {
            ADD_FAILURE() << naam.toStdString() << ": the opener threw: " << e.what();
        }
        // A form that stays open without a modal loop (a window of its own) is looked at and
        // closed here.
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        for (QWidget* v : QApplication::topLevelWidgets())
            if (v->isVisible() && !vooraf.contains(v) && v->windowType() != Qt::Popup && v->windowType() != Qt::ToolTip) {
                wacht.keur(v);
                Vensterwacht::sluit(v);
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& f : wacht.fouten)
            ADD_FAILURE() << naam.toStdString() << " -> " << f.toStdString();
        // A form that another form opens with its own context (the journal entry's
        // sub-administration, say) may open nothing from the main window: it is named here,
        // and its own screen test is where it is looked at.
        if (wacht.gezien.isEmpty() && t.ui.shown().size() == meldingen && urls.size() == adressen)
            std::cout << "[ info ] " << naam.toStdString() << " opened no window from the main window\n";
        if (qEnvironmentVariableIsSet("TV_SCHERMEN_LIJST"))
            std::cout << "[ info ] " << naam.toStdString() << ": " << wacht.gezien.join(QStringLiteral(", ")).toStdString() << "\n";
        if (wacht.gezien.isEmpty() && t.ui.shown().size() > meldingen)
            std::cout << "[ info ] " << naam.toStdString() << " showed only the message: "
                      << t.ui.lastShown().text.left(80).toStdString() << "\n";
    }
}

TEST_F(Screens, EveryFormOfTheOpenerTableShowsEverythingWhole)
{
    loopFormulierenLangs();
}

// F1 in every window the opener table opens shows that window's own help page (not the
// contents page every other window falls back on), over that window; so do the main window
// and the chooser. A form that opens only from another form's context names its page too.
TEST_F(Screens, F1InEveryFormOpensItsOwnHelpPage)
{
    help::F1Hulp f1;
    const help::Hulpboek& boek = help::HuidigHulpboek();
    ASSERT_FALSE(boek.inhoud().isEmpty()) << "no help beside the program";
    QStringList gezien;
    const auto f1In = [&](QWidget* w) {
        if (IsQtDialoog(w) || qobject_cast<help::Hulpvenster*>(w) || w->objectName().isEmpty())
            return;
        gezien << w->objectName();
        const QString eigen = boek.paginaVan(w->objectName());
        EXPECT_FALSE(eigen.isEmpty()) << w->objectName().toStdString() << ": no help page names this window";
        QWidget* veld = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(veld, Qt::Key_F1);
        help::Hulpvenster* h = nullptr;
        for (auto* kind : w->findChildren<help::Hulpvenster*>(Qt::FindDirectChildrenOnly))
            if (kind->isVisible())
                h = kind;
        ASSERT_TRUE(h) << w->objectName().toStdString() << ": F1 opened no help window over it";
        EXPECT_EQ(h->pagina(), eigen.isEmpty() ? boek.inhoud() : eigen) << w->objectName().toStdString();
        EXPECT_FALSE(h->browser()->toPlainText().trimmed().isEmpty()) << h->pagina().toStdString();
        h->close();
    };
    {
        Vensterwacht start(false, f1In);
        startHoofdvenster(start);
        start.keur(w.get());
    }
    EXPECT_TRUE(gezien.contains(QStringLiteral("frmBoekjaar")));
    EXPECT_TRUE(gezien.contains(QStringLiteral("frmHoofdmenu")));
    loopFormulierenLangs(f1In);
    EXPECT_TRUE(gezien.contains(QStringLiteral("frmGrootboek")));
    for (const QString& naam : t.session.openers.keys())
        if (naam.startsWith(QStringLiteral("frm")) || naam.startsWith(QStringLiteral("wiz"))) {
            EXPECT_FALSE(boek.paginaVan(naam).isEmpty()) << naam.toStdString() << ": no help page names this form";
        }
}

// Every field, button and heading a help page names (its bold terms, but for its menu line and
// its messages) is a caption of a window the page is for: a label, a button, a box, a tab, a
// column, a menu entry, a list's entry or a tool tip, as the window shows it (without its access
// key and colon), or a word run of one. The windows are those of the opener table, the chooser
// and what its buttons open, the print dialog and its preview, the windows a button of a window
// opens (below, with what the button needs first), a member's gifts and receipts. What a page
// names that is no caption of those windows (a key, a window not reached here, a setting of
// another window) stands in the list below, so a caption changed in a window, or a page that
// names a field the window does not have, fails.
TEST_F(Screens, TheFieldsAHelpPageNamesAreCaptionsOfItsWindows)
{
    const QHash<QString, QStringList> elders{
        // the article recap, which opens with the list's data
        {QStringLiteral("artikelen.html"),
         {QStringLiteral("Artikel gegevens weergeven..."), QStringLiteral("Terug...")}},
        // the answers of the question on closing
        {QStringLiteral("bedrijfsgegevens.html"),
         {QStringLiteral("Ja"), QStringLiteral("Nee"), QStringLiteral("Annuleren")}},
        // the wizard's heading when the payment advice or the direct-debit overview opens it
        {QStringLiteral("betaalbestanden.html"),
         {QStringLiteral("Aanmaken van een SEPA-bestand")}},
        // the title the window has from the other menu entry
        {QStringLiteral("budget.html"),
         {QStringLiteral("Inboeken budgetgegevens")}},
        // the relations check, which opens only for a sub-administration of relations
        {QStringLiteral("controles.html"),
         {QStringLiteral("Saldocontrole sub-administratie debiteuren/crediteuren met grootboekrekening"), QStringLiteral("Relatienr."), QStringLiteral("NAW-gegevens"), QStringLiteral("Openst. saldo"), QStringLiteral("Grootboekgegevens"), QStringLiteral("Berekend saldo"), QStringLiteral("Gegevens controleren en wijzigingen OPSLAAN"), QStringLiteral("Afdrukken statusrapport")}},
        // the reference field's caption for an acceptgiro
        {QStringLiteral("facturen-inboeken.html"),
         {QStringLiteral("Bet. kenmerk")}},
        // the preview's tool bar and menu
        {QStringLiteral("factureren.html"),
         {QStringLiteral("Afdrukken..."), QStringLiteral("Overzicht › Afdrukken")}},
        // a field's text once a box is ticked; the main window's menu entry
        {QStringLiteral("factuurhistorie.html"),
         {QStringLiteral("Integraal faktureringsverslag"), QStringLiteral("Reorg. facturen/betalingen")}},
        // the invoicing run's box
        {QStringLiteral("factuurlayout.html"),
         {QStringLiteral("Eigen layout toepassen ?")}},
        // the chart's setting; a key
        {QStringLiteral("grootboekdetails.html"),
         {QStringLiteral("Mut. verdichten"), QStringLiteral("F5")}},
        // the layouts of its print list
        {QStringLiteral("grootboekoverzicht.html"),
         {QStringLiteral("Grootboekkaart(en) - 1 kaart per pagina"), QStringLiteral("doorlopend"), QStringLiteral("(allen)"), QStringLiteral("(alleen gemuteerd)"), QStringLiteral("Gecomprimeerd overzicht")}},
        // the reminder document's file and words
        {QStringLiteral("herinneringen.html"),
         {QStringLiteral(".ccm"), QStringLiteral("'naam'"), QStringLiteral("'saldo'"), QStringLiteral("'factuurnr'"), QStringLiteral("kopregel"), QStringLiteral("header")}},
        // the columns of a rubric's accounts, which Spec. shows
        {QStringLiteral("jaarrapportage-pkn.html"),
         {QStringLiteral("Grbnr."), QStringLiteral("PKNnr."), QStringLiteral("Omschrijving")}},
        // keys
        {QStringLiteral("journalisering.html"),
         {QStringLiteral("F5"), QStringLiteral("Shift+F12")}},
        // the main window's menu entry
        {QStringLiteral("over.html"),
         {QStringLiteral("Tresvana op het web...")}},
        // the chart's setting
        {QStringLiteral("periodeoverzichten.html"),
         {QStringLiteral("Liquiditeitsrekening")}},
        // the change window, which opens for a chosen description
        {QStringLiteral("tabelomschrijvingen.html"),
         {QStringLiteral("Wijzigen van omschrijving"), QStringLiteral("Huidige omschrijving"), QStringLiteral("Nieuwe omschrijving")}},
        // the detail of a line read from a bank file
        {QStringLiteral("telebankieren.html"),
         {QStringLiteral("Specificatie telebankregel"), QStringLiteral("Grootboekreknr."), QStringLiteral("Mutatie aanbrengen...")}},
        // a backup file's name
        {QStringLiteral("veiligstellen.html"),
         {QStringLiteral("tvData - admnr 01-2026 (2026-03-05).ZIP")}},
        // the settings' page VVB; the link's file
        {QStringLiteral("vvb-boekingen.html"),
         {QStringLiteral("Module VVB-koppeling is ingeschakeld."), QStringLiteral("Ledenadministratie overnemen"), QStringLiteral("ultimut.dat")}},
    };
    QHash<QString, QStringList> teksten;
    const auto norm = [](QString t) {
        t.remove(u'&');
        t.replace(u'\n', u' ');
        t = t.simplified();
        while (t.endsWith(u':'))
            t.chop(1);
        return t.trimmed();
    };
    const auto verzamel = [&](QWidget* w) {
        QStringList& l = teksten[w->objectName()];
        l << norm(w->windowTitle());
        for (auto* x : w->findChildren<QWidget*>())
            if (!x->toolTip().isEmpty())
                l << norm(x->toolTip());
        for (auto* x : w->findChildren<QLabel*>())
            l << norm(x->text());
        for (auto* x : w->findChildren<QAbstractButton*>())
            l << norm(x->text());
        for (auto* x : w->findChildren<QGroupBox*>())
            l << norm(x->title());
        for (auto* x : w->findChildren<QTabWidget*>())
            for (int i = 0; i < x->count(); ++i)
                l << norm(x->tabText(i));
        for (auto* x : w->findChildren<QAction*>())
            l << norm(x->text());
        for (auto* x : w->findChildren<QComboBox*>())
            for (int i = 0; i < x->count(); ++i)
                l << norm(x->itemText(i));
        for (auto* x : w->findChildren<QListWidget*>())
            for (int i = 0; i < x->count(); ++i)
                l << norm(x->item(i)->text());
        for (auto* x : w->findChildren<QAbstractItemView*>())
            if (x->model())
                for (int c = 0; c < x->model()->columnCount(); ++c)
                    l << norm(x->model()->headerData(c, Qt::Horizontal).toString());
    };
    // Beyond the opener table: the windows a window opens by a button of its own, with what the
    // button needs first, looked at as they show.
    const auto klik = [](QWidget* v, const char* knop) {
        auto* b = v->findChild<QPushButton*>(QLatin1String(knop));
        ASSERT_TRUE(b && b->isEnabled()) << WidgetNaam(v).toStdString() << ": " << knop;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    const QHash<QString, std::function<void(QWidget*)>> vervolg{
        // the ledger cards on the screen
        {QStringLiteral("frmOverzichtGrootboek"),
         [&](QWidget* v) {
             auto* volgorde = v->findChild<QComboBox*>(QStringLiteral("Usercombo0"));
             auto* uitvoer = v->findChild<QComboBox*>(QStringLiteral("Usercombo2"));
             ASSERT_TRUE(volgorde && uitvoer);
             volgorde->setCurrentIndex(0);
             uitvoer->setCurrentIndex(uitvoer->findText(QStringLiteral("Beeldscherm")));
             klik(v, "cmdExecute");
         }},
        // the address of the first relation of the list
        {QStringLiteral("frmRelaties"),
         [&](QWidget* v) {
             auto* lijst = v->findChild<QAbstractItemView*>(QStringLiteral("lvwRelaties"));
             ASSERT_TRUE(lijst && lijst->model()->rowCount() > 0);
             QTest::mouseClick(lijst->viewport(), Qt::LeftButton, {}, lijst->visualRect(lijst->model()->index(0, 0)).center());
             klik(v, "cmdAdresDetail");
         }},
    };
    std::function<void(QWidget*)> verzamelVerder = [&](QWidget* v) {
        verzamel(v);
        if (const auto it = vervolg.find(v->objectName()); it != vervolg.end())
            (*it)(v);
    };
    // The chooser's new administration and its removal, which is not agreed to.
    QStringList fouten;
    const auto inKiezer = [&](QWidget* kiezer) {
        verzamel(kiezer);
        Vensterwacht wacht(true, verzamelVerder);
        klik(kiezer, "cmdAddNew");
        t.ui.expectMessage(QStringLiteral("Weet u zeker dat u deze administratie wilt verwijderen"), ui::vbYes);
        klik(kiezer, "cmdDelete");
        fouten << wacht.fouten;
        EXPECT_TRUE(wacht.gezien.contains(QStringLiteral("frmUserDetail")) && wacht.gezien.contains(QStringLiteral("frmVerwijderBoekjaar")))
            << wacht.gezien.join(u',').toStdString();
    };
    loopFormulierenLangs(verzamelVerder, inKiezer);
    toonAfdrukvensters([&](QWidget& v) {
        v.show();
        QApplication::processEvents();
        verzamel(&v);
    });
    // The member's gifts, as the member screen's button opens them (here for a member without any).
    {
        Vensterwacht wacht(true, verzamel);
        members::OpenFrmLedenGiften(t.session, w.get());
        // and the receipts of the member overview (here of an overview that lists no one)
        members::OpenFrmKwitantie(t.session, members::LedenOverzichtResultaat{}, w.get());
        fouten << wacht.fouten;
    }
    for (const QString& f : fouten)
        ADD_FAILURE() << f.toStdString();
    for (const char* venster : {"frmBoekjaar", "frmUserDetail", "frmVerwijderBoekjaar", "frmPrintManager", "frmPrintPreview",
                                "frmGrootboekRecap", "frmRelatiesBedrijfadres", "frmLedenGiften", "frmKwitantie"})
        EXPECT_TRUE(teksten.contains(QLatin1String(venster))) << venster << " was not reached";
    const help::Hulpboek& boek = help::HuidigHulpboek();
    static const QRegularExpression vet(QStringLiteral("<b>(.*?)</b>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression menuRegel(QStringLiteral("<p>Menu:.*?</p>"), QRegularExpression::DotMatchesEverythingOption);
    int getoetst = 0;
    for (const QString& pagina : boek.paginas()) {
        const QString naam = QFileInfo(pagina).fileName();
        QStringList bijschriften;
        for (auto it = boek.schermen().begin(); it != boek.schermen().end(); ++it)
            if (it.value() == pagina)
                bijschriften += teksten.value(it.key());
        if (bijschriften.isEmpty())
            continue;
        QFile f(pagina);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // The page without its menu line (the main window's menu) and its messages.
        const int begin = html.indexOf(QStringLiteral("<body"));
        const int eind = html.indexOf(QStringLiteral("<h2>Meldingen</h2>"));
        QString deel = html.mid(begin, eind < 0 ? -1 : eind - begin);
        deel.remove(menuRegel);
        for (auto it = vet.globalMatch(deel); it.hasNext();) {
            const QString term = norm(QTextDocumentFragment::fromHtml(it.next().captured(1)).toPlainText());
            const QRegularExpression woorden(QStringLiteral("(^|\\s)") + QRegularExpression::escape(term) + QStringLiteral("(\\s|$)"));
            const bool staat = std::any_of(bijschriften.begin(), bijschriften.end(),
                                           [&](const QString& b) { return b.contains(woorden); });
            ++getoetst;
            EXPECT_TRUE(staat || elders.value(naam).contains(term)) << naam.toStdString() << ": \"" << term.toStdString()
                                                                   << "\" is no caption of its windows";
        }
    }
    EXPECT_GT(getoetst, 200);
}

// A screen font a size larger (a treasurer who reads small print badly, or a machine whose
// fonts are wider): every form grows with it by the one scale and still shows every text whole.
TEST_F(Screens, EveryFormGrowsWithALargerScreenFont)
{
    struct Lettertype {
        const QFont oud = QApplication::font();
        Lettertype()
        {
            QFont groter = oud;
            groter.setPointSizeF(oud.pointSizeF() * 1.2);
            QApplication::setFont(groter);
        }
        ~Lettertype() { QApplication::setFont(oud); }
    } lettertype;
    const QWidget meting;
    ASSERT_GT(SchaalInAchtsten(&meting), 8);
    loopFormulierenLangs();
}

// Every date field of the program takes a date as a treasurer types it, "15-01-2026" and
// "11-1-2026": each window the opener table opens, in an administration of 2026 on 10 January,
// has every date field it shows open typed in key by key and left with Tab; none refuses the
// date, and each shows that date afterwards.
class ScreensOf2026 : public Screens {
protected:
    ScreensOf2026() : Screens(QStringLiteral("2026")) { t.klok.zet(QDateTime(QDate(2026, 1, 10), QTime(10, 0))); }
};

// A field that holds a date: the date key kind, or the shown form of a date ("10 jan 2026").
bool IsDatumveld(const QLineEdit* e)
{
    static const QRegularExpression getoond(QStringLiteral("^\\d{1,2} [a-z]{3} \\d{4}$"));
    const QString soort = common::veldsoort(e).trimmed().toLower();
    return soort == u"datum" || soort == u"datum/volledig" || getoond.match(e->text().trimmed()).hasMatch();
}

TEST_F(ScreensOf2026, EveryDateFieldTakesADateTypedWithDashes)
{
    // As typed, and the date it is: a day or month of one digit is no other date ("11-1-2026" is
    // never 1 November).
    const struct {
        QString getypt, datum, getoond;
    } datums[] = {{QStringLiteral("15-01-2026"), QStringLiteral("20260115"), QStringLiteral("15 jan 2026")},
                  {QStringLiteral("11-1-2026"), QStringLiteral("20260111"), QStringLiteral("11 jan 2026")}};
    QStringList fouten, velden, overgeslagen;
    const auto typDatums = [&](QWidget* venster) {
        for (QLineEdit* e : venster->findChildren<QLineEdit*>()) {
            if (!IsDatumveld(e) || !e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->focusPolicy() == Qt::NoFocus
                || e->window() != venster)
                continue;
            const QString naam = WidgetNaam(venster) + u'.' + e->objectName();
            e->setFocus(Qt::TabFocusReason);
            WachtOpUitgesteld();
            if (QApplication::focusWidget() != e) {
                overgeslagen << naam; // another field kept the focus: its own test covers this one
                continue;
            }
            velden << naam;
            for (const auto& d : datums) {
                e->setFocus(Qt::TabFocusReason);
                WachtOpUitgesteld();
                if (QApplication::focusWidget() != e || e->isReadOnly()) {
                    overgeslagen << naam + QStringLiteral(" (") + d.getypt + u')'; // the date taken locked it
                    break;
                }
                const size_t voor = t.ui.shown().size();
                e->selectAll();
                QTest::keyClick(e, Qt::Key_Delete);
                tikTekens(e, d.getypt);
                QTest::keyClick(e, Qt::Key_Tab);
                WachtOpUitgesteld();
                for (size_t i = voor; i < t.ui.shown().size(); ++i)
                    fouten << naam + QStringLiteral(": ") + t.ui.shown()[i].text;
                const QString tekst = e->text().trimmed();
                const bool getoond = tekst == d.getoond || tekst == QString(d.datum.right(2) + d.datum.mid(4, 2) + d.datum.left(4))
                                     || tekst == d.getypt || ConvertDatum(ParseDatum(tekst), true) == d.datum;
                if (!getoond)
                    fouten << naam + QStringLiteral(" typed \"") + d.getypt + QStringLiteral("\" shows \"") + tekst + u'"';
            }
        }
    };
    loopFormulierenLangs(typDatums);
    for (const QString& f : fouten)
        ADD_FAILURE() << f.toStdString();
    for (const char* veld : {"frmJournalisering.Usertext2", "frmBeginbalans.Usertext2", "frmTelebanking.Usertext4",
                             "frmContributies.Usertext4", "frmSchonen.Usertext6", "frmRelatiesIncasso.Usertext0",
                             "frmRelatiesIncasso.Usertext1"})
        EXPECT_TRUE(velden.contains(QLatin1String(veld))) << veld << " was not typed in";
    std::cout << "[ info ] date fields typed in: " << velden.size() << "; passed by (the focus held elsewhere): "
              << overgeslagen.join(QStringLiteral(", ")).toStdString() << "\n";
}

} // namespace
} // namespace tv::test
