/*
 * Maintains article records: browsing, adding, changing and deleting them. One list serves two
 * purposes, told apart by lijstModus: it holds articles to open, or ledger accounts to assign to
 * the article in the panel. Picking an article reads it from the database, opens the panel and
 * fills it; saving, deleting and cancelling refill the list and lock the panel again. NieuwRecord
 * and getoond_ together decide whether a save inserts or updates, so they must change together.
 * While code fills the fields, vullen_ is set, which the field rules can ask for.
 */
#include "invoicing/frmArtikelen.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/ComboVulling.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Lookups.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/BTWKoderingen.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Tellingen.h"
#include "invoicing/Fakturering.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;

namespace {

// The fields a person types into, in the order of the panel (the group and the VAT list stand
// between them).
constexpr int Typvelden[] = {VeldArtikelnummer, VeldOmschrijving1, VeldOmschrijving2, VeldEenheid, VeldInkoopprijs,
                             VeldVerkoopprijs1, VeldVerkoopprijs2, VeldPrijsPer, VeldVoorraad};
// The fields that only show.
constexpr int Toonvelden[] = {VeldRekeningOmschrijving, VeldVoorraadWaarde, VeldGrootboek, VeldOmzet,
                              VeldMarge, VeldMargePercentage, VeldMutatiedatum};

} // namespace

