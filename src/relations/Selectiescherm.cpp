/*
 * Builds the parts of a modal dialog in which items for payment or collection are selected,
 * checked, printed and exported. The constructor makes most widgets without placing them; the bouw
 * methods then lay them out, and bouwOnderbalk must run before anything lists, empties, counts or
 * locks, since it makes the total fields and check buttons. voerSelectieUit lets a callback read a
 * selection, which toon spreads over posten_, plaats_ and the list model. A changed check leads to
 * UpdateSelectieTotaal, which sets the total and the buttons, and aangevinktePosten leads from the
 * checked rows back to the items.
 */
#include "relations/Selectiescherm.h"

#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Venster.h"
#include "common/Kleuren.h"
#include "common/Run.h"
#include "common/Veldregels.h"
#include "printing/PrintService.h"
#include "printing/Report.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace tv::relations {

using namespace tv::common;

Selectiescherm::Selectiescherm(Session& s, ClieopSoort soort, const char* lijstNaam, const QString& module, QWidget* parent)
    : QDialog(parent), s_(s), handel(s, this, module), soort_(soort)
{
    setWindowTitle(ProductNaam);
    setModal(true);
    Usercombo0 = new QComboBox(this);
    Usercombo0->setObjectName(QStringLiteral("Usercombo0"));
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        Usertext[std::size_t(i)] = e;
    }
    lstBetaalwijzen = new QListWidget(this);
    lstBetaalwijzen->setObjectName(QStringLiteral("lstBetaalwijzen"));
    lstBetaalwijzen->setSelectionMode(QAbstractItemView::MultiSelection);
    lijst = new RapportLijstModel(s_, SelectieKolommen(soort), this);
    lijst->zetVinkjes();
    lijstView = NieuweLijst(this, lijstNaam, lijst,
                            soort == ClieopSoort::Incasso ? Rijkleuren::Groen : Rijkleuren::Afwisselend);
    lijstView->setMinimumSize(TwipsNaarPixels(this, 11000), TwipsNaarPixels(this, 3600));
    // The recount follows every click in the list and every change of a check box.
    connect(lijstView, &QTableView::clicked, this, [this] { UpdateSelectieTotaal(); });
    connect(lijst, &RapportLijstModel::vinkenGewijzigd, this, [this] { UpdateSelectieTotaal(); });

    cmdExecute = new QPushButton(QStringLiteral("&Uitvoeren"), this);
    cmdPrinten = new QPushButton(QStringLiteral("Af&drukken"), this);
    // The export makes a SEPA file unless ClieOp03 is chosen in its window: the caption says both.
    cmdExport = new QPushButton(soort_ == ClieopSoort::Betalingen ? QStringLiteral("E&xporteren naar SEPA / ClieOp 03")
                                                                  : QStringLiteral("Exporteren naar SEPA / CLIEOP03"),
                                this);
    cmdCancel = new QPushButton(QStringLiteral("&Sluiten"), this);
    // The flags are read each time the function is called, so it answers with the state of that
    // moment and not that of construction. cmdCancel must exist before this line.
    regels_ = new Veldregels(s_, this, cmdCancel, [this] { return bezig_ || laden_; });
}

// Installs the dialog's main layout, so it is called once and before the other bouw methods, which
// need a layout to add to. The grid comes back with only the sort label at row 0, column 0; the
// caller places Usercombo0, the Usertext fields and the rest.
Selectiescherm::Bovenrij Selectiescherm::bouwBoven(const QString& titel)
{
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, titel);
    auto* boven = new QHBoxLayout;
    hoofd->addLayout(boven);
    auto* links = new QVBoxLayout;
    boven->addLayout(links);
    links->addWidget(VetLabel(this, QStringLiteral("Selectiegegevens")));
    auto* g = new QGridLayout;
    links->addLayout(g);
    links->addStretch(1);
    for (QLineEdit* e : Usertext)
        e->setMinimumWidth(TwipsNaarPixels(this, 1500));
    g->addWidget(new QLabel(QStringLiteral("Sorteervolgorde:"), this), 0, 0);
    return {hoofd, boven, g};
}

// An empty result means the date was accepted and `datum` holds what CheckDatum made of it. The
// check works on a copy of the text, so the field itself is not changed here.
std::optional<Weigering> Selectiescherm::keurDatum(const QLineEdit* e, QString& datum) const
{
    QString invoer = e->text();
    if (!CheckDatum(s_, invoer, datum, false))
        return Weigering{.melding = OnjuisteDatumMelding, .icoon = ui::vbCritical, .titel = ProductNaam, .legen = {-1}};
    return std::nullopt;
}

void Selectiescherm::bouwLijst(QBoxLayout* in) { in->addWidget(lijstView, 1); }

