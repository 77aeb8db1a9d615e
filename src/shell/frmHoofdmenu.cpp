/*
 * Builds the main window, runs the start-up and sends each menu or tool bar click to the form it
 * stands for. The menu table becomes actions stored under their tool id; a click looks that id up
 * and opens a form, switches administration or closes the window. MDIForm_Load and
 * ChangeAdministratie follow much the same path: open a database, let the user choose, reset and
 * read the settings, set the menu states, read the registry and show the reminders. All of this
 * passes through the one Session, so the settings must be read before the steps that use them.
 * ShowMainWindow is the way in and runs the event loop.
 */
#include "shell/frmHoofdmenu.h"

#include "common/Bestand.h"
#include "common/Foutafhandeling.h"
#include "common/Run.h"
#include "common/Ledenkoppeling.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Tekst.h"
#include "platform/db/DbError.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "shell/Administraties.h"
#include "shell/Dispatch.h"
#include "shell/Hoofdmenu.h"
#include "shell/frmBoekjaar.h"
#include "shell/frmReminder.h"
#include "shell/modToegang.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace tv::shell {

using namespace tv::registry;
using namespace tv::common;

namespace {

// The menu tree: a title (with its id) and its entries; "-" is a separator, ">" opens a
// submenu (id and text) that ends at "<". One access key marks one entry of a menu.
struct Item {
    const char* id;
    const char* tekst;
};

// The ids are the keys under which bouwMenus stores the actions. Other methods fetch an action by
// the literal id and use it without a null check, so an id changed here must be changed in
// menuStaten, ververs, ReadUserGegevens, MDIForm_Load and the tool bar list as well.
const std::vector<std::pair<Item, std::vector<Item>>>& MenuBoom()
{
    // Built on the first call and kept, so the char pointers and the returned reference stay valid
    // for the whole run.
    static const std::vector<std::pair<Item, std::vector<Item>>> boom = {
        {{"ID_mnuBeheer", "&Beheer"},
         {{"ID_Bedrijfsgegevens", "&Bedrijfsgegevens"}, {"-", ""}, {"ID_Administratiekiezen", "Administratie &kiezen"},
          {"-", ""}, {"ID_Printerinstelling", "&Printerinstelling"}, {"ID_Printercalibratie", "P&rinter calibratie"},
          {"-", ""}, {"ID_Veiligstellenbestanden", "&Veiligstellen bestanden"},
          {"ID_Terugplaatsen bestanden", "&Terugplaatsen bestanden"}, {"-", ""},
          {"ID_Comprimerenenreparerendatabase", "&Comprimeren en repareren database"}, {"-", ""},
          {"ID_Afsluiten", "&Afsluiten"}}},
        {{"ID_mnuAdministratie", "&Administratie"},
         {{"ID_Rekeningschema", "&Rekeningschema"}, {"-", ""}, {"ID_Dagboekgegevens", "&Dagboekgegevens"}, {"-", ""},
          {">ID_mnuboekenbeginbalans", "&Boeken beginbalans"}, {"ID_Inboekenbeginbalans", "&Beginbalans-gegevens"},
          {"ID_Openstaandrelaties", "&Openstaande posten relaties"},
          {"ID_Inboekenbudgetgegevens", "&Inboeken budgetgegevens"}, {"<", ""}, {"-", ""},
          {">ID_mnuOverzichten", "&Overzichten"}, {"ID_Overzichtproefbalans", "Overzicht &proefbalans"},
          {"ID_Overzichtsaldibalans", "Overzicht &saldibalans"}, {"ID_Overzichteindbalans", "Overzicht &eindbalans"},
          {"-", ""}, {"ID_JaarrapportagePKN", "&Jaarrapportage PKN"}, {"-", ""},
          {"ID_Resultaatperboekingsperiode", "&Resultaat per boekingsperiode"},
          {"ID_Liquiditeitsoverzicht", "&Liquiditeitsoverzicht"}, {"-", ""},
          {"ID_Overzichtgrootboekgegevens", "Overzicht &grootboekgegevens"}, {"<", ""}, {"-", ""},
          {"ID_Eigenoverzichten", "&Selecteren bestandsgegevens"}}},
        {{"ID_mnuJournaliseren", "&Journaliseren"},
         {{"ID_Journalisering", "&Journalisering"}, {"-", ""}, {"ID_Telebank", "Journaliseren &telebank-mutaties"},
          {"ID_GMU-mutatiesinlezen", "Inlezen &Interpay-gegevens"}, {"-", ""}, {"ID_Mutatieverslagjournaalposten", "&Mutatieverslag journaalposten"},
          {"ID_Overzichtboekingsperioden", "&Overzicht boekingsperioden"}, {"ID_Boekingsoverzicht", "Boe&kingsoverzicht"},
          {"ID_Subadministratieoverzicht", "&Subadministratie overzicht"}, {"-", ""},
          {"ID_Controlegrootboekmutaties", "&Controle grootboekmutaties"},
          {"ID_Evenwichtscontrolejournaalposten", "&Evenwichtscontrole journaalposten"}, {"-", ""},
          {"ID_Journaalpostencorrigeren", "Corrigeren journaal&posten"}}},
        {{"ID_mnuRelaties", "&Relatiegegevens"},
         {{"ID_Relatiebeheer", "&Relatiebeheer"}, {"ID_Onderhoudledengegevens", "Onderhoud &ledengegevens"}, {"-", ""},
          {"ID_Inboekenfakturen", "&Inboeken facturen"}, {"-", ""},
          {"ID_Overzichtrelatiegegevens", "&Overzicht relatiegegevens"},
          {"ID_Printenaanmaningen", "Overzicht herinneringen / &aanmaningen"},
          {"ID_Recapitulatiebetalingenrelaties", "Reca&pitulatie betalingen relaties"},
          {"ID_RelatiesBetaaloverzicht", "&Historisch betaaloverzicht"}, {"-", ""},
          {"ID_Incasso-overzichtdebiteuren", "I&ncasso-overzicht debiteuren"},
          {"ID_Betaaloverzichtcrediteuren", "&Betaal-overzicht crediteuren"},
          {"ID_Clieop-03aanmaken", "&Clieop03 aanmaken"}, {"-", ""},
          {"ID_Controlesubadministratie", "Controle &subadministratie"},
          {"ID_Reorg.fakturen/betalingen", "Reorg. &facturen/betalingen"}, {"-", ""},
          {"ID_Contributiebeheer", "Con&tributiebeheer"}, {"ID_Schonen", "Schonen &van contributiegegevens"}, {"-", ""},
          {"ID_Jaarafsluitingrelaties", "&Jaarafsluiting relaties"}}},
        {{"ID_mnuArtikelen", "Art&ikelen"},
         {{"ID_Artikelbeheer", "&Artikelbeheer"}, {"ID_Overzichtartikelen", "&Overzicht artikelgegevens"}, {"-", ""},
          {"ID_Jaarafsluitingartikelen", "&Jaarafsluiting artikelen"}}},
        {{"ID_mnuFakturering", "&Facturering"},
         {{"ID_Ind.fakturering", "&Factureren - individueel"}, {"-", ""},
          {"ID_Doorboekenfaktuurmutaties", "&Doorboeken factuurmutaties"}, {"-", ""},
          {"ID_Printenfaktureringsverslag", "&Printen factureringsverslag"},
          {"ID_Overzichtfakt.historie", "&Overzicht factuurhistorie"}, {"-", ""},
          {"ID_Verwijderenfaktuurhistorie", "&Verwijderen factuurhistorie"}, {"-", ""},
          {"ID_Aanpassenfaktuurlayout", "&Aanpassen factuurlayout"}, {"ID_Sluitregelfakturen", "&Sluitregel facturen"}}},
        {{"ID_mnuBudgetgegevens", "Bud&gettering"},
         {{"ID_Budgetgegevens", "&Budgetgegevens"}, {"-", ""}, {"ID_Budgetoverzicht", "Budget&overzicht"},
          {"ID_Budget/periodeoverzicht", "Budget/&periode overzicht"}, {"-", ""},
          {"ID_Overzettenbudgetgegevens", "&Reorganiseren budgetgegevens"}}},
        {{"ID_mnuHulpprogramma's", "Hulp&programma's"},
         {{"ID_BTW-coderingen", "&BTW-coderingen"}, {"ID_AangifteBTW", "&Aangifte BTW"}, {"-", ""},
          {"ID_Tabelomschrijvingen", "&Tabelomschrijvingen"}, {"-", ""}, {"ID_Hoofdverdichting", "&Hoofdverdichting"},
          {"ID_Subverdichting", "&Subverdichting"}, {"-", ""}, {"ID_OpenenCSV-bestanden", "Openen &CSV-bestanden"},
          {"ID_Wijzigenloginenwachtwoord", "&Wijzigen loginnaam en wachtwoord"}, {"-", ""},
          {"ID_ImporterenKerkvoogdijgegevens", "Importeren &landelijk rekeningschema"},
          {"ID_InlezenontvangstenvanuitVVB-administratie", "&Inlezen boekingen vanuit VVB-administratie"}, {"-", ""},
          {"ID_Overzettenstambestanden", "&Overzetten stambestanden"}, {"-", ""},
          {"ID_Eindejaarssessie", "&Eindejaarssessie"}}},
        {{"ID_mnuHelp", "over &Tresvana..."},
         {{"ID_Inhoudsopgave", "&Inhoudsopgave"}, {"-", ""}, {"ID_Tresvanaophetweb", "&Tresvana op het web"}, {"-", ""},
          {"ID_OverTresvana", "Over Tresvana..."}}},
    };
    return boom;
}

// Qt stacks override cursors, and a wait cursor may have been set more than once. Popping until
// the stack is empty gives the normal cursor back however deep it was, so a caller need not count
// its own calls.
void HerstelCursor()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

// The forms are registered and the menus built before anything else can use them. bouwMenus also
// makes the status panels, which resizeEvent and ToonAdministratie use without a check.
frmHoofdmenu::frmHoofdmenu(Session& s, QWidget* parent) : QMainWindow(parent), s_(s)
{
    setObjectName(QStringLiteral("frmHoofdmenu"));
    // Reminder calls this through the member each time, so a replacement set after construction
    // counts from the next call on.
    heeftPrinter = [] { return HeeftPrinter(); };
    RegistreerShellFormulieren(s_);
    bouwMenus();
    // The work area below the menu and the tool bars, where the reminders stand.
    auto* werkvlak = new QWidget(this);
    werkvlak->setObjectName(QStringLiteral("Werkvlak"));
    QPalette p = werkvlak->palette();
    // The work area takes the palette's dark shade as its background. A plain child widget fills
    // its own background only with autoFillBackground on, so both settings are needed.
    p.setColor(QPalette::Window, p.color(QPalette::Dark));
    werkvlak->setAutoFillBackground(true);
    werkvlak->setPalette(p);
    setCentralWidget(werkvlak);
}

// The reminder is a child of the work area and would go with it anyway. Deleting it here makes it
// go first, while this object is still whole; the QPointer is null when the reminder no longer
// exists.
frmHoofdmenu::~frmHoofdmenu()
{
    if (reminder_)
        delete reminder_.data();
}

// Turns the table into menus in one pass, then adds the two tool bars and the status panels. The
// first tool bar borrows actions from acties_, so the menus have to be built before it.
void frmHoofdmenu::bouwMenus()
{
    QMenuBar* balk = menuBar();
    balk->setObjectName(QStringLiteral("ActiveToolBars"));
    for (const auto& [titel, items] : MenuBoom()) {
        QMenu* menu = balk->addMenu(QString::fromUtf8(titel.tekst));
        const QString titelId = QString::fromUtf8(titel.id);
        menu->setObjectName(titelId);
        menu->menuAction()->setObjectName(titelId);
        acties_.insert(titelId, menu->menuAction());
        // A title has no click of its own, so opening the menu counts as one. The signal comes
        // just before the menu appears, which lets ververs set the entries' states in time for the
        // user to see them.
        connect(menu, &QMenu::aboutToShow, this, [this, titelId] { ActiveToolBars_ToolClick(titelId); });
        // The last menu on the stack is the one being filled. ">ID_mnuOverzichten" pushes a
        // submenu, "ID_Overzichtproefbalans" and the entries after it land in that submenu, and
        // "<" pops back to the Administratie menu. Each ">" needs its own "<", and a surplus "<"
        // would leave the stack empty for the next back().
        std::vector<QMenu*> stapel{menu};
        for (const Item& it : items) {
            const QString id = QString::fromUtf8(it.id);
            if (id == QStringLiteral("-")) {
                stapel.back()->addSeparator();
            } else if (id.startsWith(u'>')) {
                QMenu* sub = stapel.back()->addMenu(QString::fromUtf8(it.tekst));
                // Drops the ">" so that the submenu is known by its bare id: ">ID_mnuOverzichten"
                // becomes "ID_mnuOverzichten".
                const QString subId = id.mid(1);
                sub->setObjectName(subId);
                sub->menuAction()->setObjectName(subId);
                acties_.insert(subId, sub->menuAction());
                connect(sub, &QMenu::aboutToShow, this, [this, subId] { ActiveToolBars_ToolClick(subId); });
                stapel.push_back(sub);
            } else if (id == QStringLiteral("<")) {
                stapel.pop_back();
            } else {
                QAction* a = stapel.back()->addAction(QString::fromUtf8(it.tekst));
                a->setObjectName(id);
                acties_.insert(id, a);
                // The id is captured by value, because the loop variable is gone by the time the
                // entry is clicked.
                connect(a, &QAction::triggered, this, [this, id] { ActiveToolBars_ToolClick(id); });
            }
        }
    }
    // Tool bar of the menu control: the entries used most.
    QToolBar* tools = addToolBar(QStringLiteral("Werkbalk"));
    tools->setObjectName(QStringLiteral("ActiveToolBarsWerkbalk"));
    tools->setMovable(false);
    // These are the same QAction objects as in the menus, not copies. Enabling, hiding or renaming
    // one shows in both places, and a click goes through the connection already made above.
    for (const char* id : {"ID_Rekeningschema", "ID_Dagboekgegevens", "ID_Journalisering", "ID_Relatiebeheer",
                           "ID_Overzichtproefbalans", "ID_Veiligstellenbestanden"})
        tools->addAction(acties_.value(QLatin1String(id)));
    // Puts the next tool bar on a row of its own.
    addToolBarBreak();
    // The second, small tool bar with the logo at its right end.
    toolbar_ = addToolBar(QStringLiteral("Toolbar"));
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setMovable(false);
    // The captions pair with ToolbarKnoppen() by position only. A button added, removed or moved
    // there needs the same change here, and this list may not be the shorter of the two.
    const QStringList teksten = {QStringLiteral("Backup"), QStringLiteral("Relaties"), QStringLiteral("Journaal"),
                                 QStringLiteral("Facturen")};
    int n = 0;
    for (const ToolbarKnop& k : ToolbarKnoppen()) {
        QAction* a = toolbar_->addAction(teksten[n++]);
        a->setObjectName(k.key);
        a->setToolTip(k.tooltip);
        knoppen_.insert(k.key, a);
        const QString key = k.key;
        connect(a, &QAction::triggered, this, [this, key] { Toolbar_ButtonClick(key); });
    }
    // The empty widget takes all spare width and so pushes the logo to the right.
    auto* ruimte = new QWidget(toolbar_);
    ruimte->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar_->addWidget(ruimte);
    pictLogo_ = new QLabel(ProductNaam, toolbar_);
    pictLogo_->setObjectName(QStringLiteral("pictLogo"));
    QFont f = pictLogo_->font();
    f.setBold(true);
    pictLogo_->setFont(f);
    // A QLabel has no double-click signal, so its mouse events are caught in eventFilter.
    pictLogo_->installEventFilter(this);
    toolbar_->addWidget(pictLogo_);

    // One palette serves the menu bar and both tool bars, so that they look like a single band;
    // each needs autoFillBackground to paint it.
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(230, 232, 250));
    balk->setAutoFillBackground(true);
    balk->setPalette(p);
    tools->setAutoFillBackground(true);
    tools->setPalette(p);
    toolbar_->setAutoFillBackground(true);
    toolbar_->setPalette(p);

