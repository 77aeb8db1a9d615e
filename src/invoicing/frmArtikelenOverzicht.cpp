/*
 * Collects the choices for an article overview and sends them to the recap screen or to the print
 * dialog. The constructor builds the controls and laden() fills the lists with nothing chosen, so
 * both action buttons start disabled. The output choice enables one of the two, and each check box
 * opens or closes its own part of the selection. Both buttons first pass keuzesCompleet(). The
 * screen path then copies selectie() into the session, while the report fetches selectie() itself
 * through the callback it got at construction.
 */
#include "invoicing/frmArtikelenOverzicht.h"

#include "common/CodeLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/tabellen/Tellingen.h"
#include "invoicing/frmArtikelRecap.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace tv::invoicing {

using namespace tv::common;

// rapport_ is given a callback and not a copy, so it sees the choices as they are at the moment of
// asking. The callback reads the controls, which are null pointers until bouw() has run; it must
// not be called earlier.
frmArtikelenOverzicht::frmArtikelenOverzicht(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), handel_(s, this, QStringLiteral("Overzicht artikelgegevens")),
      rapport_(s, [this] { return selectie(); })
{
    Wachtpointer wacht;
    bouw();
    handel_("Form_Load", [this] { laden(); });
}

frmArtikelenOverzicht::~frmArtikelenOverzicht() = default;

