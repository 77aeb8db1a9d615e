#include "entry/frmJournaliseringSubAdminPlus.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "entry/JournaalRegel.h"
#include "entry/JournaliseringSubAdminPlus.h"
#include "entry/SubAdministratie.h"
#include "platform/ui/Ui.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

namespace tv::entry {

using namespace tv::common;

void OpenFrmJournaliseringSubAdminPlus(Session& s, QWidget* parent)
{
    auto* regel = dynamic_cast<SubAdminRegelBron*>(parent);
    if (!regel)
        return;
    frmJournaliseringSubAdminPlus f(s, *regel, parent);
    f.exec();
}

frmJournaliseringSubAdminPlus::frmJournaliseringSubAdminPlus(Session& s, SubAdminRegelBron& regel, QWidget* parent)
    : QDialog(parent), s_(s), regel_(regel)
{
    setObjectName(QStringLiteral("frmJournaliseringSubAdminPlus"));
    setWindowTitle(s_.MeldingTitel);
    const int dpi = logicalDpiX();
    auto px = [dpi](int twips) { return twips * dpi / 1440; };
    setFixedSize(px(11400), px(6900));

    auto* titel = new QLabel(QStringLiteral("Verwerken in subadministratie leden"), this);
    titel->setObjectName(QStringLiteral("lblTitel"));
    QFont vet = titel->font();
    vet.setBold(true);
    titel->setFont(vet);
    titel->setGeometry(px(120), px(60), px(6000), px(300));
    auto blok = [&](const char* naam, const QString& tekst, int y) {
        auto* l = new QLabel(tekst, this);
        l->setObjectName(QLatin1String(naam));
        l->setFont(vet);
        l->setGeometry(px(120), px(y), px(4000), px(250));
    };
    blok("lblZoeken", QStringLiteral("Zoeken naar lidgegevens"), 420);
    blok("lblResultaat", QStringLiteral("Resultaat zoekopdracht"), 1080);
    blok("lblLidgegevens", QStringLiteral("Lidgegevens"), 3660);
    auto label = [&](const QString& tekst, int x, int y) {
        auto* l = new QLabel(tekst, this);
        l->setGeometry(px(x), px(y), px(1300), px(285));
    };
    auto veld = [&](int i, int x, int y, int w) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        e->setGeometry(px(x), px(y), px(w), px(285));
        ut_[std::size_t(i)] = e;
        return e;
    };
    label(QStringLiteral("Zoek naar:"), 120, 720);
    veld(0, 1100, 720, 3000);
    label(QStringLiteral("Zoeksleutel:"), 4300, 720);
    UserCombo0_ = new QComboBox(this);
    UserCombo0_->setObjectName(QStringLiteral("UserCombo0"));
    UserCombo0_->setGeometry(px(5400), px(720), px(1800), px(285));
    UserCombo0_->addItems({QStringLiteral("Achternaam"), QStringLiteral("Lidnummer")});
    UserCombo0_->setCurrentIndex(0);
    pictLogo_ = new QToolButton(this);
    pictLogo_->setObjectName(QStringLiteral("pictLogo"));
    pictLogo_->setAutoRaise(true);
    pictLogo_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    pictLogo_->setToolTip(QStringLiteral("Zoeken"));
    pictLogo_->setGeometry(px(7300), px(690), px(400), px(345));

    selectie_ = new RapportLijstModel(
        s_,
        {{QStringLiteral("Lidnr."), 975},
         {QStringLiteral("Naam"), 2220 - s_.ScrollbalkBreedte},
         {QStringLiteral("Adres"), 2715},
         {QStringLiteral("Woonplaats"), 2025},
         {QStringLiteral("Banknr."), 1904},
         {QStringLiteral("Telefoon"), 1400}},
        this);
    selectie_->eersteKlikAflopend();
    lvwSelectie_ = NieuweRapportLijst(this, "lvwSelectie", selectie_);
    lvwSelectie_->setGeometry(px(120), px(1380), px(11160), px(2200));

