#include "ledger/frmBTWAangifte.h"

#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/Bedrag.h"
#include "common/KeyFilter.h"
#include "common/Session.h"
#include "common/Schermschaal.h"
#include "common/tabellen/Rekeningen.h"
#include "ledger/btwRapporten.h"
#include "platform/db/Recordset.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"

#include <QtCore/QSet>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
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

void banden(QTreeWidget* l)
{
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAlternatingRowColors(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Base, QColor(255, 254, 249));
    p.setColor(QPalette::AlternateBase, QColor(232, 247, 238));
    l->setPalette(p);
}

} // namespace

frmBTWAangifte::frmBTWAangifte(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    setObjectName(QStringLiteral("frmBTWAangifte"));
    setWindowTitle(ProductNaam);
    auto* v = new QVBoxLayout(this);
    auto* titel = new QLabel(QStringLiteral("Aangifte BTW"), this);
    QFont vet = titel->font();
    vet.setBold(true);
    QFont groot = vet;
    groot.setPointSizeF(groot.pointSizeF() * 1.3);
    titel->setFont(groot);
    v->addWidget(titel);
    auto* lijn = new QFrame(this);
    lijn->setFrameShape(QFrame::HLine);
    lijn->setFrameShadow(QFrame::Sunken);
    v->addWidget(lijn);
    auto* kop = new QLabel(QStringLiteral("Aangiftegegevens t.b.v. BTW-berekening"), this);
    kop->setFont(vet);
    v->addWidget(kop);

    for (int i : {0, 1, 2, 11}) {
        UserText[std::size_t(i)] = new QLineEdit(this);
        UserText[std::size_t(i)]->setObjectName(QStringLiteral("UserText%1").arg(i));
        UserText[std::size_t(i)]->installEventFilter(this);
    }
    auto* rek = new QHBoxLayout;
    rek->addWidget(new QLabel(QStringLiteral("Grootboekreknr.:"), this));
    UserText[0]->setReadOnly(true);
    UserText[0]->setAlignment(Qt::AlignRight);
    UserText[0]->setMaximumWidth(TwipsNaarPixels(this, 1200));
    rek->addWidget(UserText[0]);
    cmdRekeningschema = new QToolButton(this);
    cmdRekeningschema->setObjectName(QStringLiteral("cmdRekeningschema"));
    cmdRekeningschema->setText(QStringLiteral("..."));
    cmdRekeningschema->setToolTip(QStringLiteral("Rekeningschema"));
    rek->addWidget(cmdRekeningschema);
    UserText[11]->setReadOnly(true);
    rek->addWidget(UserText[11]);
    v->addLayout(rek);

    auto* midden = new QHBoxLayout;
    v->addLayout(midden);
    lvwBTWrekening = new QTreeWidget(this);
    lvwBTWrekening->setObjectName(QStringLiteral("lvwBTWrekening"));
    lvwBTWrekening->setHeaderLabels({QStringLiteral("Grbnr."), QStringLiteral("Omschrijving"),
                                     QStringLiteral("BTWSoort grbrek."), QStringLiteral("Bedrag")});
    lvwBTWrekening->headerItem()->setTextAlignment(3, Qt::AlignRight);
    const int breedtes[] = {1000, 2500, 3000, 1500};
    for (int i = 0; i < 4; ++i)
        lvwBTWrekening->setColumnWidth(i, TwipsNaarPixels(this, breedtes[i]));
    banden(lvwBTWrekening);
    lvwBTWrekening->setMinimumWidth(TwipsNaarPixels(this, 8300));
    midden->addWidget(lvwBTWrekening, 1);

    auto* soorten = new QVBoxLayout;
    auto* lbl = new QLabel(QStringLiteral("Keuze soort BTW-rekening"), this);
    lbl->setFont(vet);
    soorten->addWidget(lbl);
    auto* groep = new QButtonGroup(this);
    for (int i = 0; i < AantalBTWSoorten; ++i) {
        BTWOptie[std::size_t(i)] = new QRadioButton(BTWSoortTeksten()[std::size_t(i)], this);
        BTWOptie[std::size_t(i)]->setObjectName(QStringLiteral("BTWOptie%1").arg(i));
        groep->addButton(BTWOptie[std::size_t(i)], i);
        soorten->addWidget(BTWOptie[std::size_t(i)]);
    }
    cmdBTW = new QPushButton(QStringLiteral("BTWgegevens bewaren..."), this);
    cmdBTW->setObjectName(QStringLiteral("cmdBTW"));
    cmdBTW->setAutoDefault(false);
    soorten->addWidget(cmdBTW);
    soorten->addStretch();
    midden->addLayout(soorten);

    auto* knoppen = new QVBoxLayout;
    auto maak = [this, knoppen](const QString& t, const char* naam) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(QString::fromLatin1(naam));
        b->setAutoDefault(false);
        knoppen->addWidget(b);
        return b;
    };
    cmdExecute = maak(QStringLiteral("&Uitvoeren"), "cmdExecute");
    cmdSave = maak(QStringLiteral("&Opslaan"), "cmdSave");
    cmdDelete = maak(QStringLiteral("&Verwijderen"), "cmdDelete");
    cmdPrinten = maak(QStringLiteral("Af&drukken"), "cmdPrinten");
    cmdClose = maak(QStringLiteral("&Sluiten"), "cmdClose");
    knoppen->addStretch();
    midden->addLayout(knoppen);

    auto* ber = new QLabel(QStringLiteral("BTW-berekening"), this);
    ber->setFont(vet);
    v->addWidget(ber);
    auto* per = new QHBoxLayout;
    auto* pgroep = new QButtonGroup(this);
    OptionPeriode[1] = new QRadioButton(QStringLiteral("Totaal-berekening BTW"), this);
    OptionPeriode[0] = new QRadioButton(QStringLiteral("Periode-berekening BTW vanaf:"), this);
    for (int i : {0, 1}) {
        OptionPeriode[std::size_t(i)]->setObjectName(QStringLiteral("OptionPeriode%1").arg(i));
        pgroep->addButton(OptionPeriode[std::size_t(i)], i);
    }
    per->addWidget(OptionPeriode[1]);
    per->addWidget(OptionPeriode[0]);
    per->addWidget(UserText[1]);
    per->addWidget(new QLabel(QStringLiteral("t/m periode:"), this));
    per->addWidget(UserText[2]);
    per->addStretch();
    for (int i : {1, 2}) {
        UserText[std::size_t(i)]->setAlignment(Qt::AlignRight);
        UserText[std::size_t(i)]->setMaximumWidth(TwipsNaarPixels(this, 500));
        installKeyFilter(s_, UserText[std::size_t(i)], QStringLiteral("numeriek"), 2);
    }
    v->addLayout(per);

    // The account picker: a small raised window over the screen.
    pictFakeForm = new QFrame(this);
    pictFakeForm->setObjectName(QStringLiteral("pictFakeForm"));
    pictFakeForm->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pictFakeForm->setLineWidth(2);
    pictFakeForm->setGeometry(TwipsNaarPixels(this, 3180), TwipsNaarPixels(this, 480), TwipsNaarPixels(this, 4695), TwipsNaarPixels(this, 5235));
    lvwRekSchema = new QTreeWidget(pictFakeForm);
    lvwRekSchema->setObjectName(QStringLiteral("lvwRekSchema"));
    lvwRekSchema->setGeometry(TwipsNaarPixels(this, 30), TwipsNaarPixels(this, 30), TwipsNaarPixels(this, 4635), TwipsNaarPixels(this, 5175));
    lvwRekSchema->setHeaderLabels({QStringLiteral("Grbnr."), QStringLiteral("Omschrijving"), QStringLiteral("Soort grbrek.")});
    lvwRekSchema->setColumnWidth(0, TwipsNaarPixels(this, 1250));
    lvwRekSchema->setColumnWidth(1, TwipsNaarPixels(this, 3250));
    lvwRekSchema->setColumnWidth(2, TwipsNaarPixels(this, 1500 - s_.ScrollbalkBreedte));
    banden(lvwRekSchema);
    lvwRekSchema->installEventFilter(this);
    pictFakeForm->hide();

    connect(cmdRekeningschema, &QToolButton::clicked, this, [this] { cmdRekeningschema_Click(); });
    connect(lvwRekSchema, &QTreeWidget::itemClicked, this, [this] { lvwRekSchema_ItemClick(); });
    connect(lvwRekSchema, &QTreeWidget::itemDoubleClicked, this, [this] { HideRekSchema(); });
    connect(lvwBTWrekening, &QTreeWidget::itemClicked, this, [this] { lvwBTWrekening_ItemClick(); });
    for (int i = 0; i < AantalBTWSoorten; ++i)
        connect(BTWOptie[std::size_t(i)], &QRadioButton::toggled, this, [this](bool aan) {
            if (aan)
                BTWOptie_Click();
        });
    common::KlikNaFocus(cmdBTW, [this] { cmdBTW_Click(); });
    common::KlikNaFocus(cmdDelete, [this] { cmdDelete_Click(); });
    common::KlikNaFocus(cmdSave, [this] { cmdSave_Click(); });
    common::KlikNaFocus(cmdExecute, [this] { cmdExecute_Click(); });
    common::KlikNaFocus(cmdPrinten, [this] { cmdPrinten_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        HideRekSchema();
        QDialog::reject();
    });

    // Form_Load. "Totaal-berekening BTW" is chosen and the period boxes follow it: locked
    // until the period option is chosen, so their checks run only in period mode.
    OptionPeriode[1]->setChecked(true);
    for (int i : {0, 1})
        connect(OptionPeriode[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (aan)
                OptionPeriode_Click(i);
        });
    OptionPeriode_Click(1);
    const bool leegSchema = s_.RekeningSchema().recordCount() == 0;
    if (leegSchema) {
        LockAangifteForm();
    } else {
        vulLijst();
    }
    zetCmdBTW(false);
    cmdSave->setEnabled(false);
    cmdPrinten->setEnabled(false);
    cmdDelete->setEnabled(false);
    cmdClose->setEnabled(true);
    cmdExecute->setEnabled(!leegSchema && tabelHeeftRijen());
    for (auto* o : BTWOptie)
        o->setEnabled(false);
    resize(TwipsNaarPixels(this, 14500), TwipsNaarPixels(this, 7800));
}

