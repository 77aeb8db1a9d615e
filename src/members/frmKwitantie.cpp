/*
 * Builds and runs the modal dialog in which the texts, font and date for a receipt and its letter
 * are typed before printing. The widgets are the only store for the texts; the chosen font and
 * colour are kept beside them in two fields. The report holds a callback to the dialog, so
 * printing reads what the fields contain at that moment. The date field switches between an
 * editing form and a shown form, and one flag, set on entering and cleared on a valid exit, tells
 * which of the two it holds.
 */
#include "members/frmKwitantie.h"

#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/TwipsFormulier.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "members/Kwitantie.h"
#include "members/LedenOverzicht.h"
#include "platform/ui/Lettertypekeuze.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"

#include <QtGui/QFont>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace tv::members {

using namespace tv::common;

void OpenFrmKwitantie(Session& s, const LedenOverzichtResultaat& r, QWidget* parent)
{
    // The dialog lives on the stack and exec() blocks until it is closed, so the caller's r stays
    // valid throughout. The result code is ignored: closing by button or by Escape comes to the
    // same.
    frmKwitantie f(s, r, parent);
    f.exec();
}

frmKwitantie::frmKwitantie(Session& s, const LedenOverzichtResultaat& r, QWidget* parent)
    : QDialog(parent), s_(s), rapport_(s, r)
{
    bouw();
    // The callback captures this, so it, or a copy of it, must not be called once the dialog is
    // gone. It reads the widgets, which is why bouw() has to have filled the pointers first.
    rapport_.teksten = [this] { return teksten(); };
}

frmKwitantie::~frmKwitantie() = default;

void frmKwitantie::bouw()
{
    ZetTwipsFormulier(this, "frmKwitantie", 12420, 7455);
    Header = Kopbalk(this, "Header", QStringLiteral("Kwitantie"));
    PlaatsTwips(Header, 0, 0, 12420, 405);
    TwipsLabel(this, QStringLiteral("Gegevens voor de kwitantie"), 120, 540, true);

    // The number i is both the slot in Usertext and the suffix of the object name, so it must stay
    // within 0 to 4. The label sits 60 twips below the top of its field: a field at y 1260 has its
    // label at 1320.
    const auto regel = [this](int i, const QString& label, int labelX, int x, int y, int b, int h = 315) {
        TwipsLabel(this, label, labelX, y + 60);
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        PlaatsTwips(e, x, y, b, h);
        Usertext[std::size_t(i)] = e;
        installKeyFilter(s_, e, QString(), 50);
        return e;
    };
    // Numbering continues from the single-line fields, but storage starts again at 0: number 6 is
    // named Usertext6 and lands in Tekstvak[1]. A number below 5 would wrap to a huge index in the
    // cast.
    const auto vak = [this](int i, const QString& label, int x, int y, int b, int h) {
        TwipsLabel(this, label, 300, y + 60);
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QStringLiteral("Usertext%1").arg(i));
        // By default a plain text edit takes Tab as a character, which would stop the tab order at
        // this box.
        e->setTabChangesFocus(true);
        PlaatsTwips(e, x, y, b, h);
        Tekstvak[std::size_t(i - 5)] = e;
        return e;
    };

    regel(0, QStringLiteral("Kwitantietekst:"), 300, 1740, 1260, 9135, 615);
    cmdFont = TwipsKnop(this, "cmdFont", QStringLiteral("&Fontkeuze"), 10980, 1560, 1215, 315);
    regel(1, QStringLiteral("Kwitantie periode:"), 300, 1740, 900, 5895);
    TwipsLabel(this, QStringLiteral("Datum kwitantie: "), 300, 1980);
    Datumtext0 = new QLineEdit(this);
    Datumtext0->setObjectName(QStringLiteral("Datumtext0"));
    PlaatsTwips(Datumtext0, 1740, 1920, 1395, 315);
    installDatumFilter(s_, Datumtext0);
    // The letter puts "Geachte " before the salutation typed here.
    TwipsLabel(this, QStringLiteral("Aanhef (na 'Geachte '):"), 3360, 1980)->setObjectName(QStringLiteral("lblAanhef"));
    regel(2, QStringLiteral("Aanhef man:"), 300, 1740, 2460, 1395);
    regel(3, QStringLiteral("Aanhef vrouw:"), 3360, 4800, 2460, 1395);
    regel(4, QStringLiteral("Aanhef man/vrouw:"), 6420, 7980, 2460, 1995);
    vak(5, QStringLiteral("Bijbeltekst:"), 1740, 3000, 6315, 1275);
    vak(6, QStringLiteral("Brieftekst:"), 1740, 4500, 10515, 1275);
    vak(7, QStringLiteral("Ondertekening:"), 1740, 6000, 6315, 1275);
    cmdPrinten = TwipsKnop(this, "cmdPrinten", QStringLiteral("&Afdrukken"), 11040, 6420);
    cmdClose = TwipsKnop(this, "cmdClose", QStringLiteral("&Sluiten"), 11040, 6900);
    cmdZoeken = TwipsKnop(this, "cmdZoeken", QStringLiteral("&Zoek bijbeltekst"), 8160, 3960, 1335, 315);
    SetFormLines(this);

    QWidget* volgorde[] = {Usertext[0], cmdFont,    Usertext[1], Datumtext0, Usertext[2], Usertext[3], Usertext[4],
                           Tekstvak[0], Tekstvak[1], Tekstvak[2], cmdPrinten, cmdClose,    cmdZoeken};
    // Each call puts one widget straight after its predecessor, so the chain has to be laid from
    // front to back; 13 widgets take 12 calls.
    for (std::size_t i = 1; i < std::size(volgorde); ++i)
        setTabOrder(volgorde[i - 1], volgorde[i]);

    // Until a font is chosen the receipt text keeps the screen's font.
    const QFont scherm = Usertext[0]->font();
    kwitantieFont_ = {scherm.family(), scherm.pointSizeF()};
    kwitantieKleur_ = Usertext[0]->palette().color(QPalette::Text);

    regels_ = new Veldregels(s_, this, cmdClose);
    // Reached with the Tab key a field shows its text selected, otherwise the caret only.
    for (QLineEdit* e : Usertext)
        regels_->bijBinnenkomst(e, [e](bool tab) {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        });
    for (QPlainTextEdit* e : Tekstvak)
        regels_->bijBinnenkomst(e, [e](bool tab) {
            if (tab) {
                e->selectAll();
            } else {
                // textCursor() returns a copy, so clearing the selection shows only after the
                // cursor is set back.
                QTextCursor c = e->textCursor();
                c.clearSelection();
                e->setTextCursor(c);
            }
        });
    regels_->bijBinnenkomst(Datumtext0, [this](bool tab) { handel_("Datumtext_GotFocus", [this, tab] { Datumtext_GotFocus(tab); }); });
    regels_->bijVerlaten(Datumtext0, [this] { return handel_.check("Datumtext_Validate", [this] { return Datumtext_Validate(); }); });
    regels_->knop(cmdFont, [this] { handel_("cmdFont_Click", [this] { cmdFont_Click(); }); });
    regels_->knop(cmdZoeken, [this] { handel_("cmdZoeken_Click", [this] { cmdZoeken_Click(); }); });
    regels_->knop(cmdPrinten, [this] { handel_("cmdPrinten_Click", [this] { cmdPrinten_Click(); }); });
    regels_->knop(cmdClose, [this] { accept(); });
}