// bouw must come first: laden fills, locks and disables the widgets it makes.
frmArtikelen::frmArtikelen(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel_(s, this, QStringLiteral("Artikelbeheer"))
{
    Wachtpointer wacht;
    bouw();
    handel_("Form_Load", [this] { laden(); });
}

frmArtikelen::~frmArtikelen() = default;

// Creates the widgets, lays them out and then ties the rules and handlers to them. Usertext is
// keyed by the Veld numbers, through which the rest of the class reaches the fields.
void frmArtikelen::bouw()
{
    setObjectName(QStringLiteral("frmArtikelen"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Onderhoud artikelgegevens"));
    auto* midden = new QHBoxLayout;
    hoofd->addLayout(midden, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(VetLabel(this, QStringLiteral("Aanwezige artikelen")));
    artikelen = new RapportLijstModel(
        s_, {{QStringLiteral("Artnr."), 800}, {.kop = QStringLiteral("Omschrijving"), .breedte = 2190 - s_.ScrollbalkBreedte, .naarInhoud = true}},
        this);
    lvwArtikelen = NieuweLijst(this, "lvwArtikelen", artikelen);
    links->addWidget(lvwArtikelen, 1);
    ZoekText = Zoekvak(this, links);
    ZoekNaarLijst(ZoekText, lvwArtikelen);
    midden->addLayout(links);

    for (int i = 0; i <= VeldMargePercentage; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext[i] = e;
    }
    // The change date has a key apart from the numbered run above, so the loops that clear fields
    // up to VeldMargePercentage leave its text alone.
    Usertext[VeldMutatiedatum] = new QLineEdit(this);
    Usertext[VeldMutatiedatum]->setObjectName(QStringLiteral("Usertext30"));
    for (int i = 0; i < 2; ++i) {
        Usercombo[std::size_t(i)] = new VergrendelCombo(this);
        Usercombo[std::size_t(i)]->setObjectName(QStringLiteral("Usercombo%1").arg(i));
    }
    cmdGrootboek = new QToolButton(this);
    cmdGrootboek->setObjectName(QStringLiteral("cmdGrootboek"));
    cmdGrootboek->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdGrootboek->setToolTip(QStringLiteral("Rekeningschema"));

    auto label = [&](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    auto* paneel = new QVBoxLayout;
    paneel->addWidget(VetLabel(this, QStringLiteral("Artikelgegevens")));
    auto* g = new QGridLayout;
    int rij = 0;
    // Puts label and field on the same grid row and moves `rij` on once. The ledger account below
    // does this by hand, as its field shares the cell with a button.
    auto regel = [&](const char* t, QWidget* w) {
        g->addWidget(label(t), rij, 0);
        g->addWidget(w, rij++, 1);
    };
    regel("Artikelnr.:", Usertext[VeldArtikelnummer]);
    regel("Omschrijving:", Usertext[VeldOmschrijving1]);
    regel("Omschrijving:", Usertext[VeldOmschrijving2]);
    regel("Artikelgrp:", Usercombo[0]);
    regel("Eenheid:", Usertext[VeldEenheid]);
    regel("Inkoopprijs:", Usertext[VeldInkoopprijs]);
    regel("Verkoopprijs-1:", Usertext[VeldVerkoopprijs1]);
    regel("Verkoopprijs-2:", Usertext[VeldVerkoopprijs2]);
    regel("Prijs per:", Usertext[VeldPrijsPer]);
    regel("BTW-%:", Usercombo[1]);
    regel("Voorraad:", Usertext[VeldVoorraad]);
    auto* rek = new QHBoxLayout;
    rek->addWidget(Usertext[VeldGrootboek]);
    rek->addWidget(cmdGrootboek);
    g->addWidget(label("Grb.reknr.:"), rij, 0);
    g->addLayout(rek, rij++, 1);
    regel("Omschrijving:", Usertext[VeldRekeningOmschrijving]);
    paneel->addLayout(g);
    paneel->addStretch();
    midden->addLayout(paneel, 1);

    auto* stat = new QVBoxLayout;
    auto* d = new QGridLayout;
    d->addWidget(label("Mutatiedatum:"), 0, 0);
    d->addWidget(Usertext[VeldMutatiedatum], 0, 1);
    stat->addLayout(d);
    stat->addWidget(VetLabel(this, QStringLiteral("Statistiekgegevens")));
    auto* st = new QGridLayout;
    st->addWidget(label("Omzetbedrag:"), 0, 0);
    st->addWidget(Usertext[VeldOmzet], 0, 1);
    st->addWidget(label("Margebedrag:"), 1, 0);
    st->addWidget(Usertext[VeldMarge], 1, 1);
    st->addWidget(label("Marge-%:"), 2, 0);
    st->addWidget(Usertext[VeldMargePercentage], 2, 1);
    st->addWidget(label("Vrd. waarde:"), 3, 0);
    st->addWidget(Usertext[VeldVoorraadWaarde], 3, 1);
    stat->addLayout(st);
    stat->addStretch();
    midden->addLayout(stat);

    auto* knoppen = new QVBoxLayout;
    cmdAdd = NieuweKnop(this, knoppen, "cmdAdd", QStringLiteral("&Toevoegen"));
    cmdSave = NieuweKnop(this, knoppen, "cmdSave", QStringLiteral("&Opslaan"));
    cmdDelete = NieuweKnop(this, knoppen, "cmdDelete", QStringLiteral("&Verwijderen"));
    cmdAnnuleren = NieuweKnop(this, knoppen, "cmdAnnuleren", QStringLiteral("&Annuleren"));
    knoppen->addSpacing(12);
    cmdOverzichtArtikelen = NieuweKnop(this, knoppen, "cmdOverzichtArtikelen", QStringLiteral("&Overzicht"));
    knoppen->addSpacing(12);
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Sluiten"));
    knoppen->addStretch();
    midden->addLayout(knoppen);

    // Key kinds and typing limits; the display fields are locked, right-aligned, no tab stops.
    installKeyFilter(s_, Usertext[VeldArtikelnummer], QStringLiteral("numeriek"), s_.PositiesArtnr);
    installKeyFilter(s_, Usertext[VeldOmschrijving1], QString(), 35);
    installKeyFilter(s_, Usertext[VeldOmschrijving2], QString(), 35);
    installKeyFilter(s_, Usertext[VeldEenheid], QString(), 10);
    installKeyFilter(s_, Usertext[VeldInkoopprijs], QStringLiteral("bedrag"));
    installKeyFilter(s_, Usertext[VeldVerkoopprijs1], QStringLiteral("bedrag"), 8);
    installKeyFilter(s_, Usertext[VeldVerkoopprijs2], QStringLiteral("bedrag"), 8);
    installKeyFilter(s_, Usertext[VeldPrijsPer], QStringLiteral("numeriek"), 5);
    installKeyFilter(s_, Usertext[VeldVoorraad], QStringLiteral("numeriek"), 6);
    installKeyFilter(s_, Usertext[VeldGrootboek], QString(), s_.PositiesGrbnr);
    // Read-only and without focus, so their text comes from code alone. The ledger account is
    // among them: it is filled from an article or by picking an account in the list, not by
    // typing.
    for (int i : Toonvelden) {
        QLineEdit* e = Usertext[i];
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ZetAchtergrond(e, Knopvlak());
    }
    for (int i : {int(VeldOmzet), int(VeldMarge), int(VeldMargePercentage)})
        ZetTekstkleur(Usertext[i], Qt::red);
    ZetAchtergrond(Usertext[VeldMutatiedatum], QColor(255, 255, 192));
    // Minimum widths are measured from a sample text in the current font, plus 16 pixels, so they
    // follow the font size.
    const QFontMetrics maat(font());
    Usertext[VeldMutatiedatum]->setMinimumWidth(maat.horizontalAdvance(QStringLiteral("30 sep 2012")) + 16);
    for (int i : {int(VeldOmzet), int(VeldMarge), int(VeldMargePercentage), int(VeldVoorraadWaarde)})
        Usertext[i]->setMinimumWidth(maat.horizontalAdvance(QStringLiteral("9.999.999,99")) + 16);
    // "&Opslaan" and "&Overzicht" share one access key; Alt+O acts on the one that
    // is enabled and, when both are, moves between them.
    setProperty("gedeeldeToegangstoetsen", QStringLiteral("O"));
    for (int i : {int(VeldArtikelnummer), int(VeldEenheid), int(VeldInkoopprijs), int(VeldVerkoopprijs1), int(VeldVerkoopprijs2),
                  int(VeldPrijsPer), int(VeldVoorraad)})
        Usertext[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The tab order: number, descriptions, group, unit, prices, "Prijs per:", VAT, stock, account.
    // Set while every field still takes the focus: Qt leaves the order of a field without a
    // tab stop as it is, and a locked panel has none.
    QWidget* volgorde[] = {Usertext[VeldArtikelnummer], Usertext[VeldOmschrijving1], Usertext[VeldOmschrijving2], Usercombo[0],
                           Usertext[VeldEenheid], Usertext[VeldInkoopprijs], Usertext[VeldVerkoopprijs1],
                           Usertext[VeldVerkoopprijs2], Usertext[VeldPrijsPer], Usercombo[1], Usertext[VeldVoorraad], cmdGrootboek};
    for (std::size_t i = 1; i < std::size(volgorde); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);

    // The function passed along tells the rules whether the code itself is filling the fields at
    // that moment.
    regels_ = new Veldregels(s_, this, cmdClose, [this] { return vullen_; });
    regels_->bijVerlaten(Usertext[VeldArtikelnummer],
                         [this] { return handel_.check("Usertext_LostFocus", [this] { return nummerVerlaten(); }); });
    // A price never holds the user in its field: `w` stays empty, so the rule returns no refusal,
    // and prijsVerlaten just rewrites the text.
    for (int i : {int(VeldInkoopprijs), int(VeldVerkoopprijs1), int(VeldVerkoopprijs2)})
        regels_->bijVerlaten(Usertext[i], [this, i] {
            std::optional<Weigering> w;
            handel_("Usertext_LostFocus", [this, i] { prijsVerlaten(i); });
            return w;
        });
    // Arriving by Tab selects the whole text, so typing replaces it; arriving another way drops
    // the selection, so typing changes the text in place.
    for (int i : Typvelden) {
        QLineEdit* e = Usertext[i];
        regels_->bijBinnenkomst(e, [e](bool tab) {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        });
    }
    regels_->knop(cmdAdd, handel_.wikkel("cmdAdd_Click", [this] { cmdAdd_Click(); }));
    regels_->knop(cmdSave, handel_.wikkel("cmdSave_Click", [this] { cmdSave_Click(); }));
    regels_->knop(cmdDelete, handel_.wikkel("cmdDelete_Click", [this] { cmdDelete_Click(); }));
    regels_->knop(cmdAnnuleren, handel_.wikkel("cmdAnnuleren_Click", [this] { cmdAnnuleren_Click(); }));
    regels_->knop(cmdOverzichtArtikelen, handel_.wikkel("cmdOverzichtArtikelen_Click", [this] { cmdOverzichtArtikelen_Click(); }));
    regels_->knop(cmdGrootboek, handel_.wikkel("cmdGrootboek_Click", [this] { cmdGrootboek_Click(); }));
    regels_->knop(cmdClose, [this] { accept(); });
    BijKlikLos(lvwArtikelen, handel_.wikkel("lvwArtikelen_Click", [this] { lvwArtikelen_Click(); }));
    BijToetsLos(lvwArtikelen, handel_.wikkel("lvwArtikelen_KeyUp", [this] { lvwArtikelen_KeyUp(); }));
    connect(ZoekText, &QLineEdit::textChanged, this, handel_.wikkel("ZoekText_Change", [this] { ZoekText_Change(); }));
}

// Fills the two lists once and puts the screen in its resting state: article list filled, panel
// locked, today's date shown. Without ledger accounts the screen is switched off instead, and of
// its buttons only cmdClose still works.
void frmArtikelen::laden()
{
    FillCodeCombo(Usercombo[0], CodeLijstPad(s_, QStringLiteral("artgrpkd.dat")), 99, false);
    if (s_.BTWOptie) {
        std::vector<std::pair<QString, QVariant>> items;
        for (const BtwKeuze& k : BtwKeuzes(tabellen::LeesBTWKoderingen(s_.database())))
            items.emplace_back(k.tekst, k.code);
        ZetComboItems(Usercombo[1], items);
    }
    if (tabellen::HeeftRekeningen(s_.database())) {
        cmdGrootboek->setEnabled(false);
        LockArticlePanel();
        FillArticleList();
        cmdAnnuleren->setEnabled(false);
        // Set after the panel is locked, which does not clear the date.
        Usertext[VeldMutatiedatum]->setText(FormatDatum(Vandaag(s_)));
        cmdOverzichtArtikelen->setEnabled(true);
    } else {
        DisableArticleScreen();
    }
}

// A number without a text field gives null, where at() would throw. cmdSave_Click depends on this,
// as it passes on whatever field number a refusal names.
QWidget* frmArtikelen::veld(int i) const
{
    const auto it = Usertext.find(i);
    return it == Usertext.end() ? nullptr : it->second;
}

// The three switches are separate: `aan` enables the field, `wit` picks the background and `typen`
// allows editing and focus. With true, false, false, as ShowArticle uses for the number, the field
// is enabled but grey and cannot be edited.
void frmArtikelen::invoer(int i, bool aan, bool wit, bool typen)
{
    QLineEdit* e = Usertext.at(i);
    e->setEnabled(aan);
    e->setReadOnly(!typen);
    e->setFocusPolicy(typen ? Qt::StrongFocus : Qt::NoFocus);
    ZetAchtergrond(e, wit ? Venster() : Knopvlak());
}

void frmArtikelen::combo(int i, bool aan, bool wit)
{
    VergrendelCombo* c = Usercombo[std::size_t(i)];
    c->setEnabled(aan);
    ZetAchtergrond(c, wit ? Venster() : Knopvlak());
}

bool frmArtikelen::artikelenAanwezig() { return tabellen::HeeftArtikelen(s_.database()); }

void frmArtikelen::FillArticleList()
{
    toonArtikelen(tabellen::ArtikelLijst(s_.database(), tabellen::ArtikelIndex::PrimaryKey));
}

// Takes the full list as well as the matches of a number search. Heading, rows and lijstModus
// change together: the heading may still be that of the accounts, and a click is handled by
// lijstModus. The tag is the number kiesArtikel looks the article up by.
void frmArtikelen::toonArtikelen(const std::vector<tabellen::ArtikelRegel>& lijst)
{
    std::vector<LijstRij> rijen;
    for (const tabellen::ArtikelRegel& a : lijst)
        rijen.push_back({.cellen = {LijstWaarde::tekst(a.Artikelnummer), LijstWaarde::tekst(a.Omschrijving1.trimmed())},
                         .tag = a.Artikelnummer});
    artikelen->zetKolomKop(0, QStringLiteral("Artnr."));
    artikelen->zet(std::move(rijen));
    lijstModus = LijstModus::Artikelen;
}

// Replaces the articles in the same list by the accounts, without subtotal lines. The panel is not
// touched, so the article being edited stays open while an account is picked. The tag is the
// account number that kiesRekening looks up.
void frmArtikelen::FillAccountList()
{
    std::vector<LijstRij> rijen;
    tabellen::LeesRekeningNamen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder,
                                [&](tabellen::RekeningNaam&& r) {
                                    rijen.push_back({.cellen = {LijstWaarde::tekst(r.GrootboekReknr),
                                                                LijstWaarde::tekst(r.Omschrijving.trimmed())},
                                                     .tag = r.GrootboekReknr});
                                });
    // The list heads what it holds: account numbers, not article numbers.
    artikelen->zetKolomKop(0, QStringLiteral("Reknr."));
    artikelen->zet(std::move(rijen));
    lijstModus = LijstModus::Rekeningen;
}

// Empties the numbered text fields and makes the panel ready for typing, for a new article or for
// ShowArticle to fill. The two combo boxes keep their choice here; LockArticlePanel is what resets
// them.
void frmArtikelen::OpenArticlePanel()
{
    // A plain flag, not a counter. If one filling method called another, the inner one would reset
    // it and the outer one would go on filling with the flag off.
    vullen_ = true;
    for (QPushButton* b : {cmdDelete, cmdAnnuleren, cmdClose, cmdSave})
        b->setEnabled(true);
    cmdAdd->setEnabled(false);
    for (int i = 0; i <= VeldMargePercentage; ++i)
        Usertext[i]->clear();
    for (int i : Typvelden)
        invoer(i, true, true, true);
    // White like the typing fields, but not open to typing: its text belongs to the chosen
    // account.
    invoer(VeldRekeningOmschrijving, true, true, false);
    combo(0, true, true);
    // Without the VAT option the VAT list stays disabled and grey, even in an open panel.
    combo(1, s_.BTWOptie, s_.BTWOptie);
    for (int i : Toonvelden)
        Usertext[i]->setEnabled(true);
    vullen_ = false;
    // nummerVerlaten can call this while a leave check is running; the focus is then left where
    // the user is taking it.
    if (Usertext[VeldArtikelnummer]->isVisible() && !regels_->inCheck())
        Usertext[VeldArtikelnummer]->setFocus(Qt::OtherFocusReason);
}

// Clears and disables the fields up to VeldVoorraadWaarde, resets both combo boxes and leaves
// cmdAdd as the way to start a new article. The numbered fields past VeldVoorraadWaarde are not
// cleared here, which is why callers that leave an article run OpenArticlePanel first.
void frmArtikelen::LockArticlePanel()
{
    vullen_ = true;
    for (int i = 0; i <= VeldVoorraadWaarde; ++i) {
        Usertext[i]->clear();
        invoer(i, false, false, false);
    }
    for (int i = 0; i < 2; ++i) {
        Usercombo[std::size_t(i)]->setCurrentIndex(-1);
        combo(i, false, false);
    }
    for (QPushButton* b : {cmdDelete, cmdSave, cmdAnnuleren})
        b->setEnabled(false);
    cmdAdd->setEnabled(true);
    vullen_ = false;
}

// Goes further than LockArticlePanel: the list, the date field, cmdAdd and cmdOverzichtArtikelen
// are disabled too. Texts already in the fields stay. Nothing here enables anything, so a caller
// that wants part of the screen back must do so afterwards, as cmdAnnuleren_Click does.
void frmArtikelen::DisableArticleScreen()
{
    vullen_ = true;
    lvwArtikelen->setEnabled(false);
    for (int i = 0; i < 2; ++i) {
        Usercombo[std::size_t(i)]->setCurrentIndex(-1);
        combo(i, false, false);
    }
    for (auto& [i, e] : Usertext)
        invoer(i, false, false, false);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cmdOverzichtArtikelen, cmdDelete, cmdSave, cmdAnnuleren, cmdAdd, cmdGrootboek})
        b->setEnabled(false);
    vullen_ = false;
}

// Expects a panel just opened by OpenArticlePanel, since it sets the state of the number field
// alone and relies on the others being open already. It ends the new-article state, also when a
// typed number turned out to exist.
void frmArtikelen::ShowArticle(const tabellen::ArtikelRij& a)
{
    vullen_ = true;
    // The copy marks that an existing article is open, and its number is the key for saving and
    // deleting.
    getoond_ = a;
    cmdGrootboek->setEnabled(true);
    for (int i = VeldOmschrijving1; i <= VeldMargePercentage; ++i)
        if (i != VeldRekeningOmschrijving)
            Usertext[i]->clear();
    Usertext[VeldArtikelnummer]->setText(a.Artikelnummer);
    // The number of an existing article cannot be retyped. The read-only state also makes
    // nummerVerlaten skip its search.
    invoer(VeldArtikelnummer, true, false, false);
    Usertext[VeldOmschrijving1]->setText(a.Omschrijving1);
    Usertext[VeldOmschrijving2]->setText(a.Omschrijving2);
    SetCodeComboValue(Usercombo[0], a.Artikelgroep);
    Usertext[VeldEenheid]->setText(a.VerpEenheid);
    Usertext[VeldInkoopprijs]->setText(FormatBedrag(s_, a.Inkoopprijs));
    Usertext[VeldVerkoopprijs1]->setText(FormatBedrag(s_, a.Verkoopprijs1));
    Usertext[VeldVerkoopprijs2]->setText(FormatBedrag(s_, a.Verkoopprijs2));
    Usertext[VeldPrijsPer]->setText(PlatteTekst(s_, a.PrijsPer));
    if (s_.BTWOptie)
        SetCodeComboValue(Usercombo[1], a.BTWcode);
    // The stock text as first shown is kept, because WijzigingVan receives it at saving next to
    // the text then in the field.
    getoondeVoorraad_ = PlatteTekst(s_, a.VOORRAAD);
    Usertext[VeldVoorraad]->setText(getoondeVoorraad_);
    Usertext[VeldVoorraadWaarde]->setText(VoorraadWaardeTekst(s_, a));
    Usertext[VeldGrootboek]->setText(a.Grootboeknummer);
    Usertext[VeldOmzet]->setText(PlatteTekst(s_, a.omzetlopendjaar));
    Usertext[VeldMarge]->setText(PlatteTekst(s_, a.margelopendjaar));
    Usertext[VeldMargePercentage]->setText(MargePercentageTekst(a));
    Usertext[VeldMutatiedatum]->setText(FormatDatum(a.MutatieDatum));
    Usertext[VeldRekeningOmschrijving]->setText(tabellen::RekeningOmschrijving(s_.database(), a.Grootboeknummer));
    NieuwRecord = false;
    cmdAdd->setEnabled(false);
    for (QPushButton* b : {cmdSave, cmdDelete, cmdAnnuleren, cmdClose})
        b->setEnabled(true);
    vullen_ = false;
    Bijwerken();
}

// Opens the selected article in the panel. `bevriezen` holds back the painting of the window while
// the fields are emptied and refilled; a click asks for it, a key in the list does not.
void frmArtikelen::kiesArtikel(bool bevriezen)
{
    const int r = HuidigeRij(lvwArtikelen);
    if (r < 0 || !HuidigeRijGeselecteerd(lvwArtikelen))
        return;
    // Counted from 1, so that 0 can mean no earlier choice: the first row is stored as 1, and
    // SaveArticle subtracts 1 again.
    VorigeSelectie = r + 1;
    // Read again by number, not taken from the list, which may be older than the database. If the
    // article is gone, the panel stays as it was.
    const auto a = tabellen::LeesArtikel(s_.database(), artikelen->rij(r).tag);
    if (!a)
        return;
    Wachtpointer wacht;
    if (bevriezen)
        LockWindow(this);
    OpenArticlePanel();
    ShowArticle(*a);
    if (bevriezen)
        LockWindow(nullptr);
}

// The same click opens an article or assigns an account, depending on what the list holds at that
// moment.
void frmArtikelen::lvwArtikelen_Click()
{
    if (!lvwArtikelen->isEnabled() || artikelen->aantal() == 0)
        return;
    if (lijstModus == LijstModus::Artikelen) {
        kiesArtikel(true);
        return;
    }
    kiesRekening();
}

// Puts the account in the panel only; the article in the database changes at saving.
void frmArtikelen::kiesRekening()
{
    const int r = HuidigeRij(lvwArtikelen);
    if (r < 0 || !HuidigeRijGeselecteerd(lvwArtikelen))
        return;
    if (const auto rekening = tabellen::LeesRekening(s_.database(), artikelen->rij(r).tag)) {
        Usertext[VeldGrootboek]->setText(rekening->GrootboekReknr);
        Usertext[VeldRekeningOmschrijving]->setText(rekening->Omschrijving);
        // Forgets the list position of the article, so after saving no row is selected.
        VorigeSelectie = 0;
    }
}

void frmArtikelen::lvwArtikelen_KeyUp()
{
    if (artikelen->aantal() == 0)
        return;
    if (lijstModus == LijstModus::Artikelen)
        kiesArtikel(false);
    else
        kiesRekening(); // a key that moves to an account (End, Home, the arrows) picks it, as a click does
}

// The quick search selects the first entry of the list, article or account, that begins
// with the text; the entry is taken by a click or a key in the list.
void frmArtikelen::ZoekText_Change()
{
    if (artikelen->aantal() == 0)
        return;
    // Built from the rows on show, so the search serves articles and accounts alike and needs no
    // database read.
    std::vector<std::pair<QString, QString>> rijen;
    for (int i = 0; i < artikelen->aantal(); ++i)
        rijen.emplace_back(artikelen->tekst(i, 0), artikelen->tekst(i, 1));
    KiesRij(lvwArtikelen, ZoekInLijst(rijen, ZoekText->text()));
}

// Looks up what was typed as the number of a new article. It can turn the entry into editing an
// existing article, but it returns no refusal in any case, so the user can always leave the field.
// An existing article, a locked field or an empty text is passed over.
std::optional<Weigering> frmArtikelen::nummerVerlaten()
{
    QLineEdit* e = Usertext[VeldArtikelnummer];
    if (!NieuwRecord || e->isReadOnly() || e->text().isEmpty())
        return std::nullopt;
    // Emptied before the search, so for a new number the list stays empty until a save or cancel
    // refills it.
    artikelen->leeg();
    const ArtikelnummerOpzoeking o = ZoekArtikelnummer(s_.database(), e->text());
    using U = ArtikelnummerOpzoeking::Uitkomst;
    switch (o.uitkomst) {
    case U::Niets:
    case U::NieuwNummer:
        return std::nullopt;
    case U::Gevonden:
        if (!o.lijst.empty())
            toonArtikelen(o.lijst);
        // Same order as in kiesArtikel: opening empties the fields, so it must come before
        // showing.
        OpenArticlePanel();
        ShowArticle(*o.artikel);
        return std::nullopt;
    // The text matched descriptions, not a number. The matches go into the list to pick from, and
    // the field is emptied so the search text is not kept as an article number.
    case U::Omschrijving: {
        toonArtikelen(o.lijst);
        e->clear();
        return std::nullopt;
    }
    }
    return std::nullopt;
}

// Rewrites the price in the amount format. A text that gives no amount is replaced by a default
// Currency, so it does not stay in the field.
void frmArtikelen::prijsVerlaten(int veld)
{
    QLineEdit* e = Usertext[veld];
    if (e->isReadOnly())
        return;
    ToonBedrag(s_, e, VeldBedrag(s_, e).value_or(Currency()));
}

// Starts a new article in an empty panel dated today. Nothing is written before cmdSave; until
// then there is no record to delete, so cmdDelete is off.
void frmArtikelen::cmdAdd_Click()
{
    OpenArticlePanel();
    for (int i : {int(VeldArtikelnummer), int(VeldOmschrijving1)}) {
        invoer(i, true, true, true);
        Usertext[i]->clear();
    }
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cmdGrootboek, cmdSave, cmdAnnuleren, cmdClose})
        b->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdOverzichtArtikelen->setEnabled(false);
    Usertext[VeldMutatiedatum]->setText(FormatDatum(Vandaag(s_)));
    // Set together with dropping getoond_: SaveArticle looks at NieuwRecord first, and
    // cmdDelete_Click does nothing without getoond_.
    NieuwRecord = true;
    getoond_.reset();
    getoondeVoorraad_.clear();
    FocusTerug(Usertext[VeldArtikelnummer]);
}

// Takes a snapshot of the panel without changing it. Prices stay optional, so a text that gives no
// amount reaches ControleerArtikel as missing instead of as zero.
ArtikelPaneel frmArtikelen::paneel() const
{
    ArtikelPaneel p;
    p.nummer = Usertext.at(VeldArtikelnummer)->text();
    p.omschrijving1 = Usertext.at(VeldOmschrijving1)->text();
    p.omschrijving2 = Usertext.at(VeldOmschrijving2)->text();
    p.eenheid = Usertext.at(VeldEenheid)->text();
    p.inkoopprijs = VeldBedrag(s_, Usertext.at(VeldInkoopprijs));
    p.verkoopprijs1 = VeldBedrag(s_, Usertext.at(VeldVerkoopprijs1));
    p.verkoopprijs2 = VeldBedrag(s_, Usertext.at(VeldVerkoopprijs2));
    p.prijsPer = Usertext.at(VeldPrijsPer)->text();
    p.voorraad = Usertext.at(VeldVoorraad)->text();
    p.grootboek = Usertext.at(VeldGrootboek)->text();
    p.mutatiedatum = Usertext.at(VeldMutatiedatum)->text();
    // The value of the entry chosen; a red list (its stored code missing) has none until one is.
    p.groep = Usercombo[0]->currentIndex() < 0 ? -1 : Usercombo[0]->currentData().toInt();
    // -1 stands for no choice, and also for a session without the VAT option, whatever the list
    // holds.
    p.btw = s_.BTWOptie && Usercombo[1]->currentIndex() >= 0 ? Usercombo[1]->currentData().toInt() : -1;
    return p;
}

// Checks before anything is written. On a refusal the message is shown with the field it concerns,
// and the panel stays open with the input intact.
void frmArtikelen::cmdSave_Click()
{
    const ArtikelPaneel p = paneel();
    if (const auto w = ControleerArtikel(s_, p, s_.BTWOptie)) {
        ToonWeigering(s_, this, *w, veld(w->veld));
        return;
    }
    SaveArticle();
}

// Inserts when NieuwRecord is set, otherwise updates the article in getoond_, then returns the
// screen to its resting state. The panel is read anew here, so the method does not depend on the
// snapshot its caller checked.
void frmArtikelen::SaveArticle()
{
    const ArtikelPaneel p = paneel();
    if (NieuwRecord) {
        // If the number is already in use, the method stops before any state is reset: NieuwRecord
        // stays set and the user can save again under another number.
        if (VoegArtikelToe(s_.database(), NieuwArtikel(s_, p)) == ArtikelOpslag::NummerBestaat) {
            ToonWeigering(s_, this, {.melding = ArtikelnummerBestaatMelding, .veld = VeldArtikelnummer},
                          Usertext[VeldArtikelnummer]);
            return;
        }
    } else if (getoond_) {
        // The update goes by the number the article was read with. If the article has been deleted
        // meanwhile, the user is told and the code below still refills the list, which then no
        // longer shows it.
        if (WijzigArtikel(s_.database(), getoond_->Artikelnummer, WijzigingVan(s_, p, getoondeVoorraad_))
            == ArtikelOpslag::IntussenVerwijderd)
            s_.MsgBox(ArtikelIntussenVerwijderdMelding, ui::vbExclamation | ui::vbOKOnly, {}, this);
    }
    cmdGrootboek->setEnabled(false);
    FillArticleList();
    // With VorigeSelectie 3 this selects row 2, the third one. With 0, or a position past the end
    // of the refilled list, no row is selected.
    if (VorigeSelectie != 0 && VorigeSelectie <= artikelen->aantal())
        KiesRij(lvwArtikelen, VorigeSelectie - 1);
    else
        KiesRij(lvwArtikelen, -1);
    NieuwRecord = false;
    getoond_.reset();
    // Opening first looks needless but clears the statistics past VeldVoorraadWaarde, which
    // locking alone would leave on screen.
    OpenArticlePanel();
    LockArticlePanel();
    cmdOverzichtArtikelen->setEnabled(true);
}

// Works on the article in getoond_, not on the row selected in the list. An article that may not
// be deleted leaves the panel open; the other outcomes, answering No included, end with a refilled
// list and a locked panel.
void frmArtikelen::cmdDelete_Click()
{
    if (!getoond_)
        return;
    // Read afresh, so the decision rests on the present record and not on the copy taken when it
    // was opened.
    const auto a = tabellen::LeesArtikel(s_.database(), getoond_->Artikelnummer);
    if (a && !KanArtikelVerwijderen(*a)) {
        s_.MsgBox(ArtikelNietVerwijderbaarMelding, ui::vbInformation | ui::vbOKOnly, {}, this);
        return;
    }
    if (!a) {
        s_.MsgBox(ArtikelIntussenVerwijderdMelding, ui::vbExclamation | ui::vbOKOnly, {}, this);
    } else if (s_.MsgBox(ArtikelVerwijderVraag, ui::vbQuestion | ui::vbYesNo, {}, this) == ui::vbYes) {
        // The outcome is handled again because the record can change or disappear while the
        // question is on screen.
        switch (VerwijderArtikel(s_.database(), a->Artikelnummer)) {
        case ArtikelVerwijdering::Verwijderd:
            break;
        case ArtikelVerwijdering::LopendeGegevens:
            s_.MsgBox(ArtikelNietVerwijderbaarMelding, ui::vbInformation | ui::vbOKOnly, {}, this);
            break;
        case ArtikelVerwijdering::IntussenVerwijderd:
            s_.MsgBox(ArtikelIntussenVerwijderdMelding, ui::vbExclamation | ui::vbOKOnly, {}, this);
            break;
        }
    }
    FillArticleList();
    NieuwRecord = false;
    getoond_.reset();
    OpenArticlePanel();
    LockArticlePanel();
}

// Drops the entry without writing. What remains usable depends on whether the database holds
// articles at all.
void frmArtikelen::cmdAnnuleren_Click()
{
    NieuwRecord = false;
    getoond_.reset();
    if (artikelenAanwezig()) {
        FillArticleList();
        OpenArticlePanel();
        LockArticlePanel();
        cmdOverzichtArtikelen->setEnabled(true);
        cmdGrootboek->setEnabled(false);
    } else {
        artikelen->leeg();
        // Disables everything first, then gives back the list and cmdAdd, so that a first article
        // can still be entered.
        DisableArticleScreen();
        lvwArtikelen->setEnabled(true);
        cmdGrootboek->setEnabled(false);
        cmdAdd->setEnabled(true);
    }
}

// Opens the selection screen of the overviews. After it returns, an article still open in the
// panel is let go without saving, and the list is read again.
void frmArtikelen::cmdOverzichtArtikelen_Click()
{
    s_.openForm(QStringLiteral("frmArtikelenOverzicht"), this);
    artikelen->leeg();
    NieuwRecord = false;
    getoond_.reset();
    OpenArticlePanel();
    LockArticlePanel();
    FillArticleList();
    cmdAnnuleren->setEnabled(false);
    cmdGrootboek->setEnabled(false);
}

// From here a pick in the list goes to kiesRekening, until a method that shows articles sets
// lijstModus back.
void frmArtikelen::cmdGrootboek_Click() { FillAccountList(); }

// The screen lives on the stack: exec keeps this function waiting until the dialog closes, after
// which it is destroyed.
void OpenFrmArtikelen(Session& s, QWidget* parent)
{
    frmArtikelen f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