    paneel1_ = new QLabel(this);
    paneel1_->setObjectName(QStringLiteral("Statusbar1"));
    paneel2_ = new QLabel(this);
    paneel2_->setObjectName(QStringLiteral("Statusbar2"));
    statusBar()->setObjectName(QStringLiteral("Statusbar"));
    // The stretch factors share the width 5 to 3, the same ratio that resizeEvent uses for the
    // minimum width of the first panel.
    statusBar()->addWidget(paneel1_, 5);
    statusBar()->addWidget(paneel2_, 3);
}

// Any number other than 1 gives the second panel.
QString frmHoofdmenu::statusTekst(int paneel) const { return paneel == 1 ? paneel1_->text() : paneel2_->text(); }

// Needs the chosen year, administration text and user name in the session, so it runs after the
// chooser. A year of " 2024 " is trimmed and gives the product name followed by " 2024"; a blank
// year leaves the product name alone.
void frmHoofdmenu::ToonAdministratie()
{
    // The title names the fiscal year that is open.
    setWindowTitle(s_.HuidigBoekjaar.trimmed().isEmpty() ? ProductNaam : ProductNaam + u' ' + s_.HuidigBoekjaar.trimmed());
    paneel1_->setText(QStringLiteral("Administratie: ") + s_.AdministratieTekst);
    // The login name as the access file stores it, whichever case was typed at the login.
    paneel2_->setText(NormaliseerToegang(s_.GebruikerNaam));
}

