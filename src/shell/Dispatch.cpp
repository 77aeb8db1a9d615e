/*
 * Turns a tool id from the main window's menu into the thing it opens. ZoekToolActie finds the
 * table row for the id, and the row gives the kind of action and, for a form, its name.
 * OpenFormulier looks that name up in the session's opener table and runs the opener under the
 * error handler. RegistreerShellFormulieren adds this part's own openers to that table; until it
 * has run, those entries open only if a caller registered them. CheckTelebankRekeningen stands
 * apart as the check that goes before the bank form.
 */
#include "shell/Dispatch.h"

#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "common/Venster.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/DbError.h"
#include "platform/ui/Ui.h"
#include "shell/frmAbout.h"

#include <QtCore/QFileInfo>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <exception>

namespace tv::shell {

using namespace tv::common;

namespace {

using N = Nazorg;
using S = ToolSoort;

// A row with two values takes the defaults of ToolActie: kind Formulier and no follow-up.
// Administratiekiezen and Afsluiten leave the form name empty because they open no form, so a
// caller must look at soort before it uses formulier. The ids are compared to the character,
// including the space in "ID_Terugplaatsen bestanden" and the dots and slashes in others. The
// vector is filled while the program starts, so the static initialisation of another source file
// must not rely on it.
const std::vector<ToolActie> Tabel = {
    {QStringLiteral("ID_Bedrijfsgegevens"), QStringLiteral("frmUsergegevens"), S::Formulier, N::ReadUserGegevensReminder},
    {QStringLiteral("ID_Administratiekiezen"), {}, S::Administratiekiezen},
    {QStringLiteral("ID_Printerinstelling"), QStringLiteral("PrinterInstelling")},
    {QStringLiteral("ID_Printercalibratie"), QStringLiteral("frmPrinterCalibratie")},
    {QStringLiteral("ID_Veiligstellenbestanden"), QStringLiteral("wizBackup")},
    {QStringLiteral("ID_Terugplaatsen bestanden"), QStringLiteral("wizRestore")},
    {QStringLiteral("ID_Comprimerenenreparerendatabase"), QStringLiteral("frmCompactDatabase")},
    {QStringLiteral("ID_Afsluiten"), {}, S::Afsluiten},
    {QStringLiteral("ID_Rekeningschema"), QStringLiteral("frmGrootboek"), S::Formulier, N::Reminder},
    {QStringLiteral("ID_Dagboekgegevens"), QStringLiteral("frmDagboeken"), S::Formulier, N::Reminder},
    {QStringLiteral("ID_Inboekenbeginbalans"), QStringLiteral("frmBeginbalans")},
    {QStringLiteral("ID_Openstaandrelaties"), QStringLiteral("frmBeginbalansRelaties")},
    {QStringLiteral("ID_Inboekenbudgetgegevens"), QStringLiteral("frmBeginbalansBudget")},
    {QStringLiteral("ID_Overzichtproefbalans"), QStringLiteral("frmVerslagProefbalans")},
    {QStringLiteral("ID_Overzichtsaldibalans"), QStringLiteral("frmVerslagSaldibalans")},
    {QStringLiteral("ID_Overzichteindbalans"), QStringLiteral("frmVerslagEindbalans")},
    {QStringLiteral("ID_JaarrapportagePKN"), QStringLiteral("frmJaarrapportPKN")},
    {QStringLiteral("ID_Resultaatperboekingsperiode"), QStringLiteral("frmResultaatPeriode")},
    {QStringLiteral("ID_Liquiditeitsoverzicht"), QStringLiteral("frmLiquiditeit")},
    {QStringLiteral("ID_Overzichtgrootboekgegevens"), QStringLiteral("frmOverzichtGrootboek")},
    {QStringLiteral("ID_Eigenoverzichten"), QStringLiteral("frmGridOverzicht")},
    {QStringLiteral("ID_Journalisering"), QStringLiteral("frmJournalisering")},
    {QStringLiteral("ID_Telebank"), QStringLiteral("frmTelebanking"), S::Telebank},
    {QStringLiteral("ID_GMU-mutatiesinlezen"), QStringLiteral("frmGMUverkeer")},
    {QStringLiteral("ID_Mutatieverslagjournaalposten"), QStringLiteral("frmJournaalpostenPrinten")},
    {QStringLiteral("ID_Overzichtboekingsperioden"), QStringLiteral("frmOverzichtPerioden")},
    {QStringLiteral("ID_Boekingsoverzicht"), QStringLiteral("frmBoekingsoverzicht")},
    {QStringLiteral("ID_Subadministratieoverzicht"), QStringLiteral("frmSubadminOverzicht")},
    {QStringLiteral("ID_Controlegrootboekmutaties"), QStringLiteral("frmGrootboekControle")},
    {QStringLiteral("ID_Evenwichtscontrolejournaalposten"), QStringLiteral("frmJournaalpostControle")},
    {QStringLiteral("ID_Journaalpostencorrigeren"), QStringLiteral("frmCorrectieJournaalposten")},
    {QStringLiteral("ID_Relatiebeheer"), QStringLiteral("frmRelaties")},
    {QStringLiteral("ID_Onderhoudledengegevens"), QStringLiteral("frmLedengegevens")},
    {QStringLiteral("ID_Inboekenfakturen"), QStringLiteral("frmRelatiesFakturen")},
    {QStringLiteral("ID_Overzichtrelatiegegevens"), QStringLiteral("frmRelatiesOverzicht")},
    {QStringLiteral("ID_Printenaanmaningen"), QStringLiteral("frmHerinneringen")},
    {QStringLiteral("ID_Recapitulatiebetalingenrelaties"), QStringLiteral("frmRecapRelaties")},
    {QStringLiteral("ID_RelatiesBetaaloverzicht"), QStringLiteral("frmRelatiesBetaaloverzicht")},
    {QStringLiteral("ID_Incasso-overzichtdebiteuren"), QStringLiteral("frmRelatiesIncasso")},
    {QStringLiteral("ID_Betaaloverzichtcrediteuren"), QStringLiteral("frmBetaaladvies")},
    {QStringLiteral("ID_Clieop-03aanmaken"), QStringLiteral("wizIncassoAanmaken")},
    {QStringLiteral("ID_Controlesubadministratie"), QStringLiteral("frmRelatiesControleSubadm")},
    {QStringLiteral("ID_Reorg.fakturen/betalingen"), QStringLiteral("frmRelatiesFaktuurReorg")},
    {QStringLiteral("ID_Contributiebeheer"), QStringLiteral("frmContributies")},
    {QStringLiteral("ID_Schonen"), QStringLiteral("frmSchonen")},
    {QStringLiteral("ID_Jaarafsluitingrelaties"), QStringLiteral("frmRelatiesJaarwerk")},
    {QStringLiteral("ID_Artikelbeheer"), QStringLiteral("frmArtikelen")},
    {QStringLiteral("ID_Overzichtartikelen"), QStringLiteral("frmArtikelenOverzicht")},
    {QStringLiteral("ID_Jaarafsluitingartikelen"), QStringLiteral("frmArtikelenOmzetting")},
    {QStringLiteral("ID_Ind.fakturering"), QStringLiteral("frmFakturering"), S::Formulier, N::Reminder},
    {QStringLiteral("ID_Doorboekenfaktuurmutaties"), QStringLiteral("frmDoorboekenFaktuurmutaties"), S::Formulier,
     N::Reminder},
    {QStringLiteral("ID_Printenfaktureringsverslag"), QStringLiteral("frmPrintenFaktureringsverslag")},
    {QStringLiteral("ID_Overzichtfakt.historie"), QStringLiteral("frmOverzichtFaktuurHistorie")},
    {QStringLiteral("ID_Verwijderenfaktuurhistorie"), QStringLiteral("frmVerwijderenFaktuurHistorie")},
    {QStringLiteral("ID_Aanpassenfaktuurlayout"), QStringLiteral("frmAanpassenFaktuurLayout")},
    {QStringLiteral("ID_Sluitregelfakturen"), QStringLiteral("frmSluitregelFakturen")},
    {QStringLiteral("ID_Budgetgegevens"), QStringLiteral("frmBudgettering")},
    {QStringLiteral("ID_Budgetoverzicht"), QStringLiteral("frmBudgetoverzicht")},
    {QStringLiteral("ID_Budget/periodeoverzicht"), QStringLiteral("frmBudgetPeriode")},
    {QStringLiteral("ID_Overzettenbudgetgegevens"), QStringLiteral("frmBudgetOverzet")},
    {QStringLiteral("ID_BTW-coderingen"), QStringLiteral("frmBTWcodering")},
    {QStringLiteral("ID_AangifteBTW"), QStringLiteral("frmBTWAangifte")},
    {QStringLiteral("ID_Tabelomschrijvingen"), QStringLiteral("frmOnderhoudOmschrijvingen")},
    {QStringLiteral("ID_Hoofdverdichting"), QStringLiteral("frmHoofdverdichting"), S::Formulier, N::Reminder},
    {QStringLiteral("ID_Subverdichting"), QStringLiteral("frmSubverdichting"), S::Formulier, N::Reminder},
    {QStringLiteral("ID_OpenenCSV-bestanden"), QStringLiteral("frmLeesCSV")},
    {QStringLiteral("ID_Wijzigenloginenwachtwoord"), QStringLiteral("frmCorrigerenLogin")},
    {QStringLiteral("ID_ImporterenKerkvoogdijgegevens"), QStringLiteral("frmImportKerkvoogdij"), S::Formulier, N::Reminder},
    {QStringLiteral("ID_InlezenontvangstenvanuitVVB-administratie"), QStringLiteral("frmVerwerkenVVBmutaties")},
    {QStringLiteral("ID_Overzettenstambestanden"), QStringLiteral("frmStambestanden")},
    {QStringLiteral("ID_Eindejaarssessie"), QStringLiteral("frmEindejaarsSessie")},
    {QStringLiteral("ID_Inhoudsopgave"), QStringLiteral("ShowHelp")},
    {QStringLiteral("ID_Tresvanaophetweb"), QStringLiteral("OpenWebsite")},
    {QStringLiteral("ID_OverTresvana"), QStringLiteral("frmAbout")},
};

// The form names repeat those of the menu rows above, so a button and its menu entry reach the
// same opener; a form that is renamed must change in both tables. A button row has no kind or
// follow-up of its own.
const std::vector<ToolbarKnop> Knoppen = {
    {QStringLiteral("backup"), QStringLiteral("Veiligheidskopie aanmaken"), QStringLiteral("wizBackup")},
    {QStringLiteral("relatiebeheer"), QStringLiteral("Relatiebeheer"), QStringLiteral("frmRelaties")},
    {QStringLiteral("journaliseren"), QStringLiteral("Journaalposten aanleggen..."), QStringLiteral("frmJournalisering")},
    {QStringLiteral("inboekenfakturen"), QStringLiteral("Inboeken van externe fakturen "), QStringLiteral("frmRelatiesFakturen")},
};

} // namespace

// The accessors hand out references to constant vectors, so a row or a pointer to one stays valid
// for as long as the program runs.
const std::vector<ToolActie>& DispatchTabel() { return Tabel; }
const std::vector<ToolbarKnop>& ToolbarKnoppen() { return Knoppen; }

const ToolActie* ZoekToolActie(const QString& id)
{
    // The loop variable must be a reference: the address of the row itself is returned, and the
    // address of a copy would dangle once the loop ends.
    for (const ToolActie& a : Tabel)
        if (a.id == id)
            return &a;
    // The menu-title ids end up here too, since none of them has a row; IsMenuTitel tells them
    // apart from an id that is unknown.
    return nullptr;
}

bool IsMenuTitel(const QString& id)
{
    // Built once, at the first call. The comparison is exact, so "ID_mnuHelp" is a title and
    // "ID_mnuhelp" is not.
    static const QStringList titels = {
        QStringLiteral("ID_mnuBeheer"),        QStringLiteral("ID_mnuAdministratie"), QStringLiteral("ID_mnuboekenbeginbalans"),
        QStringLiteral("ID_mnuOverzichten"),   QStringLiteral("ID_mnuJournaliseren"), QStringLiteral("ID_mnuRelaties"),
        QStringLiteral("ID_mnuArtikelen"),     QStringLiteral("ID_mnuFakturering"),   QStringLiteral("ID_mnuBudgetgegevens"),
        QStringLiteral("ID_mnuHulpprogramma's"), QStringLiteral("ID_mnuHelp"),
    };
    return titels.contains(id);
}

QString NietBeschikbaarTekst()
{
    return QStringLiteral("Dit onderdeel van ") + ProductNaam + QStringLiteral(" is nog niet beschikbaar.");
}

bool OpenFormulier(Session& s, const QString& formulier, QWidget* parent)
{
    // The name is tested first, so that a form without an opener gives a plain message and never
    // reaches openForm.
    if (!s.openers.contains(formulier)) {
        s.MsgBox(NietBeschikbaarTekst(), ui::vbInformation, {}, parent);
        return false;
    }
    // The opener runs inside the handler, which gets "Hoofdmenu" and the form's name as the place
    // to report with an error.
    common::MetFoutafhandeling([&] { s.openForm(formulier, parent); },
                               common::MeldOnbekendeFout(s, parent, {QStringLiteral("Hoofdmenu"), formulier}));
    // Reached whenever an opener was registered; the result says nothing about what the user did
    // in the form.
    return true;
}

// Looks up the three ledger accounts that the bank statement import needs and passes only when the
// chart holds all of them. If one is missing, the message lists all three with their state, so the
// user sees in one go what is left to fill in.
bool CheckTelebankRekeningen(Session& s, QWidget* parent)
{
    db::Database& d = s.database();
    // Without a settings record there are no account numbers to look up, so the answer is false at
    // once and no message is shown.
    if (!tabellen::HeeftUserGegevens(d))
        return false;
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(d);
    // An account is there when the setting names one (a number other than 0) that the chart
    // holds.
    struct Rekening {
        QString nr;
        // Empty both when the setting names no account and when the chart does not hold the
        // number; the message treats the two alike.
        std::optional<tabellen::RekeningRij> rij;
    };
    auto lees = [&](const QString& t) {
        Rekening r{t.trimmed(), std::nullopt};
        // toLongLong gives 0 for an empty text, for text that is not a number and for "00000000",
        // the value InitUserGegevens writes in a new year, so none of these is looked up. A
        // setting "00001300" reads as 1300 and is looked up as the trimmed text, with its zeros.
        if (r.nr.toLongLong() != 0)
            r.rij = tabellen::LeesRekening(d, r.nr);
        return r;
    };
    const Rekening uitzoeken = lees(u.GrbRekUitzoeken);
    const Rekening debiteuren = lees(u.GrbRekDebiteuren);
    const Rekening crediteuren = lees(u.GrbRekCrediteuren);
    if (uitzoeken.rij && debiteuren.rij && crediteuren.rij)
        return true;
    // Makes one line of the message, such as "Crediteuren: Niet aanwezig." for a missing account.
    // The row is read only after the test that it exists.
    auto regel = [&](const QString& wat, const Rekening& r) {
        if (!r.rij)
            return wat + QStringLiteral(": Niet aanwezig.") + CrLf;
        return wat + QStringLiteral(": Aanwezig (") + tabellen::RekeningTekst(r.nr, r.rij->Omschrijving.trimmed())
               + QStringLiteral(")") + CrLf;
    };
    // Reached when at least one of the three is missing. The lines follow an order of their own,
    // with the Uitzoekrekening last, although it is read first.
    s.MsgBox(QStringLiteral("Niet alle noodzakelijke grootboekrekeningen voor het telebankieren zijn ingevuld.") + CrLf
                 + CrLf + regel(QStringLiteral("Debiteuren"), debiteuren) + regel(QStringLiteral("Crediteuren"), crediteuren)
                 + regel(QStringLiteral("Uitzoekrekening"), uitzoeken) + CrLf
                 + QStringLiteral("U kunt deze gegevens bij de bedrijfsgegevens invoeren."),
             ui::vbInformation, {}, parent);
    return false;
}

// Call this after a caller has put in its own openers if those are to win, because a name that is
// already taken is skipped. A second call changes nothing for the same reason.
void RegistreerShellFormulieren(Session& s)
{
    // The openers passed to this helper capture nothing and get the session as an argument when
    // they run, so they stay usable after this function has returned.
    auto zet = [&](const QString& naam, Session::Opener o) {
        if (!s.openers.contains(naam))
            s.openers.insert(naam, std::move(o));
    };
    // The dialog lives on the stack and exec waits until it is closed, so the opener returns only
    // when the user is done.
    zet(QStringLiteral("frmAbout"), [](Session& s, QWidget* parent) {
        frmAbout dlg(s, parent);
        dlg.exec();
    });
    zet(QStringLiteral("PrinterInstelling"), [](Session&, QWidget* parent) {
        // Static, so that the page set-up chosen in one visit is still there at the next one. It
        // is made when the dialog is first opened and not at program start, because a QPrinter
        // needs the application object to exist.
        static QPrinter printer;
        QPageSetupDialog dlg(&printer, parent);
        dlg.exec(); // a cancel changes nothing
    });
    // Help and the web site are no forms, but they are registered under the names their menu rows
    // carry, so OpenFormulier handles them like the rest.
    zet(QStringLiteral("ShowHelp"), [](Session& s, QWidget* parent) { ShowHelp(s, parent); });
    zet(QStringLiteral("OpenWebsite"), [](Session&, QWidget* parent) { OpenDocument(parent, WebsiteAdres); });
}

} // namespace tv::shell
