/*
 * Lets the user choose a target administration and copies master data from the open one to it,
 * either everything or a chosen set of articles, account scheme and relations. The constructor
 * builds the form and fills the target list, whose rows carry the target's path as a hidden tag.
 * The execute button leads to uitvoeren(), which checks the choice, asks for confirmation, hands
 * path and options to OverzettenStambestanden and then closes the form. Closing passes through
 * done(), which sets the session's current administration number and year again, so the caller
 * goes on with the administration that was open.
 */
#include "settings/frmStambestanden.h"

#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/SessieKern.h"
#include "common/Schermschaal.h"
#include "platform/ui/Ui.h"
#include "settings/Onderhoud.h"
#include "settings/Onderhoudsschermen.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::settings {

using namespace tv::common;

using namespace ui;

frmStambestanden::frmStambestanden(Session& s, QWidget* parent) : BezigDialoog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmStambestanden"));
    setWindowTitle(QStringLiteral("Stambestanden overzetten naar nieuwe administratie"));
    // Number and year are kept from the moment of opening; done() falls back on them when the
    // session's text is too short to read them from.
    bronAdminNr_ = s_.HuidigAdminNr;
    bronBoekjaar_ = s_.HuidigBoekjaar;
    auto* hoofd = new QVBoxLayout(this);
    Label2_ = new QLabel(this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    QFont vet = Label2_->font();
    vet.setBold(true);
    Label2_->setFont(vet);
    Label2_->setText(windowTitle() + QStringLiteral(" ") + QStringLiteral(" - admnr. : ") + s_.AdministratieTekst.toLower());
    hoofd->addWidget(Label2_);
    hoofd->addWidget(new QLabel(
        QStringLiteral("Selecteer de nieuwe administratie waarheen de huidige stambestanden moeten worden overgezet."), this));
    hoofd->addWidget(new QLabel(QStringLiteral("Kies doeladministratie"), this));

    auto* midden = new QHBoxLayout;
    // The targets in the order of the year folders; a head click does not sort them.
    doelen_ = new RapportLijstModel(
        s_, {{QStringLiteral("Admnr."), 800}, {QStringLiteral("Boekjr."), 800}, {QStringLiteral("NAW-gegevens"), 4800}},
        this);
    doelen_->zetVasteVolgorde();
    lvwAdministratie_ = NieuweLijst(this, "lvwAdministratie", doelen_);
    midden->addWidget(lvwAdministratie_, 1);
    auto* info = new QFormLayout;
    lblAdminNr_ = new QLabel(QStringLiteral("(n/a)"), this);
    lblAdminNr_->setObjectName(QStringLiteral("lblAdminNr"));
    lblAdminJaar_ = new QLabel(QStringLiteral("(n/a)"), this);
    lblAdminJaar_->setObjectName(QStringLiteral("lblAdminJaar"));
    lblAdminNaam_ = new QLabel(QStringLiteral("(n/a)"), this);
    lblAdminNaam_->setObjectName(QStringLiteral("lblAdminNaam"));
    info->addRow(QStringLiteral("Administratie nummer:"), lblAdminNr_);
    info->addRow(QStringLiteral("Boekjaar:"), lblAdminJaar_);
    info->addRow(QStringLiteral("NAW:"), lblAdminNaam_);
    midden->addLayout(info);
    hoofd->addLayout(midden);

    auto* keuze = new QGroupBox(QStringLiteral("Selecteer de om te zetten stambestanden"), this);
    auto* kl = new QHBoxLayout(keuze);
    // Both radio buttons have the group box as parent, which makes them exclude each other without
    // a QButtonGroup.
    optOverzetten_[0] = new QRadioButton(QStringLiteral("ALLE stamgegevens incl. ALLE databestanden overzetten."), keuze);
    optOverzetten_[0]->setObjectName(QStringLiteral("optOverzetten0"));
    optOverzetten_[1] = new QRadioButton(QStringLiteral("Alleen de volgende stamgegevens overzetten:"), keuze);
    optOverzetten_[1]->setObjectName(QStringLiteral("optOverzetten1"));
    kl->addWidget(optOverzetten_[0], 0, Qt::AlignTop);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(optOverzetten_[1]);
    chkArtikelen_ = new QCheckBox(QStringLiteral("De artikelgegevens overzetten."), keuze);
    chkArtikelen_->setObjectName(QStringLiteral("chkArtikelen"));
    chkRekeningschema_ = new QCheckBox(QStringLiteral("Het rekeningschema overzetten."), keuze);
    chkRekeningschema_->setObjectName(QStringLiteral("chkRekeningschema"));
    chkRelaties_ = new QCheckBox(QStringLiteral("De relatiegegevens overzetten."), keuze);
    chkRelaties_->setObjectName(QStringLiteral("chkRelaties"));
    for (QCheckBox* c : {chkArtikelen_, chkRekeningschema_, chkRelaties_}) {
        rechts->addWidget(c);
        // The boxes start disabled to match the first option, which is checked below before the
        // toggled handler is connected.
        c->setEnabled(false);
    }
    kl->addLayout(rechts);
    hoofd->addWidget(keuze);
    optOverzetten_[0]->setChecked(true);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    maakUitvoerKnoppen(knoppen, cmdExecute_, cmdClose_);
    hoofd->addLayout(knoppen);

    // Leaving the second option also clears the boxes, so ticks made earlier cannot travel along
    // with a choice for everything. Going back to it starts with three empty boxes.
    connect(optOverzetten_[1], &QRadioButton::toggled, this, [this](bool aan) {
        for (QCheckBox* c : {chkArtikelen_, chkRekeningschema_, chkRelaties_}) {
            c->setEnabled(aan);
            if (!aan)
                c->setChecked(false);
        }
    });
    connect(lvwAdministratie_, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // A click can leave the row under it unselected; the labels then keep their previous text.
        if (!i.isValid() || !HuidigeRijGeselecteerd(lvwAdministratie_))
            return;
        lblAdminNr_->setText(doelen_->tekst(i.row(), 0));
        lblAdminJaar_->setText(doelen_->tekst(i.row(), 1));
        lblAdminNaam_->setText(doelen_->tekst(i.row(), 2));
    });
    connect(cmdExecute_, &QPushButton::clicked, this, [this] {
        cmdExecute_->setFocus();
        uitvoeren();
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] {
        cmdClose_->setFocus();
        reject();
    });

    // Filled last, because it needs both the model and the view. With no targets the execute
    // button is switched off for the life of the form, as the list is not filled again.
    FillDoelAdministratieList();
    if (doelen_->aantal() == 0)
        cmdExecute_->setEnabled(false);
}