// Runs the chooser modally. On false the program has already been ended through beeindig, so the
// caller must return at once and not touch the database or the settings.
bool frmHoofdmenu::kiesAdministratie()
{
    // During start-up the main window is not on screen yet, so the chooser then stands without a
    // parent.
    frmBoekjaar chooser(s_, isVisible() ? this : nullptr);
    chooser.exec();
    if (chooser.ProgrammaBeeindigen() || !chooser.KeuzeGemaakt()) {
        beeindig();
        return false;
    }
    return true;
}

// Ends the program from any stage. A visible window is closed through closeEvent, which closes the
// database and the reminder once more. During start-up the event loop does not run yet and quit()
// has no effect; there the false from MDIForm_Load makes ShowMainWindow return.
void frmHoofdmenu::beeindig()
{
    beeindigd_ = true;
    s_.CloseAdministratieDatabase();
    if (reminder_)
        reminder_->close();
    HerstelCursor();
    if (isVisible())
        close();
    QCoreApplication::quit();
}

// The wait cursor is lifted whenever the user has to act, in the chooser and in the settings form,
// and set again for the work in between.
bool frmHoofdmenu::MDIForm_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    s_.venster.DebugModus = false;
    instellingenGelezen_ = false;
    setWindowTitle(ProductNaam); // the year follows once one is open
    // Maximised: the frame stands on the screen too.
    if (const QScreen* sc = QGuiApplication::primaryScreen())
        setGeometry(sc->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // The product name replaces the fixed menu texts here; the ids in the table stay as they are.
    acties_.value(QStringLiteral("ID_OverTresvana"))->setText(QStringLiteral("&Over ") + ProductNaam);
    acties_.value(QStringLiteral("ID_Tresvanaophetweb"))->setText(u'&' + ProductNaam + QStringLiteral(" op het web..."));
    // A data folder that is already set is kept here, whereas ChangeAdministratie works it out
    // anew each time.
    if (s_.DataPad.isEmpty())
        s_.DataPad = DataFolder(s_);
    s_.OpenAdministratieDatabase();
    common::Bijwerken();
    HerstelCursor();
    if (!kiesAdministratie())
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // ReadUserGegevens leaves the session's copies alone when the read fails, so the reset has to
    // come first or older values would remain in use.
    s_.ResetInstellingen();
    ReadUserGegevens();
    menuStaten();
    show();
    // Without stored settings the user gets the settings form first, and the second read picks up
    // what was saved there. Start-up continues even if that read finds nothing either.
    if (!instellingenGelezen_) {
        HerstelCursor();
        OpenFormulier(s_, QStringLiteral("frmUsergegevens"), this);
        ReadUserGegevens();
    }
    ToonAdministratie();
    // Must follow the choice of administration, since the names of two registry values contain
    // part of its number.
    leesRegistry();
    FormatBTWPercentages(s_);
    Reminder();
    HerstelCursor();
    return true;
}

