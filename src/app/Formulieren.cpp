#include "app/Formulieren.h"

#include "common/Session.h"
#include "ledger/frmGrootboek.h"
#include "ledger/frmVerdichting.h"
#include "ledger/frmDagboekSpecs.h"
#include "printing/frmPrintEtiketSetup.h"
#include "printing/frmPrinterCalibratie.h"
#include "settings/Onderhoudsschermen.h"
#include "shell/Dispatch.h"
#include "shell/frmCorrigerenLogin.h"

namespace tv {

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
    // Maintenance
    o.insert(QStringLiteral("wizBackup"), OpenWizBackup);
    o.insert(QStringLiteral("wizRestore"), OpenWizRestore);
    o.insert(QStringLiteral("frmCompactDatabase"), OpenFrmCompactDatabase);
    o.insert(QStringLiteral("frmStambestanden"), OpenFrmStambestanden);
    // Chart of accounts
    o.insert(QStringLiteral("frmGrootboek"), OpenFrmGrootboek);
    o.insert(QStringLiteral("frmHoofdverdichting"), OpenFrmHoofdverdichting);
    o.insert(QStringLiteral("frmSubverdichting"), OpenFrmSubverdichting);
    // Journals
    o.insert(QStringLiteral("frmDagboekMutaties"), OpenFrmDagboekMutaties);
    o.insert(QStringLiteral("frmDagboekSpecs"), OpenFrmDagboekMutaties);
    // The main window's own (about box, printer set-up, help, web site).
    RegistreerShellFormulieren(s);
}

} // namespace tv