frmBTWAangifte::~frmBTWAangifte() = default;

void frmBTWAangifte::reject()
{
    HideRekSchema();
    QDialog::reject();
}

bool frmBTWAangifte::tabelHeeftRijen()
{
    auto q = s_.database().query(QStringLiteral("SELECT EXISTS(SELECT 1 FROM BTWAangifteReknrs)"));
    return q.next() && q.integer(0) != 0;
}

void frmBTWAangifte::HideRekSchema()
{
    if (!RekSchemaOpen)
        return;
    pictFakeForm->hide();
    RekSchemaOpen = false;
}

void frmBTWAangifte::zetCmdBTW(bool aan)
{
    // Never with an empty account: that would list an account without a number.
    cmdBTW->setEnabled(aan && !UserText[0]->text().trimmed().isEmpty());
}

void frmBTWAangifte::kiesOptie(std::optional<int> soort)
{
    auto* groep = BTWOptie[0]->group();
    groep->setExclusive(false);
    for (auto* o : BTWOptie)
        o->setChecked(false);
    groep->setExclusive(true);
    if (soort)
        BTWOptie[std::size_t(*soort)]->setChecked(true);
}

void frmBTWAangifte::leegInvoer()
{
    UserText[0]->clear();
    UserText[11]->clear();
    zetCmdBTW(false);
    const QSignalBlocker b(BTWOptie[0]->group());
    kiesOptie(std::nullopt);
    for (auto* o : BTWOptie)
        o->setEnabled(false);
}