    label(QStringLiteral("Lidnr.:"), 120, 3960);
    veld(1, 1400, 3960, 1500);
    label(QStringLiteral("Naam:"), 120, 4290);
    veld(10, 1400, 4290, 4000);
    label(QStringLiteral("Adres:"), 120, 4620);
    veld(11, 1400, 4620, 4000);
    label(QStringLiteral("Woonplaats:"), 120, 4950);
    veld(12, 1400, 4950, 4000);
    label(QStringLiteral("Ontvangen:"), 5700, 3960);
    veld(13, 6900, 3960, 1500);
    label(QStringLiteral("Te boeken:"), 5700, 4290);
    veld(14, 6900, 4290, 1500);
    pictTeBoeken_ = new QLabel(this);
    pictTeBoeken_->setObjectName(QStringLiteral("pictTeBoeken"));
    pictTeBoeken_->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    pictTeBoeken_->setGeometry(px(8500), px(4290), px(300), px(285));
    pictTeBoeken_->hide();
    label(QStringLiteral("Betaaldatum:"), 5700, 4620);
    Datumtext0_ = new QLineEdit(this);
    Datumtext0_->setObjectName(QStringLiteral("Datumtext0"));
    Datumtext0_->setGeometry(px(6900), px(4620), px(1500), px(285));
    installKeyFilter(s_, Datumtext0_, QStringLiteral("datum/volledig"));