// Reads the shading settings from the machine-wide part of the registry and the VVB paths from the
// user's own part. A missing shading value is written with its default and read back, so the
// session holds what the registry returns. If it is still empty after that, shading is off and the
// strength is 0, because toInt gives 0 for text that is no number.
void frmHoofdmenu::leesRegistry()
{
    Registry& r = s_.registry;
    r.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    QString v = r.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("PrintArcering"));
    if (v.isEmpty()) {
        r.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("PrintArcering"), QStringLiteral("1"));
        v = r.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("PrintArcering"));
    }
    // Only the exact text "1" switches shading on; anything else counts as off.
    s_.PrintArcering = v == QStringLiteral("1");
    v = r.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("PrintArceringSterkte"));
    if (v.isEmpty()) {
        r.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("PrintArceringSterkte"), QStringLiteral("240"));
        v = r.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("PrintArceringSterkte"));
    }
    s_.PrintArceringSterkte = v.trimmed().toInt();
    // The first two characters of the administration number end the value name, so each such
    // prefix has its own paths: number "0312" reads "VVBDataPath03" and "VVBRootPath03". No
    // default is written for these two.
    s_.VVBDataPad = r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("VVBDataPath") + s_.HuidigAdminNr.left(2));
    s_.VVBRootPad = r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("VVBRootPath") + s_.HuidigAdminNr.left(2));
}