void frmBTWAangifte::vulLijst()
{
    lvwBTWrekening->clear();
    onthoudenRij_ = -1;
    auto& d = s_.database();
    QList<QTreeWidgetItem*> items;
    for (const auto& r : LeesBTWAangifteReknrs(d)) {
        const auto rekening = tabellen::LeesRekening(d, r.GrootboekReknr);
        const QString oms = rekening ? rekening->Omschrijving : QStringLiteral("onbekend grootboeknummer!");
        const QString soort = r.BTWsoort ? BTWSoortTeksten()[std::size_t(*r.BTWsoort)] : QString();
        auto* item = new QTreeWidgetItem(QStringList{r.GrootboekReknr, oms, soort, QString()});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    lvwBTWrekening->addTopLevelItems(items);
    if (!items.isEmpty())
        cmdExecute->setEnabled(true);
}

void frmBTWAangifte::FillRekSchema()
{
    const QSignalBlocker b(lvwRekSchema);
    setUpdatesEnabled(false);
    lvwRekSchema->clear();
    QList<QTreeWidgetItem*> items;
    for (const tabellen::RekeningRij& r : tabellen::LeesRekeningen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder)) {
        auto* item = new QTreeWidgetItem(QStringList{r.GrootboekReknr, r.Omschrijving,
                                                     r.SoortRek == 0 ? QStringLiteral("balans")
                                                                     : QStringLiteral("v&w-rek.")});
        item->setData(0, Qt::UserRole, r.GrootboekReknr);
        items << item;
    }
    lvwRekSchema->addTopLevelItems(items);
    setUpdatesEnabled(true);
}

