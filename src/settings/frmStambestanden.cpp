#include "settings/frmStambestanden.h"

#include "common/Session.h"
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
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace tv::settings {

using namespace tv::common;

using namespace ui;

frmStambestanden::frmStambestanden(Session& s, QWidget* parent) : BezigDialoog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmStambestanden"));
    setWindowTitle(QStringLiteral("Stambestanden overzetten naar nieuwe administratie"));
    bronAdminNr_ = s_.HuidigAdminNr;
    bronBoekjaar_ = s_.HuidigBoekjaar;
    auto* hoofd = new QVBoxLayout(this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont vet = Label2->font();
    vet.setBold(true);
    Label2->setFont(vet);
    Label2->setText(windowTitle() + QStringLiteral(" ") + QStringLiteral(" - admnr. : ") + s_.AdministratieTekst.toLower());
    hoofd->addWidget(Label2);
    hoofd->addWidget(new QLabel(
        QStringLiteral("Selecteer de nieuwe administratie waarheen de huidige stambestanden moeten worden overgezet."), this));
    hoofd->addWidget(new QLabel(QStringLiteral("Kies doeladministratie"), this));

    auto* midden = new QHBoxLayout;
    lvwAdministratie = new QTreeWidget(this);
    lvwAdministratie->setObjectName(QStringLiteral("lvwAdministratie"));
    lvwAdministratie->setRootIsDecorated(false);
    lvwAdministratie->setHeaderLabels({QStringLiteral("Admnr."), QStringLiteral("Boekjr."), QStringLiteral("NAW-gegevens")});
    lvwAdministratie->setColumnWidth(0, TwipsNaarPixels(this, 800));
    lvwAdministratie->setColumnWidth(1, TwipsNaarPixels(this, 800));
    lvwAdministratie->setColumnWidth(2, TwipsNaarPixels(this, 4800));
    midden->addWidget(lvwAdministratie, 1);
    auto* info = new QFormLayout;
    lblAdminNr = new QLabel(QStringLiteral("(n/a)"), this);
    lblAdminNr->setObjectName(QStringLiteral("lblAdminNr"));
    lblAdminJaar = new QLabel(QStringLiteral("(n/a)"), this);
    lblAdminJaar->setObjectName(QStringLiteral("lblAdminJaar"));
    lblAdminNaam = new QLabel(QStringLiteral("(n/a)"), this);
    lblAdminNaam->setObjectName(QStringLiteral("lblAdminNaam"));
    info->addRow(QStringLiteral("Administratie nummer:"), lblAdminNr);
    info->addRow(QStringLiteral("Boekjaar:"), lblAdminJaar);
    info->addRow(QStringLiteral("NAW:"), lblAdminNaam);
    midden->addLayout(info);
    hoofd->addLayout(midden);

    auto* keuze = new QGroupBox(QStringLiteral("Selecteer de om te zetten stambestanden"), this);
    auto* kl = new QHBoxLayout(keuze);
    optOverzetten[0] = new QRadioButton(QStringLiteral("ALLE stamgegevens incl. ALLE databestanden overzetten."), keuze);
    optOverzetten[0]->setObjectName(QStringLiteral("optOverzetten0"));
    optOverzetten[1] = new QRadioButton(QStringLiteral("Alleen de volgende stamgegevens overzetten:"), keuze);
    optOverzetten[1]->setObjectName(QStringLiteral("optOverzetten1"));
    kl->addWidget(optOverzetten[0], 0, Qt::AlignTop);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(optOverzetten[1]);
    chkArtikelen = new QCheckBox(QStringLiteral("De artikelgegevens overzetten."), keuze);
    chkArtikelen->setObjectName(QStringLiteral("chkArtikelen"));
    chkRekeningschema = new QCheckBox(QStringLiteral("Het rekeningschema overzetten."), keuze);
    chkRekeningschema->setObjectName(QStringLiteral("chkRekeningschema"));
    chkRelaties = new QCheckBox(QStringLiteral("De relatiegegevens overzetten."), keuze);
    chkRelaties->setObjectName(QStringLiteral("chkRelaties"));
    for (QCheckBox* c : {chkArtikelen, chkRekeningschema, chkRelaties}) {
        rechts->addWidget(c);
        c->setEnabled(false);
    }
    kl->addLayout(rechts);
    hoofd->addWidget(keuze);
    optOverzetten[0]->setChecked(true);

    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    maakUitvoerKnoppen(knoppen, cmdExecute, cmdClose);
    hoofd->addLayout(knoppen);

    connect(optOverzetten[1], &QRadioButton::toggled, this, [this](bool aan) {
        for (QCheckBox* c : {chkArtikelen, chkRekeningschema, chkRelaties}) {
            c->setEnabled(aan);
            if (!aan)
                c->setChecked(false);
        }
    });
    connect(lvwAdministratie, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!item || !item->isSelected())
            return;
        lblAdminNr->setText(item->text(0));
        lblAdminJaar->setText(item->text(1));
        lblAdminNaam->setText(item->text(2));
    });
    connect(cmdExecute, &QPushButton::clicked, this, [this] {
        cmdExecute->setFocus();
        uitvoeren();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        cmdClose->setFocus();
        reject();
    });

    FillDoelAdministratieList();
    if (lvwAdministratie->topLevelItemCount() == 0)
        cmdExecute->setEnabled(false);
}