// Only ever sets instellingenGelezen_ to true. A caller that wants to know whether this
// administration has settings must clear the flag beforehand.
void frmHoofdmenu::ReadUserGegevens()
{
    try {
        if (LeesUserGegevens(s_))
            instellingenGelezen_ = true;
    } catch (const db::DbError&) {
        // No settings table: the copies stay as they are.
    }
    // Runs after a failed read as well, so the visibility of these entries always matches the
    // values the session holds at that moment.
    acties_.value(QStringLiteral("ID_JaarrapportagePKN"))->setVisible(s_.Denominatie == 0);
    acties_.value(QStringLiteral("ID_ImporterenKerkvoogdijgegevens"))->setVisible(s_.Denominatie == 0);
    acties_.value(QStringLiteral("ID_Onderhoudledengegevens"))->setVisible(s_.SubadminSoort == 3);
}

// Works from the session's VAT option and member links, so it belongs after ReadUserGegevens
// whenever the settings may have changed.
void frmHoofdmenu::menuStaten()
{
    const bool btw = s_.BTWOptie;
    acties_.value(QStringLiteral("ID_BTW-coderingen"))->setEnabled(btw);
    acties_.value(QStringLiteral("ID_AangifteBTW"))->setEnabled(btw);
    QAction* sub = acties_.value(QStringLiteral("ID_Subadministratieoverzicht"));
    QAction* vvb = acties_.value(QStringLiteral("ID_InlezenontvangstenvanuitVVB-administratie"));
    // Tiskel goes first if both links are set. With neither, the neutral text is put back, so that
    // no link name stays on the entry that is hidden below.
    if (s_.koppeling.TiskelKoppeling)
        sub->setText(QStringLiteral("Subadministratie-overzicht Tiskel"));
    else if (s_.koppeling.ZorbelKoppeling)
        sub->setText(QStringLiteral("Subadministratie-overzicht Zorbel"));
    else
        sub->setText(QStringLiteral("&Subadministratie overzicht"));
    // Without a link the overview entry disappears, while the VVB entry stays visible but greyed.
    const bool koppeling = s_.koppeling.ZorbelKoppeling || s_.koppeling.TiskelKoppeling;
    vvb->setEnabled(koppeling);
    sub->setVisible(koppeling);
}

