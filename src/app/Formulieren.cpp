#include "app/Formulieren.h"

#include "annual/frmJaarRapportage.h"
#include "annual/frmJaarrapportPKN.h"
#include "banking/frmImportKerkvoogdij.h"
#include "banking/frmGMUverkeer.h"
#include "banking/frmLeesCSV.h"
#include "banking/frmTelebankDetail.h"
#include "banking/frmTelebanking.h"
#include "budget/frmBudgetOverzet.h"
#include "budget/frmBudgetPeriode.h"
#include "budget/frmBudgetoverzicht.h"
#include "budget/frmBudgettering.h"
#include "common/SessieKern.h"
#include "entry/CorrectieJournaalposten.h"
#include "entry/frmBeginbalans.h"
#include "entry/frmCorrectieJournaalposten.h"
#include "entry/frmEindejaarsSessie.h"
#include "entry/frmJournaliseringSubAdminPlus.h"
#include "entry/frmJournalisering.h"
#include "invoicing/frmArtikelen.h"
#include "invoicing/frmArtikelenOmzetting.h"
#include "invoicing/frmArtikelenOverzicht.h"
#include "invoicing/frmFakturering.h"
#include "members/frmContributies.h"
#include "members/frmSchonen.h"
#include "members/frmJournaliseringSubAdminVVB.h"
#include "members/frmSubadminOverzicht.h"
#include "members/frmVerwerkenVVBmutaties.h"
#include "ledger/frmGrootboek.h"
#include "platform/ui/Ui.h"
#include "ledger/frmVerdichting.h"
#include "ledger/frmBTWAangifte.h"
#include "ledger/frmBTWcodering.h"
#include "ledger/frmDagboekSpecs.h"
#include "ledger/frmDagboeken.h"
#include "ledger/frmGrootboekControle.h"
#include "ledger/frmOnderhoudOmschrijvingen.h"
#include "members/frmLedengegevens.h"
#include "members/frmLedenOverzicht.h"
#include "printing/frmPrintEtiketSetup.h"
#include "printing/frmPrinterCalibratie.h"
#include "relations/BetaalbestandPlaatsen.h"
#include "relations/frmBeginbalansRelaties.h"
#include "relations/frmBetaaladvies.h"
#include "relations/frmHerinneringen.h"
#include "relations/frmJournaliseringSubAdmin.h"
#include "relations/frmRelatiesControleSubadm.h"
#include "relations/frmOpenstaandePosten.h"
#include "relations/frmOrderAdres.h"
#include "relations/frmOrderNotitie.h"
#include "relations/frmOrderRelgegevens.h"
#include "relations/frmRecapRelaties.h"
#include "relations/frmRelatiesFaktnrs.h"
#include "relations/frmRelaties.h"
#include "relations/frmRelatiesBetaaloverzicht.h"
#include "relations/frmRelatiesIncasso.h"
#include "relations/frmRelatiesJaarwerk.h"
#include "relations/frmRelatiesOverzicht.h"
#include "relations/frmRelatiesOmzetgegevens.h"
#include "relations/frmRelatiesRecap.h"
#include "relations/wizIncassoAanmaken.h"
#include "invoicing/frmRelatiesFakturen.h"
#include "reports/frmBoekingsoverzicht.h"
#include "reports/frmBoekstukDetails.h"
#include "reports/frmGridOverzicht.h"
#include "reports/frmGrootboekDetails.h"
#include "reports/frmJournaalpostControle.h"
#include "reports/frmLiquiditeit.h"
#include "reports/frmOverzichtPerioden.h"
#include "reports/frmResultaatPeriode.h"
#include "reports/frmJournaalpostenPrinten.h"
#include "reports/frmOverzichtGrootboek.h"
#include "reports/frmVerslagProefbalans.h"
#include "reports/frmVerslagEindbalans.h"
#include "reports/frmVerslagSaldibalans.h"
#include "settings/Onderhoudsschermen.h"
#include "settings/frmUsergegevens.h"
#include "shell/Dispatch.h"
#include "shell/frmCorrigerenLogin.h"
#include "invoicing/frmAanpassenFaktuurLayout.h"
#include "invoicing/frmDoorboekenFaktuurmutaties.h"
#include "invoicing/frmFaktuurSpecificatie.h"
#include "invoicing/frmOverzichtFaktuurHistorie.h"
#include "invoicing/frmPrintenFaktureringsverslag.h"
#include "invoicing/frmFaktuurOpschoning.h"
#include "invoicing/frmSluitregelFakturen.h"

