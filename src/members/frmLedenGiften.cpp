/*
 * Shows one member's gifts in a fiscal year and hands the same rows to the report. The order of
 * opening is fixed: the constructor builds the widgets, Laden fills them from the member fields
 * that LeesLidvelden returns, and then exec() runs the dialog. Only the year can be edited;
 * leaving it runs FillGiftenList again, which refills regels_, the list model and the total. Both
 * ways of printing go through zetRapport first, so the report gets the member, the year and the
 * rows as they stand at that moment.
 */
#include "members/frmLedenGiften.h"

#include "common/Datum.h"
#include "common/Foutafhandeling.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/TwipsFormulier.h"
#include "common/Run.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "printing/Report.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace tv::members {

using namespace tv::common;
using namespace tv::printing;

namespace {

// Twips from the left edge of the form. The status label starts 60 twips after the shortened line,
// at 8100, and is 9740 - 8040 - 60 = 1640 wide, so it ends where the full line would.
constexpr int Lijn2Van = 1860;
constexpr int Lijn2Eind = 9740;
constexpr int Lijn2Afgevoerd = 8040; // where Line2 ends while the status shows

} // namespace

// The dialog lives on the stack and exec() returns only once it is closed, so the report and the
// rows it points to disappear together.
void OpenFrmLedenGiften(Session& s, QWidget* parent)
{
    frmLedenGiften f(s, parent);
    f.Laden();
    f.exec();
}

frmLedenGiften::frmLedenGiften(Session& s, QWidget* parent)
    : QDialog(parent), s_(s), rapport_(std::make_unique<LedenGiftenRapport>(s))
{
    bouw();
}

frmLedenGiften::~frmLedenGiften() = default;

void frmLedenGiften::bouw()
{
    ZetTwipsFormulier(this, "frmLedenGiften", 11580, 7200);

    auto plaats = [](QWidget* w, int x, int y, int b, int h = 315) { PlaatsTwips(w, x, y, b, h); };
    auto label = [this](const QString& tekst, int x, int y, bool kop = false) { return TwipsLabel(this, tekst, x, y, kop); };
    // Makes a display field with its caption. It starts read-only and grey and takes the focus by
    // a click only, so the Tab key passes it by. The index is both the key in UserText and the
    // number in the object name.
    auto vak = [&](int i, const QString& opschrift, int labelX, int x, int y, int b) {
        label(opschrift, labelX, y + 60);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("UserText%1").arg(i));
        plaats(e, x, y, b);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        ZetAchtergrond(e, Kleuren::Knopvlak);
        UserText[i] = e;
        return e;
    };

    Label11 = VetLabel(this, QString());
    Label11->setObjectName(QStringLiteral("Label11"));
    ZetTekstkleur(Label11, palette().color(QPalette::Highlight));
    plaats(Label11, 120, 120, Lijn2Eind - 120, 300);

    label(QStringLiteral("Giften/bijdragen"), 120, 600, true);
    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Sunken);
    lblStatus = Statuslabel(this, "lblStatus");
    plaats(lblStatus, Lijn2Afgevoerd + 60, 600, Lijn2Eind - Lijn2Afgevoerd - 60, 240);
    // Gives Line2 its first place, at full length; Laden shortens it when there is a status to
    // show.
    zetLijnEinde(Lijn2Eind);

    // The one field that takes input: the read-only state, the click-only focus and the grey that
    // vak gave it are undone here.
    QLineEdit* jaar = vak(6, QStringLiteral("Boekjaar:"), 120, 1500, 1020, 735);
    jaar->setReadOnly(false);
    jaar->setFocusPolicy(Qt::StrongFocus);
    jaar->setAlignment(Qt::AlignRight);
    ZetAchtergrond(jaar, Kleuren::Venster);
    installKeyFilter(s_, jaar, QStringLiteral("numeriek"), 4);
    vak(0, QStringLiteral("Lidnummer:"), 120, 1500, 1380, 1095)->setAlignment(Qt::AlignRight);
    vak(5, QStringLiteral("Gezinsnummer:"), 2700, 4020, 1380, 1035)->setAlignment(Qt::AlignRight);
    TxtAdres = new QPlainTextEdit(this);
    TxtAdres->setObjectName(QStringLiteral("TxtAdres"));
    TxtAdres->setReadOnly(true);
    TxtAdres->setFocusPolicy(Qt::ClickFocus);
    ZetAchtergrond(TxtAdres, Kleuren::Knopvlak);
    TxtAdres->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TxtAdres->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plaats(TxtAdres, 1500, 1740, 3555, 855);
    vak(1, QStringLiteral("Geb. datum:"), 5280, 6660, 1020, 1695);
    vak(2, QStringLiteral("Geslacht:"), 5280, 6660, 1380, 1695);
    vak(3, QStringLiteral("Gezinsrelatie:"), 5280, 6660, 1740, 1695);
    vak(4, QStringLiteral("Totaalbedrag:"), 5280, 6660, 2100, 1695)->setAlignment(Qt::AlignRight);

    lijst = new RapportLijstModel(s_,
                                  {{QStringLiteral("codenr."), 1250},
                                   {QStringLiteral("omschrijving"), 2500},
                                   {.kop = QStringLiteral("bedrag"), .breedte = 1250, .rechts = true},
                                   {.kop = QStringLiteral("periode"), .breedte = 1250, .rechts = true},
                                   {.kop = QStringLiteral("dagboek"), .breedte = 2000, .rechts = true},
                                   {.kop = QStringLiteral("volgnr."), .breedte = 1250, .rechts = true},
                                   {.kop = QStringLiteral("datum"), .breedte = 1250, .rechts = true}},
                                  this);
    // A separator row has a meaning only between the gifts around it, so the rows have to stay in
    // the order in which LeesGiften gives them.
    lijst->zetVasteVolgorde();
    lvwBijdragen = NieuweLijst(this, "lvwBijdragen", lijst);
    plaats(lvwBijdragen, 120, 2760, 11340, 4320);

    auto knop = [this](const char* naam, const QString& tekst, int y) { return TwipsKnop(this, naam, tekst, 10245, y); };
    cmdPrinten = knop("cmdPrinten", QStringLiteral("&Afdrukken"), 120);
    cmdClose = knop("cmdClose", QStringLiteral("&Sluiten"), 600);

    // Another year, once the field is left: the list of that year.
    auto* veldregels = new Veldregels(s_, this);
    // This rule refuses nothing: it returns nullopt for whatever year was typed, and the outcome
    // shows in the list or in a message.
    veldregels->bijVerlaten(jaar, [this]() -> std::optional<Weigering> {
        FillGiftenList();
        return std::nullopt;
    });
    veldregels->knop(cmdPrinten, [this] { cmdPrinten_Click(); });
    veldregels->knop(cmdClose, [this] { reject(); });
}

