#include "reports/frmResultaatPeriode.h"

#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Venster.h"
#include "printing/PrintService.h"
#include "reports/ResultaatPeriode.h"
#include "reports/ResultaatPeriodeRapport.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmResultaatPeriode::frmResultaatPeriode(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmResultaatPeriode"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    QFont vet = font();
    vet.setBold(true);
    auto* titel = new QLabel(QStringLiteral("Resultaat per boekingsperiode"), this);
    titel->setObjectName(QStringLiteral("Label2"));
    titel->setFont(vet);
    hoofd->addWidget(titel);
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);
    auto* links = new QVBoxLayout;
    midden->addLayout(links, 1);
    auto* resultaat = new QLabel(QStringLiteral("Resultaat"), this);
    resultaat->setObjectName(QStringLiteral("Label7"));
    resultaat->setFont(vet);
    links->addWidget(resultaat);
    model_ = new RapportLijstModel(s_, ResultaatPeriodeKolommen(), this);
    lijst_ = NieuweRapportLijst(this, "lvwAlgemeen", model_);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 8000), TwipsNaarPixels(this, 4200));
    links->addWidget(lijst_, 1);

    auto* knoppen = new QVBoxLayout;
    execute_ = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    midden->addLayout(knoppen);
    KlikNaFocus(execute_, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    KlikNaFocus(printen_, [this] { handel("cmdPrinten_Click", [this] { ToonAfdrukbeheer(s_, *rapport_, this); }); });
    KlikNaFocus(sluiten_, [this] { reject(); });

    rapport_ = std::make_unique<ResultaatPeriodeRapport>(s_, *model_);
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmResultaatPeriode::~frmResultaatPeriode() = default;

void frmResultaatPeriode::handel(const char* procedure, const std::function<void()>& f)
{
    MetFoutafhandeling(f, MeldOnbekendeFout(s_, this, {QStringLiteral("ResultaatPeriode"), QString::fromUtf8(procedure)}));
}

void frmResultaatPeriode::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    printen_->setEnabled(false);
    if (!KanResultaatPeriodeBerekenen(s_)) {
        execute_->setEnabled(false);
        lijst_->setEnabled(false);
    }
    SetDefaultPointer();
}

void frmResultaatPeriode::cmdExecute_Click()
{
    // At most one run per opening, also when it fails.
    execute_->setEnabled(false);
    model_->zet(ResultaatPeriodeRijen(BerekenResultaatPeriode(s_)));
    printen_->setEnabled(true);
    printen_->setFocus(Qt::OtherFocusReason);
}

void frmResultaatPeriode::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void OpenFrmResultaatPeriode(Session& s, QWidget* parent)
{
    frmResultaatPeriode f(s, parent);
    f.exec();
}

} // namespace tv::reports
