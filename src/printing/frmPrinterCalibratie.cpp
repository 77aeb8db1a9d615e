/*
 * Lets the user correct where the text lands on each of the three forms of an acceptgiro sheet,
 * print a sample and store the corrections in the registry. Fields, session tables and registry
 * values share one numbering: even is horizontal, odd is vertical, and index / 2 is the form. A
 * typed key passes eventFilter and CorrectieToets first, and each change of text then passes
 * wijziging. The sample goes through the session tables, so the typed texts are copied there
 * before printing and the tables are loaded again afterwards; only OK writes to the registry.
 */
#include "printing/frmPrinterCalibratie.h"

#include "common/Overdracht.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/registry/Registry.h"
#include "printing/Acceptgiro.h"
#include "printing/Instelvenster.h"
#include "printing/PrintService.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace tv::printing {

using namespace tv::registry;
using namespace tv::common;
using namespace tv::shell;

namespace {

// Field 4 gives AcceptgiroLinks2 and field 5 gives AcceptgiroTop2, because 5 / 2 drops its
// remainder. These names are the stored format, so the field order cannot change without moving
// stored values.
QString waardeNaam(int veld)
{
    return (veld % 2 == 0 ? QStringLiteral("AcceptgiroLinks%1") : QStringLiteral("AcceptgiroTop%1")).arg(veld / 2);
}

// Built with the session's own decimal sign, so a comma gives "0,00".
QString nulWaarde(const Session& s) { return QStringLiteral("0") + s.DecimaalTeken + QStringLiteral("00"); }

} // namespace

void PrinterCalibratieReport::Afdrukken(PrintService& p, int iMethod, int, bool)
{
    // Any other iMethod leaves without printing; layouts() lists just one layout.
    if (iMethod != 1)
        return;
    const AcceptgiroTeksten t = VoorbeeldAcceptgiro();
    // The same sample text goes on all three places, each at its own top, so that each pair of
    // corrections can be judged separately.
    for (int slot = 0; slot < 3; ++slot)
        PrintAcceptgiroVelden(p, AcceptgiroSlotTop(p, slot), t, slot);
}

// The thousands sign is turned into the decimal sign first, so both keys behave alike from there
// on. With "1,5" and the cursor at 1, either one moves the cursor to 2 and returns nothing.
QString CorrectieToets(const Session& s, const QString& veld, int& cursor, bool selectie, const QString& toets)
{
    QString k = toets;
    if (k == s.DuizendTeken)
        k = s.DecimaalTeken;
    // With a selection the cursor stays where it is, and the key is dropped all the same.
    if (k == s.DecimaalTeken && veld.contains(s.DecimaalTeken)) {
        if (!selectie && cursor < veld.size() && veld.mid(cursor, 1) == s.DecimaalTeken)
            ++cursor;
        return {};
    }
    if (k == QStringLiteral("\b"))
        return k;
    // Only digits and "-" reach the field; the separator is put there by the normal form.
    if (k.size() == 1 && (k[0].isDigit() || k == u"-"))
        return k;
    return {};
}