void frmBTWAangifte::LockAangifteForm()
{
    for (QWidget* w : std::initializer_list<QWidget*>{OptionPeriode[0], OptionPeriode[1], UserText[1], UserText[2], cmdBTW,
                                                      cmdSave, cmdExecute, cmdPrinten, cmdRekeningschema})
        w->setEnabled(false);
    for (int i : {1, 2}) {
        QPalette p = UserText[std::size_t(i)]->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        UserText[std::size_t(i)]->setPalette(p);
    }
    for (auto* o : BTWOptie)
        o->setEnabled(false);
    cmdClose->setEnabled(true);
}

void frmBTWAangifte::cmdRekeningschema_Click()
{
    if (RekSchemaOpen) {
        HideRekSchema();
        return;
    }
    RekSchemaOpen = true;
    FillRekSchema();
    lvwRekSchema->show();
    pictFakeForm->raise();
    pictFakeForm->show();
}

void frmBTWAangifte::lvwRekSchema_ItemClick()
{
    if (lvwRekSchema->topLevelItemCount() == 0)
        return;
    auto* huidig = lvwRekSchema->currentItem();
    if (huidig && huidig->isSelected())
        onthoudenRij_ = lvwRekSchema->indexOfTopLevelItem(huidig);
    if (auto* item = lvwRekSchema->topLevelItem(onthoudenRij_)) {
        const QString reknr = item->data(0, Qt::UserRole).toString();
        if (const auto r = tabellen::LeesRekening(s_.database(), reknr)) {
            UserText[0]->setText(reknr);
            UserText[11]->setText(r->Omschrijving);
        }
    }
    for (auto* o : BTWOptie)
        o->setEnabled(true);
    zetCmdBTW(true);
}

void frmBTWAangifte::lvwBTWrekening_ItemClick()
{
    if (lvwBTWrekening->topLevelItemCount() == 0)
        return;
    HideRekSchema();
    for (auto* o : BTWOptie)
        o->setEnabled(true);
    cmdDelete->setEnabled(true);
    auto* huidig = lvwBTWrekening->currentItem();
    if (huidig && huidig->isSelected())
        onthoudenRij_ = lvwBTWrekening->indexOfTopLevelItem(huidig);
    auto* item = lvwBTWrekening->topLevelItem(onthoudenRij_);
    if (!item)
        return;
    UserText[0]->setText(item->text(0));
    const auto r = tabellen::LeesRekening(s_.database(), item->text(0).trimmed());
    UserText[11]->setText(r ? r->Omschrijving : QStringLiteral("onbekende grootboekrekening!"));
    {
        const QSignalBlocker b(BTWOptie[0]->group());
        kiesOptie(GetBTWSoort(item->text(2)).value_or(0));
    }
    zetCmdBTW(true);
    cmdSave->setEnabled(true);
}

void frmBTWAangifte::BTWOptie_Click()
{
    HideRekSchema();
    zetCmdBTW(true);
}