// Runs at the start of each menu or first tool bar click, including the opening of a menu, so it
// should stay quick and free of questions to the user.
void frmHoofdmenu::ververs()
{
    acties_.value(QStringLiteral("ID_BTW-coderingen"))->setEnabled(s_.BTWOptie);
    acties_.value(QStringLiteral("ID_AangifteBTW"))->setEnabled(s_.BTWOptie);
    // The year folders as they are now: a year made by the year-end (or on another computer)
    // since the chooser last listed them counts at once.
    s_.AantalAdministraties = int(JaarFolders(MetSlash(s_.RootPad), false).size());
    // With a single year folder there is nothing to switch to, so the entry needs at least two.
    acties_.value(QStringLiteral("ID_Administratiekiezen"))->setEnabled(s_.AantalAdministraties > 1);
}

// Works out the flags anew and then closes, updates or creates the reminder window. The flags must
// be in FormOpdracht before the window is touched, because frmReminder builds its rows from that
// text.
void frmHoofdmenu::Reminder()
{
    // An empty function object would throw when called, so without a check a printer is taken to
    // be present.
    s_.overdracht.FormOpdracht = ReminderVlaggen(s_, heeftPrinter ? heeftPrinter() : true);
    // An "X" marks a reminder that is due; without one the window has nothing to show.
    if (!s_.overdracht.FormOpdracht.contains(u'X')) {
        if (reminder_)
            reminder_->close();
        return;
    }
    // Closing the reminder only hides it and clears ReminderActief, so the pointer alone does not
    // tell whether it is open. A closed one fails this test and is replaced below.
    if (s_.venster.ReminderActief && reminder_) {
        reminder_->UpdateReminders();
        return;
    }
    // Deleting a null pointer does nothing, so this also covers the first time. The new window
    // fills its own rows and sets ReminderActief in its constructor.
    delete reminder_.data();
    reminder_ = new frmReminder(s_, centralWidget());
    reminder_->show();
    reminder_->raise();
}

