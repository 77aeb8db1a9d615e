/*
 * Divides the amount of one journal line over members of the linked VVB member administration: the
 * user searches for a member, picks a fund, enters amount, month and payment method, and stores
 * the booking. Form_Load opens the member database and reads the journal line, ZoekLeden fills the
 * result list, and ToonLidGegevens shows one member with the fund figures of the chosen year. The
 * shared state is st_.LidSleutel, the member shown, and boekingen_, that member's bookings for
 * that year; with an empty key nothing can be read or proposed. After a booking cmdOK_Click reads
 * the figures again, so the screen shows what has been stored.
 */
#include "members/frmJournaliseringSubAdminVVB.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/CodeLijst.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/LedenAdres.h"
#include "common/LedenDatabase.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "entry/JournaalRegel.h"
#include "entry/SubAdministratie.h"
#include "entry/frmJournalisering.h"
#include "platform/db/Database.h"
#include "platform/db/JetLike.h"
#include "platform/ui/Ui.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <cmath>

namespace tv::members {

using namespace tv::common;
using entry::SubAdminRegelBron;

namespace {

const QString GeenPersoonTekst = QStringLiteral(" Er is (nog) geen persoon geselecteerd. ");
const QString GeenFondsenTekst = QStringLiteral(" Er zijn geen fondsen gedefinieerd in het VVB pakket. ");
const QString LidWegTekst = QStringLiteral(" Het gekozen lid is niet (meer) aanwezig in het VVB pakket. ");

// Tegelkleur::Knopvlak has no case of its own and falls to the default, the plain button face that
// a tile also has when no member is shown.
QColor kleurVan(Tegelkleur k)
{
    switch (k) {
    case Tegelkleur::Groen:
        return QColor(0, 255, 0);
    case Tegelkleur::Rood:
        return Kleuren::Rood;
    case Tegelkleur::Blauw:
        return Kleuren::Blauw;
    default:
        return Knopvlak();
    }
}

// The colour of a tile or a panel, which paint their background themselves.
void zetVlak(QWidget* w, const QColor& kleur)
{
    QPalette p = w->palette();
    // A push button fills itself from Button and a frame from Window, so setting the roles
    // together lets one function serve the month tiles and the overlay.
    for (QPalette::ColorRole r : {QPalette::Button, QPalette::Window, QPalette::Base})
        p.setColor(r, kleur);
    w->setPalette(p);
}

} // namespace

// Does nothing unless the parent supplies a journal line and is the journal entry form itself. The
// link's status, versions and path come from that form, so both windows work with the same member
// database.
void OpenFrmJournaliseringSubAdminVVB(Session& s, QWidget* parent)
{
    auto* regel = entry::SubAdminRegelVan(s, parent);
    if (!regel)
        return;
    auto* invoer = dynamic_cast<entry::frmJournalisering*>(parent);
    if (!invoer)
        return;
    frmJournaliseringSubAdminVVB f(s, *regel, invoer->ledenKoppeling().info(), parent);
    f.exec();
}

// schema_ is made in the initialiser list because the body already needs it for column titles and
// search keys. In ut_, shared with the base class, 11 is the amount, 12 the month, 14 the amount
// still to book, 20 to 23 the member's unit, number, district and status, 24 the bank number and
// 25 the giro number.
frmJournaliseringSubAdminVVB::frmJournaliseringSubAdminVVB(Session& s, SubAdminRegelBron& regel,
                                                           const common::LedenDbInfo& koppeling, QWidget* parent)
    : SubAdminZoekDialoog(s, regel, "frmJournaliseringSubAdminVVB",
                          QStringLiteral("Verwerken in subadministratie - VVB ledenadministratie"), parent),
      schema_(LedenSchema::voor(koppeling.LedenDbStatus, koppeling.LedenDbVersie, koppeling.TiskelVersie)),
      pad_(koppeling.pad)
{
    setFixedSize(TwipsNaarPixels(this, 11400), TwipsNaarPixels(this, 8700));
    blok("lblZoeken", QStringLiteral("Zoeken naar persoonsgegevens"), 120, 420);
    blok("lblResultaat", QStringLiteral("Resultaat zoekopdracht"), 120, 1080);
    // The column order is fixed by other code: ZoekLeden fills the cells in this order and
    // cmdOK_Click rewrites cells 4 and 5, the bank and giro numbers. The address column gives up
    // the width of the scroll bar.
    std::vector<LijstKolom> kolommen{{schema_.EersteKolommen.value(0), 900},
                                     {schema_.EersteKolommen.value(1), 900},
                                     {QStringLiteral("Naam"), 2900},
                                     {QStringLiteral("Adres"), 2900 - s_.ScrollbalkBreedte},
                                     // an IBAN with its spaces, whole
                                     {QStringLiteral("Banknr"), 2345, true},
                                     {QStringLiteral("Postbanknr"), 1275, true}};
    zoekblok(schema_.Zoeksleutels, std::move(kolommen), 1620);
    pictLogo_->setToolTip(QStringLiteral(" Selectie opdracht uitvoeren... "));
    // the longest search keys of the product need a wider box than the base gives
    PlaatsTwips(UserCombo0_, 5400, 720, 2700, 285);
    PlaatsTwips(pictLogo_, 8200, 690, 400, 345);

    blok("lblPersoon", QStringLiteral("Geselecteerde persoonsgegevens"), 120, 3100);
    label(QStringLiteral("Past. eenheid:"), 120, 3400);
    veld(20, 1400, 3400, 1300);
    label(QStringLiteral("Reg. nr.:"), 2850, 3400, 900);
    veld(21, 3800, 3400, 1300);
    label(QStringLiteral("Wijk:"), 120, 3730);
    veld(22, 1400, 3730, 3700);
    label(QStringLiteral("Status:"), 120, 4060);
    veld(23, 1400, 4060, 3700);
    QLabel* persoon = label(QStringLiteral("Persoons-  gegevens:"), 120, 4390, 1250);
    persoon->setWordWrap(true);
    PlaatsTwips(persoon, 120, 4390, 1250, 570);
    txtAdres_ = new QPlainTextEdit(this);
    txtAdres_->setObjectName(QStringLiteral("txtAdres"));
    txtAdres_->setReadOnly(true);
    txtAdres_->setFocusPolicy(Qt::NoFocus);
    ZetAchtergrond(txtAdres_, Knopvlak());
    PlaatsTwips(txtAdres_, 1400, 4390, 3700, 900);
    // The bank number takes the row's width (an IBAN with its spaces); the giro number the row under it.
    label(QStringLiteral("Banknr.:"), 120, 5380);
    veld(24, 1400, 5380, 3700);
    label(QStringLiteral("Postbanknr.:"), 120, 5690);
    veld(25, 1400, 5690, 1050);

    blok("lblBetaling", QStringLiteral("Betalingsgegevens"), 5700, 3100);
    label(QStringLiteral("Boekdatum:"), 5700, 3400);
    DatumText0_ = new QLineEdit(this);
    DatumText0_->setObjectName(QStringLiteral("DatumText0"));
    PlaatsTwips(DatumText0_, 7100, 3400, 1500, 285);
    bedragPaneel(QStringLiteral("Mutatie:"), 7100, 3730);
    label(QStringLiteral("Betaalwijze:"), 5700, 4390);
    Usercombo1_ = new QComboBox(this);
    Usercombo1_->setObjectName(QStringLiteral("UserCombo1"));
    PlaatsTwips(Usercombo1_, 7100, 4390, 2700, 285);
    // Brings the key presses of this list to the dialog, where eigenToets turns Enter into a
    // search.
    Usercombo1_->installEventFilter(this);
    label(QStringLiteral("Bedrag betaald:"), 5700, 4720);
    veld(11, 7100, 4720, 1500);
    label(QStringLiteral("Termijn betaald:"), 5700, 5050);
    veld(12, 7100, 5050, 600);
    static const char* const letters[] = {"j", "f", "m", "a", "m", "j", "j", "a", "s", "o", "n", "d"};
    for (int i = 0; i < 12; ++i) {
        // Months stand 300 twips apart, with 150 extra after every third one: April (i = 3) comes
        // at 5700 + 900 + 150 = 6750 and December (i = 11) at 5700 + 3300 + 450 = 9450.
        const int x = 5700 + i * 300 + (i / 3) * 150;
        auto* l = new QLabel(QLatin1String(letters[i]), this);
        l->setAlignment(Qt::AlignCenter);
        PlaatsTwips(l, x, 5380, 255, 230);
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdBetalingen%1").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        // A tile only shows a colour. Without this call it could become the dialog's default
        // button and take the Enter key; flat and with its own fill, it shows the colour given by
        // zetVlak.
        b->setAutoDefault(false);
        b->setFlat(true);
        b->setAutoFillBackground(true);
        PlaatsTwips(b, x, 5610, 255, 255);
        tegels_[std::size_t(i)] = b;
    }

    Kopbalk(this, "hdrFondsen", QStringLiteral("Fondsgegevens"))->setGeometry(TwipsNaarPixels(this, 120), TwipsNaarPixels(this, 5990),
                                                                               TwipsNaarPixels(this, 11160), TwipsNaarPixels(this, 300));
    auto* jaarKop = label(QStringLiteral("Jaar:"), 8200, 6000, 500);
    jaarKop->setToolTip(QStringLiteral(" Klik hier om het jaar te wijzigen... "));
    lblJaar_ = label(QString(), 8720, 6000, 600);
    lblJaar_->setObjectName(QStringLiteral("lblJaar"));
    lblJaar_->setToolTip(QStringLiteral(" Klik hier om het jaar te wijzigen... "));
    jaarOp_ = new QToolButton(this);
    jaarOp_->setObjectName(QStringLiteral("UpDownOp"));
    jaarOp_->setArrowType(Qt::UpArrow);
    PlaatsTwips(jaarOp_, 9350, 6000, 270, 280);
    jaarNeer_ = new QToolButton(this);
    jaarNeer_->setObjectName(QStringLiteral("UpDownNeer"));
    jaarNeer_->setArrowType(Qt::DownArrow);
    PlaatsTwips(jaarNeer_, 9650, 6000, 270, 280);
    for (QToolButton* b : {jaarOp_, jaarNeer_})
        b->setFocusPolicy(Qt::NoFocus);
    pictLetop_ = new QLabel(this);
    pictLetop_->setObjectName(QStringLiteral("pictLetop"));
    pictLetop_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    pictLetop_->setToolTip(QStringLiteral(" U zit op dit moment niet in het huidige jaar... "));
    PlaatsTwips(pictLetop_, 10050, 6000, 300, 285);
    pictLetop_->hide();
    HoudRuimteVrij(pictLetop_);

    fondsModel_ = new RapportLijstModel(s_, {}, this);
    lvwBetaling_ = NieuweRapportLijst(this, "lvwBetaling", fondsModel_);
    PlaatsTwips(lvwBetaling_, 120, 6300, 11160, 1600);
    // The overlay is a sibling laid over the fund list, not a replacement for it, so the list
    // keeps its rows and its selection while it is covered.
    pictGeenPersoon_ = new QFrame(this);
    pictGeenPersoon_->setObjectName(QStringLiteral("pictGeenPersoon"));
    pictGeenPersoon_->setAutoFillBackground(true);
    zetVlak(pictGeenPersoon_, Kleuren::Ledger1);
    lblGeenFakturen_ = new QLabel(pictGeenPersoon_);
    lblGeenFakturen_->setObjectName(QStringLiteral("lblGeenFakturen"));
    lblGeenFakturen_->setAlignment(Qt::AlignCenter);
    plaatsOverlay();

    cmdOK_ = knop("cmdOK", QStringLiteral("&Boeking OK!"), 6900, 8100, 2400);
    cmdAnnuleren_ = knop("cmdAnnuleren", QStringLiteral("&Terug..."), 9800, 8100, 1480);
    // The bank and giro numbers start locked with the others; bankGiroBewerkbaar opens them once a
    // member is shown and the session allows changing them.
    vergrendel({20, 21, 22, 23, 24, 25});
    DatumText0_->setReadOnly(true);
    ZetAchtergrond(DatumText0_, Knopvlak());
    // Fields 24 and 25 are left out here because bankGiroBewerkbaar sets their focus policy.
    for (QWidget* w : {static_cast<QWidget*>(DatumText0_), static_cast<QWidget*>(ut_[13]), static_cast<QWidget*>(ut_[14]),
                       static_cast<QWidget*>(ut_[20]), static_cast<QWidget*>(ut_[21]), static_cast<QWidget*>(ut_[22]),
                       static_cast<QWidget*>(ut_[23])})
        w->setFocusPolicy(Qt::NoFocus);
    ut_[11]->setAlignment(Qt::AlignRight);
    installKeyFilter(s_, ut_[11], QStringLiteral("bedrag"), 8);
    installKeyFilter(s_, ut_[12], QStringLiteral("numeriek"), 2);
    installBankrekeningFilter(s_, ut_[24]);
    installKeyFilter(s_, ut_[25], QStringLiteral("numeriek"), 7);

    connect(ut_[11], &QLineEdit::textChanged, this, [this] { herzieOK(); });
    connect(ut_[12], &QLineEdit::textChanged, this, [this] { herzieOK(); });
    // activated comes only from a choice by the user, so setting the value from code inside the
    // handler does not call it again.
    connect(Usercombo1_, &QComboBox::activated, this, [this](int i) {
        SetCodeComboValue(Usercombo1_, Usercombo1_->itemData(i).toInt());
        herzieOK();
    });
    connect(lvwBetaling_, &QTableView::clicked, this, [this] { handel("lvwBetaling_ItemClick", [this] { lvwBetaling_ItemClick(); }); });
    // Moving through the funds with the keyboard has to refresh the figures just as a click does.
    BijToetsLos(lvwBetaling_, [this] { handel("lvwBetaling_ItemClick", [this] { lvwBetaling_ItemClick(); }); });
    connect(jaarOp_, &QToolButton::clicked, this, [this] { handel("UpDown_Change", [this] { UpDown_Change(1); }); });
    connect(jaarNeer_, &QToolButton::clicked, this, [this] { handel("UpDown_Change", [this] { UpDown_Change(-1); }); });
    verbind([this] { cmdOK_Click(); });
    // The amount and the bank number when left; a bank number refused keeps the focus and the
    // click that took it does not act.
    regels().bijBinnenkomst(ut_[11], [this](bool tab) { handel("UserText_GotFocus", [this, tab] { bedragBinnen(tab); }); });
    // An empty amount stays empty, so bedragBinnen can still propose one the next time the field
    // is entered; text that is no amount becomes zero.
    regels().bijVerlaten(ut_[11], [this]() -> std::optional<Weigering> {
        if (!ut_[11]->text().isEmpty())
            ToonBedrag(s_, ut_[11], VeldBedrag(s_, ut_[11]).value_or(Currency()));
        return std::nullopt;
    });
    regels().bijBinnenkomst(ut_[24], [this](bool) { bankBinnen(); });
    regels().bijVerlaten(ut_[24], [this] { return bankVerlaten(); });
    // An error halfway through a handler must also end the busy state, since cmdAnnuleren_Click
    // and closeEvent refuse to leave while bezig_ is set. It is registered before Form_Load, the
    // first handler to run.
    handel.bijFout([this] { bezig_ = false; });
    handel("Form_Load", [this] { Form_Load(); });
}

frmJournaliseringSubAdminVVB::~frmJournaliseringSubAdminVVB() = default;

// Gives a copy of st_ completed with the values kept outside it, so the caller holds a snapshot
// that does not follow later changes.
VVBDialoogStaat frmJournaliseringSubAdminVVB::staat() const
{
    VVBDialoogStaat st = st_;
    st.MutatieBedrag = mutatie_;
    st.Bezig = bezig_;
    st.EersteFocus = eersteFocus_;
    return st;
}

// Keeps the overlay 15 twips inside the list on every side, hence 30 off its width and height, so
// the border of the list stays visible.
void frmJournaliseringSubAdminVVB::plaatsOverlay()
{
    const int d = TwipsNaarPixels(this, 15), d2 = TwipsNaarPixels(this, 30);
    const QRect r = lvwBetaling_->geometry();
    pictGeenPersoon_->setGeometry(r.x() + d, r.y() + d, r.width() - d2, r.height() - d2);
    lblGeenFakturen_->setGeometry(0, 0, pictGeenPersoon_->width(), pictGeenPersoon_->height());
}

// plaatsOverlay needs the list and the overlay to exist. Qt holds the resize event of a hidden
// window back until it is shown, so setFixedSize in the constructor does not lead here too early.
void frmJournaliseringSubAdminVVB::resizeEvent(QResizeEvent* e)
{
    SubAdminZoekDialoog::resizeEvent(e);
    plaatsOverlay();
}

// A member database that cannot be opened is reported here and leaves leden_ empty. The rest still
// loads, and the methods that read from leden_ test it first, so searches then simply find
// nothing.
void frmJournaliseringSubAdminVVB::Form_Load()
{
    SetBusyPointer();
    st_.GekozenJaar = s_.klok.vandaag().year();
    lblJaar_->setText(QString::number(st_.GekozenJaar));
    pictLetop_->hide();
    DatumText0_->setText(regel_.BoekingsdatumTekst());
    // One dash for each month, until ToonMaandBetalingen puts the months of a fund in its place.
    st_.BetaaldeMaanden = QString(12, u'-');
    ToonGeenPersoon();
    {
        // the dialog reads the member database through a connection of its own
        QString fout;
        leden_ = OpenLedenDatabaseAlleenLezen(pad_, fout);
        if (!leden_)
            s_.MsgBox(fout, ui::vbCritical, {}, this);
        else
            db::RegistreerVouw(*leden_);
    }
    const QString lijst = BestaandBestandPad(s_.VVBDataPad, schema_.Betaalwijzen);
    if (!lijst.isEmpty())
        FillCodeCombo(Usercombo1_, lijst, 255, false);
    Usercombo1_->setCurrentIndex(-1);
    // Without the product's list of payment methods nothing can be chosen: the box says so,
    // and the booking goes without a method.
    betaalwijzen_ = Usercombo1_->count() > 0;
    if (!betaalwijzen_) {
        Usercombo1_->setEnabled(false);
        Usercombo1_->setPlaceholderText(GeenBetaalwijzenKort);
        Usercombo1_->setToolTip(GeenBetaalwijzenTekst(schema_.Betaalwijzen, s_.VVBDataPad));
    }
    laadRegel(
        [this] {
            // The sign and the amount already booked come first, because zetTeBoekenVeld works out
            // the remainder from both.
            st_.MutatieTeken = regel_.DCTekst().trimmed().toUpper();
            st_.GeboektBedrag = entry::GetGeboektBedragSubAdmin(s_, regel_.GetBoekStukRecordTeller());
            pictTeBoeken_->setVisible(zetTeBoekenVeld());
            UitlezenFondsen();
        },
        [this] { ZoekLeden(0); }, [] {});
    SetDefaultPointer();
}

// Returns true when nothing is left to book. It compares the formatted texts, not the amounts, so
// a remainder that shows as zero counts as zero.
bool frmJournaliseringSubAdminVVB::zetTeBoekenVeld()
{
    teBoeken_ = TeBoeken(mutatie_, st_.GeboektBedrag, st_.MutatieTeken);
    ut_[14]->setText(FormatBedrag(s_, teBoeken_));
    return FormatBedrag(s_, ut_[14]->text()) == FormatBedrag(s_, Currency());
}

// Fills the fund list with zero amounts; the real figures follow when a member is shown.
// UitlezenToezeggingen writes them by row position, so the rows must keep the order of
// fondslijst_.
void frmJournaliseringSubAdminVVB::UitlezenFondsen()
{
    SetBusyPointer();
    fondsModel_->leeg();
    fondsModel_->zetKolommen({});
    fondslijst_.clear();
    Fondsen gelezen;
    if (leden_)
        gelezen = LeesFondsen(*leden_, schema_);
    fondslijst_ = std::move(gelezen.lijst);
    // The columns only when the funds table has records, named or not.
    if (gelezen.records) {
        // With more than six funds the name column gives up the width of the scroll bar, so the
        // amount columns remain fully in view.
        const int eerste = fondslijst_.size() > 6 ? 4545 - s_.ScrollbalkBreedte : 4545;
        fondsModel_->zetKolommen({{QStringLiteral("Fondsnaam"), eerste},
                                  {QStringLiteral("Toezegging"), 1200, true},
                                  {QStringLiteral("Betaald"), 1200, true},
                                  {QStringLiteral("Saldo"), 1200, true}});
        ZetKolomBreedtes(lvwBetaling_);
        // Built with the session's monetary separator: a comma gives "0,00".
        const QString nul = QStringLiteral("0") + s_.MonDecimaalTeken + QStringLiteral("00");
        std::vector<LijstRij> rijen;
        for (const Fonds& f : fondslijst_) {
            LijstRij r;
            r.cellen = {LijstWaarde::tekst(f.naam), LijstWaarde::tekst(nul), LijstWaarde::tekst(nul), LijstWaarde::tekst(nul)};
            // The fund number travels in the tag, from which gekozenFonds reads it back.
            r.tag = QString::number(f.FondsNr);
            rijen.push_back(std::move(r));
        }
        fondsModel_->zet(std::move(rijen));
    }
    SetDefaultPointer();
}

// Puts the dialog back in the state without a member: list covered, key and bookings dropped,
// entry fields, tiles and payment method cleared. Each search starts with it, so nothing can be
// booked on a member from the previous result. An empty `tekst` gives the standard message.
void frmJournaliseringSubAdminVVB::ToonGeenPersoon(const QString& tekst)
{
    plaatsOverlay();
    lblGeenFakturen_->setText(tekst.isEmpty() ? GeenPersoonTekst : tekst);
    pictGeenPersoon_->raise();
    pictGeenPersoon_->show();
    st_.LidSleutel.clear();
    boekingen_.reset();
    for (int i : {11, 12, 20, 21, 22, 23, 24, 25})
        ut_[std::size_t(i)]->clear();
    txtAdres_->clear();
    bankGiroBewerkbaar(false);
    Usercombo1_->setCurrentIndex(-1);
    kleuren_.fill(Tegelkleur::Knopvlak);
    for (QPushButton* b : tegels_)
        zetVlak(b, Knopvlak());
    // Comes after the clearing above, which runs herzieOK through textChanged, so the button ends
    // up disabled whatever that decided.
    cmdOK_->setEnabled(false);
}

// bankBewerken_ follows the state of the two fields, because bankBinnen and bankVerlaten test it:
// a locked number is neither reformatted nor refused when the focus passes.
void frmJournaliseringSubAdminVVB::bankGiroBewerkbaar(bool aan)
{
    bankBewerken_ = aan;
    for (int i : {24, 25}) {
        QLineEdit* v = ut_[std::size_t(i)];
        v->setReadOnly(!aan);
        ZetAchtergrond(v, aan ? Venster() : Knopvlak());
        v->setFocusPolicy(aan ? Qt::StrongFocus : Qt::NoFocus);
    }
    // The whole chain is laid again on each call, because the two fields stand between the result
    // list and the fund list when open and drop out when locked.
    setTabOrder(ut_[0], UserCombo0_);
    setTabOrder(UserCombo0_, lvwSelectie_);
    if (aan) {
        setTabOrder(lvwSelectie_, ut_[24]);
        setTabOrder(ut_[24], ut_[25]);
        setTabOrder(ut_[25], lvwBetaling_);
    } else {
        setTabOrder(lvwSelectie_, lvwBetaling_);
    }
    setTabOrder(lvwBetaling_, Usercombo1_);
    setTabOrder(Usercombo1_, ut_[11]);
    setTabOrder(ut_[11], ut_[12]);
    setTabOrder(ut_[12], cmdOK_);
    setTabOrder(cmdOK_, cmdAnnuleren_);
}

// The search text is either handed over in the session's DialoogContext or typed by the user. Old
// results and the shown member are cleared before the text is tested, so an empty search leaves an
// empty dialog.
void frmJournaliseringSubAdminVVB::ZoekLeden(int modus)
{
    SetBusyPointer();
    selectie_->leeg();
    ToonGeenPersoon();
    const bool context = !s_.overdracht.DialoogContext.isEmpty();
    const QString sleutel = context ? neemZoektekst() : ut_[0]->text().toUpper();
    if (sleutel.isEmpty() || !leden_) {
        SetDefaultPointer();
        return;
    }
    ZoekOpdracht o;
    // A search text that was handed over is always searched with mode 0, whatever the caller asked
    // for.
    o.modus = context ? 0 : modus;
    // Without a choice the index is -1; the search then uses the first key.
    o.soort = std::max(0, UserCombo0_->currentIndex());
    o.sleutel = sleutel;
    o.regelSleutel = regel_.GetBoekStukRecordTeller();
    o.bankGiroUpdate = s_.VVBBankGiroUpdate;
    // Cleared beforehand, so an Escape left from an earlier search does not stop this one at its
    // first batch.
    st_.StopGevraagd = false;
    int gevonden = 0;
    // Receives the members found in portions and adds each to the list at once. Returning false
    // ends the search; rows already added stay.
    const auto batch = [&](std::vector<GevondenLid>&& leden) {
        std::vector<LijstRij> rijen;
        rijen.reserve(leden.size());
        for (GevondenLid& l : leden) {
            LijstRij r;
            r.cellen = {LijstWaarde::tekst(l.LokaalNr), LijstWaarde::tekst(l.PEKode),   LijstWaarde::tekst(l.naam),
                        LijstWaarde::tekst(l.adres),    LijstWaarde::tekst(l.bankNr),   LijstWaarde::tekst(l.postbankNr)};
            // The local number is the member's key: cmdOK_Click stores LidSleutel as LokaalNr.
            r.tag = l.LokaalNr;
            rijen.push_back(std::move(r));
        }
        // Counted before the move on the next line, after which the size of `rijen` can no longer
        // be relied on.
        gevonden += int(rijen.size());
        selectie_->voegToe(std::move(rijen));
        // The window paints while a search from the dialog runs; Escape stops it.
        if (zoekPomp() && st_.StopGevraagd) {
            st_.StopGevraagd = false;
            return false;
        }
        return true;
    };
    const ZoekUitkomst u = searchMembers(s_, *leden_, s_.database(), schema_, o, batch);
    // A refused search clears the search text and does not go on to toonGevonden, which is for a
    // search that ran and found nothing.
    if (u == ZoekUitkomst::Geweigerd) {
        ut_[0]->clear();
        SetDefaultPointer();
        return;
    }
    if (gevonden == 0)
        toonGevonden({});
    SetDefaultPointer();
}

// Events are handled while a search runs, so without the bezig_ test a second click could start a
// new search inside the first.
void frmJournaliseringSubAdminVVB::pictLogo_Click()
{
    if (bezig_ || ut_[0]->text().isEmpty())
        return;
    zoekEnToon([this] { ZoekLeden(1); }, [] {});
}

// Reads one member and one year, over all funds, so it has to run again after a change of
// LidSleutel or GekozenJaar. The old result is dropped first: without a member or database
// boekingen_ stays empty instead of holding someone else's bookings.
void frmJournaliseringSubAdminVVB::leesBoekingen()
{
    boekingen_.reset();
    if (!leden_ || st_.LidSleutel.isEmpty())
        return;
    boekingen_ = LeesLidBoekingen(*leden_, s_.database(), schema_, st_.LidSleutel, st_.GekozenJaar,
                                  regel_.GetBoekStukRecordTeller(), regel_.GetBoekStukNr());
    // Said once; the figures show what could be read.
    if (boekingen_->leesfout) {
        SetDefaultPointer();
        s_.MsgBox(LedenDbFoutTekst(s_.MeldingTitel, *boekingen_->leesfout), ui::vbCritical, {}, this);
    }
}

// Serves a newly chosen member and, after a booking, the same member again. Amount and month are
// emptied first, so the next booking starts blank and the last one is not confirmed twice by
// accident.
void frmJournaliseringSubAdminVVB::ToonLidGegevens(const QString& lid)
{
    ut_[11]->clear();
    ut_[12]->clear();
    if (!leden_)
        return;
    const auto g = LeesLidGegevens(s_, *leden_, s_.database(), schema_, lid, regel_.GetBoekStukRecordTeller());
    if (!g) {
        // the member is gone from the member administration since the list was made
        ToonGeenPersoon(LidWegTekst);
        return;
    }
    // Must be set before UitlezenToezeggingen, since leesBoekingen finds the member by this key.
    st_.LidSleutel = lid;
    ut_[20]->setText(g->PEKode);
    ut_[21]->setText(g->LokaalNr);
    ut_[22]->setText(g->wijk);
    ut_[23]->setText(g->status);
    ut_[24]->setText(g->bankNr);
    ut_[25]->setText(g->postbankNr);
    txtAdres_->setPlainText(g->adres);
    UitlezenToezeggingen();
    // The fund rows are not rebuilt for another member, so a fund chosen earlier is still selected
    // and its months and payment method can be shown at once.
    if (fondsGekozen()) {
        ToonMaandBetalingen(gekozenFonds());
        toonBetaalwijze();
    }
    bankGiroBewerkbaar(s_.VVBBankGiroUpdate);
    // Without funds nothing can be booked: the overlay comes back with its own text, while the
    // member's details stay on the screen.
    if (fondsModel_->aantal() == 0) {
        plaatsOverlay();
        lblGeenFakturen_->setText(GeenFondsenTekst);
        pictGeenPersoon_->raise();
        pictGeenPersoon_->show();
        cmdOK_->setEnabled(false);
    } else {
        pictGeenPersoon_->hide();
        herzieOK();
    }
}

// Reads the bookings again and writes pledge, paid and balance into columns 1 to 3 of each fund
// row. When there are no bookings to work from, the cells keep their former contents.
void frmJournaliseringSubAdminVVB::UitlezenToezeggingen()
{
    SetBusyPointer();
    leesBoekingen();
    if (boekingen_) {
        // The qualification is needed: inside the class the plain name would find this method and
        // not the free function that does the calculation.
        const std::vector<FondsCijfers> c = members::UitlezenToezeggingen(s_, fondslijst_, *boekingen_);
        for (int r = 0; r < fondsModel_->aantal() && r < int(c.size()); ++r) {
            fondsModel_->zetCel(r, 1, LijstWaarde::tekst(c[std::size_t(r)].toezegging));
            fondsModel_->zetCel(r, 2, LijstWaarde::tekst(c[std::size_t(r)].betaald));
            fondsModel_->zetCel(r, 3, LijstWaarde::tekst(c[std::size_t(r)].saldo));
        }
    }
    SetDefaultPointer();
}

// kleuren_ is kept besides being painted, because bedragBinnen derives the month it proposes from
// it.
void frmJournaliseringSubAdminVVB::ToonMaandBetalingen(int fonds)
{
    if (!boekingen_)
        return;
    st_.BetaaldeMaanden = boekingen_->BetaaldeMaanden(fonds, schema_.tiskel());
    kleuren_ = boekingen_->tegels(fonds, schema_.tiskel());
    for (int i = 0; i < 12; ++i)
        zetVlak(tegels_[std::size_t(i)], kleurVan(kleuren_[std::size_t(i)]));
}

bool frmJournaliseringSubAdminVVB::fondsGekozen() const
{
    return fondsModel_->aantal() > 0 && HuidigeRijGeselecteerd(lvwBetaling_);
}

// Call this only when fondsGekozen() is true: without a current row the index is -1 and there is
// no tag to read.
int frmJournaliseringSubAdminVVB::gekozenFonds() const
{
    return fondsModel_->rij(lvwBetaling_->currentIndex().row()).tag.toInt();
}

// Without a list of methods the box is left alone, so it keeps the placeholder set in Form_Load.
void frmJournaliseringSubAdminVVB::toonBetaalwijze()
{
    if (betaalwijzen_)
        SetCodeComboValue(Usercombo1_, boekingen_ ? boekingen_->GetBetaalwijze(gekozenFonds(), s_.VVBBetaalwijzeUpdate) : -1);
}

// Each click on a fund reads the bookings from the databases again, so the figures do not depend
// on what was loaded when the member was chosen.
void frmJournaliseringSubAdminVVB::lvwBetaling_ItemClick()
{
    if (!fondsGekozen())
        return;
    UitlezenToezeggingen();
    if (fondsGekozen()) {
        ToonMaandBetalingen(gekozenFonds());
        toonBetaalwijze();
    }
    herzieOK();
}

// The year stays within 1900 and 2150: a step up from 2150 leaves it there. Bookings are held per
// year, so figures, tiles and payment method are all read again, and the warning shows for any
// year but the current one.
void frmJournaliseringSubAdminVVB::UpDown_Change(int stap)
{
    const int jaar = std::clamp(st_.GekozenJaar + stap, 1900, 2150);
    st_.GekozenJaar = jaar;
    lblJaar_->setText(QString::number(jaar));
    UitlezenToezeggingen();
    if (fondsGekozen()) {
        ToonMaandBetalingen(gekozenFonds());
        toonBetaalwijze();
    }
    pictLetop_->setVisible(jaar != s_.klok.vandaag().year());
    herzieOK();
}

// herzieOK and cmdOK_Click both judge this same set, so the state of the button and the final
// check cannot follow different rules.
BoekingInvoer frmJournaliseringSubAdminVVB::boekingInvoer() const
{
    BoekingInvoer in;
    in.fondsGekozen = fondsGekozen();
    in.lidGetoond = !st_.LidSleutel.isEmpty();
    in.bedrag = ut_[11]->text();
    in.maand = ut_[12]->text();
    in.betaalwijzeGekozen = Usercombo1_->currentIndex() >= 0;
    in.betaalwijzenAanwezig = betaalwijzen_;
    in.mutatieTeken = st_.MutatieTeken;
    return in;
}

void frmJournaliseringSubAdminVVB::herzieOK()
{
    cmdOK_->setEnabled(IsBoekingCompleet(s_, boekingInvoer()));
}

// Checks, stores, and then refreshes in turn the member, the amount still to book, the row in the
// result list and the text at the journal line.
void frmJournaliseringSubAdminVVB::cmdOK_Click()
{
    SetBusyPointer();
    if (!IsBoekingCompleet(s_, boekingInvoer())) {
        SetDefaultPointer();
        s_.MsgBox(QStringLiteral("U heeft nog niet alle velden correct ingevuld."), ui::vbExclamation, {}, this);
        return;
    }
    LidBoeking b;
    b.BoekStukRecordTeller = regel_.GetBoekStukRecordTeller();
    b.BoekstukNr = regel_.GetBoekStukNr();
    b.LokaalNr = st_.LidSleutel;
    b.Jaar = st_.GekozenJaar;
    b.FondsNr = gekozenFonds();
    b.Bedrag = OpCentenAfgerond(VeldBedrag(s_, ut_[11]).value_or(Currency())); // as the field shows it
    b.MaandBetaald = static_cast<int>(std::nearbyint(leadingNumber(ut_[12]->text())));
    // Gives -1 when no method is chosen, as happens when the list of methods is absent.
    b.Betaalwijze = GetCodeComboValue(Usercombo1_, -1);
    b.MutatieTeken = st_.MutatieTeken;
    b.bankNr = ut_[24]->text();
    b.postbankNr = ut_[25]->text();
    // A failure stores nothing and leaves what was typed.
    if (!MetFoutafhandeling([&] { SaveSubAdmRegel(s_, b); },
                            MeldOnbekendeFout(s_, this, {QStringLiteral("JournaliseringSubAdminVVB"), QStringLiteral("SaveSubAdmRegel")})))
        return;
    // Paired with LockWindow(nullptr) near the end; a return added in between would skip the
    // release.
    LockWindow(this);
    ToonLidGegevens(st_.LidSleutel);
    lvwSelectie_->setFocus(Qt::OtherFocusReason);
    mutatie_ = OpCentenAfgerond(regel_.Bedrag()); // the line amount as it shows
    // The booked total is read back instead of added up here, and has to be fresh before
    // zetTeBoekenVeld works out the remainder.
    st_.GeboektBedrag = entry::GetGeboektBedragSubAdmin(s_, b.BoekStukRecordTeller);
    // the picture says that nothing is left; a later booking does not hide it
    if (zetTeBoekenVeld())
        pictTeBoeken_->setVisible(true);
    if (HuidigeRijGeselecteerd(lvwSelectie_)) {
        // Only the two number cells are rewritten, so the search result and its selection survive.
        // The fields were refilled by ToonLidGegevens above, so the row gets the numbers as they
        // were read back.
        const int r = lvwSelectie_->currentIndex().row();
        selectie_->zetCel(r, 4, LijstWaarde::tekst(ToonBankrekening(ut_[24]->text())));
        selectie_->zetCel(r, 5, LijstWaarde::tekst(ToonBankrekening(ut_[25]->text(), OudNummer::Giro)));
        lvwSelectie_->viewport()->update();
    }
    // The journal line shows how many sub-administration lines it has: three of them give "VVB
    // (3)".
    regel_.UpdateSubAdm(QStringLiteral("VVB (") + GetAantalSubAdmRegels(s_, b.BoekStukRecordTeller) + u')');
    LockWindow(nullptr);
    SetDefaultPointer();
}

// Proposes an amount on entering the field, provided that a fund and a member are chosen, the
// setting is on, pledges were read and the field is still empty. What the user typed is not
// overwritten; the month too is filled in only when empty.
void frmJournaliseringSubAdminVVB::bedragBinnen(bool)
{
    if (!fondsGekozen() || st_.LidSleutel.isEmpty() || !ut_[11]->text().isEmpty() || !s_.VVBAutoBedragPeriode || !boekingen_
        || boekingen_->toezeggingenLeeg)
        return;
    SetBusyPointer();
    const int fonds = gekozenFonds();
    VoorstelInvoer in;
    in.toezegging = boekingen_->toezegging(fonds);
    in.open = boekingen_->GetSaldo(fonds);
    in.teBoeken = LeesBedrag(s_, ut_[14]->text()).value_or(Currency());
    in.jaar = st_.GekozenJaar;
    in.vandaag = s_.klok.vandaag();
    // Tiles count from 0 and months from 1: a first red tile at index 3 gives month 4, April.
    // Without a red tile eersteRodeMaand keeps its default.
    for (int i = 0; i < 12; ++i)
        if (kleuren_[std::size_t(i)] == Tegelkleur::Rood) {
            in.eersteRodeMaand = i + 1;
            break;
        }
    if (const auto v = VoorstelBedragMaand(s_, in)) {
        // Setting the text runs herzieOK through textChanged, so a proposal can enable the booking
        // button by itself.
        ut_[11]->setText(FormatBedrag(s_, v->bedrag));
        if (ut_[12]->text().isEmpty())
            ut_[12]->setText(QString::number(v->maand));
    }
    SetDefaultPointer();
}

// Takes the number back to its bare form for editing; bankVerlaten puts the display form back once
// the number passes.
void frmJournaliseringSubAdminVVB::bankBinnen()
{
    if (!bankBewerken_)
        return;
    ut_[24]->setText(KaleBankrekening(ut_[24]->text()));
}

std::optional<Weigering> frmJournaliseringSubAdminVVB::bankVerlaten()
{
    if (!bankBewerken_)
        return std::nullopt;
    // An IBAN by its own check, an old number by the eleven-test (with this dialog's message).
    const BankrekeningKeuring k = KeurBankrekening(ut_[24]->text());
    // The text stays as typed on a refusal, so it can be corrected.
    if (k.fout)
        return Weigering{IsIban(ut_[24]->text()) ? *k.fout : QStringLiteral("Dit is geen correct bankrekeningnummer."),
                         ui::vbInformation};
    ut_[24]->setText(k.getoond);
    return std::nullopt;
}

// True means that the key has been dealt with. Enter in the payment method list starts the search,
// as a click on the picture does.
bool frmJournaliseringSubAdminVVB::eigenToets(QObject* o, QKeyEvent* k)
{
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == Usercombo1_ && enter) {
        handel("pictLogo_Click", [this] { pictLogo_Click(); });
        return true;
    }
    return false;
}

