/*
 * Lets one payment line be corrected on a copy in the fields and writes it back in a single step
 * at the end. The line comes from one of two list screens through a Detailregel, and Form_Load
 * spreads it over the fields. One list view serves accounts, relations and open invoices in turn;
 * lijstSoort_ tells which it holds and RegelIndex which row was chosen, and choosing a row fills
 * the fields. rekeningSleutel_ and relatieSleutel_ keep the database key beside the shown text, so
 * every path that changes those fields must change them too. cmdChange_Click gathers it all, has
 * it judged and writes.
 */
#include "banking/frmTelebankDetail.h"

#include "banking/Detailregel.h"
#include "banking/Telebanklijst.h"
#include "banking/Telebankregel.h"
#include "banking/Verrekening.h"
#include "banking/frmGMUverkeer.h"
#include "banking/frmTelebanking.h"
#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Snelzoeken.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "common/tabellen/OpenstaandePosten.h"
#include "common/tabellen/Rekeningen.h"
#include "common/tabellen/Relaties.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/ui/Ui.h"

#include <QtGui/QKeyEvent>
#include <memory>
#include <optional>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::banking {

using namespace tv::common;
using V = DetailVeld;

namespace {

// The fields that only show.
constexpr int AlleenTonen[] = {V::Lijstnummer, V::Koppeling, V::Bedrag,  V::DebetCredit,         V::Valutadatum,
                               V::Tegenrekening, V::Factuur, V::Openstaand, V::RekeningOmschrijving};
// These fields get the entry rule in bouw. Four of them, the account, the booking date, the
// relation and the bank number, also get a check on leaving.
constexpr int Bewerkbaar[] = {V::Rekening, V::Boekdatum, V::Relatie, V::Omschrijving, V::Bankrekening, V::Postbank};

// The columns of the three search lists; the last one less a scroll bar.
// The cells of a row of the relation list: the number and the name as shown, then the stored
// values its other columns are made of when they are shown.
enum RelatieCel { RelNr, RelNaam, RelAdres, RelHuisnr, RelPostkode, RelWoonplaats, RelBankNr, RelPostbankNr };

// Reserves the full length at once, so a join takes one allocation: Dorpsstraat and 12 need 11 + 1
// + 2 = 14 characters. This counts because it runs for each cell shown.
QString MetSpatie(QStringView a, QStringView b)
{
    QString t;
    t.reserve(a.size() + 1 + b.size());
    t += a;
    t += u' ';
    t += b;
    return t;
}

// The cells are stored in the order of RelatieCel, so VulRelatieLijst must push them in that same
// order.
const QString& Cel(const LijstRij& r, RelatieCel c) { return r.cellen[std::size_t(c)].alsTekst(); }

// Made from the row at the moment of showing, so a long relation list doesn't carry a second copy
// of each address.
QString RelatieAdres(const LijstRij& r)
{
    return MetSpatie(QStringView(Cel(r, RelAdres)).trimmed(), QStringView(Cel(r, RelHuisnr)).trimmed());
}
QString RelatieWoonplaats(const LijstRij& r)
{
    return MetSpatie(FormatPostcode(Cel(r, RelPostkode).trimmed()), QStringView(Cel(r, RelWoonplaats)).trimmed());
}
QString RelatieBankNr(const LijstRij& r) { return ToonBankrekening(Cel(r, RelBankNr)); }
QString RelatiePostbankNr(const LijstRij& r) { return ToonBankrekening(Cel(r, RelPostbankNr), OudNummer::Giro); }

// Gives the columns for list 0 (accounts), 1 (relations) or otherwise invoices. The order of the
// columns is fixed by other code: toonRij reads the relation from column 0 of the invoices, and
// SelecteerFactuur the invoice number from cell 1.
std::vector<LijstKolom> ZoekKolommen(const Session& s, int soort)
{
    // The last two flags are alignment to the right and sorting by value instead of by shown text,
    // which dates and amounts need: as text, 100 would come before 20.
    auto k = [](const char* kop, int breedte, bool rechts = false, bool opWaarde = false) {
        return LijstKolom{QString::fromUtf8(kop), breedte, rechts, opWaarde};
    };
    std::vector<LijstKolom> l;
    if (soort == 0)
        l = {k("Nummer", 800), k("Omschrijving", 2500), k("Soort rekening", 2000)};
    else if (soort == 1) {
        l = {k("Relnr.", 800),       k("Naam", 2950),         k("Adres", 2250),
             k("Woonplaats", 2400), k("Bankrekening", 1250), k("Postbanknr.", 1250)};
        // A relation row has eight cells but six columns. Columns 0 and 1 show cells 0 and 1
        // directly; from column 2 on a function builds the text, because cell and column numbers
        // part ways there.
        l[2].uitRij = RelatieAdres;
        l[3].uitRij = RelatieWoonplaats;
        l[4].uitRij = RelatieBankNr;
        l[5].uitRij = RelatiePostbankNr;
    }
    else
        l = {k("Relnr.", 1250),           k("Factuurnr.", 1500, true),    k("Datum", 1250, true, true),
             k("Bedrag", 1250, true, true), k("Kenmerk", 3250, true), k("Reeds betaald", 1500, true, true)};
    // Room for the vertical scroll bar is taken from the last column: a width of 2000 with a bar
    // of 250 leaves 1750, so the columns still fit beside it.
    l.back().breedte -= s.ScrollbalkBreedte;
    return l;
}

QString Regels(const QStringList& l) { return l.join(u'\n'); }

} // namespace