void frmStambestanden::FillDoelAdministratieList()
{
    lvwAdministratie->clear();
    for (const DoelAdministratie& d : tv::settings::FillDoelAdministratieList(s_)) {
        auto* item = new QTreeWidgetItem(lvwAdministratie, {d.nummer, d.jaar, d.naw});
        item->setData(0, Qt::UserRole, d.pad);
    }
    // No target stands chosen in advance.
    lvwAdministratie->clearSelection();
    lvwAdministratie->setCurrentItem(nullptr);
}

void frmStambestanden::uitvoeren()
{
    if (OverzettenBezig)
        return;
    if (lvwAdministratie->topLevelItemCount() == 0) {
        s_.MsgBox(QStringLiteral("Er zijn geen administraties gevonden."), vbCritical, {}, this);
        return;
    }
    QTreeWidgetItem* rij = lvwAdministratie->currentItem();
    if (!rij || !rij->isSelected()) {
        s_.MsgBox(QStringLiteral("U heeft nog geen doeladministratie gekozen."), vbExclamation, {}, this);
        return;
    }
    const bool alles = optOverzetten[0]->isChecked();
    const QString vraag = (alles ? QStringLiteral("Weet u zeker dat u alle stamgegevens wilt overzetten naar:")
                                 : QStringLiteral("Weet u zeker dat u de geselecteerde stamgegevens wilt overzetten naar:")) +
                          CrLf + QStringLiteral("Nummer: ") + rij->text(0) + QStringLiteral(" - Boekjaar: ") + rij->text(1) +
                          QStringLiteral(" - (") + rij->text(2) + QStringLiteral(") ?");
    if (s_.MsgBox(vraag, vbYesNo | vbQuestion, {}, this) != vbYes)
        return;
    {
        const BezigRun run(OverzettenBezig);
        cmdExecute->setEnabled(false);
        cmdClose->setEnabled(false);
        OverzetKeuze k;
        k.alles = alles;
        k.artikelen = chkArtikelen->isChecked();
        k.rekeningschema = chkRekeningschema->isChecked();
        k.relaties = chkRelaties->isChecked();
        OverzettenStambestanden(s_, rij->data(0, Qt::UserRole).toString(), k, {}, this);
    }
    accept();
}

void frmStambestanden::done(int r)
{
    // The open administration's number and year, as the text shows them.
    if (s_.AdministratieTekst.size() >= 6) {
        s_.HuidigAdminNr = s_.AdministratieTekst.left(2);
        s_.HuidigBoekjaar = s_.AdministratieTekst.right(4);
    } else {
        s_.HuidigAdminNr = bronAdminNr_;
        s_.HuidigBoekjaar = bronBoekjaar_;
    }
    BezigDialoog::done(r);
}

void OpenFrmStambestanden(Session& s, QWidget* parent)
{
    frmStambestanden f(s, parent);
    f.exec();
}

} // namespace tv::settings