// Returns the button column without a parent layout; the caller has to add it somewhere.
// cmdExecute gets its place and name here but no action, so that must be connected elsewhere.
QBoxLayout* Selectiescherm::bouwKnoppen()
{
    auto* k = new QVBoxLayout;
    for (auto [b, naam] : {std::pair{cmdExecute, "cmdExecute"}, std::pair{cmdPrinten, "cmdPrinten"},
                           std::pair{cmdExport, "cmdExport"}, std::pair{cmdCancel, "cmdCancel"}}) {
        b->setObjectName(QString::fromUtf8(naam));
        // A QPushButton in a dialog is auto-default by itself; without this, Enter in an entry
        // field could press one of these buttons.
        b->setAutoDefault(false);
        k->addWidget(b);
    }
    k->addStretch(1);
    regels_->knop(cmdPrinten, [this] { handel("cmdPrinten_Click", [this] { printing::ToonAfdrukbeheer(s_, afdrukRapport(), this); }); });
    regels_->knop(cmdExport, [this] {
        handel("cmdExport_Click", [this] { openWizard(soort_ == ClieopSoort::Betalingen ? ModusBetalen : ModusIncasso); });
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    return k;
}

// The three check buttons share one handler and differ only in the `v` they capture. Usertext4
// shows the total of all that was read, Usertext5 that of the checked rows.
void Selectiescherm::bouwOnderbalk(QBoxLayout* in, const QString& totaalOpschrift)
{
    auto* balk = new QHBoxLayout;
    in->addLayout(balk);
    auto knop = [&](const char* naam, const QString& tekst, RapportLijstModel::Vinken v) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromUtf8(naam));
        b->setAutoDefault(false);
        balk->addWidget(b);
        // One change of the model: the list repaints once.
        regels_->knop(b, [this, v] { handel("cmdAll_Click", [this, v] { lijst->vink(v); }); });
        return b;
    };
    cmdAll = knop("cmdAll", QStringLiteral("Allen"), RapportLijstModel::Vinken::Alle);
    cmdInvert = knop("cmdInvert", QStringLiteral("Omkeren"), RapportLijstModel::Vinken::Omkeren);
    cmdNone = knop("cmdNone", QStringLiteral("Geen"), RapportLijstModel::Vinken::Geen);
    balk->addStretch(1);

    auto* recap = new QFrame(this);
    recap->setObjectName(QStringLiteral("PictRecap"));
    auto* g = new QGridLayout(recap);
    g->setContentsMargins(0, 0, 0, 0);
    auto totaal = [&](const char* naam, const QColor& kleur) {
        auto* e = new QLineEdit(recap);
        e->setObjectName(QString::fromUtf8(naam));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        ZetTekstkleur(e, kleur);
        e->setMinimumWidth(TwipsNaarPixels(this, 1800));
        return e;
    };
    Usertext4 = totaal("Usertext4", Kleuren::Rood);
    Usertext5 = totaal("Usertext5", Kleuren::Groen);
    g->addWidget(new QLabel(totaalOpschrift, recap), 0, 0);
    g->addWidget(Usertext4, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("In selectie:"), recap), 1, 0);
    g->addWidget(Usertext5, 1, 1);
    balk->addWidget(recap);
}

// Refilling drops the user's earlier choice. Each entry carries its code under Qt::UserRole, where
// gekozenBetaalwijzen reads it back, so the shown text plays no part in the selection. With no
// payment methods the list is greyed and disabled, and its tooltip tells why.
void Selectiescherm::FillBetaalwijzen(bool alleenIncasso)
{
    lstBetaalwijzen->clear();
    for (const Betaalwijze& b : LeesBetaalwijzen(s_, alleenIncasso)) {
        auto* item = new QListWidgetItem(b.tekst, lstBetaalwijzen);
        item->setData(Qt::UserRole, b.code);
    }
    const bool gevuld = lstBetaalwijzen->count() > 0;
    ZetAchtergrond(lstBetaalwijzen, gevuld ? Kleuren::Ledger2 : Kleuren::Knopvlak);
    lstBetaalwijzen->setEnabled(gevuld);
    lstBetaalwijzen->setToolTip(gevuld ? QString() : LegeCodeLijstTekst(QStringLiteral("Betaalwijzen")));
}

// The codes come in list order, not in the order of clicking; with nothing selected the result is
// empty, and the caller decides what that means.
std::vector<int> Selectiescherm::gekozenBetaalwijzen() const
{
    std::vector<int> codes;
    for (int i = 0; i < lstBetaalwijzen->count(); ++i)
        if (lstBetaalwijzen->item(i)->isSelected())
            codes.push_back(lstBetaalwijzen->item(i)->data(Qt::UserRole).toInt());
    return codes;
}

void Selectiescherm::DisableSelectie()
{
    ZetUit(Usercombo0);
    for (QLineEdit* e : Usertext)
        ZetUit(e);
    cmdExecute->setEnabled(false);
    cmdPrinten->setEnabled(false);
}