KwitantieTeksten frmKwitantie::teksten() const
{
    KwitantieTeksten t;
    t.kwitantietekst = Usertext[0]->text();
    t.kwitantieFont = kwitantieFont_;
    t.kwitantieKleur = kwitantieKleur_;
    t.periode = Usertext[1]->text();
    t.datum = Datumtext0->text();
    t.aanhefMan = Usertext[2]->text();
    t.aanhefVrouw = Usertext[3]->text();
    t.aanhefAllen = Usertext[4]->text();
    t.bijbeltekst = Tekstvak[0]->toPlainText();
    t.brieftekst = Tekstvak[1]->toPlainText();
    t.ondertekening = Tekstvak[2]->toPlainText();
    return t;
}

void frmKwitantie::cmdFont_Click()
{
    const std::optional<ui::Lettertype> l = ui::KiesLettertype(this, QStringLiteral("Lettertype"));
    if (!l)
        return;
    // The values go in by position: name, size, bold, italic, underline, strikethrough. This copy
    // reaches the report through teksten(), while the QFont below only changes the screen, so both
    // must be kept alike.
    kwitantieFont_ = {l->naam, l->grootte, l->vet, l->cursief, l->onderstreept, l->doorgestreept};
    kwitantieKleur_ = l->kleur;
    QFont f(l->naam);
    f.setPointSizeF(l->grootte);
    f.setBold(l->vet);
    f.setItalic(l->cursief);
    f.setUnderline(l->onderstreept);
    f.setStrikeOut(l->doorgestreept);
    Usertext[0]->setFont(f);
    ZetTekstkleur(Usertext[0], l->kleur);
}

void frmKwitantie::cmdZoeken_Click() { OpenDocument(this, BijbeltekstURL(s_)); }

void frmKwitantie::cmdPrinten_Click() { printing::ToonAfdrukbeheer(s_, rapport_, this); }

void frmKwitantie::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(rapport_, iMethod, num_copies, blnPrintPreview, this);
}

void frmKwitantie::Datumtext_GotFocus(bool tab)
{
    datumBewerken_ = true;
    setKeyFilterMaxLengte(Datumtext0, 8);
    if (!Datumtext0->text().isEmpty())
        Datumtext0->setText(ParseDatum(Datumtext0->text()));
    // Selecting comes last because setText() drops any selection.
    if (tab)
        Datumtext0->selectAll();
    else
        Datumtext0->deselect();
}

std::optional<Weigering> frmKwitantie::Datumtext_Validate()
{
    // Without an edit under way the field holds the shown form, which must not be read again as
    // typed input.
    if (!datumBewerken_)
        return std::nullopt;
    const std::optional<QString> getoond = KwitantieDatumNaBewerken(s_, Datumtext0->text());
    // Said, and emptied; the field keeps the focus for another date.
    if (!getoond)
        return Weigering{.melding = OnjuisteDatumMelding, .legen = {-1}};
    // Only an accepted date gets here. After a refusal the flag and the limit of 8 stay, so the
    // next exit checks the field again.
    datumBewerken_ = false;
    setKeyFilterMaxLengte(Datumtext0, 11);
    Datumtext0->setText(*getoond);
    return std::nullopt;
}

} // namespace tv::members