// Handles menu openings, menu entries and the first tool bar alike. An id without an action in the
// table does nothing beyond the refresh and the cursor reset.
void frmHoofdmenu::ActiveToolBars_ToolClick(const QString& id)
{
    // Comes before the title test, because refreshing the entries is all that opening a menu has
    // to do.
    ververs();
    if (IsMenuTitel(id))
        return;
    const ToolActie* a = ZoekToolActie(id);
    if (a) {
        switch (a->soort) {
        case ToolSoort::Administratiekiezen:
            ChangeAdministratie();
            break;
        case ToolSoort::Afsluiten:
            close();
            break;
        case ToolSoort::Telebank: {
            // Stays false unless the check runs to its end and approves, so an error during the
            // check leaves the form closed.
            bool ok = false;
            common::MetFoutafhandeling([&] { ok = CheckTelebankRekeningen(s_, this); },
                                       common::MeldOnbekendeFout(s_, this, {QStringLiteral("Hoofdmenu"),
                                                                            QStringLiteral("CheckTelebankRekeningen")}));
            if (ok)
                openVanuitMenu(a->formulier);
            break;
        }
        case ToolSoort::Formulier:
            openVanuitMenu(a->formulier);
            if (a->nazorg == Nazorg::ReadUserGegevensReminder) {
                // The settings may have switched the member link on or off.
                ReadUserGegevens();
                menuStaten();
            }
            // Every kind of aftercare refreshes the reminders, but only while they are on screen,
            // so a reminder the user has closed does not come back. The settings are read above
            // first, so the new flags are based on them.
            if (a->nazorg != Nazorg::Geen && s_.venster.ReminderActief)
                Reminder();
            break;
        }
    }
    HerstelCursor();
}

void frmHoofdmenu::openVanuitMenu(const QString& formulier)
{
    ClearDialoogVelden(s_);
    OpenFormulier(s_, formulier, this);
}