// Escape stops here and never reaches the base class. During a search it only sets a flag, which
// ZoekLeden looks at after the current batch; at other times it has no effect.
void frmJournaliseringSubAdminVVB::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (bezig_)
            st_.StopGevraagd = true;
        e->accept();
        return;
    }
    SubAdminZoekDialoog::keyPressEvent(e);
}

// Leaves at once when the remainder shows as zero. Otherwise Yes hands the remainder over in
// FormOpdracht, No hands over an empty text, and Cancel stays in the dialog with nothing changed.
void frmJournaliseringSubAdminVVB::cmdAnnuleren_Click()
{
    if (bezig_)
        return;
    if (FormatBedrag(s_, teBoeken_) != FormatBedrag(s_, Currency())) {
        const int a = s_.MsgBox(QStringLiteral("Let op: Het ingevoerde bedrag is niet volledig geboekt.\r\n"
                                               "Wilt u het mutatiebedrag aanpassen ?"),
                                ui::vbYesNoCancel | ui::vbQuestion, {}, this);
        if (a == ui::vbCancel)
            return;
        s_.overdracht.FormOpdracht = a == ui::vbYes ? FormatBedrag(s_, teBoeken_) : QString();
    }
    s_.overdracht.DialoogContext = QStringLiteral("cancel");
    // From here on reject() and closeEvent let the dialog go.
    sluiten_ = true;
    QDialog::reject();
}

void frmJournaliseringSubAdminVVB::reject()
{
    // Esc does not leave this dialog; the close box asks as "&Terug..." does (closeEvent).
    if (sluiten_)
        QDialog::reject();
}

// The event is refused first and the question asked afterwards. If the user does leave,
// cmdAnnuleren_Click ends the dialog through QDialog::reject(), so this event can stay ignored.
void frmJournaliseringSubAdminVVB::closeEvent(QCloseEvent* e)
{
    if (sluiten_) {
        e->accept();
        return;
    }
    e->ignore();
    if (!bezig_)
        handel("cmdAnnuleren_Click", [this] { cmdAnnuleren_Click(); });
}

} // namespace tv::members
