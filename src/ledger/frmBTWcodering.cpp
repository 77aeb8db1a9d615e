#include "ledger/frmBTWcodering.h"

#include "common/Bedrag.h"
#include "common/BtwPercentage.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Session.h"
#include "common/Schermregels.h"
#include "common/Snelzoeken.h"
#include "common/Schermschaal.h"
#include "common/tabellen/Rekeningen.h"
#include "ledger/btwCodering.h"
#include "ledger/btwRapporten.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Ui.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace tv::ledger {

using namespace tv::common;
using namespace tv::printing;

namespace {

QString rateTekst(const Session& s, const QString& tekst)
{
    return FormatGetal(s, tekst, 2, false).value_or(QStringLiteral("n/a"));
}

} // namespace

frmBTWcodering::frmBTWcodering(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmBTWcodering"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    QLabel* kop = common::Titelregel(this, v, QStringLiteral("Onderhoud BTW-coderingen"));
    kop->setObjectName(QStringLiteral("Label6"));
    const QFont f = kop->font();

    auto* kolommen = new QHBoxLayout;
    v->addLayout(kolommen);

    // Left: search and list.
    auto* links = new QVBoxLayout;
    ZoekText = common::Zoekvak(this, links);
    lvwAlgemeen = common::NieuweLijst(this, "lvwAlgemeen",
                                      {QStringLiteral("BTWcd."), QStringLiteral("Perc."), QStringLiteral("In/Ex.")},
                                      common::Rijkleuren::Groen);
    lvwAlgemeen->setColumnWidth(0, TwipsNaarPixels(this, 800));
    lvwAlgemeen->setColumnWidth(1, TwipsNaarPixels(this, 1000));
    lvwAlgemeen->setColumnWidth(2, TwipsNaarPixels(this, 1500 - s_.ScrollbalkBreedte));
    lvwAlgemeen->setMinimumWidth(TwipsNaarPixels(this, 3400));
    links->addWidget(lvwAlgemeen);
    kolommen->addLayout(links);

    // Middle: the fields.
    auto* midden = new QGridLayout;
    auto* kop2 = new QLabel(QStringLiteral("BTW-coderingen"), this);
    kop2->setFont(f);
    midden->addWidget(kop2, 0, 0, 1, 3);
    const char* labels[] = {"BTW-percentage:", "Omschrijving:", "BTW-code:"};
    for (int i = 0; i < 5; ++i) {
        UserText[std::size_t(i)] = new QLineEdit(this);
        UserText[std::size_t(i)]->setObjectName(QStringLiteral("UserText%1").arg(i));
        UserText[std::size_t(i)]->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i) {
        midden->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), i + 1, 0);
        midden->addWidget(UserText[std::size_t(i)], i + 1, 1);
    }
    cmdBTW = new QToolButton(this);
    cmdBTW->setObjectName(QStringLiteral("cmdBTW"));
    cmdBTW->setText(QStringLiteral("..."));
    cmdBTW->setToolTip(QStringLiteral("BTW-coderingen"));
    midden->addWidget(cmdBTW, 1, 2);
    installKeyFilter(s_, UserText[0], QStringLiteral("bedrag"));
    installKeyFilter(s_, UserText[1], QString(), 20);
    UserText[2]->setReadOnly(true);
    UserText[3]->setReadOnly(true);
    UserText[4]->setReadOnly(true);
    auto* groep = new QButtonGroup(this);
    InExCheck[0] = new QRadioButton(QStringLiteral("exclusief"), this);
    InExCheck[1] = new QRadioButton(QStringLiteral("inclusief"), this);
    for (int i = 0; i < 2; ++i) {
        InExCheck[std::size_t(i)]->setObjectName(QStringLiteral("InExCheck%1").arg(i));
        groep->addButton(InExCheck[std::size_t(i)], i);
    }
    midden->addWidget(new QLabel(QStringLiteral("BTW-code excl. BTW:"), this), 4, 0);
    midden->addWidget(InExCheck[0], 4, 1);
    midden->addWidget(new QLabel(QStringLiteral("BTW-code incl. BTW:"), this), 5, 0);
    midden->addWidget(InExCheck[1], 5, 1);
    midden->addWidget(new QLabel(QStringLiteral("BTW-rekening inkoop:"), this), 6, 0);
    midden->addWidget(UserText[3], 6, 1);
    midden->addWidget(new QLabel(QStringLiteral("BTW-rekening verkoop:"), this), 7, 0);
    midden->addWidget(UserText[4], 7, 1);
    for (int i = 0; i < 2; ++i) {
        cmdGrootboek[std::size_t(i)] = new QToolButton(this);
        cmdGrootboek[std::size_t(i)]->setObjectName(QStringLiteral("cmdGrootboek%1").arg(i));
        cmdGrootboek[std::size_t(i)]->setText(QStringLiteral("..."));
        cmdGrootboek[std::size_t(i)]->setToolTip(QStringLiteral("Grootboekrekeningen"));
        midden->addWidget(cmdGrootboek[std::size_t(i)], 6 + i, 2);
    }
    midden->setRowStretch(8, 1);
    kolommen->addLayout(midden);

    // Right: the buttons.
    auto* rechts = new QVBoxLayout;
    using common::NieuweKnop;
    cmdAdd = NieuweKnop(this, rechts, "cmdAdd", QStringLiteral("&Toevoegen"));
    cmdSave = NieuweKnop(this, rechts, "cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete = NieuweKnop(this, rechts, "cmdDelete", QStringLiteral("&Verwijderen"));
    cmdPrinten = NieuweKnop(this, rechts, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdClose = NieuweKnop(this, rechts, "cmdClose", QStringLiteral("&Sluiten"));
    rechts->addStretch();
    kolommen->addLayout(rechts);

    connect(ZoekText, &QLineEdit::textChanged, this, [this] { ZoekText_Change(); });
    connect(lvwAlgemeen, &QTreeWidget::itemClicked, this, [this] { lvwAlgemeen_Click(); });
    lvwAlgemeen->installEventFilter(this);
    connect(cmdBTW, &QToolButton::clicked, this, [this] { cmdBTW_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(cmdGrootboek[std::size_t(i)], &QToolButton::clicked, this, [this, i] { cmdGrootboek_Click(i); });
    common::KlikNaFocus(cmdAdd, [this] {
        if (!geweigerdeVerlating())
            cmdAdd_Click();
    });
    common::KlikNaFocus(cmdSave, [this] {
        if (!geweigerdeVerlating())
            SaveBTWCodering();
    });
    common::KlikNaFocus(cmdDelete, [this] {
        if (!geweigerdeVerlating())
            cmdDelete_Click();
    });
    common::KlikNaFocus(cmdPrinten, [this] {
        if (!geweigerdeVerlating())
            cmdPrinten_Click();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { QDialog::reject(); });

    // Form_Load
    ClearBTWFields();
    FillBTWCoderingen();
    setTabOrder(ZoekText, UserText[0]);
    setTabOrder(UserText[0], UserText[1]);
    ZoekText->setFocus();
    if (s_.RekeningSchema().recordCount() == 0)
        DisableBTWForm();
    resize(TwipsNaarPixels(this, 13500), TwipsNaarPixels(this, 6300));
}

frmBTWcodering::~frmBTWcodering() = default;

void frmBTWcodering::reject()
{
    QDialog::reject(); // Escape is "&Sluiten"
}

void frmBTWcodering::zetAchtergrond(QLineEdit* veld, bool bewerkbaar)
{
    QPalette p = veld->palette();
    p.setColor(QPalette::Base, bewerkbaar ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    veld->setPalette(p);
}

void frmBTWcodering::zetOpties(bool aan, bool enabled)
{
    if (!aan) {
        InExCheck[0]->group()->setExclusive(false);
        InExCheck[0]->setChecked(false);
        InExCheck[1]->setChecked(false);
        InExCheck[0]->group()->setExclusive(true);
    }
    InExCheck[0]->setEnabled(enabled);
    InExCheck[1]->setEnabled(enabled);
}

void frmBTWcodering::ClearBTWFields()
{
    for (int i : {0, 1, 2, 3, 4}) {
        UserText[std::size_t(i)]->clear();
        zetAchtergrond(UserText[std::size_t(i)], false);
    }
    cmdAdd->setEnabled(true);
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmBTWcodering::DisableBTWForm()
{
    lvwAlgemeen->clear();
    for (auto* w : std::initializer_list<QWidget*>{UserText[0], UserText[1], UserText[2], UserText[3], UserText[4],
                                                   InExCheck[0], InExCheck[1], cmdBTW, cmdGrootboek[0],
                                                   cmdGrootboek[1], ZoekText, cmdAdd, cmdSave, cmdDelete, cmdPrinten})
        w->setEnabled(false);
    cmdClose->setFocus();
}

void frmBTWcodering::FillBTWCoderingen()
{
    lvwAlgemeen->clear();
    onthoudenRij_ = -1;
    intLijstModus = 1;
    for (const auto& c : tabellen::LeesBTWKoderingen(s_.database())) {
        auto* item = new QTreeWidgetItem(lvwAlgemeen, QStringList{QString::number(c.BTWKODE), c.BTWPercentage.trimmed(),
                                                                  BTWInExTekst(c.BTWPercentage, c.InEx)});
        item->setData(0, Qt::UserRole, c.BTWKODE);
    }
}

void frmBTWcodering::FillGrootboekKeuze()
{
    lvwAlgemeen->clear();
    onthoudenRij_ = -1;
    intLijstModus = 2;
    QList<QTreeWidgetItem*> items;
    for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder)) {
        auto* item = new QTreeWidgetItem(QStringList{r.GrootboekReknr, r.Omschrijving});
        item->setData(0, Qt::UserRole, r.GrootboekReknr);
        items << item;
    }
    lvwAlgemeen->addTopLevelItems(items);
    ZoekText->setEnabled(true);
    zetAchtergrond(ZoekText, true);
}

void frmBTWcodering::EnableBTWFields()
{
    cmdDelete->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdAdd->setEnabled(false);
    for (int i : {0, 1}) {
        UserText[std::size_t(i)]->setEnabled(true);
        UserText[std::size_t(i)]->clear();
        zetAchtergrond(UserText[std::size_t(i)], true);
    }
    const QSignalBlocker b(ZoekText);
    ZoekText->clear();
}

void frmBTWcodering::ShowBTWCodering(int code)
{
    const auto c = tabellen::LeesBTWKodering(s_.database(), code);
    if (!c)
        return;
    for (int i : {3, 4}) {
        UserText[std::size_t(i)]->setEnabled(true);
        zetAchtergrond(UserText[std::size_t(i)], true);
    }
    zetOpties(true, true);
    UserText[0]->setText(rateTekst(s_, c->BTWPercentage.trimmed()));
    UserText[1]->setText(c->Omschrijving.trimmed());
    UserText[2]->setText(QString::number(c->BTWKODE));
    if (IsNulTarief(c->BTWPercentage)) {
        for (int i : {3, 4}) {
            UserText[std::size_t(i)]->clear();
            UserText[std::size_t(i)]->setEnabled(false);
        }
        zetOpties(false, false);
    } else {
        UserText[3]->setText(c->GrootboekreknrInkoop.trimmed());
        UserText[4]->setText(c->GrootboekreknrVerkoop.trimmed());
        InExCheck[c->InEx ? 0 : 1]->setChecked(true);
    }
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(true);
    blnNieuweCode = false;
    cmdPrinten->setEnabled(false);
}

void frmBTWcodering::ZoekText_Change()
{
    if (lvwAlgemeen->topLevelItemCount() == 0)
        return;
    const QString tekst = ZoekText->text();
    const QString t = tekst.trimmed();
    if (t.isEmpty()) {
        lvwAlgemeen->clearSelection();
        return;
    }
    // This list reads the text as an amount to choose the column: "0,5" searches the codes.
    const bool numeriek = LeesBedrag(s_, t).value_or(Currency()) > Currency();
    std::vector<std::pair<QString, QString>> rijen;
    for (int i = 0; i < lvwAlgemeen->topLevelItemCount(); ++i)
        rijen.emplace_back(lvwAlgemeen->topLevelItem(i)->text(0), lvwAlgemeen->topLevelItem(i)->text(1));
    const int positie = common::ZoekInLijst(rijen, tekst, numeriek);
    QTreeWidgetItem* gevonden = positie < 0 ? nullptr : lvwAlgemeen->topLevelItem(positie);
    if (!gevonden) {
        lvwAlgemeen->clearSelection();
        return;
    }
    lvwAlgemeen->setCurrentItem(gevonden);
    gevonden->setSelected(true);
    lvwAlgemeen->scrollToItem(gevonden);
}

void frmBTWcodering::lvwAlgemeen_Click()
{
    if (lvwAlgemeen->topLevelItemCount() == 0)
        return;
    auto* huidig = lvwAlgemeen->currentItem();
    if (huidig && huidig->isSelected())
        onthoudenRij_ = lvwAlgemeen->indexOfTopLevelItem(huidig);
    auto* item = lvwAlgemeen->topLevelItem(onthoudenRij_);
    if (!item)
        return;
    if (intLijstModus == 1) {
        const int code = item->data(0, Qt::UserRole).toInt();
        if (tabellen::LeesBTWKodering(s_.database(), code)) {
            EnableBTWFields();
            ShowBTWCodering(code);
        }
    } else {
        const QString reknr = item->data(0, Qt::UserRole).toString();
        if (const auto r = tabellen::LeesRekening(s_.database(), reknr))
            UserText[std::size_t(intDoelVeld)]->setText(r->GrootboekReknr);
    }
}

void frmBTWcodering::cmdBTW_Click()
{
    FillBTWCoderingen();
    ZoekText->setEnabled(true);
    zetAchtergrond(ZoekText, true);
    ZoekText->setFocus();
}

void frmBTWcodering::cmdGrootboek_Click(int index)
{
    intDoelVeld = index == 0 ? 3 : 4;
    FillGrootboekKeuze();
    ZoekText->setFocus();
}

void frmBTWcodering::cmdAdd_Click()
{
    EnableBTWFields();
    for (int i : {0, 1}) {
        UserText[std::size_t(i)]->setReadOnly(false);
        QPalette p = UserText[std::size_t(i)]->palette();
        p.setColor(QPalette::Text, palette().color(QPalette::Text));
        UserText[std::size_t(i)]->setPalette(p);
    }
    // The number it will get; saving chooses it again in its transaction.
    UserText[2]->setText(QString::number(EersteVrijeBTWKode(s_.database())));
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    blnNieuweCode = true;
    UserText[0]->setFocus();
}

bool frmBTWcodering::Usertext_Validate()
{
    if (rateTekst(s_, UserText[0]->text()) != QStringLiteral("n/a"))
        return true;
    s_.MsgBox(QStringLiteral("Er is geen correct BTW percentage ingegeven."), ui::vbExclamation, s_.MeldingTitel, this);
    common::FocusTerug(UserText[0]);
    return false;
}

bool frmBTWcodering::eventFilter(QObject* o, QEvent* e)
{
    if (o == lvwAlgemeen && e->type() == QEvent::KeyRelease) {
        lvwAlgemeen_Click();
        return false;
    }
    auto* veld = qobject_cast<QLineEdit*>(o);
    if (!veld)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::FocusIn) {
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (veld == UserText[0])
            validatieGeweigerd_ = false;
        if (common::IsTabReden(r))
            QTimer::singleShot(0, veld, [veld] { veld->selectAll(); });
        else
            QTimer::singleShot(0, veld, [veld] { veld->deselect(); });
    } else if (e->type() == QEvent::FocusOut && veld == UserText[0]) {
        // Leaving for a message box, a menu or another window, or for "&Sluiten", is no leave.
        const bool echt = common::IsVeldwissel(static_cast<QFocusEvent*>(e)->reason());
        if (echt && isVisible() && QApplication::focusWidget() != cmdClose && !Usertext_Validate())
            validatieGeweigerd_ = true;
    }
    return QDialog::eventFilter(o, e);
}

// The rate field refused its leave and kept the focus: the click that took it does nothing.
bool frmBTWcodering::geweigerdeVerlating()
{
    const bool geweigerd = validatieGeweigerd_;
    validatieGeweigerd_ = false;
    return geweigerd;
}

void frmBTWcodering::SaveBTWCodering()
{
    const QString rate = UserText[0]->text();
    if (rate.isEmpty()) {
        s_.MsgBox(QStringLiteral("Het BTWpercentage is een verplicht veld..."), ui::vbCritical, ProductNaam, this);
        UserText[0]->setFocus();
        return;
    }
    if (rate.trimmed().compare(QStringLiteral("n/a"), Qt::CaseInsensitive) == 0) {
        s_.MsgBox(QStringLiteral("Het BTWpercentage is onjuist of mag niet voorkomen..."), ui::vbCritical, ProductNaam, this);
        UserText[0]->setFocus();
        return;
    }
    if (UserText[1]->text().isEmpty()) {
        s_.MsgBox(QStringLiteral("De omschrijving is een verplicht veld..."), ui::vbCritical, ProductNaam, this);
        UserText[1]->setFocus();
        return;
    }
    const QString opgeslagen = rateTekst(s_, rate);
    if (opgeslagen == QStringLiteral("n/a")) { // a rate the field check would have refused
        s_.MsgBox(QStringLiteral("Het BTWpercentage is onjuist of mag niet voorkomen..."), ui::vbCritical, ProductNaam, this);
        UserText[0]->setFocus();
        return;
    }
    BTWCoderingInvoer in;
    if (!blnNieuweCode)
        in.code = UserText[2]->text().toInt();
    in.percentage = opgeslagen;
    in.omschrijving = UserText[1]->text();
    if (InExCheck[0]->isChecked())
        in.inEx = true;
    else if (InExCheck[1]->isChecked())
        in.inEx = false;
    in.inkoop = UserText[3]->text();
    in.verkoop = UserText[4]->text();
    const auto opslaan = [&] { UserText[2]->setText(QString::number(tv::ledger::SaveBTWCodering(s_.database(), in))); };
    if (!common::MetFoutafhandeling(opslaan, common::MeldMislukt(s_, this, QStringLiteral("De BTW-codering kon niet "
                                                                                          "worden opgeslagen."))))
        return;
    blnNieuweCode = false;
    cmdPrinten->setEnabled(true);
    EnableBTWFields();
    ClearBTWFields();
    FillBTWCoderingen();
    ZoekText->setEnabled(true);
    zetAchtergrond(ZoekText, true);
}

void frmBTWcodering::cmdDelete_Click()
{
    const int a = s_.MsgBox(QStringLiteral("Weet u zeker dat u deze btwcodering wilt verwijderen ?"),
                            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, s_.MeldingTitel, this);
    if (a != ui::vbYes)
        return;
    if (!common::MetFoutafhandeling([&] { DeleteBTWCodering(s_.database(), UserText[2]->text().toInt()); },
                                    common::MeldMislukt(s_, this, QStringLiteral("De BTW-codering kon niet worden verwijderd."))))
        return;
    FillBTWCoderingen();
    blnNieuweCode = false;
    EnableBTWFields();
    ClearBTWFields();
}

void frmBTWcodering::cmdPrinten_Click()
{
    BTWCoderingRapport r;
    ToonAfdrukbeheer(s_, r, this);
}

void ToonBTWcodering(Session& s, QWidget* parent)
{
    frmBTWcodering f(s, parent);
    f.exec();
}

} // namespace tv::ledger
