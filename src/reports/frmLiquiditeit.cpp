#include "reports/frmLiquiditeit.h"

#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Venster.h"
#include "printing/PrintService.h"
#include "reports/Liquiditeit.h"
#include "reports/LiquiditeitRapport.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmLiquiditeit::frmLiquiditeit(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmLiquiditeit"));
    setWindowTitle(ProductNaam);
    setModal(true);

    auto* hoofd = new QVBoxLayout(this);
    QFont vet = font();
    vet.setBold(true);
    auto* titel = new QLabel(QStringLiteral("Liquiditeitsoverzicht"), this);
    titel->setObjectName(QStringLiteral("Label2"));
    titel->setFont(vet);
    hoofd->addWidget(titel);
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);
    auto* links = new QVBoxLayout;
    midden->addLayout(links, 1);
    auto* selectie = new QLabel(QStringLiteral("Selectie grootboekrekeningen t.b.v. de liquiditeitsberekening"), this);
    selectie->setObjectName(QStringLiteral("Label7"));
    selectie->setFont(vet);
    links->addWidget(selectie);
    model_ = new RapportLijstModel(s_, LiquiditeitKolommen(), this);
    lijst_ = NieuweRapportLijst(this, "lvwLiquiditeit", model_);
    lijst_->setMinimumSize(TwipsNaarPixels(this, 6900), TwipsNaarPixels(this, 3500));
    links->addWidget(lijst_, 1);
    auto* onder = new QHBoxLayout;
    lblTabel_ = new QLabel(QStringLiteral("Liquiditeitspositie"), this);
    lblTabel_->setObjectName(QStringLiteral("lblTabel"));
    lblTabel_->setFont(vet);
    onder->addWidget(lblTabel_, 1);
    resultaat_ = new QLineEdit(this);
    resultaat_->setObjectName(QStringLiteral("ResultaatText"));
    resultaat_->setAlignment(Qt::AlignRight);
    onder->addWidget(resultaat_);
    links->addLayout(onder);

    auto* knoppen = new QVBoxLayout;
    printen_ = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("&Afdrukken"));
    sluiten_ = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch(1);
    midden->addLayout(knoppen);
    KlikNaFocus(printen_, [this] { handel("cmdPrinten_Click", [this] { ToonAfdrukbeheer(s_, *rapport_, this); }); });
    KlikNaFocus(sluiten_, [this] { reject(); });

    rapport_ = std::make_unique<LiquiditeitRapport>(s_, *model_, [this] { return resultaat_->text(); });
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

frmLiquiditeit::~frmLiquiditeit() = default;

void frmLiquiditeit::handel(const char* procedure, const std::function<void()>& f)
{
    MetFoutafhandeling(f, MeldOnbekendeFout(s_, this, {QStringLiteral("Liquiditeit"), QString::fromUtf8(procedure)}));
}

void frmLiquiditeit::DisableLiquiditeit()
{
    lijst_->setEnabled(false);
    resultaat_->setEnabled(false);
    resultaat_->setReadOnly(true);
    ZetAchtergrond(resultaat_, Knopvlak());
    printen_->setEnabled(false);
}

void frmLiquiditeit::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    const LiquiditeitsOverzicht o = BerekenLiquiditeit(s_);
    model_->zet(LiquiditeitRijen(o));
    if (!o.rekeningen.empty())
        resultaat_->setText(FormatBedrag(s_, o.positie()));
    if (const auto oordeel = BeoordeelLiquiditeit(s_, resultaat_->text())) {
        lblTabel_->setText(oordeel->tekst);
        QPalette pal = lblTabel_->palette();
        pal.setColor(QPalette::WindowText, oordeel->negatief ? QColor(255, 0, 0)
                                                             : palette().color(QPalette::Inactive, QPalette::Highlight));
        lblTabel_->setPalette(pal);
    }
    if (o.rekeningen.empty())
        DisableLiquiditeit();
    SetDefaultPointer();
}

void frmLiquiditeit::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void OpenFrmLiquiditeit(Session& s, QWidget* parent)
{
    frmLiquiditeit f(s, parent);
    f.exec();
}

} // namespace tv::reports
