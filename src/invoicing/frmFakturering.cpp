#include "invoicing/frmFakturering.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "invoicing/FaktureringRapport.h"
#include "platform/db/Claimant.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::invoicing {

using namespace tv::common;

namespace {


bool alleenCijfers(const QString& t)
{
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

void OpenFrmFakturering(Session& s, QWidget* parent)
{
    frmFakturering f(s, parent);
    f.exec();
}

frmFakturering::frmFakturering(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    SetBusyPointer();
    bouw();
    handel("Form_Load", [this] { laden(); });
    SetDefaultPointer();
}

frmFakturering::~frmFakturering() = default;

void frmFakturering::bouw()
{
    setObjectName(QStringLiteral("frmFakturering"));
    setWindowTitle(ProductNaam);
    auto plaats = [&](QWidget* w, int x, int y, int b, int h = 315) { PlaatsTwips(w, x, y, b, h); };
    setFixedSize(TwipsNaarPixels(this, 12900), TwipsNaarPixels(this, 8900));
    auto label = [&](const QString& tekst, int x, int y, bool kop = false) {
        auto* l = kop ? VetLabel(this, tekst) : new QLabel(tekst, this);
        l->move(TwipsNaarPixels(this, x), TwipsNaarPixels(this, y));
        l->adjustSize();
        return l;
    };
    Label3 = label(StandaardLayoutTitel, 180, 120, true);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setMinimumWidth(TwipsNaarPixels(this, 5000));
    SetFormLines(this);

    label(QStringLiteral("Snelzoekfunctie"), 180, 600, true);
    label(QStringLiteral("Zoek naar:"), 180, 960);
    ZoekText = new QLineEdit(this);
    ZoekText->setObjectName(QStringLiteral("ZoekText"));
    ZoekText->setFocusPolicy(Qt::ClickFocus);
    plaats(ZoekText, 1140, 900, 1800);
    algemeen = new RapportLijstModel(
        s_, {{QStringLiteral("Relnr."), 800}, {.kop = QStringLiteral("Naam"), .breedte = 2120 - s_.ScrollbalkBreedte, .naarInhoud = true}},
        this);
    lvwAlgemeen = NieuweRapportLijst(this, "lvwAlgemeen", algemeen);
    lvwAlgemeen->setFocusPolicy(Qt::ClickFocus);
    plaats(lvwAlgemeen, 180, 1300, 2940, 3760);

    label(QStringLiteral("Factuurgegevens"), 3300, 600, true);
    const std::vector<TwipsVak> vakken{
        {0, 4500, 900, 1300, "Factuurnr.:", 3300, 960},     {1, 4500, 1260, 1300, "Fact. datum:", 3300, 1320},
        {2, 4500, 1620, 3000, "Referentie:", 3300, 1680},   {3, 4500, 1980, 1300, "Relnr.:", 3300, 2040},
        {4, 4500, 2340, 1400, "Rel.groep:", 3300, 2400},    {5, 4500, 2700, 1300, "Korting-%:", 3300, 2760},
        {6, 11100, 900, 1500, "Saldo:", 10200, 960},        {7, 11100, 1260, 1500, "Limiet:", 10200, 1320},
        {8, 11100, 2340, 1500, "Rayon:", 10200, 2400},      {9, 11100, 2700, 1500, "Vert.:", 10200, 2760},
        {10, 4500, 3300, 1300, "Artikelnr.:", 3300, 3360},  {11, 5900, 3300, 3700, nullptr, 0, 0},
        {12, 4500, 3660, 1300, "Verkoopprijs:", 3300, 3720}, {13, 4500, 4020, 1300, "Aantal:", 3300, 4080},
        {14, 4500, 4380, 1300, "Korting-%:", 3300, 4440},   {18, 7500, 4020, 1300, "Korting:", 6300, 4080},
        {17, 7500, 4380, 1300, "Regel:", 6300, 4440},       {15, 11100, 4020, 1500, "Korting:", 10200, 4080},
        {16, 11100, 4380, 1500, "Totaal:", 10200, 4440},
    };
    TwipsVakken(this, vakken, 315, Usertext, [&](const QString& tekst, int x, int y) { label(tekst, x, y); });
    label(QStringLiteral("Factuur-totaal"), 10200, 3660, true);
    for (int i : {6, 7, 12, 13, 14, 15, 16, 17, 18})
        Usertext[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i : {1, 6, 15, 17})
        ZetTekstkleur(Usertext[i], Kleuren::Rood);
    for (int i : {7, 16})
        ZetTekstkleur(Usertext[i], Kleuren::Groen);
    for (int i : {0, 15, 16, 17, 18}) {
        Usertext[i]->setReadOnly(true);
        Usertext[i]->setFocusPolicy(Qt::NoFocus);
    }
    installKeyFilter(s_, Usertext[0], {}, 10);
    installDatumFilter(s_, Usertext[1]);
    installKeyFilter(s_, Usertext[2], {}, 35);
    installKeyFilter(s_, Usertext[3], {}, 10);
    installKeyFilter(s_, Usertext[11], {}, 35);
    installKeyFilter(s_, Usertext[12], QStringLiteral("bedrag"), 10);
    // A point or comma stands as typed, so that the line's check refuses "2,5" pieces.
    installKeyFilter(s_, Usertext[13], QStringLiteral("aantal"), 10);
    installKeyFilter(s_, Usertext[14], QStringLiteral("bedrag"), 10);

    txtAdres = new QPlainTextEdit(this);
    txtAdres->setObjectName(QStringLiteral("txtAdres"));
    txtAdres->setReadOnly(true);
    txtAdres->setFocusPolicy(Qt::NoFocus);
    plaats(txtAdres, 6000, 1980, 4000, 1000);
    label(QStringLiteral("BTW:"), 6300, 3720);
    Usercombo0 = new QComboBox(this);
    Usercombo0->setObjectName(QStringLiteral("Usercombo0"));
    plaats(Usercombo0, 7500, 3660, 2000);

    label(QStringLiteral("Overzicht ingevoerde factuurregels"), 180, 5100, true);
    faktuurregels = new RapportLijstModel(s_,
                                          {{QStringLiteral("Artnr."), 800},
                                           {QStringLiteral("Omschrijving"), 3500},
                                           {QStringLiteral("Verkoopprijs"), 1500, true},
                                           {QStringLiteral("BTW-code"), 1000, true},
                                           {QStringLiteral("Aantal"), 1000, true},
                                           {QStringLiteral("Korting-%"), 1500, true},
                                           {QStringLiteral("Totaal"), 1500, true}},
                                          this);
    faktuurregels->zetVasteVolgorde();
    lvwFaktuurregels = NieuweRapportLijst(this, "lvwFaktuurregels", faktuurregels);
    plaats(lvwFaktuurregels, 180, 5400, 11000, 3300);

    cmdExecute = new QPushButton(QStringLiteral("&Print factuur"), this);
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    plaats(cmdExecute, 11300, 5400, 1400, 400);
    cmdClose = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    plaats(cmdClose, 11300, 5900, 1400, 400);
    cmdOK = new QPushButton(QStringLiteral("&Factuurregel\nOK!"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    plaats(cmdOK, 11300, 6600, 1400, 600);
    chkEigenFaktuur = new QCheckBox(QStringLiteral("Eigen layout toepassen ?"), this);
    chkEigenFaktuur->setObjectName(QStringLiteral("chkEigenFaktuur"));
    plaats(chkEigenFaktuur, 8000, 5100, 3000);
    chkEigenFaktuur->setVisible(false);
    for (QPushButton* b : {cmdOK, cmdExecute, cmdClose})
        b->setAutoDefault(false);

    // "&Sluiten" clicked (or its access key) closes without the field's check; a Tab that
    // passes the fields not yet open and lands there does not.
    regels_ = new Veldregels(s_, this, cmdClose, [this] { return vullen_; });
    for (auto& [i, e] : Usertext) {
        const int n = i;
        regels_->bijBinnenkomst(e, [this, n](bool tab) { handel("Usertext_GotFocus", [&] { veldBinnen(n, tab); }); });
        regels_->bijVerlaten(e, [this, n] {
            std::optional<Weigering> w;
            handel("Usertext_LostFocus", [&] { w = veldVerlaten(n); });
            return w;
        });
    }
    connect(Usertext[12], &QLineEdit::textEdited, this, [this] { prijsBewerkt_ = true; });
    regels_->bijBinnenkomst(ZoekText, [this](bool) {
        handel("ZoekText_GotFocus", [this] {
            if (LijstSoort == 0)
                VulRelatieLijst();
            else
                VulArtikelLijst();
        });
    });
    connect(lvwAlgemeen, &QTableView::clicked, this, [this] { handel("lvwAlgemeen_Click", [this] { lvwAlgemeen_Click(); }); });
    connect(lvwFaktuurregels, &QTableView::clicked, this,
            [this] { handel("lvwFaktuurregels_Click", [this] { lvwFaktuurregels_Click(); }); });
    connect(chkEigenFaktuur, &QCheckBox::toggled, this, [this](bool aan) { chkEigenFaktuur_Click(aan); });
    regels_->knop(cmdOK, [this] { handel("cmdOK_Click", [this] { cmdOK_Click(); }); });
    regels_->knop(cmdExecute, [this] { cmdExecute_Click(); });
    regels_->knop(cmdClose, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });

    const std::vector<QWidget*> volgorde{Usertext[1],  Usertext[2],  Usertext[3], Usertext[10], Usertext[11],
                                         Usertext[12], Usercombo0,   Usertext[13], Usertext[14], cmdOK,
                                         cmdExecute,   cmdClose};
    for (std::size_t i = 1; i < volgorde.size(); ++i)
        QWidget::setTabOrder(volgorde[i - 1], volgorde[i]);
}

QString frmFakturering::ordernr() const { return QString::number(HuidigFaktuurNr); }

QString frmFakturering::eigenaar() const { return claimant_ ? claimant_->token() : QString(); }

std::int64_t frmFakturering::werknummer(std::int64_t voorstel)
{
    if (!claimant_)
        return voorstel;
    const WerknummerKeuze k = KiesWerknummer(s_, eigenaar(), voorstel);
    if (!k.bezet.empty())
        s_.MsgBox(WerknummerBezetTekst(k), ui::vbInformation, s_.MeldingTitel, this);
    return k.nummer;
}

void frmFakturering::laden()
{
    db::Database& d = s_.database();
    WisFaktuurVelden();
    zetPrintKnop(false);
    if (!tabellen::HeeftArtikelen(d) || !tabellen::HeeftRelaties(d))
        BlokkeerInvoer();
    codes_ = tabellen::LeesBTWKoderingen(d);
    BTWPercentages.clear();
    Usercombo0->clear();
    if (s_.BTWOptie && !codes_.empty()) {
        for (const BtwKeuze& k : BtwKeuzes(codes_)) {
            Usercombo0->addItem(k.tekst, k.code);
            BTWPercentages.push_back(k.percentage);
        }
        Usercombo0->setCurrentIndex(-1);
    } else if (s_.BTWOptie) {
        BlokkeerInvoer();
    } else {
        ZetUit(Usercombo0);
    }
    const FaktuurInstellingen inst = LeesFaktuurInstellingen(d);
    // The screen's hold on its own work rows; without it no line can be stored as its own.
    claimant_ = db::Claimant::neem(s_.DataPad, FaktureringClaimSoort);
    if (!claimant_) {
        BlokkeerInvoer();
        s_.MsgBox(GeenClaimTekst, ui::vbExclamation, s_.MeldingTitel, this);
    }
    HuidigFaktuurNr = werknummer(inst.FAKTNR + 1);
    kortingMogelijk_ = inst.kortingMogelijk;
    kortingRegel();
    cmdOK->setEnabled(false);
    if (s_.PositiesArtnr > 0)
        setKeyFilterMaxLengte(Usertext[10], s_.PositiesArtnr);
    zetTekst(0, ordernr());
    ToonFaktuurRegels();
    zetTekst(1, FormatDatum(VoorgesteldeBoekdatum(s_)));
    FaktuurKop = LeesFaktuurKop(FaktuurKopPad(s_));
    chkEigenFaktuur->setVisible(FaktuurKop && !FaktuurKop->KopNaam.trimmed().isEmpty());
}

void frmFakturering::zetTekst(int i, const QString& t)
{
    vullen_ = true;
    Usertext[i]->setText(t);
    vullen_ = false;
}

void frmFakturering::zetBedrag(int i, Currency bedrag)
{
    vullen_ = true;
    ToonBedrag(s_, Usertext[i], bedrag);
    vullen_ = false;
}

Currency frmFakturering::prijs() const { return VeldBedrag(s_, Usertext.at(12)).value_or(Currency()); }

void frmFakturering::zetVeld(int i, bool aan, bool vergrendeld, bool wit)
{
    QLineEdit* e = Usertext[i];
    e->setEnabled(aan && !geblokkeerd_);
    e->setReadOnly(vergrendeld);
    ZetAchtergrond(e, wit ? Venster() : Knopvlak());
}

void frmFakturering::zetPrintKnop(bool aan) { cmdExecute->setEnabled(aan && !geblokkeerd_); }

void frmFakturering::kortingRegel()
{
    QLineEdit* e = Usertext[14];
    if (kortingMogelijk_) {
        zetVeld(14, e->isEnabled(), false, true);
        e->setFocusPolicy(Qt::StrongFocus);
    } else {
        e->setFocusPolicy(Qt::ClickFocus);
        e->setReadOnly(true);
        ZetAchtergrond(e, Knopvlak());
    }
}

void frmFakturering::WisFaktuurVelden()
{
    vullen_ = true;
    for (int i = 2; i <= 16; ++i)
        Usertext[i]->clear();
    txtAdres->clear();
    vullen_ = false;
    for (int i = 4; i <= 14; ++i)
        zetVeld(i, false, true, false);
    for (int i : {17, 18})
        zetVeld(i, true, true, false);
    if (s_.BTWOptie)
        Usercombo0->setEnabled(false);
    relatie_.reset();
}

void frmFakturering::BlokkeerInvoer()
{
    geblokkeerd_ = true;
    ZetUit(ZoekText);
    for (auto& [i, e] : Usertext)
        ZetUit(e);
    ZetUit(Usercombo0);
    cmdOK->setEnabled(false);
}

void frmFakturering::toonLijst(const std::vector<tabellen::RelatieRegel>& r)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(r.size());
    for (const tabellen::RelatieRegel& x : r)
        rijen.push_back({.cellen = {LijstWaarde::tekst(x.relnr), LijstWaarde::tekst(x.bedrijfsnaam.trimmed())}, .tag = x.relnr});
    algemeen->zetKolomKop(0, QStringLiteral("Relnr."));
    algemeen->zetKolomKop(1, QStringLiteral("Naam"));
    algemeen->zet(std::move(rijen));
    laatsteKlik_ = -1;
}

void frmFakturering::toonLijst(const std::vector<tabellen::ArtikelRegel>& r)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(r.size());
    for (const tabellen::ArtikelRegel& x : r)
        rijen.push_back({.cellen = {LijstWaarde::tekst(x.Artikelnummer), LijstWaarde::tekst(x.Omschrijving1.trimmed())},
                         .tag = x.Artikelnummer});
    // The one list shows relations or articles, each under its own heads.
    algemeen->zetKolomKop(0, QStringLiteral("Artnr."));
    algemeen->zetKolomKop(1, QStringLiteral("Omschrijving"));
    algemeen->zet(std::move(rijen));
    laatsteKlik_ = -1;
}

void frmFakturering::VulRelatieLijst() { toonLijst(tabellen::RelatieLijst(s_.database(), tabellen::RelatieIndex::PrimaryKey)); }

void frmFakturering::VulArtikelLijst() { toonLijst(tabellen::ArtikelLijst(s_.database(), tabellen::ArtikelIndex::PrimaryKey)); }

void frmFakturering::ToonRelatie(const tabellen::RelatieRij& r)
{
    relatie_ = r;
    for (int i = 4; i <= 9; ++i)
        zetVeld(i, true, true, false);
    for (int i = 10; i <= 14; ++i)
        zetVeld(i, true, false, true);
    kortingRegel();
    for (int i : {17, 18})
        Usertext[i]->setEnabled(!geblokkeerd_);
    if (s_.BTWOptie) {
        Usercombo0->setEnabled(!geblokkeerd_);
        ZetAchtergrond(Usercombo0, Knopvlak());
    }
    txtAdres->setPlainText(JoinVoorvoegsel(r.bedrijfsnaam) + CrLf + JoinVoorvoegsel(r.BedrijfsKontakt) + CrLf
                           + JoinVoorvoegsel(r.Bedrijfsadres1) + Spatie + r.bedrijfshuisnr + CrLf
                           + FormatPostcode(r.Bedrijfspostkode) + Spatie + r.Bedrijfswoonplaats);
    zetTekst(3, r.relnr);
    zetTekst(4, GetCodeOmschrijving(CodeLijstPad(s_, QStringLiteral("relgrpkd.dat")), r.Relatiegroep).trimmed());
    zetTekst(5, r.KortingsPercentage.isEmpty()
                    ? QString()
                    : FormatGetal(s_, leadingNumber(r.KortingsPercentage), 2).value_or(QString()));
    zetTekst(6, FormatBedrag(s_, r.SALDO));
    zetTekst(7, FormatBedrag(s_, r.LIMIET));
    zetTekst(8, GetCodeOmschrijving(CodeLijstPad(s_, QStringLiteral("rayonkd.dat")), r.RayonKode).trimmed());
    zetTekst(9, GetCodeOmschrijving(CodeLijstPad(s_, QStringLiteral("vertkd.dat")), r.VertKode).trimmed());
}

void frmFakturering::ToonArtikel(const tabellen::ArtikelRij& a)
{
    for (int i = 11; i <= 14; ++i)
        Usertext[i]->setReadOnly(false);
    for (int i : {17, 18})
        zetVeld(i, Usertext[i]->isEnabled(), true, false);
    for (int i = 10; i <= 14; ++i)
        ZetAchtergrond(Usertext[i], Venster());
    kortingRegel();
    zetTekst(10, a.Artikelnummer);
    zetTekst(11, a.Omschrijving1);
    zetBedrag(12, a.Verkoopprijs1);
    SetCodeComboValue(Usercombo0, a.BTWcode);
    prijsBewerkt_ = false;
    cmdOK->setEnabled(!geblokkeerd_);
    algemeen->leeg();
}

void frmFakturering::veldBinnen(int i, bool tab)
{
    QLineEdit* e = Usertext[i];
    if (vullen_)
        return;
    if (i == 1) {
        setKeyFilterMaxLengte(e, 12);
        // The shown date becomes its digits; digits (the focus back after a refusal) stay.
        if (!e->text().isEmpty() && !alleenCijfers(e->text()))
            zetTekst(1, ParseDatum(e->text()));
    } else if (i == 2) {
        algemeen->leeg();
    } else if (i == 3) {
        algemeen->leeg();
        VulRelatieLijst();
    } else if (i == 10) {
        algemeen->leeg();
        VulArtikelLijst();
        for (int j : {11, 12, 13, 14, 17, 18}) {
            Usertext[j]->setReadOnly(true);
            ZetAchtergrond(Usertext[j], Knopvlak());
        }
    }
    if (tab)
        e->selectAll();
}

std::optional<Weigering> frmFakturering::veldVerlaten(int i)
{
    QLineEdit* e = Usertext[i];
    if (!e->isEnabled())
        return std::nullopt;
    switch (i) {
    case 1:
        return datumVerlaten();
    case 3:
        return relatieVerlaten();
    case 10:
        return artikelVerlaten();
    case 12:
        if (!e->isReadOnly())
            zetBedrag(12, prijs());
        break;
    case 13:
        if (auto b = BedragenBijAantal(s_, prijs(), e->text()); b.regel)
            zetTekst(17, *b.regel);
        break;
    case 14:
        if (auto b = BedragenBijKorting(s_, prijs(), Usertext[13]->text(), e->text()); b.regel) {
            zetTekst(18, *b.korting);
            zetTekst(17, *b.regel);
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<Weigering> frmFakturering::datumVerlaten()
{
    QLineEdit* e = Usertext[1];
    // Left without having been entered (the first focus of the screen), it still shows its date.
    const QString t = alleenCijfers(e->text()) ? e->text() : ParseDatum(e->text());
    const DatumControle c = ControleerFaktureringDatum(s_, t);
    using U = DatumControle::Uitkomst;
    switch (c.uitkomst) {
    case U::Leeg:
        zetTekst(1, {});
        break;
    case U::Goed:
        zetTekst(1, c.tekst);
        break;
    case U::GeenCorrecteDatum:
        return Weigering{GeenCorrecteDatumTekst};
    case U::Onjuist:
        return Weigering{.melding = OnjuisteDatumMelding, .icoon = ui::vbCritical, .titel = ProductNaam, .legen = {-1}};
    }
    return std::nullopt;
}

std::optional<Weigering> frmFakturering::relatieVerlaten()
{
    LijstSoort = 0;
    const RelatieOpzoeking r = ZoekFaktureringRelatie(s_, Usertext[3]->text());
    if (r.soort == RelatieZoeksoort::Geen)
        return std::nullopt;
    algemeen->leeg();
    if (r.soort == RelatieZoeksoort::Nummer) {
        if (r.relatie) {
            const bool wasOpen = Usertext[10]->isEnabled();
            ToonRelatie(*r.relatie);
            zetPrintKnop(false);
            if (!wasOpen)
                naarArtikelNaTab();
        } else {
            return Weigering{OnbekendRelatienummerTekst, ui::vbCritical, ProductNaam};
        }
        return std::nullopt;
    }
    toonLijst(r.treffers);
    if (r.relatie) {
        const bool wasOpen = Usertext[10]->isEnabled();
        ToonRelatie(*r.relatie);
        if (!wasOpen)
            naarArtikelNaTab();
    } else {
        zetTekst(3, {});
    }
    return std::nullopt;
}

void frmFakturering::naarArtikelNaTab()
{
    // The Tab that left the relation field passed the article field, which opens only once the
    // relation is shown; the focus goes on there, as the tab order says.
    if (regels_->verlaatReden() != Qt::TabFocusReason || !Usertext[10]->isEnabled())
        return;
    QTimer::singleShot(0, Usertext[10], [e = Usertext[10]] {
        if (e->isEnabled() && QApplication::focusWidget() != e)
            e->setFocus(Qt::TabFocusReason);
    });
}

std::optional<Weigering> frmFakturering::artikelVerlaten()
{
    LijstSoort = 1;
    const ArtikelOpzoeking a = ZoekFaktureringArtikel(s_, Usertext[10]->text());
    if (a.soort == ArtikelZoeksoort::Geen)
        return std::nullopt;
    if (a.soort == ArtikelZoeksoort::Vrij) {
        cmdOK->setEnabled(!geblokkeerd_);
        zetTekst(11, {});
        zetVeld(11, Usertext[11]->isEnabled(), false, true);
        for (int i : {12, 13, 14, 17, 18}) {
            zetTekst(i, {});
            Usertext[i]->setReadOnly(true);
            ZetAchtergrond(Usertext[i], Knopvlak());
        }
        if (s_.BTWOptie)
            Usercombo0->setCurrentIndex(-1);
        return std::nullopt;
    }
    for (int i = 11; i <= 14; ++i)
        ZetAchtergrond(Usertext[i], Venster());
    for (int i : {17, 18})
        ZetAchtergrond(Usertext[i], Knopvlak());
    algemeen->leeg();
    if (a.soort == ArtikelZoeksoort::Nummer) {
        if (a.artikel) {
            ToonArtikel(*a.artikel);
            zetPrintKnop(false);
        } else {
            return Weigering{OnbekendArtikelnummerTekst, ui::vbCritical, ProductNaam};
        }
        return std::nullopt;
    }
    toonLijst(a.treffers);
    if (a.artikel) {
        ToonArtikel(*a.artikel);
        toonLijst(a.treffers);
        return std::nullopt;
    }
    if (a.alle) {
        zetTekst(10, {});
    } else {
        for (int i : {10, 11, 12, 13, 14, 17, 18})
            zetTekst(i, {});
        Usercombo0->setCurrentIndex(-1);
        cmdOK->setEnabled(false);
    }
    return Weigering{}; // the focus stays, the list shown
}

void frmFakturering::lvwAlgemeen_Click()
{
    if (algemeen->aantal() == 0)
        return;
    SetBusyPointer();
    if (HuidigeRijGeselecteerd(lvwAlgemeen))
        laatsteKlik_ = lvwAlgemeen->currentIndex().row();
    if (laatsteKlik_ >= 0 && laatsteKlik_ < algemeen->aantal()) {
        const QString tag = algemeen->rij(laatsteKlik_).tag;
        if (LijstSoort == 0) {
            if (auto r = tabellen::LeesRelatie(s_.database(), tag))
                ToonRelatie(*r);
        } else if (auto a = tabellen::LeesArtikel(s_.database(), tag)) {
            ToonArtikel(*a);
        }
    }
    SetDefaultPointer();
}

void frmFakturering::cmdOK_Click()
{
    const RegelControle c = ControleerFaktuurRegel(
        s_, {Usertext[1]->text(), Usertext[3]->text(), Usertext[10]->text(), Usertext[13]->text(), Usertext[14]->text()});
    if (c.weigering) {
        s_.MsgBox(c.weigering->melding, c.weigering->icoon, s_.MeldingTitel, this);
        if (c.weigering->veld >= 0)
            Usertext[c.weigering->veld]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (c.nietsDoen)
        return;
    // A price taken back unchanged already excludes VAT.
    if (Usercombo0->currentIndex() >= 0 && (!WijzigModus || prijsBewerkt_))
        if (const std::optional<Currency> exclusief = PrijsExclusief(prijs(), Usercombo0->currentText()))
            zetBedrag(12, *exclusief);
    cmdOK->setEnabled(false);
    faktuurregels->leeg();
    BewaarFaktuurRegel(c.artikel);
    ZoekText->clear();
    ZoekText->setEnabled(!geblokkeerd_);
    for (int i = 10; i <= 14; ++i) {
        zetTekst(i, {});
        Usertext[i]->setReadOnly(false);
    }
    kortingRegel();
    for (int i : {17, 18}) {
        zetTekst(i, {});
        Usertext[i]->setReadOnly(true);
    }
    Usercombo0->setCurrentIndex(-1);
    vullen_ = true;
    for (int i = 0; i <= 9; ++i)
        Usertext[i]->setEnabled(false);
    vullen_ = false;
    zetPrintKnop(true);
    Usertext[10]->setFocus(Qt::OtherFocusReason);
}

void frmFakturering::BewaarFaktuurRegel(const std::optional<tabellen::ArtikelRij>& artikel)
{
    const int standaard = WijzigModus ? wijzigBtw_ : (artikel ? artikel->BTWcode : -1);
    const int btw = GetCodeComboValue(Usercombo0, standaard);
    WerkRegel r = MaakWerkRegel(s_, {ordernr(), Usertext[2]->text(), Usertext[1]->text(), Usertext[3]->text()},
                                      Usertext[10]->text(), Usertext[11]->text(), prijs(),
                                      Usertext[13]->text(), Usertext[14]->text(), btw, artikel, relatie_);
    r.Eigenaar = eigenaar();
    if (WijzigModus)
        WijzigWerkRegel(s_.database(), wijzigRowid_, r);
    else
        VoegWerkRegelToe(s_.database(), r);
    ToonFaktuurRegels();
    WijzigModus = false;
}

void frmFakturering::ToonFaktuurRegels()
{
    const std::vector<WerkRegel> rijen = LeesWerkRegels(s_.database(), ordernr(), eigenaar());
    if (rijen.empty())
        return;
    const FaktuurRegelsLijst l = BouwFaktuurRegels(s_, rijen, codes_);
    std::vector<LijstRij> lijst;
    for (const FaktuurRegelsLijst::Regel& r : l.regels) {
        LijstRij rij;
        for (const QString& k : r.kolommen)
            rij.cellen.push_back(LijstWaarde::tekst(k));
        rij.id = r.rowid;
        lijst.push_back(std::move(rij));
    }
    faktuurregels->zet(std::move(lijst));
    zetTekst(2, l.referentie);
    zetTekst(15, l.korting);
    zetTekst(16, l.totaal);
    if (Usertext[3]->text().isEmpty())
        if (auto r = tabellen::LeesRelatie(s_.database(), l.relnr))
            ToonRelatie(*r);
    WijzigModus = false;
    if (!l.relnr.trimmed().isEmpty())
        zetPrintKnop(true);
}

void frmFakturering::lvwFaktuurregels_Click()
{
    if (faktuurregels->aantal() == 0 || !HuidigeRijGeselecteerd(lvwFaktuurregels))
        return;
    for (int i = 10; i <= 14; ++i)
        Usertext[i]->setReadOnly(false);
    kortingRegel();
    const auto r = LeesWerkRegel(s_.database(), ordernr(), eigenaar(),
                                 faktuurregels->rij(lvwFaktuurregels->currentIndex().row()).id);
    if (!r)
        return;
    zetTekst(10, r->Artnr);
    zetTekst(11, r->Omschrijving1);
    zetBedrag(12, r->VerkoopPrijs);
    zetTekst(13, QString::number(r->Aantal));
    zetTekst(14, r->KortingPercentage);
    SetCodeComboValue(Usercombo0, r->BTWcode);
    zetTekst(17, VastBedrag(s_, r->Aantal * r->VerkoopPrijs.toDouble()));
    if (auto b = BedragenBijKorting(s_, prijs(), Usertext[13]->text(), Usertext[14]->text()); b.regel) {
        zetTekst(18, *b.korting);
        zetTekst(17, *b.regel);
    }
    cmdOK->setEnabled(!geblokkeerd_);
    WijzigModus = true;
    wijzigRowid_ = r->rowid;
    wijzigBtw_ = r->BTWcode;
    prijsBewerkt_ = false;
}

void frmFakturering::chkEigenFaktuur_Click(bool aan)
{
    EigenLayout = aan;
    Label3->setText(aan ? EigenLayoutTitel : StandaardLayoutTitel);
}

void frmFakturering::cmdExecute_Click()
{
    if (!HeeftWerkRegels(s_.database(), ordernr(), eigenaar())) {
        s_.MsgBox(GeenEigenRegelsTekst, ui::vbInformation, s_.MeldingTitel, this);
        return;
    }
    cmdExecute->setEnabled(false);
    const FaktuurAanvraag a{HuidigFaktuurNr, eigenaar(),     Usertext[1]->text(), Usertext[2]->text(),
                            Usertext[3]->text(), BTWPercentages, EigenLayout,         FaktuurKop};
    SetBusyPointer();
    const FaktureringUitkomst u = Faktureren(s_, a, this);
    SetDefaultPointer();
    using S = FaktureringUitkomst::Soort;
    switch (u.soort) {
    case S::NietsTeDoen:
        s_.MsgBox(GeenEigenRegelsTekst, ui::vbInformation, s_.MeldingTitel, this);
        zetPrintKnop(true);
        break;
    case S::Afgebroken:
        zetPrintKnop(true);
        break;
    case S::Geweigerd:
        s_.MsgBox(u.melding, ui::vbExclamation, s_.MeldingTitel, this);
        zetPrintKnop(true);
        break;
    case S::Mislukt:
        s_.MsgBox(u.melding, ui::vbCritical, s_.MeldingTitel, this);
        zetPrintKnop(true);
        break;
    case S::GeboektNietGedrukt:
        s_.MsgBox(u.melding, ui::vbExclamation, s_.MeldingTitel, this);
        VolgendeFaktuur(u.nummer);
        break;
    case S::Geboekt:
        VolgendeFaktuur(u.nummer);
        break;
    }
}

void frmFakturering::VolgendeFaktuur(std::int64_t faktnr)
{
    cmdOK->setEnabled(false);
    WijzigModus = false;
    faktuurregels->leeg();
    algemeen->leeg();
    vullen_ = true;
    for (int i = 2; i <= 18; ++i)
        Usertext[i]->clear();
    txtAdres->clear();
    vullen_ = false;
    relatie_.reset();
    for (int i = 1; i <= 3; ++i)
        zetVeld(i, true, false, true);
    for (int i = 4; i <= 16; ++i)
        zetVeld(i, false, true, false);
    if (s_.BTWOptie)
        Usercombo0->setEnabled(false);
    HuidigFaktuurNr = werknummer(faktnr + 1);
    Usertext[0]->setEnabled(true);
    zetTekst(0, ordernr());
    zetTekst(1, FormatDatum(VoorgesteldeBoekdatum(s_)));
    zetPrintKnop(false);
}

void frmFakturering::cmdClose_Click()
{
    VerwijderWerkRegels(s_.database(), ordernr(), eigenaar());
    QDialog::reject();
}

void frmFakturering::reject()
{
    handel("cmdClose_Click", [this] { cmdClose_Click(); });
}

} // namespace tv::invoicing
