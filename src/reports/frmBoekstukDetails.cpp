/*
 * Builds the dialog that shows the ledger lines of one document with their debit and credit
 * totals, and passes them on for printing. The constructor runs bouw first and vul second, since
 * vul writes through the widgets, the model and the report that bouw creates. The list on screen
 * and the report work from the same model, and vul copies the field texts into the report, so the
 * print repeats what the dialog shows.
 */
#include "reports/frmBoekstukDetails.h"

#include "common/Bedrag.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/BoekstukDetailsRapport.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

// The number is taken from DialoogContext once, when the dialog is constructed; a later change of
// it has no effect on this dialog.
frmBoekstukDetails::frmBoekstukDetails(Session& s, QWidget* parent) : frmBoekstukDetails(s, s.overdracht.DialoogContext, parent) {}

frmBoekstukDetails::frmBoekstukDetails(Session& s, const QString& boekstukNr, QWidget* parent) : QDialog(parent), s_(s)
{
    SetBusyPointer();
    bouw();
    // Only the reading runs under the error handler. By then bouw has finished, so the widgets and
    // the report exist even if reading stops halfway.
    common::MetFoutafhandeling([&] { vul(boekstukNr); },
                               common::MeldOnbekendeFout(s_, this, {QStringLiteral("BoekstukDetails"),
                                                                    QStringLiteral("Form_Load")}));
    SetDefaultPointer();
}

// Defined here because the header only declares BoekstukDetailsRapport, and unique_ptr needs the
// full type to delete it.
frmBoekstukDetails::~frmBoekstukDetails() = default;

void frmBoekstukDetails::bouw()
{
    setObjectName(QStringLiteral("frmBoekstukDetails"));
    setWindowTitle(ProductNaam);
    setModal(true);
    auto* hoofd = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Specificatie van journaalpostgegevens"), this);
    QFont vet = titel->font();
    vet.setBold(true);
    titel->setFont(vet);
    hoofd->addWidget(titel);

    auto* velden = new QGridLayout;
    const std::array<const char*, 4> bijschriften{"Periode:", "Dagboek:", "Boekstuknummer:", "Boekdatum:"};
    // Fields 0 to 3 get a caption and a row in this grid. Fields 4 and 5, the totals, are only
    // created here and get their place in the row below the list.
    for (int i = 0; i < 6; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        e->setReadOnly(true);
        velden_[std::size_t(i)] = e;
        if (i < 4) {
            auto* l = new QLabel(QString::fromUtf8(bijschriften[std::size_t(i)]), this);
            velden->addWidget(l, i, 0);
            velden->addWidget(e, i, 1);
        } else {
            e->setAlignment(Qt::AlignRight);
        }
    }
    hoofd->addLayout(velden);

    model_ = new common::RapportLijstModel(s_, BoekstukDetailKolommen(s_.ScrollbalkBreedte), this);
    lijst_ = common::NieuweRapportLijst(this, "lvwJournaal", model_);
    lijst_->setMinimumSize(common::TwipsNaarPixels(this, 9800), common::TwipsNaarPixels(this, 3000));
    hoofd->addWidget(lijst_, 1);

    auto* totalen = new QHBoxLayout;
    letOp_ = new QLabel(this);
    letOp_->setObjectName(QStringLiteral("pictLetOp"));
    letOp_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    common::HoudRuimteVrij(letOp_);
    letOp_->hide();
    totalen->addWidget(letOp_);
    totalen->addStretch(1);
    totalen->addWidget(new QLabel(QStringLiteral("Totaaltelling journaalpost:"), this));
    totalen->addWidget(velden_[4]);
    totalen->addWidget(velden_[5]);
    hoofd->addLayout(totalen);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    printen_ = common::NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    sluiten_ = common::NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    hoofd->addLayout(knoppen);
    auto* regels = new common::Veldregels(s_, this, sluiten_);
    // The report does not exist yet at this point. The handler reads rapport_ when the button is
    // pressed, so it may be registered before the report is made.
    regels->knop(printen_, [this] {
        common::MetFoutafhandeling([this] { ToonAfdrukbeheer(s_, *rapport_, this); },
                                   common::MeldOnbekendeFout(s_, this, {QStringLiteral("BoekstukDetails"),
                                                                        QStringLiteral("cmdPrinten_Click")}));
    });
    regels->knop(sluiten_, [this] { reject(); });

    // The report works on the model of the list. As a member it is destroyed before the base class
    // deletes the child widgets and the model, so it does not outlive that model.
    rapport_ = std::make_unique<BoekstukDetailsRapport>(*model_);
    SetFormLines(this);
    // These texts stay on screen when vul finds no data or fails before it reaches the fields.
    for (int i = 0; i < 4; ++i)
        velden_[std::size_t(i)]->setText(QStringLiteral("(n/a)"));
}

void frmBoekstukDetails::vul(const QString& boekstukNr)
{
    // The number goes to the screen and the report before anything is read, so both name the
    // document even if LeesBoekstuk fails.
    velden_[2]->setText(boekstukNr);
    rapport_->velden[2] = boekstukNr;
    for (int i = 0; i < 4; ++i)
        rapport_->velden[std::size_t(i)] = velden_[std::size_t(i)]->text();
    BoekstukSpecificatie b = LeesBoekstuk(s_, boekstukNr);
    // The rows are moved out of b, so b.regels must not be read after this; the other members are
    // still used below.
    model_->zet(std::move(b.regels));
    // Leaves period, journal and date at "(n/a)", the totals blank and the warning hidden.
    if (b.tabelLeeg)
        return;
    velden_[0]->setText(b.periode);
    velden_[1]->setText(b.dagboek);
    velden_[3]->setText(b.boekdatum);
    // Without a cost centre the account column is set to 1755 + 2025 = 3780 twips and the cost
    // centre column to 0. The column itself stays in the model, so the column numbers do not
    // shift.
    if (!b.heeftKostenplaats) {
        lijst_->setColumnWidth(KolRekening, common::TwipsNaarPixels(lijst_, 1755 + 2025));
        lijst_->setColumnWidth(KolKstpl, 0);
    }
    velden_[4]->setText(FormatBedrag(s_, b.totaalDebet));
    velden_[5]->setText(FormatBedrag(s_, b.totaalCredit));
    // The texts as shown are compared, so a difference beyond the cents gives no warning.
    letOp_->setVisible(velden_[4]->text() != velden_[5]->text());
    // This second copy replaces the provisional texts in the report and adds both totals. It has
    // to follow the last setText above.
    for (int i = 0; i < 6; ++i)
        rapport_->velden[std::size_t(i)] = velden_[std::size_t(i)]->text();
}

void frmBoekstukDetails::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void OpenFrmBoekstukDetails(Session& s, QWidget* parent)
{
    frmBoekstukDetails f(s, parent);
    f.exec();
}

void ToonBoekstukDetails(Session& s, const QString& boekstukNr, QWidget* parent)
{
    SetBusyPointer();
    // The number is handed over directly, so DialoogContext is neither read nor changed on this
    // path.
    frmBoekstukDetails f(s, boekstukNr, parent);
    f.exec();
    SetDefaultPointer();
}

} // namespace tv::reports