void frmBTWAangifte::cmdBTW_Click()
{
    HideRekSchema();
    const QString reknr = UserText[0]->text();
    int aantal = 0;
    for (int i = 0; i < lvwBTWrekening->topLevelItemCount(); ++i)
        if (lvwBTWrekening->topLevelItem(i)->text(0) == reknr)
            ++aantal;
    const int soort = BTWOptie[0]->group()->checkedId();
    if (soort < 0) {
        s_.MsgBox(QStringLiteral("Er is nog geen BTW-soort rekening gekozen!"), ui::vbInformation,
                  QStringLiteral("Incomplete BTWgegevens"), this);
        cmdSave->setEnabled(false);
        return;
    }
    cmdSave->setEnabled(true);
    if (aantal == 0) {
        auto* item = new QTreeWidgetItem(lvwBTWrekening,
                                         QStringList{reknr, UserText[11]->text(), BTWSoortTeksten()[std::size_t(soort)], QString()});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    leegInvoer();
}

void frmBTWAangifte::cmdDelete_Click()
{
    HideRekSchema();
    auto* item = lvwBTWrekening->currentItem();
    if (lvwBTWrekening->topLevelItemCount() == 0 || !item || !item->isSelected())
        return;
    onthoudenRij_ = lvwBTWrekening->indexOfTopLevelItem(item);
    if (!common::MetFoutafhandeling(
            [&] { DeleteBTWAangifteReknr(s_.database(), item->text(0)); },
            common::MeldMislukt(s_, this, QStringLiteral("De grootboekrekening kon niet uit de BTW aangifte worden verwijderd."))))
        return;
    vulLijst();
    UserText[0]->clear();
    UserText[11]->clear();
    cmdDelete->setEnabled(false);
    zetCmdBTW(false);
}

void frmBTWAangifte::cmdSave_Click()
{
    HideRekSchema();
    std::vector<BTWAangifteRekening> rijen;
    for (int i = 0; i < lvwBTWrekening->topLevelItemCount(); ++i) {
        const auto* item = lvwBTWrekening->topLevelItem(i);
        rijen.push_back({item->text(0), GetBTWSoort(item->text(2))});
    }
    if (!common::MetFoutafhandeling([&] { SaveBTWAangifteReknrs(s_.database(), rijen); },
                                    common::MeldMislukt(s_, this,
                                                        QStringLiteral("De grootboekrekeningnummers voor de BTW aangifte "
                                                                       "konden niet worden opgeslagen; de vorige gegevens "
                                                                       "zijn bewaard."))))
        return;
    if (tabelHeeftRijen())
        cmdExecute->setEnabled(true);
    s_.MsgBox(QStringLiteral("De grootboekrekeningnummers voor de BTW aangifte zijn opgeslagen."), ui::vbInformation,
              s_.MeldingTitel, this);
}

void frmBTWAangifte::OptionPeriode_Click(int index)
{
    const bool periode = index == 0;
    for (int i : {1, 2}) {
        auto* veld = UserText[std::size_t(i)];
        QPalette p = veld->palette();
        p.setColor(QPalette::Base, periode ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        veld->setPalette(p);
        veld->setEnabled(periode);
        veld->setReadOnly(!periode);
    }
    TotaalBerekening = !periode;
}

void frmBTWAangifte::UserText_Validate(int index)
{
    const int waarde = PeriodeWaarde(UserText[std::size_t(index)]->text());
    if (waarde < 1 || waarde > 12) {
        s_.MsgBox(QStringLiteral("Periode dient tussen") + CrLf + QStringLiteral("1 en 12 te liggen..."), ui::vbOKOnly,
                  ProductNaam, this);
        UserText[std::size_t(index)]->clear();
        if (index == 1) {
            focusTerug_ = UserText[1];
            common::FocusTerug(UserText[1]);
        }
        return;
    }
    if (index == 2 && waarde < PeriodeWaarde(UserText[1]->text())) {
        s_.MsgBox(QStringLiteral("Deze selectie is onjuist - opnieuw s.v.p."), ui::vbCritical, ProductNaam, this);
        UserText[1]->clear();
        UserText[2]->clear();
    }
}

bool frmBTWAangifte::eventFilter(QObject* o, QEvent* e)
{
    if (o == lvwRekSchema && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            HideRekSchema();
            return true;
        }
        return false;
    }
    auto* veld = qobject_cast<QLineEdit*>(o);
    if (!veld)
        return QDialog::eventFilter(o, e);
    if (e->type() == QEvent::MouseButtonPress)
        HideRekSchema();
    if (e->type() == QEvent::FocusIn && (veld == UserText[1] || veld == UserText[2])) {
        if (veld == focusTerug_)
            focusTerug_ = nullptr;
        const auto r = static_cast<QFocusEvent*>(e)->reason();
        if (common::IsTabReden(r))
            QTimer::singleShot(0, veld, [veld] { veld->selectAll(); });
        else
            QTimer::singleShot(0, veld, [veld] { veld->deselect(); });
    } else if (e->type() == QEvent::FocusOut && (veld == UserText[1] || veld == UserText[2])) {
        const bool echt = common::IsVeldwissel(static_cast<QFocusEvent*>(e)->reason());
        // Closing and switching the period mode leave a box without the check.
        QWidget* naar = QApplication::focusWidget();
        // Nor does the box that the focus passes on its way back to the refused one.
        if (echt && isVisible() && veld->isEnabled() && naar != cmdClose && naar != OptionPeriode[0]
            && naar != OptionPeriode[1] && !(focusTerug_ && focusTerug_ != veld))
            UserText_Validate(veld == UserText[1] ? 1 : 2);
    }
    return QDialog::eventFilter(o, e);
}

void frmBTWAangifte::cmdExecute_Click()
{
    HideRekSchema();
    std::optional<BTWPeriode> periode;
    if (!TotaalBerekening) {
        // A period return needs both boxes: an empty box is no period.
        switch (ControleerBTWPeriode(UserText[1]->text(), UserText[2]->text())) {
        case BTWPeriodeFout::BuitenBereik:
            s_.MsgBox(QStringLiteral("Periode dient tussen") + CrLf + QStringLiteral("1 en 12 te liggen..."), ui::vbOKOnly,
                      ProductNaam, this);
            return;
        case BTWPeriodeFout::TmVoorVanaf:
            s_.MsgBox(QStringLiteral("Deze selectie is onjuist - opnieuw s.v.p."), ui::vbCritical, ProductNaam, this);
            return;
        case BTWPeriodeFout::Geen:
            break;
        }
        periode = BTWPeriode{PeriodeWaarde(UserText[1]->text()), PeriodeWaarde(UserText[2]->text())};
    }
    LockAangifteForm();
    cmdExecute->setEnabled(false);
    cmdSave->setEnabled(false);
    if (!common::MetFoutafhandeling([&] { resultaat_ = BerekenBTWAangifte(s_.database(), periode); },
                                    common::MeldMislukt(s_, this, QStringLiteral("De BTW aangifte kon niet worden berekend.")))) {
        cmdExecute->setEnabled(tabelHeeftRijen());
        return;
    }
    // The first list row of each account shows its amount.
    QHash<QString, QTreeWidgetItem*> rijen;
    for (int i = lvwBTWrekening->topLevelItemCount() - 1; i >= 0; --i) {
        auto* item = lvwBTWrekening->topLevelItem(i);
        item->setText(3, QString());
        for (int c = 0; c < 4; ++c)
            item->setForeground(c, palette().brush(QPalette::Text));
        rijen.insert(item->text(0), item);
    }
    for (auto it = resultaat_->perRekening.cbegin(); it != resultaat_->perRekening.cend(); ++it) {
        auto* item = rijen.value(it.key());
        if (!item)
            continue;
        item->setText(3, FormatBedrag(s_, it.value()));
        for (int c = 0; c < 4; ++c)
            item->setForeground(c, QColor(255, 0, 0));
    }
    cmdPrinten->setEnabled(true);
    cmdPrinten->setFocus();
}

BTWAangifteRapport frmBTWAangifte::rapport() const
{
    BTWAangifteRapport r;
    r.totaal = TotaalBerekening;
    r.vanaf = UserText[1]->text();
    r.tm = UserText[2]->text();
    if (resultaat_)
        r.vakken = BerekenBTWVakken(*resultaat_);
    QSet<QString> gehad;
    for (int i = 0; i < lvwBTWrekening->topLevelItemCount(); ++i) {
        const auto* item = lvwBTWrekening->topLevelItem(i);
        const QString nr = item->text(0);
        Currency bedrag;
        if (resultaat_ && !gehad.contains(nr))
            bedrag = resultaat_->perRekening.value(nr);
        gehad.insert(nr);
        r.regels.push_back({nr, item->text(1), item->text(2), bedrag});
    }
    return r;
}

void frmBTWAangifte::cmdPrinten_Click()
{
    HideRekSchema();
    BTWAangifteRapport r = rapport();
    ToonAfdrukbeheer(s_, r, this);
}

void ToonBTWAangifte(Session& s, QWidget* parent)
{
    frmBTWAangifte f(s, parent);
    f.exec();
}

} // namespace tv::ledger