namespace tv::app {

using namespace tv::common;
using namespace tv::shell;
using namespace tv::printing;
using namespace tv::settings;
using namespace tv::ledger;
using namespace tv::entry;

namespace {

template <typename Form>
Session::Opener modaal()
{
    return [](Session& s, QWidget* parent) {
        Form f(s, parent);
        f.exec();
    };
}

} // namespace

void RegistreerFormulieren(Session& s)
{
    auto& o = s.openers;
    // Printing
    o.insert(QStringLiteral("frmPrinterCalibratie"), modaal<frmPrinterCalibratie>());
    o.insert(QStringLiteral("frmPrintEtiketSetup"), modaal<frmPrintEtiketSetup>());
    // Login
    o.insert(QStringLiteral("frmCorrigerenLogin"), modaal<frmCorrigerenLogin>());
    // Settings
    RegistreerInstellingenFormulieren(s);
    // Maintenance
    o.insert(QStringLiteral("wizBackup"), OpenWizBackup);
    o.insert(QStringLiteral("wizRestore"), OpenWizRestore);
    o.insert(QStringLiteral("frmCompactDatabase"), OpenFrmCompactDatabase);
    o.insert(QStringLiteral("frmStambestanden"), OpenFrmStambestanden);
    // Chart of accounts
    o.insert(QStringLiteral("frmGrootboek"), OpenFrmGrootboek);
    o.insert(QStringLiteral("frmHoofdverdichting"), OpenFrmHoofdverdichting);
    o.insert(QStringLiteral("frmSubverdichting"), OpenFrmSubverdichting);
    o.insert(QStringLiteral("frmGrootboekControle"), OpenFrmGrootboekControle);
    // Journals, code lists and VAT
    o.insert(QStringLiteral("frmDagboeken"), OpenFrmDagboeken);
    o.insert(QStringLiteral("frmOnderhoudOmschrijvingen"), [](Session& s, QWidget* p) { ToonOnderhoudOmschrijvingen(s, p); });
    o.insert(QStringLiteral("frmBTWcodering"), [](Session& s, QWidget* p) { ToonBTWcodering(s, p); });
    o.insert(QStringLiteral("frmBTWAangifte"), [](Session& s, QWidget* p) { ToonBTWAangifte(s, p); });
    o.insert(QStringLiteral("frmDagboekMutaties"), OpenFrmDagboekMutaties);
    o.insert(QStringLiteral("frmDagboekSpecs"), OpenFrmDagboekMutaties);
    // Journal entry
    o.insert(QStringLiteral("frmJournalisering"), OpenFrmJournalisering);
    // Budgets: the reorganisation of budget years (menu entry "ID_Overzettenbudgetgegevens").
    o.insert(QStringLiteral("frmBudgetOverzet"), budget::OpenFrmBudgetOverzet);
    // Budgets: the entry (menu entry "ID_Budgetgegevens") and the booking with the opening
    // balance (menu entry "ID_Inboekenbudgetgegevens").
    o.insert(QStringLiteral("frmBudgettering"), budget::OpenFrmBudgettering);
    o.insert(QStringLiteral("frmBeginbalansBudget"), budget::OpenFrmBeginbalansBudget);
    // Articles: the register, the overview and the year-end roll-over of their figures.
    o.insert(QStringLiteral("frmArtikelen"), invoicing::OpenFrmArtikelen);
    o.insert(QStringLiteral("frmArtikelenOverzicht"), invoicing::OpenFrmArtikelenOverzicht);
    o.insert(QStringLiteral("frmArtikelenOmzetting"), invoicing::OpenFrmArtikelenOmzetting);
    // Budgets: the comparison with the realisation (menu entry "ID_Budget/periodeoverzicht")
    // and the overview of a budget year (menu entry "ID_Budgetoverzicht").
    o.insert(QStringLiteral("frmBudgetPeriode"), budget::OpenFrmBudgetPeriode);
    o.insert(QStringLiteral("frmBudgetoverzicht"), budget::OpenFrmBudgetoverzicht);
    // The own member register (menu entry "ID_Onderhoudledengegevens", journal entry's
    // "Aanleggen lidgegevens").
    o.insert(QStringLiteral("frmLedengegevens"), members::OpenFrmLedengegevens);
    o.insert(QStringLiteral("frmLedenOverzicht"), members::OpenFrmLedenOverzicht);
    // Journal entry's booking of a line as the gift of a member of the own register.
    o.insert(QStringLiteral("frmJournaliseringSubAdminPlus"), entry::OpenFrmJournaliseringSubAdminPlus);
    // Its dialog for a line on an account of the linked member administration.
    o.insert(QStringLiteral("frmJournaliseringSubAdminVVB"), members::OpenFrmJournaliseringSubAdminVVB);
    o.insert(QStringLiteral("frmSubadminOverzicht"), members::OpenFrmSubadminOverzicht);
    // The mutation file of the linked member administration posted (menu entry
    // "ID_InlezenontvangstenvanuitVVB-administratie").
    o.insert(QStringLiteral("frmVerwerkenVVBmutaties"), members::OpenFrmVerwerkenVVBmutaties);
    o.insert(QStringLiteral("frmCorrectieJournaalposten"), OpenFrmCorrectieJournaalposten);
    o.insert(QStringLiteral("frmBeginbalans"), OpenFrmBeginbalans);
    // Year end
    o.insert(QStringLiteral("frmEindejaarsSessie"), entry::OpenFrmEindejaarsSessie);
    // Relations
    o.insert(QStringLiteral("frmRelaties"), relations::OpenFrmRelaties);
    o.insert(QStringLiteral("frmRelatiesJaarwerk"), relations::OpenFrmRelatiesJaarwerk);
    o.insert(QStringLiteral("frmRelatiesOverzicht"), relations::OpenFrmRelatiesOverzicht);
    o.insert(QStringLiteral("frmRelatiesRecap"), relations::OpenFrmRelatiesRecap);
    // The turnover per article group of the debtor the relation screen shows ("cmdOmzet").
    o.insert(QStringLiteral("frmRelatiesOmzetgegevens"), relations::OpenFrmRelatiesOmzetgegevens);
    o.insert(QStringLiteral("frmOrderRelgegevens"), relations::OpenFrmOrderRelgegevens);
    // Payments of relations
    o.insert(QStringLiteral("frmRecapRelaties"), relations::OpenFrmRecapRelaties);
    o.insert(QStringLiteral("frmRelatiesBetaaloverzicht"), relations::OpenFrmRelatiesBetaaloverzicht);
    // Invoice entry sets its relation number as its property "RelatieNr" before it opens this.
    o.insert(QStringLiteral("frmOrderAdres"), [](Session& s, QWidget* p) {
        relations::OpenFrmOrderAdres(s, p, p ? p->property("RelatieNr").toString() : QString());
    });
    // Open items of one relation (the opener's DialoogContext says who opened them).
    o.insert(QStringLiteral("frmOpenstaandePosten"), relations::OpenFrmOpenstaandePosten);
    // The opening open items per relation (menu entry "ID_Openstaandrelaties").
    o.insert(QStringLiteral("frmBeginbalansRelaties"), relations::OpenFrmBeginbalansRelaties);
    // Invoice entry (menu entry "ID_Inboekenfakturen", tool bar key "inboekenfakturen" and the
    // relation sub-administration dialog)
    o.insert(QStringLiteral("frmRelatiesFakturen"), invoicing::OpenFrmRelatiesFakturen);
    // Reminders (the register's "&Herinnering" and the menu entry "ID_Printenaanmaningen").
    o.insert(QStringLiteral("frmHerinneringen"), relations::OpenFrmHerinneringen);
    // The sub-administration of debtors and creditors: journal entry's allocation of a line
    // to open invoices, and the check against the control accounts.
    o.insert(QStringLiteral("frmJournaliseringSubAdmin"), relations::OpenFrmJournaliseringSubAdmin);
    o.insert(QStringLiteral("frmRelatiesControleSubadm"), relations::OpenFrmRelatiesControleSubadm);
    // Payments and direct debits: the payment advice, the direct-debit selection and the
    // ClieOp03 file (from the menu the wizard only shows the stored name and account).
    o.insert(QStringLiteral("frmBetaaladvies"), relations::OpenFrmBetaaladvies);
    o.insert(QStringLiteral("frmRelatiesIncasso"), relations::OpenFrmRelatiesIncasso);
    o.insert(QStringLiteral("wizIncassoAanmaken"), relations::OpenWizIncassoAanmaken);
    // The bank statement window (the menu's check of the three accounts comes first).
    o.insert(QStringLiteral("frmTelebanking"), banking::OpenFrmTelebanking);
    o.insert(QStringLiteral("frmGMUverkeer"), banking::OpenFrmGMUverkeer);
    o.insert(QStringLiteral("frmTelebankDetail"), banking::OpenFrmTelebankDetail);
    // Invoice entry's list of the relation's invoices and its note (its property "RelatieNr").
    o.insert(QStringLiteral("frmRelatiesFaktnrs"), relations::OpenFrmRelatiesFaktnrs);
    o.insert(QStringLiteral("frmOrderNotitie"), relations::OpenFrmOrderNotitie);
    // Invoicing one invoice at a time (menu entry "ID_Ind.fakturering").
    o.insert(QStringLiteral("frmFakturering"), invoicing::OpenFrmFakturering);
    // Account and document details
    o.insert(QStringLiteral("frmGrootboekDetails"), reports::OpenFrmGrootboekDetails);
    o.insert(QStringLiteral("frmBoekstukDetails"), reports::OpenFrmBoekstukDetails);
    // The ledger overview: ledger cards, the compressed overview and the recap
    o.insert(QStringLiteral("frmOverzichtGrootboek"), reports::OpenFrmOverzichtGrootboek);
    // Trial balance and the balance check of the documents
    o.insert(QStringLiteral("frmVerslagProefbalans"), reports::OpenFrmVerslagProefbalans);
    o.insert(QStringLiteral("frmVerslagEindbalans"), reports::OpenFrmVerslagEindbalans);
    o.insert(QStringLiteral("frmJournaalpostControle"), reports::OpenFrmJournaalpostControle);
    // Period reports and the table browser
    o.insert(QStringLiteral("frmOverzichtPerioden"), reports::OpenFrmOverzichtPerioden);
    o.insert(QStringLiteral("frmResultaatPeriode"), reports::OpenFrmResultaatPeriode);
    o.insert(QStringLiteral("frmLiquiditeit"), reports::OpenFrmLiquiditeit);
    o.insert(QStringLiteral("frmGridOverzicht"), reports::OpenFrmGridOverzicht);
    o.insert(QStringLiteral("frmLeesCSV"), banking::OpenFrmLeesCSV);
    o.insert(QStringLiteral("frmImportKerkvoogdij"), banking::OpenFrmImportKerkvoogdij);
    // Balance list
    o.insert(QStringLiteral("frmVerslagSaldibalans"), reports::OpenFrmVerslagSaldibalans);
    // The journal reports: the mutation report and the booking overview
    o.insert(QStringLiteral("frmJournaalpostenPrinten"), reports::OpenFrmJournaalpostenPrinten);
    o.insert(QStringLiteral("frmBoekingsoverzicht"), reports::OpenFrmBoekingsoverzicht);
    // Posting the invoice queue (menu entry "ID_Doorboekenfaktuurmutaties").
    o.insert(QStringLiteral("frmDoorboekenFaktuurmutaties"), invoicing::OpenFrmDoorboekenFaktuurmutaties);
    // The own letterhead of invoices (menu entry "ID_Aanpassenfaktuurlayout").
    o.insert(QStringLiteral("frmAanpassenFaktuurLayout"), invoicing::OpenFrmAanpassenFaktuurLayout);
    // The closing text under every invoice (menu entry "ID_Sluitregelfakturen").
    o.insert(QStringLiteral("frmSluitregelFakturen"), invoicing::OpenFrmSluitregelFakturen);
    // One invoice of a relation, from its open items or invoice entry's invoice list.
    o.insert(QStringLiteral("frmFaktuurSpecificatie"), invoicing::OpenFrmFaktuurSpecificatie);
    // The invoice history: its overview, its print and copy invoices (menu entry "ID_Overzichtfakt.historie").
    o.insert(QStringLiteral("frmOverzichtFaktuurHistorie"), invoicing::OpenFrmOverzichtFaktuurHistorie);
    // The invoicing report (menu entry "ID_Printenfaktureringsverslag").
    o.insert(QStringLiteral("frmPrintenFaktureringsverslag"), invoicing::OpenFrmPrintenFaktureringsverslag);
    // The clean-ups: history lines up to a year, settled invoices with their payments up to a year
    // (menu entries "ID_Verwijderenfaktuurhistorie" and "ID_Reorg.fakturen/betalingen").
    o.insert(QStringLiteral("frmVerwijderenFaktuurHistorie"), invoicing::OpenFrmVerwijderenFaktuurHistorie);
    o.insert(QStringLiteral("frmRelatiesFaktuurReorg"), invoicing::OpenFrmRelatiesFaktuurReorg);
    // Contribution claims of a relation group (menu entry "ID_Contributiebeheer").
    o.insert(QStringLiteral("frmContributies"), members::OpenFrmContributies);
    // The write-off of outstanding contributions (menu entry "ID_Schonen").
    o.insert(QStringLiteral("frmSchonen"), members::OpenFrmSchonen);
    // The annual report in the model of the PKN: the church council's and the deacons' board's.
    o.insert(QStringLiteral("frmJaarrapportPKN"), annual::OpenFrmJaarrapportPKN);
    o.insert(QStringLiteral("frmJaarRapportage"), annual::OpenFrmJaarRapportage);
    o.insert(QStringLiteral("frmJaarrapportageDiaconie"), annual::OpenFrmJaarrapportageDiaconie);
    // The main window's own (about box, printer set-up, help, web site).
    RegistreerShellFormulieren(s);
    // A correction that a crash interrupted: the balances are rebuilt and the user is told which
    // documents still wait to be saved again.
    s.NaOpenenAdministratie = [](Session& sessie) {
        try {
            const OnderbrokenCorrecties r = SettleOnderbrokenCorrecties(sessie);
            if (!r.melding.isEmpty())
                sessie.MsgBox(r.melding, ui::vbInformation);
        } catch (const std::exception&) {
            // The mark stays; the next opening or correction rebuilds the balances.
        }
        // A payment or collection file that a crash left on its way: in place with its marks,
        // or undone.
        for (const QString& m : relations::HerstelBetaalbestanden(sessie.database()))
            sessie.MsgBox(m, ui::vbInformation);
    };
}

} // namespace tv::app