// posten_ and plaats_ are emptied together because plaats_ holds positions in posten_. toon only
// adds to plaats_ and leaves Usertext4 alone on a zero total, so this has to run before a new
// selection if nothing old is to remain.
void Selectiescherm::leegLijst()
{
    lijst->leeg();
    posten_.clear();
    plaats_.clear();
    Usertext5->clear();
    Usertext4->clear();
    cmdExport->setEnabled(false);
}

// Runs `lees` with an empty selection and a progress function, then lists the result. A call while
// bezig_ is set does nothing, which keeps a second start out while events are handled during the
// reading.
void Selectiescherm::voerSelectieUit(const std::function<void(Selectie&, const SelectieVoortgang&)>& lees)
{
    if (bezig_)
        return;
    Selectie sel;
    const std::int64_t eerder = gelezen_;
    {
        Run run(this, bezig_, {.uit = {cmdExecute}});
        try {
            lees(sel, [&](std::int64_t aantal) {
                // `aantal` is the running count within this run, not a step, and is added to what
                // earlier runs read. With 120 read before, a report of 30 gives 150, a multiple of
                // 50, so the screen is refreshed; 31 gives 151 and does not.
                gelezen_ = eerder + aantal;
                if (gelezen_ % 50 == 0)
                    run.tik();
            });
        } catch (...) {
            // What was read is listed, also when the reading failed.
            toon(std::move(sel));
            cmdPrinten->setEnabled(true);
            throw;
        }
        run.pomp();
    }
    toon(std::move(sel));
    cmdPrinten->setEnabled(true);
}

// Takes over the selection. The rows are built before the items are moved, as SelectieRij still
// needs them, and plaats_ remembers each item's index: the third item is filed under its rowid
// with 2.
void Selectiescherm::toon(Selectie&& sel)
{
    std::vector<LijstRij> rijen;
    rijen.reserve(sel.posten.size());
    for (std::size_t i = 0; i < sel.posten.size(); ++i) {
        rijen.push_back(SelectieRij(sel.posten[i]));
        plaats_.insert(sel.posten[i].rowid, i);
    }
    posten_ = std::move(sel.posten);
    lijst->zet(std::move(rijen));
    // A zero total writes nothing, so the field stays as leegLijst left it.
    if (!sel.totaal.isZero())
        Usertext4->setText(FormatBedrag(s_, sel.totaal));
}

// Returns copies of the checked items in the order of the list. They are found by row id through
// plaats_, not by row number, so the list need not keep the order of posten_; this relies on a
// row's id being the item's rowid. A row without a known item is skipped.
std::vector<Selectiepost> Selectiescherm::aangevinktePosten() const
{
    std::vector<Selectiepost> uit;
    for (int i = 0; i < lijst->aantal(); ++i) {
        if (!lijst->aangevinkt(i))
            continue;
        const auto it = plaats_.constFind(lijst->rij(i).id);
        if (it != plaats_.constEnd())
            uit.push_back(posten_[*it]);
    }
    return uit;
}

QString Selectiescherm::selectieTotaalTekst() const { return Usertext5->text(); }

// Counts the whole list again instead of adjusting the old total, so a repeated call for one click
// does no harm. When knoppenNaTelling gives no answer, both buttons keep their state.
void Selectiescherm::UpdateSelectieTotaal()
{
    selectieTotaal_ = SelectieTotaal(*lijst);
    Usertext5->setText(FormatBedrag(s_, selectieTotaal_));
    if (const auto k = knoppenNaTelling(selectieTotaal_)) {
        cmdPrinten->setEnabled(k->printen);
        cmdExport->setEnabled(k->exporteren);
    }
}

// cmdCancel is left out on purpose of the disabled buttons, so the dialog can still be closed.
// vergrendelOok runs before vergrendeld_ is set and still sees the old value.
void Selectiescherm::LockClieop()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdExport, cmdExecute, cmdPrinten, cmdAll, cmdInvert, cmdNone,
                                                      Usercombo0, Usertext[0], Usertext[1], Usertext[2]})
        w->setEnabled(false);
    vergrendelOok();
    vergrendeld_ = true;
}

// Tests vergrendeld_ itself because a recount can enable cmdExport again after LockClieop.
void Selectiescherm::openWizard(const QString& modus)
{
    if (vergrendeld_)
        return;
    // The wizard's mode travels through the session, so it is set before the wizard is made. The
    // inner block destroys the wizard before the mode is cleared, so it can be read for the
    // wizard's whole life.
    s_.overdracht.DialoogContext = modus;
    {
        wizIncassoAanmaken w(s_, this, this);
        w.exec();
    }
    s_.overdracht.DialoogContext.clear();
}

// Prints the same report as cmdPrinten, but straight through the print service with the given
// method and copies.
void Selectiescherm::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(afdrukRapport(), iMethod, num_copies, blnPrintPreview, this);
}

} // namespace tv::relations