void frmStambestanden::FillDoelAdministratieList()
{
    std::vector<LijstRij> rijen;
    // The qualifier picks the free function; the plain name would find this method itself. The
    // path goes into the tag, not into a cell, so that uitvoeren() can take it from the chosen row
    // without showing it.
    for (const DoelAdministratie& d : tv::settings::FillDoelAdministratieList(s_))
        rijen.push_back({.cellen = {LijstWaarde::tekst(d.nummer), LijstWaarde::tekst(d.jaar), LijstWaarde::tekst(d.naw)},
                         .tag = d.pad});
    doelen_->zet(std::move(rijen));
    // No target stands chosen in advance.
    KiesRij(lvwAdministratie_, -1);
}

void frmStambestanden::uitvoeren()
{
    // The checks run from cheap to final: already busy, no targets, no row chosen, and last the
    // user's confirmation. Nothing is copied before all of them have passed.
    if (overzettenBezig_)
        return;
    if (doelen_->aantal() == 0) {
        s_.MsgBox(QStringLiteral("Er zijn geen administraties gevonden."), vbCritical, {}, this);
        return;
    }
    const int rij = HuidigeRij(lvwAdministratie_);
    // A current row is not enough, since a view can have a current row that is not selected. Both
    // must hold before the row counts as the user's choice.
    if (rij < 0 || !HuidigeRijGeselecteerd(lvwAdministratie_)) {
        s_.MsgBox(QStringLiteral("U heeft nog geen doeladministratie gekozen."), vbExclamation, {}, this);
        return;
    }
    const bool alles = optOverzetten_[0]->isChecked();
    const QString vraag = (alles ? QStringLiteral("Weet u zeker dat u alle stamgegevens wilt overzetten naar:")
                                 : QStringLiteral("Weet u zeker dat u de geselecteerde stamgegevens wilt overzetten naar:")) +
                          CrLf + QStringLiteral("Nummer: ") + doelen_->tekst(rij, 0) + QStringLiteral(" - Boekjaar: ")
                          + doelen_->tekst(rij, 1) + QStringLiteral(" - (") + doelen_->tekst(rij, 2) + QStringLiteral(") ?");
    if (s_.MsgBox(vraag, vbYesNo | vbQuestion, {}, this) != vbYes)
        return;
    {
        // The run object covers only this block, and accept() comes after it, so the form closes
        // when the run has ended. It is given the busy flag and the two buttons.
        const Run run(this, overzettenBezig_, {.uit = {cmdExecute_, cmdClose_}});
        OverzetKeuze k;
        // When alles is true the three fields below are false, because the toggled handler has
        // cleared and disabled their boxes.
        k.alles = alles;
        k.artikelen = chkArtikelen_->isChecked();
        k.rekeningschema = chkRekeningschema_->isChecked();
        k.relaties = chkRelaties_->isChecked();
        OverzettenStambestanden(s_, doelen_->rij(rij).tag, k, {}, this);
    }
    accept();
}

// Overridden because QDialog's accept() and reject() both end here, so the session values are set
// after a transfer as well as after a cancel.
void frmStambestanden::done(int r)
{
    // The open administration's number and year, as the text shows them.
    if (s_.AdministratieTekst.size() >= 6) {
        // The number is the first two characters and the year the last four, whatever stands
        // between. The minimum of six keeps the two from overlapping: "01-2023" gives "01" and
        // "2023", while a five-character text would share one character and takes the saved values
        // instead.
        s_.HuidigAdminNr = s_.AdministratieTekst.left(2);
        s_.HuidigBoekjaar = s_.AdministratieTekst.right(4);
    } else {
        s_.HuidigAdminNr = bronAdminNr_;
        s_.HuidigBoekjaar = bronBoekjaar_;
    }
    // The base class closes the dialog last, when the session fields are already back in place for
    // whoever waits on exec().
    BezigDialoog::done(r);
}

void OpenFrmStambestanden(Session& s, QWidget* parent)
{
    // The form lives on the stack and exec() blocks, so the form and its child widgets are gone
    // when this returns.
    frmStambestanden f(s, parent);
    f.exec();
}

} // namespace tv::settings