void frmArtikelenOverzicht::bouw()
{
    setObjectName(QStringLiteral("frmArtikelenOverzicht"));
    setWindowTitle(ProductNaam);
    auto* hoofd = new QVBoxLayout(this);
    Titelregel(this, hoofd, QStringLiteral("Selectie overzicht artikelgegevens"));
    auto* uitleg = new QLabel(QStringLiteral("Met behulp van dit programma-onderdeel kunt u een artikel overzicht samenstellen "
                                             "op basis van de geboden mogelijkheden."),
                              this);
    uitleg->setWordWrap(true);
    hoofd->addWidget(uitleg);
    for (std::size_t i = 0; i < Usercombo.size(); ++i) {
        Usercombo[i] = new VergrendelCombo(this);
        Usercombo[i]->setObjectName(QStringLiteral("Usercombo%1").arg(i));
    }
    for (std::size_t i = 0; i < Usertext.size(); ++i) {
        Usertext[i] = new QLineEdit(this);
        Usertext[i]->setObjectName(QStringLiteral("Usertext%1").arg(i));
    }
    OverzichtCheck[0] = new QCheckBox(QStringLiteral("Selectie:"), this);
    OverzichtCheck[1] = new QCheckBox(QStringLiteral("Artikelgroep:"), this);
    for (std::size_t i = 0; i < OverzichtCheck.size(); ++i)
        OverzichtCheck[i]->setObjectName(QStringLiteral("OverzichtCheck%1").arg(i));
    auto* g = new QGridLayout;
    auto label = [&](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
    g->addWidget(label("Soort overzicht:"), 0, 0);
    g->addWidget(Usercombo[0], 0, 1, 1, 3);
    g->addWidget(label("Sorteervolgorde:"), 1, 0);
    g->addWidget(Usercombo[1], 1, 1, 1, 3);
    g->addWidget(OverzichtCheck[0], 2, 0);
    g->addWidget(label("van:"), 2, 1);
    g->addWidget(Usertext[0], 2, 2);
    g->addWidget(label("t/m:"), 3, 1);
    g->addWidget(Usertext[1], 3, 2);
    g->addWidget(OverzichtCheck[1], 4, 0);
    g->addWidget(Usercombo[2], 4, 1, 1, 3);
    g->addWidget(label("Uitvoer naar:"), 5, 0);
    g->addWidget(Usercombo[3], 5, 1, 1, 3);
    hoofd->addLayout(g);
    hoofd->addStretch();
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch();
    cmdExecute = NieuweKnop(this, knoppen, "cmdExecute", QStringLiteral("&Uitvoeren"));
    cmdPrinten = NieuweKnop(this, knoppen, "cmdPrinten", QStringLiteral("Af&drukken"));
    cmdCancel = NieuweKnop(this, knoppen, "cmdCancel", QStringLiteral("&Sluiten"));
    hoofd->addLayout(knoppen);

    // Entering a field with Tab selects its text for overtyping; entering it another way, such as
    // with the mouse, drops the selection.
    for (QLineEdit* e : Usertext)
        BijBinnenkomst(e, [e](bool tab) {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        });
    auto* regels = new Veldregels(s_, this, cmdCancel);
    regels->knop(cmdExecute, handel_.wikkel("cmdExecute_Click", [this] { cmdExecute_Click(); }));
    regels->knop(cmdPrinten, handel_.wikkel("cmdPrinten_Click", [this] { cmdPrinten_Click(); }));
    regels->knop(cmdCancel, [this] { accept(); });
    // The index is captured by value, because the handler runs long after the loop variable is
    // gone. The toggled signal also fires when code changes the check box, so the fields follow in
    // that case too.
    for (int i = 0; i < 2; ++i)
        connect(OverzichtCheck[std::size_t(i)], &QCheckBox::toggled, this,
                handel_.wikkel("OverzichtCheck_Click", [this, i] { OverzichtCheck_Click(i); }));
    connect(Usercombo[3], &QComboBox::currentIndexChanged, this, handel_.wikkel("Usercombo_Click", [this] { Usercombo_Click(3); }));
}

void frmArtikelenOverzicht::laden()
{
    cmdExecute->setEnabled(false);
    cmdPrinten->setEnabled(false);
    // Both check boxes start unticked, so the range fields and the group list begin closed and
    // grey, the state OverzichtCheck_Click gives them when a box is cleared.
    for (QLineEdit* e : Usertext) {
        e->setReadOnly(true);
        ZetAchtergrond(e, Knopvlak());
    }
    Usercombo[2]->setLocked(true);
    ZetAchtergrond(Usercombo[2], Knopvlak());
    // Without articles the inputs are switched off here, but the lists below are still filled.
    // Both buttons then stay disabled, as no output choice is made.
    if (!tabellen::HeeftArtikelen(s_.database())) {
        for (VergrendelCombo* c : Usercombo)
            ZetUit(c);
        for (QLineEdit* e : Usertext)
            ZetUit(e);
        for (QCheckBox* c : OverzichtCheck)
            c->setEnabled(false);
    }
    // Adding items to an empty combo box makes the first one current and signals it. Unblocked,
    // index 0 would reach Usercombo_Click and enable cmdPrinten, and the later reset to -1 would
    // not undo that, since the handler ignores negative indexes. The blocker lasts until the end
    // of the function, so it covers that reset as well.
    const QSignalBlocker stil(Usercombo[3]);
    Usercombo[0]->addItems(OverzichtSoorten);
    Usercombo[1]->addItems(OverzichtVolgordes);
    FillCodeCombo(Usercombo[2], CodeLijstPad(s_, QStringLiteral("artgrpkd.dat")), 99, false);
    Usercombo[3]->addItems(OverzichtUitvoer);
    for (VergrendelCombo* c : Usercombo)
        c->setCurrentIndex(-1);
}

OverzichtSelectie frmArtikelenOverzicht::selectie() const
{
    OverzichtSelectie sel;
    // An empty choice has index -1 and is raised to 0, the first entry, so the conversion to
    // OverzichtSoort gets no negative value. Whether a choice was really made is for
    // keuzesCompleet() to decide.
    sel.soort = OverzichtSoort(std::max(0, Usercombo[0]->currentIndex()));
    sel.volgorde = std::max(0, Usercombo[1]->currentIndex());
    sel.bereik = OverzichtCheck[0]->isChecked();
    sel.van = Usertext[0]->text();
    sel.tm = Usertext[1]->text();
    sel.groepAan = OverzichtCheck[1]->isChecked();
    // No group picked gives 0, and the combo is not asked for a value it does not have.
    sel.groep = Usercombo[2]->currentIndex() < 0 ? 0 : GetCodeComboValue(Usercombo[2], 0);
    return sel;
}

// Index 0 governs the two range fields, the other index the group list. Switching off also empties
// the input, so a range or group typed earlier does not linger in selectie().
void frmArtikelenOverzicht::OverzichtCheck_Click(int index)
{
    const bool aan = OverzichtCheck[std::size_t(index)]->isChecked();
    if (index == 0) {
        for (QLineEdit* e : Usertext) {
            e->setReadOnly(!aan);
            ZetAchtergrond(e, aan ? Venster() : Knopvlak());
            if (!aan)
                e->clear();
        }
        return;
    }
    Usercombo[2]->setLocked(!aan);
    ZetAchtergrond(Usercombo[2], aan ? Venster() : Knopvlak());
    if (!aan)
        Usercombo[2]->setCurrentIndex(-1);
}

void frmArtikelenOverzicht::Usercombo_Click(int index)
{
    if (index != 3 || Usercombo[3]->currentIndex() < 0)
        return;
    // The second entry of the output list is the screen. Index 1 enables cmdExecute and disables
    // cmdPrinten; another valid index does the reverse. Changing the order of OverzichtUitvoer
    // therefore requires a change here.
    const bool scherm = Usercombo[3]->currentIndex() == 1;
    cmdExecute->setEnabled(scherm);
    cmdPrinten->setEnabled(!scherm);
}

bool frmArtikelenOverzicht::keuzesCompleet(bool focus)
{
    // Kind, order and output are required. The group list, Usercombo[2], is left out because it is
    // optional.
    const int keuzes[] = {Usercombo[0]->currentIndex(), Usercombo[1]->currentIndex(), Usercombo[3]->currentIndex()};
    const auto ontbreekt = OntbrekendeKeuze(keuzes[0], keuzes[1], keuzes[2]);
    if (!ontbreekt)
        return true;
    QWidget* naar = nullptr;
    // Focus goes to the first gap in screen order: with indexes 0, -1, 1 that is Usercombo[1]. The
    // last branch needs no test, as the first two were found filled. Without focus, naar stays
    // null.
    if (focus)
        naar = keuzes[0] < 0 ? Usercombo[0] : keuzes[1] < 0 ? Usercombo[1] : Usercombo[3];
    ToonWeigering(s_, this, {.melding = *ontbreekt}, naar);
    return false;
}

void frmArtikelenOverzicht::cmdExecute_Click()
{
    if (!keuzesCompleet(false))
        return;
    // The recap is constructed with the session and this dialog but no selection, so the choices
    // must be in DialoogVelden before that.
    ZetOverzichtVelden(s_.overdracht.DialoogVelden, selectie());
    frmArtikelRecap f(s_, this);
    f.exec();
}

void frmArtikelenOverzicht::cmdPrinten_Click()
{
    if (!keuzesCompleet(true))
        return;
    // No selection is passed on here: rapport_ reads it from the controls through its callback, so
    // they must still hold the choices while the report is made.
    printing::ToonAfdrukbeheer(s_, rapport_, this);
}

void OpenFrmArtikelenOverzicht(Session& s, QWidget* parent)
{
    frmArtikelenOverzicht f(s, parent);
    f.exec();
}

} // namespace tv::invoicing