// The width is the end minus the start: 9740 - 1860 = 7880 twips at full length, 8040 - 1860 =
// 6180 beside a status.
void frmLedenGiften::zetLijnEinde(int twips) { PlaatsTwips(Line2, Lijn2Van, 720, twips - Lijn2Van, 30); }

// The entry numbers of lid_ are those that the member register writes before it opens this screen,
// so both sides must change together. The year field has to be filled before the closing call of
// FillGiftenList, which takes the year from that field and not from the session.
void frmLedenGiften::Laden()
{
    Wachtpointer z;
    lid_ = LeesLidvelden(s_);
    UserText[6]->setText(s_.HuidigBoekjaar);
    Label11->setText(QStringLiteral("Overzicht bijdragen/giften - ") + lid_[3] + Spatie + lid_[2]
                     + QStringLiteral(" -  boekjaar : ") + s_.HuidigBoekjaar);
    const int grens = RoepnaamGrens(tabellen::LeesUserGegevens(s_.database()).Roepnaam);
    UserText[0]->setText(lid_[0]);
    UserText[5]->setText(lid_[1]);
    UserText[1]->setText(lid_[9]);
    UserText[2]->setText(lid_[10]);
    UserText[3]->setText(lid_[11]);
    TxtAdres->setPlainText(GiftenAdres(lid_, grens, Vandaag(s_)));
    // A status of blanks counts as none: the label is emptied and hidden and the line runs on to
    // its full length.
    const bool status = !lid_[4].trimmed().isEmpty();
    lblStatus->setText(status ? lid_[4] : QString());
    lblStatus->setVisible(status);
    zetLijnEinde(status ? Lijn2Afgevoerd : Lijn2Eind);
    FillGiftenList();
}

// The list and regels_ are emptied before anything is read. After an error or the message that
// there are no payments, neither the screen nor a print can therefore show the rows of an earlier
// year.
void frmLedenGiften::FillGiftenList()
{
    lijst->leeg();
    regels_.clear();
    Giftenlijst g;
    if (!MetFoutafhandeling([&] { g = LeesGiften(s_, lid_[0], UserText[6]->text()); },
                            MeldOnbekendeFout(s_, this, {QStringLiteral("LedenGiften"), QStringLiteral("FillGiftenList")})))
        return;
    if (g.geenBetalingen) {
        s_.MsgBox(LeegBetalingenMelding, ui::vbInformation, LeegBestandTitel, this);
        return;
    }
    // The rows go into the member and not into a local, because the report reads them later
    // through its pointer. Only g.regels is moved away; g.totaal is still whole for the last line.
    regels_ = std::move(g.regels);
    std::vector<LijstRij> rijen;
    rijen.reserve(regels_.size());
    for (const GiftRegel& r : regels_) {
        LijstRij rij;
        // Each row has seven cells, in the order of the seven columns set in bouw. A row that is
        // no gift fills the second and leaves the other six empty.
        if (r.soort == GiftRegel::Soort::Gift)
            rij.cellen = {LijstWaarde::tekst(r.codenr), LijstWaarde::tekst(r.omschrijving), LijstWaarde::tekst(r.bedrag),
                          LijstWaarde::tekst(r.periode), LijstWaarde::tekst(r.dagboek), LijstWaarde::tekst(r.volgnr),
                          LijstWaarde::tekst(r.datum)};
        else // a separator, or the no-data row's text in the second column
            rij.cellen = {LijstWaarde::tekst(QString()), LijstWaarde::tekst(r.omschrijving), LijstWaarde::tekst(QString()),
                          LijstWaarde::tekst(QString()), LijstWaarde::tekst(QString()), LijstWaarde::tekst(QString()),
                          LijstWaarde::tekst(QString())};
        rijen.push_back(std::move(rij));
    }
    lijst->zet(std::move(rijen));
    UserText[4]->setText(g.totaal);
}

// Must run before each print. The report borrows regels_ by pointer, which stays valid through
// every refill because the vector itself is a member of the form; the member's fields and the year
// text are assigned anew.
void frmLedenGiften::zetRapport()
{
    rapport_->regels = &regels_;
    rapport_->lid = lid_;
    rapport_->boekjaar = UserText[6]->text();
}

void frmLedenGiften::cmdPrinten_Click()
{
    zetRapport();
    ToonAfdrukbeheer(s_, *rapport_, this);
}

// Can be called without cmdPrinten_Click before it, so it fills the report itself.
void frmLedenGiften::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    zetRapport();
    printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

} // namespace tv::members
