#include "entry/frmCorrectieJournaalposten.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Lookups.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "entry/CorrectieJournaalposten.h"
#include "entry/JournaalRegel.h"
#include "ledger/BTWKoderingTabel.h"
#include "ledger/DagboekTabel.h"
#include "common/Schermregels.h"
#include "platform/ui/Ui.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <limits>

namespace tv::entry {

using namespace tv::common;
namespace scherm = tv::common;

namespace {

const QString NietGevondenMelding = QStringLiteral("Ingegeven boekstuknummer bestaat niet binnen journaal...");

} // namespace

frmCorrectieJournaalposten::frmCorrectieJournaalposten(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmCorrectieJournaalposten"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    scherm::Titelregel(this, v, QStringLiteral("Corrigeren van reeds ingevoerde journaalposten"));
    v->addWidget(new QLabel(QStringLiteral("Journaalpostgegevens"), this));

    auto* kop = new QGridLayout;
    v->addLayout(kop);
    const auto veld = [&](int i, const QString& label, int rij, int kolom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        usertext_[i] = e;
        if (!label.isEmpty())
            kop->addWidget(new QLabel(label, this), rij, kolom);
        kop->addWidget(e, rij, kolom + 1);
        return e;
    };
    veld(0, QStringLiteral("Dagboek:"), 0, 0);
    veld(20, {}, 0, 2);
    veld(21, QStringLiteral("Beginsaldo:"), 0, 4);
    veld(4, QStringLiteral("Geboekt:"), 0, 6);
    veld(1, QStringLiteral("Boekstuknr.:"), 1, 0);
    veld(2, QStringLiteral("Boekdatum:"), 1, 2);
    veld(3, QStringLiteral("Periode:"), 1, 4);
    veld(22, QStringLiteral("Eindsaldo:"), 1, 6);
    veld(5, QStringLiteral("Nog te boeken:"), 1, 8);
    veld(23, QStringLiteral("Te boeken:"), 2, 6);
    veld(6, QStringLiteral("Aantal posten:"), 2, 8);
    for (int i : {0, 20, 21, 22, 23, 4, 5, 6}) {
        usertext_[i]->setReadOnly(true);
        usertext_[i]->setFocusPolicy(i == 22 ? Qt::StrongFocus : Qt::NoFocus);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
        if (i != 0 && i != 20)
            usertext_[i]->setAlignment(Qt::AlignRight);
    }

    lvwJournaal_ = scherm::NieuweLijst(this, "lvwJournaal",
                                       {QStringLiteral("reknr."), QStringLiteral("omschrijving"), QStringLiteral("debet-bedrag"),
                                        QStringLiteral("BTW-bedrag"), QStringLiteral("credit-bedrag"),
                                        QStringLiteral("BTW-bedrag"), QStringLiteral("relnr.")});
    v->addWidget(lvwJournaal_);
    auto* knoppen = new QHBoxLayout;
    v->addLayout(knoppen);
    const auto knop = [&](const char* naam, const QString& tekst) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QLatin1String(naam));
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    cmdDelete_ = knop("cmdDelete", QStringLiteral("&Verwijder boekingsregel"));
    knoppen->addStretch();
    cmdClose_ = knop("cmdClose", QStringLiteral("&Sluiten"));
    cmdSave_ = knop("cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete_->setEnabled(false);
    cmdSave_->setEnabled(false);

    // The panel shown while the balances are rebuilt.
    pictFakeForm_ = new QFrame(this);
    pictFakeForm_->setObjectName(QStringLiteral("pictFakeForm"));
    pictFakeForm_->setFrameShape(QFrame::Box);
    pictFakeForm_->setAutoFillBackground(true);
    auto* paneel = new QVBoxLayout(pictFakeForm_);
    for (const QString& t : {QStringLiteral("De gecorrigeerde journaalgegevens worden nu in het rekeningschema verwerkt."),
                             QStringLiteral("Tevens worden hierbij de saldi van de grootboekrekeningen herrekend."),
                             QStringLiteral("Dit kan enige tijd in beslag nemen...")})
        paneel->addWidget(new QLabel(t, pictFakeForm_));
    progressBar_ = new QProgressBar(pictFakeForm_);
    progressBar_->setObjectName(QStringLiteral("ProgressBar"));
    progressBar_->setRange(0, 100);
    paneel->addWidget(progressBar_);
    pictFakeForm_->hide();

    scherm::BijVerlaten(usertext_[1], [this] {
        if (!boekstukNrVerlaten())
            QTimer::singleShot(0, usertext_[1], [this] { usertext_[1]->setFocus(); });
    });
    connect(lvwJournaal_, &QTreeWidget::itemClicked, this, [this] { kiesRegel(); });
    connect(lvwJournaal_, &QTreeWidget::itemActivated, this, [this] { kiesRegel(); });
    scherm::KlikNaFocus(cmdDelete_, [this] { cmdDelete_Click(); });
    scherm::KlikNaFocus(cmdSave_, [this] { cmdSave_Click(); });
    scherm::KlikNaFocus(cmdClose_, [this] { close(); });

    OntgrendelKopVelden();
    usertext_[1]->setFocus();
}

frmCorrectieJournaalposten::~frmCorrectieJournaalposten() = default;

void frmCorrectieJournaalposten::OntgrendelKopVelden()
{
    for (int i : {1, 2, 3}) {
        usertext_[i]->setReadOnly(false);
        scherm::ZetAchtergrond(usertext_[i], scherm::Venster());
    }
}

void frmCorrectieJournaalposten::LockKopVelden()
{
    for (int i : {1, 2, 3}) {
        usertext_[i]->setReadOnly(true);
        scherm::ZetAchtergrond(usertext_[i], scherm::Knopvlak());
    }
}

bool frmCorrectieJournaalposten::boekstukNrVerlaten()
{
    if (KopVergrendeld)
        return true;
    const QString t = usertext_[1]->text().trimmed();
    if (t.isEmpty())
        return true;
    bool getal = false;
    const qlonglong n = t.toLongLong(&getal);
    if (!getal || n < 0 || n > std::numeric_limits<qint32>::max()) {
        s_.MsgBox(NietGevondenMelding, ui::vbExclamation, {}, this);
        return false;
    }
    HuidigBoekstukNr = PadLeftZeros(qint32(n), s_.PositiesBoeknr);
    VeldenVullen = true;
    usertext_[1]->setText(HuidigBoekstukNr);
    VeldenVullen = false;
    if (HuidigBoekstukNr.isEmpty() || !BoekstukBestaat(s_, HuidigBoekstukNr)) {
        s_.MsgBox(NietGevondenMelding, ui::vbExclamation, {}, this);
        for (int i : {2, 3, 1})
            usertext_[i]->clear();
        return false;
    }
    LaadBoekstuk();
    return BoekstukGeladen && KopVergrendeld;
}

void frmCorrectieJournaalposten::LaadBoekstuk()
{
    if (!claimant_)
        claimant_ = CorrectieClaimant::neem(s_.DataPad);
    if (!claimant_) {
        s_.MsgBox(QStringLiteral("De journaalpost kan niet gecorrigeerd worden: in de map van het boekjaar kan "
                                 "geen bestand worden aangemaakt."),
                  ui::vbExclamation, {}, this);
        return;
    }
    const BoekstukLading l = entry::LaadBoekstuk(s_, *claimant_, HuidigBoekstukNr);
    if (l.status == BoekstukLading::Status::EldersInCorrectie || l.status == BoekstukLading::Status::Fout
        || l.status == BoekstukLading::Status::NietGevonden) {
        s_.MsgBox(l.melding.isEmpty() ? NietGevondenMelding : l.melding,
                  l.status == BoekstukLading::Status::Fout ? ui::vbCritical : ui::vbExclamation, {}, this);
        return;
    }
    LaatsteRegelNr = 0;
    lvwJournaal_->clear();
    if (l.ok()) {
        const JournaalRegel& eerste = l.regels.front();
        VeldenVullen = true;
        usertext_[0]->setText(QString::number(eerste.DagboekKode));
        if (const auto d = ledger::LeesDagboek(s_.database(), eerste.DagboekKode))
            usertext_[20]->setText(d->Omschrijving);
        usertext_[1]->setText(eerste.BoekstukNr);
        usertext_[2]->setText(FormatDatum(eerste.BoekingsDatum));
        usertext_[3]->setText(QString::number(eerste.Periode));
        usertext_[21]->setText(FormatBedrag(s_, Currency()));
        usertext_[23]->setText(FormatBedrag(s_, Currency()));
        VeldenVullen = false;
        for (const JournaalRegel& r : l.regels) {
            auto* item = new QTreeWidgetItem(lvwJournaal_);
            item->setText(0, r.GrootboekReknr + QStringLiteral(" - ") + GetGrootboekOmschrijving(s_, r.GrootboekReknr));
            item->setText(1, r.Omschrijving);
            item->setText(2, r.BTWEXBedrag.isZero() ? QString() : FormatBedrag(s_, r.BTWEXBedrag));
            item->setText(3, r.DCKode);
            if (r.BTWKODE != -1)
                if (const auto b = ledger::LeesBTWCodering(s_.database(), r.BTWKODE))
                    item->setText(4, b->Omschrijving);
            item->setText(5, r.BTWKODE == 1 || r.BTWKODE == -1 ? QString() : FormatBedrag(s_, r.BtwBedrag));
            item->setText(6, r.relnr);
            for (int c : {2, 3, 4, 5})
                item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
            item->setData(0, Qt::UserRole, QStringLiteral("Update"));
            LaatsteRegelNr = r.RecordTeller;
        }
    }
    LockKopVelden();
    usertext_[22]->setText(FormatBedrag(s_, Currency()));
    KopVergrendeld = true;
    BoekstukGeladen = true;
    toonTotalen();
}

void frmCorrectieJournaalposten::toonTotalen()
{
    const auto e = ControleerEvenwicht(s_, HuidigBoekstukNr, lvwJournaal_->topLevelItemCount());
    if (!e) {
        cmdSave_->setEnabled(false);
        return;
    }
    usertext_[4]->setText(FormatBedrag(s_, e->geboekt));
    usertext_[5]->setText(FormatBedrag(s_, e->nogTeBoeken));
    usertext_[6]->setText(QString::number(e->aantalPosten));
    cmdSave_->setEnabled(e->inEvenwicht);
}

void frmCorrectieJournaalposten::kiesRegel()
{
    QTreeWidgetItem* item = lvwJournaal_->currentItem();
    if (!item)
        return;
    const int positie = lvwJournaal_->indexOfTopLevelItem(item) + 1;
    if (const auto w = KiesRegel(positie, item->text(6))) {
        s_.MsgBox(w->melding, ui::vbExclamation, {}, this);
        KopVergrendeld = false;
        lvwJournaal_->clearSelection();
        cmdDelete_->setEnabled(false);
        return;
    }
    LockKopVelden();
    cmdDelete_->setEnabled(true);
}

void frmCorrectieJournaalposten::cmdDelete_Click()
{
    QTreeWidgetItem* item = lvwJournaal_->currentItem();
    if (!item || !item->isSelected())
        return;
    const int positie = lvwJournaal_->indexOfTopLevelItem(item) + 1;
    if (s_.MsgBox(QStringLiteral("Weet u zeker dat u deze regel uit de journaalpost wilt verwijderen ?"),
                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
        == ui::vbYes) {
        const RegelVerwijdering r = DeleteJournaalpostRegel(s_, HuidigBoekstukNr, positie);
        if (r.ok) {
            LaatsteRegelNr = r.aantalRegels;
            delete item;
        } else {
            s_.MsgBox(r.melding, ui::vbCritical, {}, this);
        }
    }
    cmdDelete_->setEnabled(false);
    lvwJournaal_->clearSelection();
    toonTotalen();
    if (cmdSave_->isEnabled())
        cmdSave_->setFocus();
}

void frmCorrectieJournaalposten::leegKop()
{
    for (int i : {0, 1, 2, 3, 4, 5, 6, 20, 21, 22, 23})
        usertext_[i]->clear();
}

void frmCorrectieJournaalposten::cmdSave_Click()
{
    if (const auto fout = HerboekKopFout({usertext_[0]->text(), usertext_[1]->text(), usertext_[2]->text(),
                                          usertext_[3]->text()})) {
        s_.MsgBox(*fout, ui::vbInformation, {}, this);
        return;
    }
    const PostResult p = HerboekBoekstuk(s_, HuidigBoekstukNr);
    if (p.status == PostResult::Status::NoLines) {
        cmdSave_->setEnabled(false);
        return;
    }
    if (!p.ok()) {
        s_.MsgBox(p.melding, ui::vbExclamation, {}, this);
        return;
    }
    LaatsteRegelNr = 0;
    lvwJournaal_->clear();
    OntgrendelKopVelden();
    KopVergrendeld = false;
    VeldenVullen = false;
    leegKop();
    cmdSave_->setEnabled(false);
    cmdClose_->setEnabled(true);
    cmdDelete_->setEnabled(false);
    usertext_[1]->setFocus();
}

void frmCorrectieJournaalposten::HerberekenSaldi()
{
    const QList<QWidget*> invoer = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : invoer)
        if (w != pictFakeForm_)
            w->setEnabled(false);
    pictFakeForm_->adjustSize();
    pictFakeForm_->move((width() - pictFakeForm_->width()) / 2, height() / 3 - pictFakeForm_->height() / 2);
    pictFakeForm_->show();
    pictFakeForm_->raise();
    BezigMetHerberekenen = true;
    pictFakeForm_->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (tijdensHerberekenen)
        tijdensHerberekenen();
    try {
        entry::HerberekenSaldi(s_, claimant_.get(), [this](int p) { progressBar_->setValue(p); });
    } catch (const std::exception& e) {
        s_.MsgBox(QStringLiteral("De saldi van de grootboekrekeningen konden niet worden herrekend:\r\n%1\r\n\r\n"
                                 "Bij het volgende openen van de administratie wordt dit opnieuw geprobeerd.")
                      .arg(QString::fromUtf8(e.what())),
                  ui::vbCritical, {}, this);
    }
    BezigMetHerberekenen = false;
    pictFakeForm_->hide();
    for (QWidget* w : invoer)
        w->setEnabled(true);
}

bool frmCorrectieJournaalposten::Form_Unload()
{
    if (BezigMetHerberekenen)
        return false;
    bool onopgeslagen = false;
    for (int i = 0; i < lvwJournaal_->topLevelItemCount(); ++i)
        if (lvwJournaal_->topLevelItem(i)->data(0, Qt::UserRole).toString() != u"Locked") {
            onopgeslagen = true;
            break;
        }
    if (onopgeslagen) {
        if (HeeftVerwijzingsregels(s_, HuidigBoekstukNr)) {
            s_.MsgBox(NietVerwijderbaarMelding, ui::vbExclamation, {}, this);
            return false;
        }
        if (s_.MsgBox(QStringLiteral("Let op: Er zijn boekingen aangetroffen die nog niet opgeslagen zijn!\r\n\r\n"
                                     "Weet u zeker dat u het journaliseren wilt beëindigen?\r\n"
                                     "(Deze journaalpost zal volledig worden verwijderd uit uw administratie!)"),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {}, this)
            != ui::vbYes)
            return false;
        const Verwijdering v = VerwijderOngeboekteRegels(s_, HuidigBoekstukNr);
        if (!v.ok) {
            s_.MsgBox(v.melding, ui::vbCritical, {}, this);
            return false;
        }
        lvwJournaal_->clear();
    }
    if (BoekstukGeladen)
        HerberekenSaldi();
    return true;
}

void frmCorrectieJournaalposten::reject()
{
    close();
}

void frmCorrectieJournaalposten::closeEvent(QCloseEvent* e)
{
    if (!sluitenToegestaan_ && !Form_Unload()) {
        e->ignore();
        return;
    }
    sluitenToegestaan_ = true;
    e->accept();
    QDialog::reject();
}

void OpenFrmCorrectieJournaalposten(Session& s, QWidget* parent)
{
    frmCorrectieJournaalposten f(s, parent);
    f.exec();
}

} // namespace tv::entry