    cmdOK_ = new QPushButton(QStringLiteral("&Boeking OK!"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(px(6900), px(6300), px(2400), px(375));
    cmdAnnuleren_ = new QPushButton(QStringLiteral("&Terug..."), this);
    cmdAnnuleren_->setObjectName(QStringLiteral("cmdAnnuleren"));
    cmdAnnuleren_->setGeometry(px(9800), px(6300), px(1480), px(375));
    for (QPushButton* b : {cmdOK_, cmdAnnuleren_})
        b->setAutoDefault(false);

    for (int i : {1, 10, 11, 12, 13, 14}) {
        ut_[std::size_t(i)]->setReadOnly(true);
        ZetAchtergrond(ut_[std::size_t(i)], Knopvlak());
    }
    for (int i : {13, 14})
        ut_[std::size_t(i)]->setAlignment(Qt::AlignRight);
    for (QLineEdit* e : ut_)
        if (e)
            e->installEventFilter(this);
    UserCombo0_->installEventFilter(this);
    BijBinnenkomst(Datumtext0_, [this](bool tab) { datumBinnen(tab); });
    BijVerlaten(Datumtext0_, [this] { datumVerlaten(); });

    connect(pictLogo_, &QToolButton::clicked, this, [this] { metFout([this] { pictLogo_Click(); }); });
    connect(lvwSelectie_, &QTableView::clicked, this, [this] { metFout([this] { lvwSelectie_ItemClick(); }); });
    BijToetsLos(lvwSelectie_, [this] { metFout([this] { lvwSelectie_ItemClick(); }); });
    KlikNaFocus(cmdOK_, [this] { metFout([this] { cmdOK_Click(); }); });
    KlikNaFocus(cmdAnnuleren_, [this] { metFout([this] { cmdAnnuleren_Click(); }); });

    metFout([this] { Form_Load(); });
}

void frmJournaliseringSubAdminPlus::metFout(const std::function<void()>& f)
{
    MetFoutafhandeling(f, [this](const std::exception* fout) {
        SetDefaultPointer();
        s_.MsgBox(OnbekendeFoutZonderModuleTekst(fout), ui::vbCritical, {}, this);
    });
}

void frmJournaliseringSubAdminPlus::Form_Load()
{
    SetBusyPointer();
    ut_[0]->setText(s_.DialoogContext);
    mutatie_ = LeesBedrag(s_, FormatBedrag(s_, regel_.BedragTekst())).value_or(Currency());
    ut_[13]->setText(FormatBedrag(s_, mutatie_));
    teBoeken_ = mutatie_ - GetGeboektBedragSubAdmin(s_, regel_.GetBoekStukRecordTeller());
    ut_[14]->setText(FormatBedrag(s_, teBoeken_));
    Datumtext0_->setText(regel_.BoekingsdatumTekst());
    if (FormatBedrag(s_, teBoeken_) == FormatBedrag(s_, Currency()))
        pictTeBoeken_->show();
    eersteFocus_ = true;
    // A booking needs a member shown in this dialog.
    cmdOK_->setEnabled(false);
    if (!s_.DialoogContext.isEmpty())
        ZoekLeden(true);
    if (selectie_->aantal() > 0) {
        lvwSelectie_->selectRow(0);
        ToonLid(selectie_->rij(0).tag);
    }
    zetTabVolgorde();
    SetDefaultPointer();
}

void frmJournaliseringSubAdminPlus::zetTabVolgorde()
{
    QList<QWidget*> volgorde;
    if (selectie_->aantal() == 1)
        volgorde = {ut_[0], UserCombo0_, Datumtext0_, cmdOK_, cmdAnnuleren_, pictLogo_, lvwSelectie_};
    else
        volgorde = {ut_[0], UserCombo0_, pictLogo_, lvwSelectie_, Datumtext0_, cmdOK_, cmdAnnuleren_};
    for (int i = 0; i + 1 < volgorde.size(); ++i)
        setTabOrder(volgorde[i], volgorde[i + 1]);
    pictLogo_->setFocusPolicy(Qt::TabFocus);
}

void frmJournaliseringSubAdminPlus::ZoekLeden(bool automatisch)
{
    for (int i : {10, 11, 12})
        ut_[std::size_t(i)]->clear();
    QString tekst;
    if (!s_.DialoogContext.isEmpty()) {
        tekst = s_.DialoogContext;
        s_.DialoogContext.clear();
    } else {
        tekst = ut_[0]->text();
    }
    if (tekst.isEmpty())
        return;
    const auto wijze =
        KiesLedenZoekwijze(s_, automatisch, static_cast<LedenZoeksleutel>(std::max(0, UserCombo0_->currentIndex())), tekst);
    const std::vector<EigenLid> leden = ZoekEigenLeden(s_.database(), wijze, tekst);
    selectie_->leeg();
    if (leden.empty()) {
        SetDefaultPointer();
        s_.MsgBox(QStringLiteral("Er zijn geen gegevens gevonden op de gekozen selectie."), ui::vbInformation, {}, this);
        return;
    }
    std::vector<LijstRij> rijen;
    rijen.reserve(leden.size());
    for (const EigenLid& l : leden) {
        LijstRij rij;
        rij.cellen = {LijstWaarde::tekst(l.Regnr),      LijstWaarde::tekst(l.naam),
                      LijstWaarde::tekst(l.adres),      LijstWaarde::tekst(l.Woonplaats),
                      LijstWaarde::tekst(FormatBankrekening(l.BankNr)), LijstWaarde::tekst(l.TelefoonNr)};
        rij.tag = l.Regnr;
        // Struck-off members stand out in red; they can be booked like any other.
        if (!l.actief())
            rij.kleur = Qt::red;
        rijen.push_back(std::move(rij));
    }
    selectie_->zet(std::move(rijen));
}

void frmJournaliseringSubAdminPlus::pictLogo_Click()
{
    if (bezig_ || ut_[0]->text().isEmpty())
        return;
    bezig_ = true;
    SetArrowBusyPointer();
    ZoekLeden(false);
    if (selectie_->aantal() > 0) {
        lvwSelectie_->selectRow(0);
        ToonLid(selectie_->rij(0).tag);
    }
    if (selectie_->aantal() != 1)
        zetTabVolgorde();
    SetDefaultPointer();
    bezig_ = false;
}

void frmJournaliseringSubAdminPlus::lvwSelectie_ItemClick()
{
    if (selectie_->aantal() == 0 || !HuidigeRijGeselecteerd(lvwSelectie_) || bezig_)
        return;
    SetBusyPointer();
    bezig_ = true;
    ToonLid(selectie_->rij(lvwSelectie_->currentIndex().row()).tag);
    bezig_ = false;
    SetDefaultPointer();
}

void frmJournaliseringSubAdminPlus::ToonLid(const QString& regnr)
{
    const auto l = LeesEigenLid(s_.database(), regnr);
    if (!l)
        return;
    ut_[10]->setText(l->naam);
    ut_[11]->setText(l->adres);
    ut_[12]->setText(l->Woonplaats);
    ut_[1]->setText(l->Regnr);
    lidGetoond_ = l->Regnr;
    cmdOK_->setEnabled(true);
}

void frmJournaliseringSubAdminPlus::datumBinnen(bool tab)
{
    datumGetypt_ = true;
    const QString t = Datumtext0_->text();
    if (!t.isEmpty())
        Datumtext0_->setText(ParseDatum(t));
    if (tab)
        Datumtext0_->selectAll();
    else
        Datumtext0_->deselect();
}

void frmJournaliseringSubAdminPlus::datumVerlaten()
{
    if (!datumGetypt_)
        return;
    datumGetypt_ = false;
    QString t = Datumtext0_->text();
    if (t.isEmpty())
        return;
    QString normaal;
    if (CheckDatum(s_, t, normaal, true)) {
        Datumtext0_->setText(FormatDatum(ConvertDatum(normaal, true)));
    } else {
        Datumtext0_->clear();
        FocusTerug(Datumtext0_);
    }
}

void frmJournaliseringSubAdminPlus::cmdOK_Click()
{
    if (lidGetoond_.isEmpty())
        return;
    // The member shown, read again by its number.
    const auto lid = LeesEigenLid(s_.database(), lidGetoond_);
    if (!lid)
        return;
    EigenLidBoeking b;
    b.sleutel = regel_.GetBoekStukRecordTeller();
    b.boekstukNr = regel_.GetBoekStukNr();
    b.regnr = lid->Regnr;
    b.lidsoort = lid->lidsoort;
    b.bedrag = mutatie_;
    b.jaar = s_.HuidigBoekjaar;
    b.grootboeknr = NumeriekeWaarde(regel_.RekeningNr());
    const QString datum = Datumtext0_->text().trimmed();
    b.datumOntvangen = datum.isEmpty() ? QString() : ConvertDatum(ParseDatum(datum), true);
    SaveEigenLidRegel(s_, b);
    regel_.UpdateSubAdm(lid->Regnr);
    s_.DialoogContext = QStringLiteral("cancel");
    sluiten_ = true;
    QDialog::accept();
}

void frmJournaliseringSubAdminPlus::cmdAnnuleren_Click()
{
    if (FormatBedrag(s_, teBoeken_) != FormatBedrag(s_, Currency())) {
        const int a = s_.MsgBox(QStringLiteral("Let op: Het te boeken bedrag heeft nog een saldo.\r\n"
                                               "Wilt u het mutatiebedrag aanpassen ?"),
                                ui::vbYesNo | ui::vbQuestion, {}, this);
        s_.FormOpdracht = a == ui::vbYes ? FormatBedrag(s_, teBoeken_) : QString();
    }
    s_.DialoogContext = QStringLiteral("cancel");
    sluiten_ = true;
    QDialog::reject();
}

void frmJournaliseringSubAdminPlus::reject()
{
    if (sluiten_) {
        QDialog::reject();
        return;
    }
    if (bezig_)
        return;
    metFout([this] { cmdAnnuleren_Click(); });
}

bool frmJournaliseringSubAdminPlus::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (k->key() == Qt::Key_Escape && bezig_)
            return true;
        if (o == ut_[0] && !bezig_) {
            if (k->text() == u"'")
                return true;
            if (enter) {
                metFout([this] { pictLogo_Click(); });
                return true;
            }
        }
        if (o == UserCombo0_ && enter) {
            metFout([this] { pictLogo_Click(); });
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (auto* veld = qobject_cast<QLineEdit*>(o))
            SelecteerBijBinnenkomst(veld, static_cast<QFocusEvent*>(e)->reason(), eersteFocus_);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tv::entry