frmPrinterCalibratie::frmPrinterCalibratie(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    QVBoxLayout* hoofd = BouwInstelvenster(this, QStringLiteral("frmPrinterCalibratie"),
                                           QStringLiteral("Calibreren van acceptgiro's en OCR-regel"));
    auto* uitleg = new QLabel(QStringLiteral("Indien uw printer de tekst op de acceptgiro niet correct afdrukt, kunt u "
                                             "hier de te printen tekst calibreren."),
                              this);
    uitleg->setWordWrap(true);
    hoofd->addWidget(uitleg);
    const QString groepen[] = {QStringLiteral("1e acceptgiro."), QStringLiteral("2e acceptgiro."),
                               QStringLiteral("3e acceptgiro.")};
    for (int g = 0; g < 3; ++g) {
        auto* groep = new QGroupBox(groepen[g], this);
        auto* raster = new QGridLayout(groep);
        auto* bullet = new QLabel(groep);
        bullet->setObjectName(QStringLiteral("pictBullet%1").arg(g));
        bullet->setPixmap(QPixmap::fromImage(PrintService::bullet()));
        raster->addWidget(bullet, 0, 0);
        raster->addWidget(new QLabel(QStringLiteral("Correctie bij afdrukken (in mm):"), groep), 0, 1, 1, 3);
        const QString bijschrift[] = {QStringLiteral("Naar rechts:"), QStringLiteral("Naar beneden:")};
        for (int r = 0; r < 2; ++r) {
            // Form g owns fields g * 2 and g * 2 + 1, so the third form has 4 (to the right) and 5
            // (down), as waardeNaam and naarTabel expect.
            const int i = g * 2 + r;
            velden_[i] = new QLineEdit(QStringLiteral("0,0"), groep);
            velden_[i]->setObjectName(QStringLiteral("UserText%1").arg(i));
            velden_[i]->installEventFilter(this);
            raster->addWidget(new QLabel(bijschrift[r], groep), r + 1, 1);
            raster->addWidget(velden_[i], r + 1, 2);
            raster->addWidget(new QLabel(QStringLiteral("mm."), groep), r + 1, 3);
        }
        hoofd->addWidget(groep);
    }
    auto* knoppen = new QHBoxLayout;
    auto* regels = new common::Veldregels(s_, this);
    // Changes the fields only; the registry keeps its values until OK.
    reset_ = InstelKnop(this, *regels, knoppen, QStringLiteral("S&tandaard"), QStringLiteral("cmdReset"), [this] {
        for (QLineEdit* v : velden_)
            v->setText(nulWaarde(s_));
    });
    execute_ = InstelKnop(this, *regels, knoppen, QStringLiteral("Af&drukken"), QStringLiteral("cmdExecute"), [this] {
        // The sample shows the corrections as typed, stored or not.
        naarTabel();
        PrinterCalibratieReport report;
        // The report is a local object, so it must not be used after this call has returned.
        ToonAfdrukbeheer(s_, report, this);
        s_.overdracht.DialoogContext.clear();
        // Puts the session tables back to the stored corrections, so that typed ones not confirmed
        // with OK do not linger there.
        LaadAcceptgiroKalibratie(s_);
    });
    ok_ = InstelKnop(this, *regels, knoppen, QStringLiteral("OK"), QStringLiteral("cmdOK"), [this] {
        s_.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
        for (int i = 0; i < 6; ++i) {
            // An emptied field is stored as zero, not as empty text.
            const QString t = velden_[i]->text().isEmpty() ? nulWaarde(s_) : velden_[i]->text();
            s_.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, waardeNaam(i), t);
        }
        // Loaded again after the last value is written, so that the session works with the new
        // corrections at once.
        LaadAcceptgiroKalibratie(s_);
        accept();
    });
    annuleren_ = InstelKnop(this, *regels, knoppen, QStringLiteral("&Annuleren"), QStringLiteral("cmdAnnuleren"), [this] { reject(); });
    hoofd->addLayout(knoppen);
    // Tab would otherwise follow the order of creation, in which the reset button comes before OK
    // and Annuleren.
    for (int i = 0; i < 5; ++i)
        setTabOrder(velden_[i], velden_[i + 1]);
    setTabOrder(velden_[5], annuleren_);
    setTabOrder(annuleren_, ok_);
    setTabOrder(ok_, execute_);
    setTabOrder(execute_, reset_);

    // Connected before the loading below, so that loaded texts also pass through wijziging.
    for (int i = 0; i < 6; ++i)
        connect(velden_[i], &QLineEdit::textChanged, this, [this, i] { wijziging(i); });

    // Loading.
    LaadAcceptgiroKalibratie(s_);
    for (int i = 0; i < 6; ++i) {
        QString t = i % 2 == 0 ? s_.venster.AcceptgiroLinks[i / 2] : s_.venster.AcceptgiroTop[i / 2];
        // An empty entry shows as zero. With "." for thousands and "," for decimals, a stored
        // "1.5" shows as "1,5".
        t = t.isEmpty() ? nulWaarde(s_) : t.replace(s_.DuizendTeken, s_.DecimaalTeken);
        velden_[i]->setText(t);
    }
    eersteFocus_ = true;
}

// The conditional yields the table entry itself, which is then assigned: field 3 goes to
// AcceptgiroTop[1].
void frmPrinterCalibratie::naarTabel()
{
    for (int i = 0; i < 6; ++i)
        (i % 2 == 0 ? s_.venster.AcceptgiroLinks[i / 2] : s_.venster.AcceptgiroTop[i / 2]) = velden_[i]->text();
}

void frmPrinterCalibratie::wijziging(int i)
{
    // The setText below fires textChanged again and so calls this method; the flag ends that
    // second call at once.
    if (inOpmaak_)
        return;
    inOpmaak_ = true;
    QLineEdit* v = velden_[i];
    // Read before setText, which moves the cursor to the end.
    const int cursor = v->cursorPosition();
    const QString nieuw = FormatCorrectie(s_, v->text());
    if (nieuw != v->text())
        v->setText(nieuw);
    // The new text can be shorter than the old: cursor 5 in a text of 4 characters becomes 4.
    v->setCursorPosition(qMin(cursor, int(nieuw.size())));
    inOpmaak_ = false;
}

bool frmPrinterCalibratie::eventFilter(QObject* o, QEvent* e)
{
    auto* veld = qobject_cast<QLineEdit*>(o);
    if (veld && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const QString tekst = k->text();
        // Arrows, Tab and Ctrl or Alt combinations are not judged here and reach the field as
        // usual. Pasted text therefore skips CorrectieToets and is handled by wijziging alone.
        const bool teken = !tekst.isEmpty() && (tekst[0].isPrint() || tekst == u"\b") &&
                           !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (teken && k->key() != Qt::Key_Backspace) {
            int cursor = veld->cursorPosition();
            const QString uit = CorrectieToets(s_, veld->text(), cursor, veld->hasSelectedText(), tekst);
            if (uit.isEmpty()) {
                // The key is swallowed, but CorrectieToets may have moved the cursor past the
                // separator.
                veld->setCursorPosition(cursor);
                return true;
            }
            if (uit != tekst) {
                veld->insert(uit);
                return true;
            }
        }
    } else if (veld && e->type() == QEvent::FocusIn) {
        // A field reached by Tab leaves the first click its select-all.
        SelecteerBijBinnenkomst(veld, static_cast<QFocusEvent*>(e)->reason(), eersteFocus_, true);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace tv::printing