// Walks up the parents until one of the two list screens gives a line, as the direct parent need
// not be that screen. Without a chosen line nothing opens. The dialog keeps a reference to the
// line, so regel has to outlive it, which the order of the two locals ensures.
void OpenFrmTelebankDetail(Session& s, QWidget* parent)
{
    std::unique_ptr<Detailregel> regel;
    for (QWidget* w = parent; w && !regel; w = w->parentWidget()) {
        if (auto* f = qobject_cast<frmTelebanking*>(w))
            regel = f->detailregel();
        else if (auto* g = qobject_cast<frmGMUverkeer*>(w))
            regel = g->detailregel();
    }
    if (!regel)
        return;
    frmTelebankDetail f(s, *regel, parent);
    f.exec();
}

frmTelebankDetail::frmTelebankDetail(Session& s, Detailregel& regel, QWidget* parent)
    : QDialog(parent), s_(s), regel_(regel), handel(s, this, QStringLiteral("TelebankDetail"))
{
    setObjectName(QStringLiteral("frmTelebankDetail"));
    setWindowTitle(ProductNaam);
    bouw();
    handel("Form_Load", [this] { Form_Load(); });
}

frmTelebankDetail::~frmTelebankDetail() = default;

// Builds the controls first and attaches the rules afterwards, because filters, entry rules and
// checks all need existing fields. The fields are made in one loop by index and placed later, so
// their index follows DetailVeld and not their place on the screen.
void frmTelebankDetail::bouw()
{
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Specificatie telebankregel"));

    for (std::size_t i = 0; i < Usertext.size(); ++i) {
        Usertext[i] = new QLineEdit(this);
        Usertext[i]->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext[i]->setFixedWidth(TwipsNaarPixels(this, 1700));
    }
    for (int i : AlleenTonen) {
        Usertext[std::size_t(i)]->setReadOnly(true);
        ZetAchtergrond(Usertext[std::size_t(i)], Kleuren::Knopvlak);
    }
    // These two replace the common width set in the loop above, so they have to come after it.
    Usertext[V::Omschrijving]->setFixedWidth(TwipsNaarPixels(this, 3400));
    Usertext[V::RekeningOmschrijving]->setFixedWidth(TwipsNaarPixels(this, 2600));
    for (int i : {V::Bedrag, V::Openstaand})
        Usertext[std::size_t(i)]->setAlignment(Qt::AlignRight);

    const std::array<QString, 3> tips{QStringLiteral(" Klik hier voor de lijst van beschikbare grootboekrekeningen... "),
                                      QStringLiteral(" Klik hier voor de lijst van beschikbare relaties... "),
                                      QStringLiteral(" Klik hier voor de lijst van openstaande fakturen... ")};
    for (std::size_t i = 0; i < cmdZoek.size(); ++i) {
        cmdZoek[i] = new QPushButton(QStringLiteral("..."), this);
        cmdZoek[i]->setObjectName(QStringLiteral("cmdZoek%1").arg(i));
        // In a dialog a push button is an auto-default by nature, and Enter in a field could then
        // open a search list.
        cmdZoek[i]->setAutoDefault(false);
        cmdZoek[i]->setToolTip(tips[i]);
        cmdZoek[i]->setFixedWidth(TwipsNaarPixels(this, 400));
    }

    auto label = [this](const QString& t) { return new QLabel(t, this); };
    auto* velden = new QHBoxLayout;
    hoofd->addLayout(velden);
    auto* links = new QGridLayout;
    velden->addLayout(links);
    const std::pair<int, const char*> linkerkolom[] = {
        {V::Lijstnummer, "Lijstnummer:"}, {V::Koppeling, "Koppeling:"},         {V::Bedrag, "Bedrag:"},
        {V::DebetCredit, "Debet/credit:"}, {V::Valutadatum, "Valutadatum:"},   {V::Tegenrekening, "Tegenrekening:"},
        {V::Boekdatum, "Boekdatum:"},      {V::Omschrijving, "Omschrijving:"}};
    // r counts the rows as they are placed. The eight pairs fill rows 0 to 7, after which r is 8
    // and the stretch goes to the empty row below them.
    int r = 0;
    for (const auto& [i, kop] : linkerkolom) {
        links->addWidget(label(QString::fromUtf8(kop)), r, 0);
        links->addWidget(Usertext[std::size_t(i)], r++, 1);
    }
    links->setRowStretch(r, 1);
    velden->addSpacing(TwipsNaarPixels(this, 300));

    auto* rechts = new QGridLayout;
    velden->addLayout(rechts, 1);
    rechts->addWidget(label(QStringLiteral("Grootboekreknr.:")), 0, 0);
    rechts->addWidget(Usertext[V::Rekening], 0, 1);
    rechts->addWidget(cmdZoek[0], 0, 2);
    rechts->addWidget(Usertext[V::RekeningOmschrijving], 0, 3);
    const std::pair<int, const char*> rechterkolom[] = {{V::Relatie, "Relatienr.:"},     {V::Bankrekening, "Bankreknr.:"},
                                                        {V::Postbank, "Postbanknr.:"},   {V::Openstaand, "Openstaand:"},
                                                        {V::Factuur, "Factuurnr.:"}};
    // Row 0 is already taken by the account, so the relation lands in row 1 and the invoice in row
    // 5. The search buttons below are set in rows 1 and 5 by hand and must move along when
    // rechterkolom changes.
    r = 1;
    for (const auto& [i, kop] : rechterkolom) {
        rechts->addWidget(label(QString::fromUtf8(kop)), r, 0);
        rechts->addWidget(Usertext[std::size_t(i)], r++, 1);
    }
    rechts->addWidget(cmdZoek[1], 1, 2);
    rechts->addWidget(cmdZoek[2], 5, 2);
    txtAdres = new QPlainTextEdit(this);
    txtAdres->setObjectName(QStringLiteral("txtAdres"));
    txtInformatie = new QPlainTextEdit(this);
    txtInformatie->setObjectName(QStringLiteral("txtInformatie"));
    for (QPlainTextEdit* e : {txtAdres, txtInformatie}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        ZetAchtergrond(e, Kleuren::Knopvlak);
        e->setMinimumWidth(TwipsNaarPixels(this, 3400));
    }
    txtAdres->setFixedHeight(TwipsNaarPixels(this, 1500));
    txtInformatie->setFixedHeight(TwipsNaarPixels(this, 800));
    // The address spans rows 1 to 4, beside the relation and its numbers, and the information text
    // starts at row 5, beside the invoice.
    rechts->addWidget(txtAdres, 1, 3, 4, 1);
    rechts->addWidget(txtInformatie, 5, 3, 2, 1);
    rechts->setColumnStretch(3, 1);

    auto* zoek = new QHBoxLayout;
    hoofd->addLayout(zoek);
    zoek->addWidget(label(QStringLiteral("Zoek naar:")));
    ZoekText = new QLineEdit(this);
    ZoekText->setObjectName(QStringLiteral("ZoekText"));
    ZoekText->setFixedWidth(TwipsNaarPixels(this, 3000));
    zoek->addWidget(ZoekText);
    zoek->addStretch(1);

    // Starts without columns; cmdZoek_Click gives it those of the list asked for.
    zoeklijst_ = new RapportLijstModel(s_, {}, this);
    lvwRekening = NieuweLijst(this, "lvwRekening", zoeklijst_);
    lvwRekening->setMinimumSize(TwipsNaarPixels(this, 10500), TwipsNaarPixels(this, 2800));
    hoofd->addWidget(lvwRekening, 1);
    // A child of the list view, so that it can lie over the rows; toonGeenFakturen sizes it at the
    // moment it is shown.
    pictGeenFakturen = new QFrame(lvwRekening);
    pictGeenFakturen->setObjectName(QStringLiteral("pictGeenFakturen"));
    pictGeenFakturen->setAutoFillBackground(true);
    auto* gl = new QVBoxLayout(pictGeenFakturen);
    auto* geen = new QLabel(GeenFakturenTekst, pictGeenFakturen);
    geen->setObjectName(QStringLiteral("lblGeenFakturen"));
    geen->setAlignment(Qt::AlignCenter);
    gl->addWidget(geen);
    pictGeenFakturen->hide();

    auto* knoppen = new QHBoxLayout;
    hoofd->addLayout(knoppen);
    knoppen->addStretch(1);
    cmdChange = NieuweKnop(this, knoppen, "cmdChange", QStringLiteral("&Mutatie aanbrengen..."));
    cmdClose = NieuweKnop(this, knoppen, "cmdClose", QStringLiteral("&Annuleren"));

    // The fields' kinds and typing limits (never a cut of a shown text), focus and leave rules.
    installKeyFilter(s_, Usertext[V::Rekening], QStringLiteral("numeriek"));
    installKeyFilter(s_, Usertext[V::Relatie], QStringLiteral("numeriek"));
    installKeyFilter(s_, Usertext[V::Boekdatum], QStringLiteral("datum/volledig"));
    installKeyFilter(s_, Usertext[V::Omschrijving], QString(), 30);
    installBankrekeningFilter(s_, Usertext[V::Bankrekening]);
    installBankrekeningFilter(s_, Usertext[V::Postbank]);
    installKeyFilter(s_, Usertext[V::Factuur], QString(), 12);
    installKeyFilter(s_, ZoekText, QString(), 30);
    // The description is watched for key presses, to know whether the user worked in it, and the
    // search field for the Down key. Both are handled in eventFilter.
    Usertext[V::Omschrijving]->installEventFilter(this);
    ZoekText->installEventFilter(this);

    regels_ = new Veldregels(s_, this, cmdClose);
    for (int i : Bewerkbaar)
        regels_->bijBinnenkomst(Usertext[std::size_t(i)], [this, i](bool tab) {
            handel("Usertext_GotFocus", [&] { Usertext_GotFocus(i, tab); });
        });
    regels_->bijBinnenkomst(ZoekText, [this](bool tab) {
        if (tab)
            ZoekText->selectAll();
        else
            ZoekText->deselect();
    });
    // One table of member functions ties each field to its check. A check returns a refusal or
    // nothing, and adding a field takes one more pair here.
    const std::pair<int, std::optional<Weigering> (frmTelebankDetail::*)()> checks[] = {{V::Rekening, &frmTelebankDetail::rekeningVerlaten},
                                                                    {V::Boekdatum, &frmTelebankDetail::datumVerlaten},
                                                                    {V::Relatie, &frmTelebankDetail::relatieVerlaten},
                                                                    {V::Bankrekening, &frmTelebankDetail::bankVerlaten}};
    for (const auto& [i, check] : checks)
        regels_->bijVerlaten(Usertext[std::size_t(i)],
                             [this, c = check] { return handel.check("Usertext_Validate", [&] { return (this->*c)(); }); });
    for (int i = 0; i < int(cmdZoek.size()); ++i)
        regels_->knop(cmdZoek[std::size_t(i)], [this, i] { handel("cmdZoek_Click", [&] { cmdZoek_Click(i); }); });
    regels_->knop(cmdChange, [this] { handel("cmdChange_Click", [this] { cmdChange_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { handel("cmdClose_Click", [this] { cmdClose_Click(); }); });
    connect(lvwRekening, &QTableView::clicked, this,
            [this] { handel("lvwRekening_ItemClick", [this] { lvwRekening_ItemClick(); }); });
    // The mouse and the keyboard have separate paths to the same choice: a click gives the clicked
    // signal, while moving by arrow keys is caught when the key is released.
    BijToetsLos(lvwRekening, [this] { handel("lvwRekening_KeyUp", [this] { lvwRekening_KeyUp(); }); });
    connect(ZoekText, &QLineEdit::textChanged, this, [this] { handel("ZoekText_Change", [this] { ZoekText_Change(); }); });
}

// Clears the handed-over dialog fields and the change flag before the line is shown, so nothing of
// an earlier detail remains. The typing limits follow the administration's number lengths.
void frmTelebankDetail::Form_Load()
{
    Wachtpointer wacht;
    SetFormLines(this);
    interpay_ = regel_.interpay();
    setKeyFilterMaxLengte(Usertext[V::Rekening], s_.PositiesGrbnr);
    setKeyFilterMaxLengte(Usertext[V::Relatie], s_.PositiesRelnr);
    for (int i = 0; i < DetailVeld::Aantal; ++i)
        s_.overdracht.DialoogVelden[std::size_t(i)].clear();
    OmschrijvingGewijzigd = false;

    db::Database& d = s_.database();
    // Both records are looked up here and handed to OpenDetail, which decides from them what each
    // field shows and which keys go with it.
    const auto rekening = DetailRekening(d, regel_.grootboek(), interpay_, s_.PositiesGrbnr);
    const auto relatie = DetailRelatie(d, regel_.relnr(), interpay_, s_.PositiesRelnr);
    const DetailOpening o = OpenDetail(s_, interpay_, regel_, rekening, relatie);
    for (int i = 0; i < DetailVeld::Aantal; ++i)
        zetVeld(i, o.veld[std::size_t(i)]);
    txtAdres->setPlainText(Regels(o.adres));
    txtInformatie->setPlainText(o.informatie);
    IsSubAdminRekening = o.isSubAdmin;
    // The keys are taken from the opening along with the texts. Without them the first write-back
    // would not know which records the shown numbers stand for.
    rekeningSleutel_ = o.rekening;
    relatieSleutel_ = o.relatie;
    // Other than for an Interpay line, the invoice list is filled at once and the line's own
    // invoice selected. An Interpay line opens without a filled list.
    if (!interpay_)
        SelecteerFactuur(veld(V::Factuur), true);
    lvwRekening->setFocus();
}

QString frmTelebankDetail::veld(int i) const { return Usertext[std::size_t(i)]->text(); }

// Setting a text leaves the cursor at its end, and a text wider than the field would then show its
// tail. Position 0 shows the beginning.
void frmTelebankDetail::zetVeld(int i, const QString& tekst)
{
    Usertext[std::size_t(i)]->setText(tekst);
    Usertext[std::size_t(i)]->setCursorPosition(0);
}

// Red marks what a choice from the list has put in. The leave checks don't call this, so typed
// values keep their colour.
void frmTelebankDetail::rood(std::initializer_list<QWidget*> velden)
{
    for (QWidget* w : velden)
        ZetTekstkleur(w, Kleuren::Rood);
}

// Empties everything that hangs on a relation, the invoice and the open amount included, and
// forgets the key. It serves an emptied relation number and an account that keeps no relations.
void frmTelebankDetail::wisRelatie()
{
    for (int i : {V::Relatie, V::Bankrekening, V::Postbank, V::Openstaand, V::Factuur})
        zetVeld(i, QString());
    txtAdres->clear();
    relatieSleutel_ = {};
}

// ---- the search lists

void frmTelebankDetail::cmdZoek_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    // The same list filled again keeps its sort; another list starts with its own columns.
    if (index != lijstSoort_)
        zoeklijst_->zetKolommen(ZoekKolommen(s_, index));
    // Set before the filling, so that the kind and the rows agree by the time a row can be chosen.
    lijstSoort_ = index;
    // The old row number belongs to the old rows. With -1, toonRij does nothing until a new row is
    // chosen.
    RegelIndex = -1;
    if (index == 0)
        VulRekeningLijst();
    else if (index == 1)
        VulRelatieLijst();
    else
        VulFactuurLijst();
    ZetKolomBreedtes(lvwRekening);
}

void frmTelebankDetail::VulRekeningLijst()
{
    toonGeenFakturen(false);
    std::vector<LijstRij> rijen;
    for (const tabellen::RekeningRij& r :
         tabellen::LeesRekeningen(s_.database(), tabellen::RekeningVolgorde::Nummer, tabellen::Subtotaalregels::Zonder)) {
        // Kinds 0 and 1 have a name; another value leaves the cell empty and the account is still
        // listed.
        const QString soort = r.SoortRek == 0   ? QStringLiteral("Balansrekening")
                              : r.SoortRek == 1 ? QStringLiteral("Verlies/winstrekening")
                                                : QString();
        // The tag is the key by which toonRij reads the account again, independent of the shown
        // cells and the sort.
        rijen.push_back({.cellen = {LijstWaarde::tekst(r.GrootboekReknr), LijstWaarde::tekst(r.Omschrijving.trimmed()),
                                    LijstWaarde::tekst(soort)},
                         .tag = r.GrootboekReknr});
    }
    zoeklijst_->zet(std::move(rijen));
}

void frmTelebankDetail::VulRelatieLijst()
{
    toonGeenFakturen(false);
    // Chooses the side of the relations. An Interpay line always takes the debtors; for others the
    // description of the account decides, so it must be filled before the list is asked for.
    const bool debiteuren = interpay_ || veld(V::RekeningOmschrijving).toLower().contains(u"debiteuren");
    // A row keeps the stored values: the address, place and bank columns are made of them only
    // when they are shown. The rows of the list before go first: their memory serves the new ones.
    zoeklijst_->leeg();
    std::vector<LijstRij> rijen;
    tabellen::RelatiesVanSoort(s_.database(), debiteuren ? 0 : 1, [&](tabellen::RelatieAdresRegel&& r) {
        LijstRij& rij = rijen.emplace_back();
        // The number is copied to the tag before the loop below moves r.relnr into a cell; turned
        // round, the tag would be taken from a string already moved away.
        rij.tag = r.relnr;
        r.bedrijfsnaam = std::move(r.bedrijfsnaam).trimmed();
        // Eight cells, one for each RelatieCel, so the row grows in a single allocation.
        rij.cellen.reserve(8);
        for (QString* t : {&r.relnr, &r.bedrijfsnaam, &r.Bedrijfsadres1, &r.bedrijfshuisnr, &r.Bedrijfspostkode,
                           &r.Bedrijfswoonplaats, &r.BankNr, &r.PostbankNr})
            rij.cellen.push_back(LijstWaarde::tekst(std::move(*t)));
    });
    zoeklijst_->zet(std::move(rijen));
}

// Fills the list with the relation's invoices, or with those of every relation when the relation
// field reads nee. For a return the paid items are listed instead of the open ones.
void frmTelebankDetail::VulFactuurLijst()
{
    const QString relatie = veld(V::Relatie).trimmed();
    // The open items of every relation can be many: the list reads them a page at a time.
    auto sleutel = std::make_shared<std::optional<QString>>();
    if (relatie != u"nee")
        *sleutel = relatieSleutel_.voor(relatie);
    // Stored in a member because HeeftOpenstaandeFactuur judges by it too. Without a relation key
    // it is false, and the open items are read.
    terug_ = TerugVoorRelatie(*sleutel);
    const auto keuze = terug_ ? tabellen::Postkeuze::Betaald : tabellen::Postkeuze::Open;
    auto na = std::make_shared<tabellen::OpenPostenPositie>();
    // Called again for each page of n rows. The position in na carries over from one call to the
    // next, so it has to start fresh with every filling, as it does here.
    zoeklijst_->zetInPaginas([this, sleutel, na, keuze](int n) {
        std::vector<LijstRij> rijen;
        for (tabellen::OpenstaandePostRegel& p :
             tabellen::OpenPostenNa(s_.database(), *sleutel ? &**sleutel : nullptr, *na, n, keuze))
            rijen.push_back({.cellen = {LijstWaarde::tekst(p.relnr), LijstWaarde::tekst(Rechts15(p.Faktuurnr)),
                                        LijstWaarde::datum(p.Faktuurdatum), LijstWaarde::bedrag(p.Faktuurbedrag),
                                        LijstWaarde::tekst(p.kenmerkLeeg ? QString() : RechtsIn(p.Betalingskenmerk.trimmed(), 32)),
                                        LijstWaarde::bedrag(p.bedragbetaald)},
                             .tag = p.Faktuurnr,
                             .id = p.rowid});
        return rijen;
    });
    toonGeenFakturen(zoeklijst_->aantal() == 0);
}

// Covers the list with the notice, leaving a rim so that the frame of the list stays visible: with
// a rim of 1 and a width of 700 the notice is 698 wide. The size is taken on showing, when the
// list has its layout.
void frmTelebankDetail::toonGeenFakturen(bool aan)
{
    if (aan) {
        const int rand = std::max(1, TwipsNaarPixels(this, 15));
        pictGeenFakturen->setGeometry(rand, rand, lvwRekening->width() - 2 * rand, lvwRekening->height() - 2 * rand);
        pictGeenFakturen->raise();
    }
    pictGeenFakturen->setVisible(aan);
}

// Selects the row with this invoice number. The rows already read are searched first, and further
// pages only if a query says that the number exists, so an unknown number doesn't pull in the
// whole table.
void frmTelebankDetail::SelecteerFactuur(const QString& faktuurnr, bool eerstVullen)
{
    if (eerstVullen)
        cmdZoek_Click(2);
    // Gives the first matching row from van on, or -1. The cell is padded by Rechts15 for
    // alignment, so it is trimmed before comparing.
    const auto vind = [&](int van) {
        for (int r = van; r < zoeklijst_->aantal(); ++r)
            if (QStringView(zoeklijst_->rij(r).cellen[1].alsTekst()).trimmed() == faktuurnr)
                return r;
        return -1;
    };
    int r = vind(0);
    // The rows not read yet are read only when an open item has the number at all.
    if (r < 0 && zoeklijst_->heeftMeer() && lijstSoort_ == 2) {
        const QString relatie = veld(V::Relatie).trimmed();
        // With nee in the relation field the list holds all relations, so an item of any relation
        // will do; otherwise the relation has to match as well.
        const bool bestaat = relatie == u"nee"
                                 ? tabellen::OpenstaandePostMetFaktuurnr(s_.database(), faktuurnr.trimmed()).has_value()
                                 : HeeftOpenstaandeFactuur(relatieSleutel_.voor(relatie), faktuurnr);
        // Each round adds a page and searches from the old row count: with 100 rows read, the next
        // search begins at row 100. It ends at a match or when no pages are left.
        while (bestaat && r < 0 && zoeklijst_->heeftMeer()) {
            const int van = zoeklijst_->aantal();
            zoeklijst_->leesVolgende();
            r = vind(van);
        }
    }
    KiesRij(lvwRekening, r);
}

// Relies on terug_, so it must have been set for this relation first, as VulFactuurLijst and
// cmdChange_Click do. For a return an item with 0 paid doesn't count, and one with 25 paid does.
bool frmTelebankDetail::HeeftOpenstaandeFactuur(const QString& relnr, const QString& faktuurnr) const
{
    const auto p = tabellen::OpenstaandePostVan(s_.database(), relnr, faktuurnr);
    // A return takes back of an item that was paid.
    return p && (!terug_ || p->bedragbetaald > Currency());
}

// Tells whether the line takes money back, judged from its debit or credit mark and the kind of
// relation. An Interpay line, a missing relation or an unknown one gives false.
bool frmTelebankDetail::TerugVoorRelatie(const std::optional<QString>& relnr) const
{
    if (interpay_ || !relnr)
        return false;
    const auto soort = tabellen::RelatieSoortVan(s_.database(), *relnr);
    const QString dc = regel_.kolom(Kol::DC).trimmed().toUpper();
    // A mark other than C or D, an empty one too, becomes Geen and is passed on as such instead of
    // being taken for either side.
    const Zijde zijde = dc == u"C" ? Zijde::Credit : dc == u"D" ? Zijde::Debet : Zijde::Geen;
    return soort && IsTerugboeking(zijde, *soort);
}

// Reads the chosen record afresh from the database instead of using the cells, and fills the
// fields that belong to this kind of list. It gives false when no row is chosen or the record
// can't be found any more.
bool frmTelebankDetail::toonRij()
{
    if (RegelIndex < 0 || RegelIndex >= zoeklijst_->aantal())
        return false;
    db::Database& d = s_.database();
    const QString sleutel = zoeklijst_->rij(RegelIndex).tag;
    if (lijstSoort_ == 0) {
        if (const auto r = tabellen::LeesRekening(d, sleutel)) {
            ToonRekening(*r);
            return true;
        }
    } else if (lijstSoort_ == 1) {
        if (const auto r = tabellen::LeesRelatie(d, sleutel)) {
            ToonRelatie(*r);
            return true;
        }
    } else if (lijstSoort_ == 2) {
        // Invoice numbers repeat between relations: the row's relation decides.
        if (const auto p = tabellen::OpenstaandePostVan(d, zoeklijst_->tekst(RegelIndex, 0), sleutel)) {
            ToonFactuur(*p);
            return true;
        }
    }
    return false;
}

// Takes the selected row as the choice and shows it. Without a selected row RegelIndex keeps its
// value. Painting is held back while the fields change, so they appear together.
void frmTelebankDetail::lvwRekening_ItemClick()
{
    if (zoeklijst_->aantal() == 0)
        return;
    Wachtpointer wacht;
    setUpdatesEnabled(false);
    if (HuidigeRijGeselecteerd(lvwRekening))
        RegelIndex = HuidigeRij(lvwRekening);
    toonRij();
    setUpdatesEnabled(true);
}

// Does for the keyboard what the click does, after the arrow key has moved the selection.
void frmTelebankDetail::lvwRekening_KeyUp()
{
    Wachtpointer wacht;
    if (HuidigeRijGeselecteerd(lvwRekening))
        RegelIndex = HuidigeRij(lvwRekening);
    toonRij();
}

// A chosen account replaces number, description and key. If it keeps no relations, the relation
// and invoice are emptied as well, so that no leftover relation is written with it.
void frmTelebankDetail::ToonRekening(const tabellen::RekeningRij& r)
{
    rood({Usertext[V::Rekening], Usertext[V::RekeningOmschrijving]});
    zetVeld(V::Rekening, r.GrootboekReknr);
    zetVeld(V::RekeningOmschrijving, r.Omschrijving);
    // Shown text and key are the same here, as the number comes from the record itself. After
    // typing they can differ, and rekeningVerlaten then stores the typed text beside the key.
    rekeningSleutel_ = {r.GrootboekReknr, r.GrootboekReknr};
    IsSubAdminRekening = r.SubAdmin;
    if (!IsSubAdminRekening)
        wisRelatie();
}

// Fills the relation with its address and bank numbers, both for a row of the relation list and
// for an invoice that brings in another relation.
void frmTelebankDetail::ToonRelatie(const tabellen::RelatieRij& r)
{
    rood({Usertext[V::Relatie], Usertext[V::Bankrekening], Usertext[V::Postbank], txtAdres});
    zetVeld(V::Relatie, r.relnr);
    relatieSleutel_ = {r.relnr, r.relnr};
    txtAdres->setPlainText(Regels(Relatieblok(r)));
    // An empty number leaves the field as it was: it may show the line's counter account.
    if (!r.BankNr.trimmed().isEmpty())
        zetVeld(V::Bankrekening, ToonBankrekening(r.BankNr));
    if (!r.PostbankNr.trimmed().isEmpty())
        zetVeld(V::Postbank, ToonBankrekening(r.PostbankNr, OudNummer::Giro));
}

// An invoice decides the relation too. If the field already stands for the invoice's relation it
// returns early and leaves address and bank fields alone; otherwise that relation is read and
// shown.
void frmTelebankDetail::ToonFactuur(const tabellen::OpenstaandePostRij& p)
{
    rood({Usertext[V::Factuur]});
    zetVeld(V::Factuur, p.Faktuurnr);
    if (relatieSleutel_.voor(veld(V::Relatie)) == p.relnr)
        return;
    rood({Usertext[V::Relatie], Usertext[V::Bankrekening], Usertext[V::Postbank], txtAdres});
    if (const auto r = tabellen::LeesRelatie(s_.database(), p.relnr))
        ToonRelatie(*r);
}

// Runs at each change of the search text and moves the selection to the best row. An empty text
// doesn't force the remaining pages to be read; an exact hit is also taken into the fields, as if
// it had been clicked.
void frmTelebankDetail::ZoekText_Change()
{
    // The search looks at every row.
    if (!ZoekText->text().trimmed().isEmpty())
        zoeklijst_->leesAlles();
    const int n = zoeklijst_->aantal();
    if (n == 0)
        return;
    // The search gets the shown text of a cell by row and column, so it finds what the user sees,
    // built columns such as the address included.
    const Zoektreffer t = ZoekNummerOfTekst(
        std::size_t(n), [this](std::size_t r, int kolom) { return zoeklijst_->tekst(int(r), kolom); }, ZoekText->text());
    KiesRij(lvwRekening, t.rij);
    if (t.exact) {
        // A failure while choosing leaves the fields as they were.
        try {
            lvwRekening_ItemClick();
        } catch (...) {
        }
    }
}

// The Down key goes from the search field to the list and takes the selected row. It does so only
// with a text present and the cursor at its end, and when there is a selected row to go to.
void frmTelebankDetail::ZoekText_KeyUp()
{
    if (ZoekText->text().isEmpty() || ZoekText->cursorPosition() != ZoekText->text().size() || zoeklijst_->aantal() == 0
        || !HuidigeRijGeselecteerd(lvwRekening))
        return;
    try {
        lvwRekening->setFocus();
        lvwRekening_ItemClick();
    } catch (...) {
    }
}

// Watches the two fields and passes every event on to QDialog, so keys keep their normal effect. A
// text that the screen itself sets sends no key press and so doesn't count as a change by the
// user.
bool frmTelebankDetail::eventFilter(QObject* o, QEvent* e)
{
    if (o == Usertext[V::Omschrijving] && e->type() == QEvent::KeyPress)
        OmschrijvingGewijzigd = true;
    if (o == ZoekText && e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        // A held key sends repeated releases; those are skipped, so the step to the list happens
        // once, when the key is really let go.
        if (k->key() == Qt::Key_Down && !k->isAutoRepeat())
            handel("ZoekText_KeyUp", [this] { ZoekText_KeyUp(); });
    }
    return QDialog::eventFilter(o, e);
}

// ---- the field checks

void frmTelebankDetail::Usertext_GotFocus(int index, bool tab)
{
    QLineEdit* e = Usertext[std::size_t(index)];
    if (index == V::Boekdatum) {
        // Eight characters while typing, 11 once datumVerlaten shows the accepted date. Clearing
        // datumGetoond_ makes the next leave check the text again.
        setKeyFilterMaxLengte(e, 8);
        datumGetoond_ = false;
        if (!e->text().isEmpty())
            e->setText(ParseDatum(e->text()));
    } else if (index == V::Bankrekening) {
        e->setText(KaleBankrekening(e->text()));
    }
    if (tab)
        e->selectAll();
    else
        e->deselect();
}

// Checks a typed account on leaving. An entry without a number other than 0 passes unchecked, and
// an unknown one is emptied with its key and refused. A known one fills the description and, if it
// keeps no relations, clears the relation.
std::optional<Weigering> frmTelebankDetail::rekeningVerlaten()
{
    const QString tekst = veld(V::Rekening);
    const auto nummer = qint64(leadingNumber(tekst));
    if (nummer == 0)
        return std::nullopt;
    // The typed number is padded to the administration's length before the lookup: 12 at four
    // positions is looked up as 0012.
    const QString sleutel = PadLeftZeros(qint32(nummer), s_.PositiesGrbnr);
    const auto r = sleutel.isEmpty() ? std::nullopt : tabellen::LeesRekening(s_.database(), sleutel);
    if (!r) {
        zetVeld(V::Rekening, QString());
        rekeningSleutel_ = {};
        return Weigering{QStringLiteral("Er is een onjuist rekeningnummer ingevoerd - opnieuw s.v.p."), ui::vbCritical, ProductNaam};
    }
    zetVeld(V::RekeningOmschrijving, r->Omschrijving);
    rekeningSleutel_ = {tekst, r->GrootboekReknr};
    IsSubAdminRekening = r->SubAdmin;
    if (!IsSubAdminRekening)
        wisRelatie();
    return std::nullopt;
}

// Returns at once if the date was already accepted and not entered since. The field then holds the
// shown form, and a second check would read that as if it had been typed.
std::optional<Weigering> frmTelebankDetail::datumVerlaten()
{
    if (datumGetoond_)
        return std::nullopt;
    QLineEdit* e = Usertext[V::Boekdatum];
    QString invoer = e->text();
    if (!CheckDatum(s_, invoer, s_.overdracht.DatumUitvoer, true))
        return Weigering{QStringLiteral("Dit is geen correcte datum")};
    // The accepted date in its shown form.
    datumGetoond_ = true;
    setKeyFilterMaxLengte(e, 11);
    // An accepted but empty entry stays an empty field. Otherwise the date is shown in its long
    // form and HoudDatum keeps the stored form with the field, from which cmdChange_Click takes it
    // through VeldDatum.
    if (s_.overdracht.DatumUitvoer.isEmpty()) {
        zetVeld(V::Boekdatum, QString());
    } else {
        const QString opslag = ConvertDatum(s_.overdracht.DatumUitvoer, true);
        zetVeld(V::Boekdatum, FormatDatum(opslag));
        HoudDatum(e, opslag);
    }
    return std::nullopt;
}

// Checks a typed relation on leaving. A number of 0 or none clears the relation and its invoice;
// an unknown number is refused and forgotten. Unlike ToonRelatie, a known one also writes its
// empty bank numbers, replacing what stood there.
std::optional<Weigering> frmTelebankDetail::relatieVerlaten()
{
    const QString tekst = veld(V::Relatie);
    if (qint64(leadingNumber(tekst)) == 0) {
        wisRelatie();
        return std::nullopt;
    }
    const QString sleutel = tabellen::RelnrSleutel(tekst, s_.PositiesRelnr);
    const auto r = sleutel.isEmpty() ? std::nullopt : tabellen::LeesRelatie(s_.database(), sleutel);
    if (!r) {
        zetVeld(V::Relatie, QString());
        relatieSleutel_ = {};
        return Weigering{QStringLiteral("Onjuist relatienummer ingevoerd - opnieuw s.v.p."), ui::vbCritical, ProductNaam};
    }
    // Keeps the typed text with the key found for it, since the text may be shorter than the
    // stored number.
    relatieSleutel_ = {tekst, r->relnr};
    txtAdres->setPlainText(Regels(Relatieblok(*r)));
    zetVeld(V::Bankrekening, ToonBankrekening(r->BankNr));
    zetVeld(V::Postbank, ToonBankrekening(r->PostbankNr, OudNummer::Giro));
    return std::nullopt;
}

// An empty field is accepted. A good number is put back in its shown form, the reverse of the bare
// form that Usertext_GotFocus gives on entry.
std::optional<Weigering> frmTelebankDetail::bankVerlaten()
{
    QLineEdit* e = Usertext[V::Bankrekening];
    if (e->text().isEmpty())
        return std::nullopt;
    // An IBAN by its own check, an old number by the eleven-test (with this screen's message).
    const BankrekeningKeuring k = KeurBankrekening(e->text());
    if (k.fout)
        return Weigering{IsIban(e->text()) ? *k.fout : QStringLiteral("Dit is geen correct bankrekeningnummer."), ui::vbInformation};
    zetVeld(V::Bankrekening, k.getoond);
    return std::nullopt;
}

// ---- the write-back

void frmTelebankDetail::cmdChange_Click()
{
    db::Database& d = s_.database();
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(d);
    DetailInvoer v{.interpay = interpay_,
                   .rekening = veld(V::Rekening),
                   .relatie = veld(V::Relatie),
                   .factuur = veld(V::Factuur),
                   .omschrijving = veld(V::Omschrijving),
                   .tegenrekening = veld(V::Tegenrekening),
                   .boekdatum = VeldDatum(Usertext[V::Boekdatum]),
                   .rekeningSleutel = rekeningSleutel_,
                   .relatieSleutel = relatieSleutel_,
                   .isSubAdmin = IsSubAdminRekening,
                   .omschrijvingGewijzigd = OmschrijvingGewijzigd};
    const QString relatie = relatieSleutel_.voor(v.relatie);
    // Worked out again here, because the relation may have been changed since the invoice list was
    // last filled. It has to precede the check for the open invoice below, which depends on it.
    terug_ = TerugVoorRelatie(relatie.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(relatie));
    v.terug = terug_;
    // The lookup is made only where it can matter: no Interpay line, an account that keeps
    // relations, and both a relation and an invoice filled in.
    if (!interpay_ && IsSubAdminRekening && !v.relatie.trimmed().isEmpty() && !v.factuur.trimmed().isEmpty())
        v.heeftOpenstaand = HeeftOpenstaandeFactuur(relatie, v.factuur);
    v.factuurRijGekozen = zoeklijst_->aantal() > 0 && HuidigeRijGeselecteerd(lvwRekening);
    v.uitzoekrekening = PadLeftZeros(qint32(leadingNumber(u.GrbRekUitzoeken)), s_.PositiesGrbnr);
    v.debiteuren = u.GrbRekDebiteuren;
    if (interpay_)
        v.relsoort = tabellen::RelatieSoortVan(d, relatie);

    // Judges the gathered values without touching the line: the result holds either a refusal or
    // the questions and the change to write.
    const DetailTerugschrijving t = DetailTerugschrijven(v);
    if (t.weigering) {
        ToonWeigering(s_, this, *t.weigering);
        return;
    }
    // Each question must be answered with Yes; the first other answer stops here and later
    // questions are not asked.
    for (const DetailVraag& vraag : t.vragen)
        if (s_.MsgBox(vraag.tekst, vraag.knoppen, {}, this) != ui::vbYes)
            return;
    regel_.schrijf(t.wijziging);
    accept();
}

// Names the base class on purpose: a plain reject would call the override below, which calls this
// again without end.
void frmTelebankDetail::cmdClose_Click() { QDialog::reject(); }

// Escape and the window's close button arrive here, so they take the same way out as the cancel
// button.
void frmTelebankDetail::reject() { cmdClose_Click(); }

} // namespace tv::banking
