/*
 * Makes a payment or direct debit file, SEPA or ClieOp03, from the items ticked in the form that
 * opened the wizard. The constructor fixes modus_; when it stays empty the wizard only explains
 * itself, with its input disabled. Otherwise Form_Load() takes the items into posten_, and
 * cmdExecute_Click() checks the input, has CreateSepa() or CreateClieop() write the file, shows
 * their messages and, on success, remembers the folder, calls LockClieop() on the caller and
 * closes. The file kind is read from the combo box each time it matters, and datumMaxLengte_
 * tracks whether the date field is being edited.
 */
#include "relations/wizIncassoAanmaken.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Run.h"
#include "common/Veldregels.h"
#include "common/Veldwaarden.h"
#include "common/Venster.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "relations/Betaaladvies.h"
#include "relations/SepaExport.h"
#include "common/SepaRegels.h"
#include "common/tabellen/UserGegevens.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>

namespace tv::relations {

using namespace tv::common;
using registry::HKEY_CURRENT_USER;

namespace {

constexpr int Breedte = 11295, Hoogte = 8295; // twips

const QString Foutboodschap = QStringLiteral("Foutboodschap");

// The folder of the last payment or collection file, per user.
const QString LaatsteMapWaarde = QStringLiteral("Betaalbestandmap");

} // namespace

// Tests whether the input is there, not whether it is right, and returns the first refusal only;
// nullopt means nothing is missing. The order follows the checks below: a ClieOp03 input with bank
// -1 and an empty date gets the message about the bank, and the one about the date only on the
// next try. A SEPA input skips the first two checks, as it has neither choice.
std::optional<Weigering> ControleerClieopInvoer(const ClieopInvoer& v)
{
    // The bank is a combo box index, so -1 stands for no choice made.
    if (!v.sepa && v.bank < 0)
        return Weigering{QStringLiteral("U heeft nog geen incasso-instantie ingegeven!"), ui::vbExclamation, {}};
    if (!v.sepa && !v.zuiver && !v.onzuiver)
        return Weigering{QStringLiteral("U heeft de incasso-soort nog niet ingegeven!"), ui::vbExclamation, {}};
    // The wording follows the kind of file: a SEPA payment with an empty date is asked for its
    // "uitvoeringsdatum", a SEPA collection for its "incassodatum".
    if (v.verwerkingsdatum.trimmed().isEmpty())
        return Weigering{!v.sepa     ? QStringLiteral("U heeft de gewenste verwerkingsdatum nog niet ingegeven!")
                         : v.incasso ? QStringLiteral("U heeft de gewenste incassodatum nog niet ingegeven!")
                                     : QStringLiteral("U heeft de gewenste uitvoeringsdatum nog niet ingegeven!"),
                         ui::vbExclamation, {}};
    if (v.naam.trimmed().isEmpty())
        return Weigering{v.sepa && !v.incasso ? QStringLiteral("U heeft geen naam van de opdrachtgever ingevoerd!")
                                              : QStringLiteral("U heeft geen naam van de incassant ingevoerd!"),
                         ui::vbCritical, Foutboodschap};
    if (v.rekening.trimmed().isEmpty())
        return Weigering{v.sepa ? QStringLiteral("U heeft geen IBAN ingevoerd!")
                                : QStringLiteral("U heeft geen bank- c.q. postbanknummer ingevoerd!"),
                         ui::vbCritical, Foutboodschap};
    return std::nullopt;
}

void OpenWizIncassoAanmaken(Session& s, QWidget* parent)
{
    // Without a caller modus_ stays empty, whatever DialoogContext holds, so this route never
    // makes a file.
    wizIncassoAanmaken w(s, nullptr, parent);
    w.exec();
}

wizIncassoAanmaken::wizIncassoAanmaken(Session& s, ClieopAanroeper* aanroeper, QWidget* parent)
    : QDialog(parent), s_(s), handel(s, this, QStringLiteral("ClieOp03")), aanroeper_(aanroeper)
{
    SetBusyPointer();
    // Only a form that can hand over its rows makes a batch; the menu opens the wizard bare.
    if (aanroeper_ && (s_.overdracht.DialoogContext == ModusBetalen || s_.overdracht.DialoogContext == ModusIncasso))
        modus_ = s_.overdracht.DialoogContext;
    // The order matters: bouw() picks the list columns by modus_, soortGewijzigd() writes to the
    // labels bouw() made and renames handel, and only then does Form_Load() run through that
    // handel.
    bouw();
    soortGewijzigd();
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

wizIncassoAanmaken::~wizIncassoAanmaken() = default;

// Places the controls at fixed positions in twips. Two sets share the same spots: LabelBic and
// txtBic lie over Label9 and the bank combo box, LabelIncassantId and txtIncassantId over Label2
// and the first radio button. The SEPA set starts hidden, and soortGewijzigd() shows one set or
// the other, so a control moved in one set must be checked against the other.
void wizIncassoAanmaken::bouw()
{
    setObjectName(QStringLiteral("wizIncassoAanmaken"));
    setWindowTitle(ProductNaam);
    setFixedSize(TwipsNaarPixels(this, Breedte), TwipsNaarPixels(this, Hoogte));
    auto label = [&](const char* naam, const QString& tekst, int x, int y, int b) {
        auto* l = new QLabel(tekst, this);
        l->setObjectName(QString::fromUtf8(naam));
        // A label grows with its text (at least the width it was laid out with).
        PlaatsTwips(l, x, y, b, 255);
        l->resize(qMax(l->width(), l->sizeHint().width()), l->height());
        return l;
    };
    auto lijn = [&](int x, int y, int b, int h) {
        auto* f = new QFrame(this);
        // The longer side decides the direction: 7740 by 30 becomes a horizontal line, 30 by 3540
        // a vertical one.
        f->setFrameShape(h > b ? QFrame::VLine : QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        PlaatsTwips(f, x, y, b, h);
    };
    Label4 = label("Label4", QStringLiteral("Aanmaken van een ClieOp03 bestand"), 180, 120, 3150);
    QFont vet = Label4->font();
    vet.setBold(true);
    Label4->setFont(vet);
    auto* l16 = VetLabel(this, QStringLiteral("Selectiegegevens"));
    l16->setObjectName(QStringLiteral("Label16"));
    PlaatsTwips(l16, 180, 540, 1500, 255);
    lijn(1740, 650, 7740, 30);
    lijn(180, 2030, 9300, 30);
    lijn(180, 2570, 9300, 30);
    lijn(9645, 600, 30, 3540);

    cmdExecute = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    cmdExecute->setObjectName(QStringLiteral("cmdExecute"));
    PlaatsTwips(cmdExecute, 9840, 600, 1215, 375);
    Label6 = label("Label6", QStringLiteral("Selecteer de locatie waar u het ClieOp 03 bestand wilt plaatsen:"), 180, 900, 4605);
    cmdCancel = new QPushButton(QStringLiteral("&Sluiten"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    PlaatsTwips(cmdCancel, 9840, 1080, 1215, 375);
    for (int i = 0; i < 2; ++i) {
        Usercombo[std::size_t(i)] = new QComboBox(this);
        Usercombo[std::size_t(i)]->setObjectName(QStringLiteral("Usercombo%1").arg(i));
    }
    PlaatsTwips(Usercombo[0], 180, 1200, 9315, 315);
    // A folder may be typed as well as chosen.
    Usercombo[0]->setEditable(true);
    // Enter in the edit field must not add the typed text to the list; entries come from
    // Form_Load() and ToevoegenAanLijst().
    Usercombo[0]->setInsertPolicy(QComboBox::NoInsert);
    cmdBrowse = new QPushButton(QStringLiteral("&Bladeren"), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    PlaatsTwips(cmdBrowse, 8280, 1560, 1215, 360);
    label("LabelSoort", QStringLiteral("Soort bestand:"), 180, 1620, 1500);
    cboBestandssoort = new QComboBox(this);
    cboBestandssoort->setObjectName(QStringLiteral("cboBestandssoort"));
    // sepa() tests for index 0, so the SEPA item has to stay first.
    cboBestandssoort->addItems({QStringLiteral("SEPA-bestand (pain.001 / pain.008)"), QStringLiteral("ClieOp03")});
    cboBestandssoort->setCurrentIndex(0);
    PlaatsTwips(cboBestandssoort, 1860, 1560, 3600, 315);

    label("Label5", QStringLiteral("Bestand: "), 180, 2220, 690);
    lblBestand = label("lblBestand", QString(), 1860, 2220, 1605);
    label("Label3", QStringLiteral("Geselecteerd bedrag:"), 5160, 2220, 1560);
    for (int i = 0; i < 5; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext[std::size_t(i)] = e;
    }
    Usertext[0]->setReadOnly(true);
    Usertext[0]->setAlignment(Qt::AlignRight);
    Usertext[0]->setFocusPolicy(Qt::NoFocus);
    PlaatsTwips(Usertext[0], 7560, 2190, 1875, 285);
    Label9 = label("Label9", QStringLiteral("Bank/Postbank:"), 180, 2820, 1125);
    PlaatsTwips(Usercombo[1], 1860, 2760, 2595, 315);
    label("Label7", QStringLiteral("Naam:"), 5160, 2820, 1185);
    PlaatsTwips(Usertext[1], 6900, 2760, 2595, 285);
    Label1 = label("Label1", QStringLiteral("Verwerkingsdatum:"), 180, 3180, 1380);
    Datumtext0 = new QLineEdit(this);
    Datumtext0->setObjectName(QStringLiteral("Datumtext0"));
    PlaatsTwips(Datumtext0, 1860, 3120, 2595, 285);
    Label12 = label("Label12", QStringLiteral("Bank/Postbankreknr.:"), 5160, 3180, 1560);
    PlaatsTwips(Usertext[2], 6900, 3120, 2595, 285);
    Label2 = label("Label2", QStringLiteral("NAW-code:"), 180, 3540, 825);
    // Neither button starts checked, which is why ControleerClieopInvoer() can find both false and
    // ask for a choice.
    auto* groep = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(i == 0 ? QStringLiteral("Zuiver") : QStringLiteral("Onzuiver"), this);
        o->setObjectName(QStringLiteral("Incasso%1").arg(i));
        groep->addButton(o, i);
        Incasso[std::size_t(i)] = o;
    }
    PlaatsTwips(Incasso[0], 1860, 3510, 1200, 285);
    PlaatsTwips(Incasso[1], 1860, 3870, 1200, 285);
    label("Label8", QStringLiteral("Omschrijving -1- :"), 5160, 3540, 1395);
    PlaatsTwips(Usertext[3], 6900, 3480, 2595, 285);
    label("Label11", QStringLiteral("Omschrijving -2- :"), 5160, 3900, 1395);
    PlaatsTwips(Usertext[4], 6900, 3840, 2595, 285);
    // What a SEPA file carries in their place, from the settings: shown, not typed.
    LabelBic = label("LabelBic", QStringLiteral("BIC:"), 180, 2820, 1125);
    LabelIncassantId = label("LabelIncassantId", QStringLiteral("Incassant-ID:"), 180, 3540, 1380);
    // The loop runs over the addresses of the two members, so that the assignment inside it sets
    // the members themselves.
    for (QLineEdit** e : {&txtBic, &txtIncassantId}) {
        *e = new QLineEdit(this);
        (*e)->setReadOnly(true);
        (*e)->setFocusPolicy(Qt::NoFocus);
        (*e)->setPlaceholderText(QStringLiteral("niet opgegeven"));
    }
    txtBic->setObjectName(QStringLiteral("txtBic"));
    txtIncassantId->setObjectName(QStringLiteral("txtIncassantId"));
    PlaatsTwips(txtBic, 1860, 2760, 2595, 285);
    PlaatsTwips(txtIncassantId, 1860, 3510, 2595, 285);
    for (QWidget* w : std::initializer_list<QWidget*>{LabelBic, txtBic, LabelIncassantId, txtIncassantId})
        w->hide();

    // A bare wizard has no mode and gets the payment columns here; its list is hidden later by
    // Form_Load().
    const ClieopSoort soort = modus_ == ModusIncasso ? ClieopSoort::Incasso : ClieopSoort::Betalingen;
    std::vector<LijstKolom> kolommen = SelectieKolommen(soort);
    // The width is set before the list is cut, while the full set of columns from SelectieKolommen
    // is still there to index.
    kolommen[SKolFaktuurnr].breedte = 1000;
    // Only payments keep the column at SKolKenmerk and those after it; resize() leaves the columns
    // with a lower index.
    if (modus_ != ModusBetalen)
        kolommen.resize(SKolKenmerk);
    lijst = new RapportLijstModel(s_, std::move(kolommen), this);
    lijst->zetVasteVolgorde();
    lvwClieop = NieuweLijst(this, "lvwClieop", lijst);
    PlaatsTwips(lvwClieop, 120, 4320, 10935, 3615);
    // Lies over the list, at almost the same spot. Form_Load() hides the list and shows this text
    // when there are no items to work with.
    lblZonderPosten = new QLabel(ZonderPostenTekst, this);
    lblZonderPosten->setObjectName(QStringLiteral("lblZonderPosten"));
    lblZonderPosten->setWordWrap(true);
    lblZonderPosten->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    PlaatsTwips(lblZonderPosten, 180, 4380, 10815, 1200);
    lblZonderPosten->hide();

    // The Tab key goes from the browse button through the batch settings; name and account
    // are reached by a click only.
    Usertext[1]->setFocusPolicy(Qt::ClickFocus);
    Usertext[2]->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(cboBestandssoort, cmdBrowse);
    setTabOrder(cmdBrowse, Usercombo[1]);
    setTabOrder(Usercombo[1], Datumtext0);
    setTabOrder(Datumtext0, Incasso[0]);
    setTabOrder(Incasso[0], Incasso[1]);
    setTabOrder(Incasso[1], Usertext[3]);
    setTabOrder(Usertext[3], Usertext[4]);
    setTabOrder(Usertext[4], cmdExecute);
    setTabOrder(cmdExecute, cmdCancel);
    setTabOrder(cmdCancel, Usercombo[0]);
    setTabOrder(Usercombo[0], lvwClieop);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an input
    // field would then press one of them.
    for (QPushButton* b : {cmdExecute, cmdCancel, cmdBrowse})
        b->setAutoDefault(false);

    // No check while the date is turned into its digits or the export runs.
    regels_ = new Veldregels(s_, this, cmdCancel, [this] { return bezig_ || datumOmzetten_; });
    // Starts at 1 because Usertext[0] is the read-only total, which takes no focus.
    for (int i = 1; i < 5; ++i) {
        QLineEdit* e = Usertext[std::size_t(i)];
        regels_->selecteerBijTab(e);
    }
    regels_->bijBinnenkomst(Datumtext0, [this](bool tab) { handel("Datumtext_GotFocus", [this, tab] { datumBinnen(tab); }); });
    // Failures inside the leave step are ignored: the focus goes on.
    regels_->bijVerlaten(Datumtext0, [this] {
        // Declared outside the handler so that the result outlives it; it stays empty when
        // datumVerlaten() throws.
        std::optional<Weigering> w;
        handel("Datumtext_LostFocus", [&] { w = datumVerlaten(); });
        return w;
    });
    regels_->knop(cmdExecute, [this] { handel("cmdExecute_Click", [this] { cmdExecute_Click(); }); });
    regels_->knop(cmdBrowse, [this] { handel("cmdBrowse_Click", [this] { cmdBrowse_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the initial index was set, so building the window does not trigger it; the
    // constructor makes the first call itself.
    connect(cboBestandssoort, &QComboBox::currentIndexChanged, this, [this] { soortGewijzigd(); });
}

bool wizIncassoAanmaken::sepa() const { return cboBestandssoort->currentIndex() == 0; }

// Differs from sepa() in a bare wizard: the combo box stands on SEPA there too, but with an empty
// mode this returns false and the window keeps its ClieOp03 texts.
bool wizIncassoAanmaken::maaktSepa() const { return sepa() && !modus_.isEmpty(); }

// The wizard speaks the kind of file it makes, its failure messages too; the bank choice and
// the NAW-code are ClieOp03's own, and a SEPA file shows what it carries in their place.
void wizIncassoAanmaken::soortGewijzigd()
{
    const bool s = maaktSepa();
    // The name for the messages is a constructor argument, so another kind of file needs a new
    // Handelaar.
    handel = Handelaar(s_, this, s ? QStringLiteral("SEPA-bestand") : QStringLiteral("ClieOp03"));
    Label4->setText(s ? QStringLiteral("Aanmaken van een SEPA-bestand") : QStringLiteral("Aanmaken van een ClieOp03 bestand"));
    Label6->setText(s ? QStringLiteral("Selecteer de map waarin u het SEPA-bestand wilt plaatsen:")
                      : QStringLiteral("Selecteer de locatie waar u het ClieOp 03 bestand wilt plaatsen:"));
    Label1->setText(!s ? QStringLiteral("Verwerkingsdatum:")
                       : modus_ == ModusIncasso ? QStringLiteral("Incassodatum:") : QStringLiteral("Uitvoeringsdatum:"));
    Label12->setText(s ? QStringLiteral("IBAN:") : QStringLiteral("Bank/Postbankreknr.:"));
    // The labels only grow: after switching to a longer text and back, a label keeps the larger
    // width.
    for (QLabel* l : {Label4, Label6, Label1, Label12})
        l->resize(qMax(l->width(), l->sizeHint().width()), l->height());
    // A bare wizard keeps the ClieOp03 controls in view; Form_Load() disables them.
    if (modus_.isEmpty())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{Usercombo[1], Incasso[0], Incasso[1]})
        w->setEnabled(!s);
    for (QWidget* w : std::initializer_list<QWidget*>{Label9, Usercombo[1], Label2, Incasso[0], Incasso[1]})
        w->setVisible(!s);
    LabelBic->setVisible(s);
    txtBic->setVisible(s);
    // Only a collection shows the Incassant-ID; for a payment the spot stays empty.
    LabelIncassantId->setVisible(s && modus_ == ModusIncasso);
    txtIncassantId->setVisible(s && modus_ == ModusIncasso);
}

void wizIncassoAanmaken::Form_Load()
{
    SetFormLines(this);
    startMap_ = MetSlash(s_.RootPad);
    Usercombo[0]->addItem(startMap_);
    Usercombo[0]->setCurrentIndex(0);
    // The folder chosen last, first.
    const QString laatste = s_.registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, LaatsteMapWaarde);
    // A remembered folder that no longer exists is passed over, and the root folder stays chosen.
    if (!laatste.isEmpty() && FolderExists(laatste))
        Usercombo[0]->setCurrentIndex(ToevoegenAanLijst(laatste));
    const ClieopOrganisatie org = LeesClieopOrganisatie(s_.database());
    Usertext[1]->setText(org.naam);
    Usertext[2]->setText(ToonBankrekening(org.rekening));
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s_.database());
    txtBic->setText(u.BIC);
    txtIncassantId->setText(u.IncassantId);
    // The one rule of a date field: the separators of "16-03-2012" are dropped as typed.
    installKeyFilter(s_, Datumtext0, QStringLiteral("datum"), 11);
    // 11 marks the field as showing a finished date, 8 as being edited. datumVerlaten() does
    // nothing in the first state, so passing by without entering the field causes no check.
    datumMaxLengte_ = 11;

    // cmdCancel is not in this list, so the window can still be closed with its button. The return
    // below also keeps the rest of this method from using aanroeper_, which may be null here.
    if (modus_.isEmpty()) {
        for (QWidget* w : std::initializer_list<QWidget*>{cmdExecute, cmdBrowse, cboBestandssoort, Usercombo[0], Usercombo[1], Usertext[1],
                                                          Usertext[2], Usertext[3], Usertext[4], Datumtext0, Incasso[0],
                                                          Incasso[1]})
            w->setEnabled(false);
        // Without items there is no file to make here: the window says where one is made.
        lvwClieop->hide();
        lblZonderPosten->show();
        return;
    }
    const bool betalen = modus_ == ModusBetalen;
    Usercombo[1]->addItems({betalen ? QStringLiteral("BGC-betaalopdracht") : QStringLiteral("BGC-incasso"),
                            QStringLiteral("Postbank")});
    // Qt selects the first item when a combo box gets its first entries; resetting it to -1 makes
    // the user choose a bank, which ControleerClieopInvoer() demands for ClieOp03.
    Usercombo[1]->setCurrentIndex(-1);
    lblBestand->setText(betalen ? QStringLiteral("Betaal opdrachten") : QStringLiteral("Incasso opdrachten"));
    // The constructor sets modus_ only when there is a caller, so aanroeper_ is not null here. The
    // items are fetched once: the list and both kinds of export work from posten_.
    posten_ = aanroeper_->aangevinktePosten();
    std::vector<LijstRij> rijen;
    rijen.reserve(posten_.size());
    for (const Selectiepost& p : posten_)
        rijen.push_back(SelectieRij(p));
    lijst->zet(std::move(rijen));
    // The total is the caller's own text put in the amount format; it is not added up from posten_
    // here.
    Usertext[0]->setText(FormatBedrag(s_, aanroeper_->selectieTotaalTekst()));
    soortGewijzigd();
}

// Returns the index of the folder, adding it at the top if it is new. The comparison is on the
// exact text: with "/data/" in the list, "/data" becomes a second entry at index 0 and "/data/"
// moves to index 1.
int wizIncassoAanmaken::ToevoegenAanLijst(const QString& map)
{
    // Folder names differ by case here: only the same path is the same entry.
    QComboBox* c = Usercombo[0];
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i) == map)
            return i;
    c->insertItem(0, map);
    return 0;
}

void wizIncassoAanmaken::cmdBrowse_Click()
{
    QString map = s_.ui.folderName(this, QStringLiteral("Selecteer een doelbestemming..."), startMap_);
    // An empty name means no folder was chosen; the current one stays.
    if (map.isEmpty())
        return;
    // As the folder dialog gives a path: without a closing separator, but for the root.
    while (map.size() > 1 && (map.endsWith(u'/') || map.endsWith(u'\\')))
        map.chop(1);
    Usercombo[0]->setCurrentIndex(ToevoegenAanLijst(map));
}

void wizIncassoAanmaken::datumBinnen(bool tab)
{
    // Editing: a date typed with its dashes ("23-03-2012") fits too.
    datumMaxLengte_ = 8;
    datumOmzetten_ = true;
    DatumveldBinnen(Datumtext0);
    datumOmzetten_ = false;
    // Arriving by Tab selects the whole date for overtyping; a click leaves no selection, so
    // single digits can be changed.
    if (tab)
        Datumtext0->selectAll();
    else
        Datumtext0->deselect();
}

// Checks the date and puts it in display form when the focus leaves. An empty result lets the
// focus go, a refusal holds it in the field, and a refusal with verder set shows its message but
// still lets the focus go.
std::optional<Weigering> wizIncassoAanmaken::datumVerlaten()
{
    if (datumMaxLengte_ == 11)
        return std::nullopt;
    QString invoer = Datumtext0->text();
    QString resultaat;
    if (!CheckDatum(s_, invoer, resultaat, false)) {
        // Said, and kept as typed; the field keeps the focus for another date.
        Datumtext0->selectAll();
        // datumMaxLengte_ is still 8 here, so the next attempt to leave checks the date again.
        return Weigering{OnjuisteDatumMelding};
    }
    // From here on the field counts as finished, even if the ClieOp03 check below still complains:
    // that date stays in the field and is not checked again until the field is entered once more.
    datumMaxLengte_ = 11;
    setKeyFilterMaxLengte(Datumtext0, 11);
    ToonDatum(Datumtext0, ConvertDatum(resultaat, true));
    // The ClieOp03 processing date's rule; a SEPA file's date is checked by its own rule when
    // the file is made. A date outside it is said; the focus goes on.
    if (Datumtext0->text().isEmpty() || sepa())
        return std::nullopt;
    if (!CheckVerwerkingsdatum(s_, VeldDatum(Datumtext0))) {
        Datumtext0->selectAll();
        return Weigering{.melding = QStringLiteral("De gewenste verwerkingsdatum is niet correct.") + CrLf +
                                    QStringLiteral("De datum kan maximaal 30 kalenderdagen vanaf heden vallen en moet tevens op een "
                                                   "werkdag zijn."),
                         .verder = true};
    }
    return std::nullopt;
}

// Gathers the ClieOp03 settings from two sources: account, principal, date and descriptions come
// from the fields as they stand now, the name and place of the organisation from the database.
// zuiver alone is enough for the kind, because ControleerClieopInvoer() has already made sure that
// one of the two buttons is checked.
ClieopInstellingen wizIncassoAanmaken::instellingen() const
{
    const ClieopOrganisatie org = LeesClieopOrganisatie(s_.database());
    ClieopInstellingen i;
    i.soort = modus_ == ModusIncasso ? ClieopSoort::Incasso : ClieopSoort::Betalingen;
    i.zuiver = Incasso[0]->isChecked();
    i.eigenRekening = Usertext[2]->text();
    i.opdrachtgever = Usertext[1]->text();
    i.verwerkingsdatum = Datumtext0->text();
    i.omschrijving1 = Usertext[3]->text();
    i.omschrijving2 = Usertext[4]->text();
    i.organisatieNaam = org.naam;
    i.organisatiePlaats = org.plaats;
    return i;
}

void wizIncassoAanmaken::cmdExecute_Click()
{
    if (bezig_ || modus_.isEmpty())
        return;
    SetBusyPointer();
    // A SEPA file has no bank choice and no NAW-code.
    const bool alsSepa = sepa();
    // Filled by position, so the order must match the members of ClieopInvoer: two neighbouring
    // booleans or strings could be swapped without a compile error.
    const ClieopInvoer v{Usercombo[1]->currentIndex(), Incasso[0]->isChecked(), Incasso[1]->isChecked(), Datumtext0->text(),
                         Usertext[1]->text(), Usertext[2]->text(), alsSepa, modus_ == ModusIncasso};
    if (const auto m = ControleerClieopInvoer(v)) {
        SetDefaultPointer();
        s_.MsgBox(m->melding, m->icoon, m->titel, this);
        return;
    }
    // No second run and no close while this one runs; the question about an earlier batch is
    // asked during it.
    ClieopUitslag u;
    {
        // The inner block limits the run to the export itself; the messages, the registry and
        // accept() follow once it has gone out of scope.
        Run run(this, bezig_, {.uit = {cmdExecute, cmdBrowse, cmdCancel}, .wachtPointer = false});
        run.pomp();
        if (alsSepa) {
            const std::optional<ClieopUitslag> s = CreateSepa();
            // No result means the user said no to the question in CreateSepa(). There is nothing
            // to report, and the wizard stays open with its input. A failure is different: it
            // comes back as a result with messages.
            if (!s) {
                SetDefaultPointer();
                return;
            }
            u = *s;
        } else {
            u = CreateClieop();
        }
        SetDefaultPointer();
        run.pomp();
    }
    // Shown before the test on gelukt, because a file that was made can come with messages too.
    for (const Weigering& m : u.meldingen)
        s_.MsgBox(m.melding, m.icoon, m.titel, this);
    if (!u.gelukt)
        return;
    // Reached only after success, so a folder where the export failed is not remembered. Only the
    // directory is stored: for "/data/sepa/a.xml" that is "/data/sepa", which Form_Load() offers
    // first the next time.
    s_.registry.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    s_.registry.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, LaatsteMapWaarde,
                                 QFileInfo(u.bestand).absolutePath());
    s_.MsgBox((alsSepa ? SepaGeluktMelding : ClieopGeluktMelding) + CrLf + CrLf + BestandStaatInTekst(u.bestand),
              ui::vbInformation, {}, this);
    // Called only when the file was made; after a refusal, a failure or a cancel the caller hears
    // nothing from this method.
    aanroeper_->LockClieop();
    accept();
}

ClieopUitslag wizIncassoAanmaken::CreateClieop()
{
    std::vector<ClieopPost> posten;
    posten.reserve(posten_.size());
    for (const Selectiepost& p : posten_)
        posten.push_back(ExportPost(p));
    return ExporteerClieop(s_.database(), instellingen(), posten, Usercombo[0]->currentText().trimmed(), s_.klok.vandaag());
}

// Checks in steps, each ending the work at its first refusal: sender and date, folder, then the
// items. A refusal comes back as an unsuccessful result holding one message, a "no" from the user
// as nullopt, and otherwise the result is that of ExporteerSepa.
std::optional<ClieopUitslag> wizIncassoAanmaken::CreateSepa()
{
    const SepaSoort soort = modus_ == ModusIncasso ? SepaSoort::Incasso : SepaSoort::Overboeking;
    // BIC and Incassant-ID are read from the settings again, not from their read-only fields; name
    // and IBAN do come from the screen.
    const tabellen::UserGegevensRij u = tabellen::LeesUserGegevens(s_.database());
    const SepaOpdrachtgever van{Usertext[1]->text().trimmed(), Usertext[2]->text(), u.BIC, u.IncassantId,
                                EigenSepaAdres(u, Usertext[2]->text())};
    const QString datum = VeldDatum(Datumtext0);
    if (const auto m = ControleerSepa(soort, van, datum, s_.klok.vandaag()))
        return ClieopUitslag{false, {*m}, {}};
    // The folder, and then the items the file would carry, before the question about those it
    // cannot: nobody answers it for a file that cannot be made.
    const QString map = Usercombo[0]->currentText().trimmed();
    if (const auto m = ControleerSepaMap(map))
        return ClieopUitslag{false, {*m}, {}};
    // The outer trim removes the joining space when one part is empty: "Huur" and "mei" give "Huur
    // mei", while an empty first part and "mei" give just "mei".
    const QString omschrijving = (Usertext[3]->text().trimmed() + u' ' + Usertext[4]->text().trimmed()).trimmed();
    SepaVoorbereiding v = BereidSepaVoor(s_.database(), soort, posten_, datum, omschrijving, LeesSepaLanden(s_));
    // The sender's own adjustments go in front of those of the items, so the question names them
    // first.
    v.aangepast = SepaEigenAangepast(van) + v.aangepast;
    if (const auto m = ControleerSepaPosten(van, v.posten, v.ontbrekend))
        return ClieopUitslag{false, {*m}, {}};
    // What the file cannot carry, or carries otherwise, is named before anything is written.
    if (!v.ontbrekend.isEmpty() || !v.aangepast.isEmpty()) {
        SetDefaultPointer();
        // "No" is the default button, so pressing Enter without reading does not make the file.
        const bool verder = s_.MsgBox(SepaOntbrekendVraag(v), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, {},
                                      this) == ui::vbYes;
        SetBusyPointer();
        if (!verder)
            return std::nullopt;
    }
    // Writes v.posten, the prepared items that passed the checks above, not the full selection in
    // posten_.
    return ExporteerSepa(s_.database(), soort, van, v.posten, map, SepaBestandsnaam(soort, s_.klok.vandaag()),
                         s_.klok.nu());
}

// Asks whether to stop. False means the work goes on, with the busy pointer back; true means the
// name and account fields were emptied and the wizard has already been closed.
bool wizIncassoAanmaken::Aborted()
{
    SetDefaultPointer();
    const int a = s_.MsgBox((maaktSepa() ? QStringLiteral("Het aanmaken van het SEPA-bestand is nog niet voltooid.")
                                         : QStringLiteral("Het aanmaken van het ClieOp 03 bestand is nog niet voltooid.")) +
                                CrLf + CrLf +
                                QStringLiteral("Weet u zeker dat u wilt afbreken ?"),
                            ui::vbYesNo | ui::vbExclamation, {}, this);
    if (a != ui::vbYes) {
        SetArrowBusyPointer();
        return false;
    }
    Usertext[1]->clear();
    Usertext[2]->clear();
    QDialog::reject();
    return true;
}

} // namespace tv::relations