// Opens the form that belongs to the key; an unknown key opens nothing. The busy flag drops clicks
// that arrive while a form opened from here is still running its own event loop.
void frmHoofdmenu::Toolbar_ButtonClick(const QString& key)
{
    if (toolbarBezig_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    toolbarBezig_ = true;
    for (const ToolbarKnop& k : ToolbarKnoppen())
        if (k.key == key) {
            // The form needs the normal cursor while the user works in it.
            HerstelCursor();
            openVanuitMenu(k.formulier);
        }
    toolbarBezig_ = false;
    if (s_.venster.ReminderActief)
        Reminder();
    HerstelCursor();
}

// Switches to another administration in the running window. The old database is closed before the
// paths change, and the session keeps no settings of the previous administration once a new one is
// chosen.
void frmHoofdmenu::ChangeAdministratie()
{
    s_.CloseAdministratieDatabase();
    s_.DataPad = DataFolder(s_);
    setWindowTitle(ProductNaam); // the year follows once one is open
    // Both paths are plain concatenations, so DataPad must end in a separator: "D:\data\" gives
    // "D:\data\access.dat".
    s_.ToegangBestand = s_.DataPad + QStringLiteral("access.dat");
    s_.HoofdDatabasePad = s_.DataPad + QStringLiteral("tresvanadb.mdb");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    common::Bijwerken();
    // Checked before the open, so that a missing database gives a message with the expected path
    // and then ends the program.
    if (!FileExistsNoCase(s_.DataPad, QStringLiteral("tresvanadb.mdb"))) {
        HerstelCursor();
        s_.MsgBox(QStringLiteral("Een database van ") + s_.MeldingTitel + QStringLiteral(" kon niet worden gevonden.") + CrLf
                      + QStringLiteral("Verwacht: ") + s_.HoofdDatabasePad,
                  ui::vbCritical, {}, this);
        beeindig();
        return;
    }
    s_.OpenAdministratieDatabase();
    // Stands in the status bar while the chooser is open; ToonAdministratie replaces it at the
    // end.
    paneel1_->setText(QStringLiteral("Administratie: (er is nog geen administratie gekozen)"));
    HerstelCursor();
    if (!kiesAdministratie())
        return;
    // The copies of the previous administration go before the new ones are read.
    s_.ResetInstellingen();
    // Still true from the previous administration. Left so, the settings form below would not open
    // for an administration that has no settings yet.
    instellingenGelezen_ = false;
    ReadUserGegevens();
    menuStaten();
    if (!instellingenGelezen_) {
        OpenFormulier(s_, QStringLiteral("frmUsergegevens"), this);
        ReadUserGegevens();
        // The settings just entered may change the VAT option or the member link, so the menu
        // states are set a second time.
        menuStaten();
    }
    leesRegistry();
    FormatBTWPercentages(s_);
    Reminder();
    ToonAdministratie();
}

// Reached by the Afsluiten entry, the window's own close button and beeindig. It accepts without
// asking, so a question to the user would have to come before e->accept().
void frmHoofdmenu::closeEvent(QCloseEvent* e)
{
    s_.CloseAdministratieDatabase();
    if (reminder_)
        reminder_->close();
    beeindigd_ = true;
    e->accept();
}

void frmHoofdmenu::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // Keeps the first panel at five eighths of the window less 8 pixels, in whole numbers: a width
    // of 800 gives 500 - 8 = 492.
    paneel1_->setMinimumWidth(width() * 5 / 8 - 8);
}

// Returning true stops the double click here; all other events go on to the base class.
bool frmHoofdmenu::eventFilter(QObject* o, QEvent* e)
{
    if (o == pictLogo_ && e->type() == QEvent::MouseButtonDblClick) {
        OpenFormulier(s_, QStringLiteral("frmAbout"), this);
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// The window lives on the stack, so it exists until exec() returns and is destroyed after that.
// When start-up is broken off, the function returns 0 without entering the event loop.
int ShowMainWindow(Session& s)
{
    frmHoofdmenu w(s);
    if (!w.MDIForm_Load())
        return 0;
    w.setAttribute(Qt::WA_QuitOnClose, true);
    return QApplication::exec();
}

} // namespace tv::shell
