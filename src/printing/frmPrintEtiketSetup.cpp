/*
 * Loads eight label-sheet values from the registry into text boxes and writes them back when the
 * person confirms. One index from 0 to 7 ties together a caption, a registry value name, a box and
 * the message for a wrong value, so the arrays must keep the same order. OK collects the box texts
 * and hands them to a free function that corrects, checks and stores them, which therefore also
 * works without the window. A refusal comes back as a message plus an index, and the window uses
 * that index to put the focus on the wrong box.
 */
#include "printing/frmPrintEtiketSetup.h"

#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "platform/registry/Registry.h"
#include "platform/ui/Ui.h"
#include "printing/Etiketten.h"
#include "printing/Instelvenster.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace tv::printing {

using namespace tv::registry;
using namespace tv::common;

namespace {
// Shown beside the boxes and also quoted, colon included, in the refusal messages.
const std::array<QString, 8> Bijschriften = {
    QStringLiteral("Linkerspatie:"), QStringLiteral("Bladkopspatie:"),      QStringLiteral("Etiket hoogte:"),
    QStringLiteral("Etiket breedte:"), QStringLiteral("Breedte:"),          QStringLiteral("Hoogte:"),
    QStringLiteral("Aantal horizontaal:"), QStringLiteral("Aantal verticaal:"),
};
} // namespace

const std::array<QString, 8>& EtiketWaardeNamen()
{
    static const std::array<QString, 8> namen = {
        QStringLiteral("LinkerSpatie"), QStringLiteral("BladkopSpatie"), QStringLiteral("EtiketHoogte"),
        QStringLiteral("EtiketBreedte"), QStringLiteral("Breedte"),      QStringLiteral("Hoogte"),
        QStringLiteral("AantalHorizontaal"), QStringLiteral("AantalVerticaal"),
    };
    return namen;
}

QString CorrigeerPunten(const QString& text)
{
    QString t = text;
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    // One pass is not enough for longer runs: "1...5" becomes "1..5" in the first pass and "1.5"
    // in the second.
    while (t.contains(QStringLiteral("..")))
        t.replace(QStringLiteral(".."), QStringLiteral("."));
    return t;
}

QString OpslaanEtiketInstellingen(Session& s, const std::array<QString, 8>& teksten, int* foutVeld)
{
    std::array<QString, 8> waarden;
    for (int i = 0; i < 8; ++i) {
        QString t = teksten[i].trimmed();
        // An empty box counts as 0, which the two counts at index 6 and 7 then refuse, because
        // they need at least 1.
        if (t.isEmpty())
            t = QStringLiteral("0");
        waarden[i] = CorrigeerPunten(t);
    }
    // Values the label print cannot read are refused here, not when labels are printed.
    for (int i = 0; i < 8; ++i) {
        bool ok = false;
        // The last two values are counts and must be whole numbers: "2.5" fails in toInt, while
        // the six lengths before them may have decimals.
        if (i >= 6) {
            const int n = waarden[i].toInt(&ok);
            if (!ok || n < 1) {
                if (foutVeld)
                    *foutVeld = i;
                return QStringLiteral("Vul bij \"%1\" een geheel getal van 1 of meer in.").arg(Bijschriften[i]);
            }
        } else {
            const double v = EtiketLengte(s, waarden[i], &ok);
            if (!ok || v < 0) {
                if (foutVeld)
                    *foutVeld = i;
                return QStringLiteral("Vul bij \"%1\" een getal van 0 of meer in (in centimeters).").arg(Bijschriften[i]);
            }
        }
    }
    // Reached only when all eight values have passed, so a refusal halfway cannot leave a mix of
    // old and new values. The corrected texts are stored, not the typed ones: ".5" is written as
    // "0.5".
    s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, EtiketSleutel);
    for (int i = 0; i < 8; ++i)
        s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, EtiketWaardeNamen()[i], waarden[i]);
    return {};
}

frmPrintEtiketSetup::frmPrintEtiketSetup(Session& s, QWidget* parent) : QDialog(parent), s_(s)
{
    QVBoxLayout* hoofd = BouwInstelvenster(this, QStringLiteral("frmPrintEtiketSetup"), QStringLiteral("Etiket instellen"));
    hoofd->addWidget(new QLabel(QStringLiteral("Instellingen"), this));
    auto* raster = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        velden_[i] = new QLineEdit(this);
        velden_[i]->setObjectName(QStringLiteral("UserText%1").arg(i));
        velden_[i]->installEventFilter(this);
        // The boxes fill two blocks of four rows: index 5 lands in row 1, with its caption in
        // column 2 and its box in column 3.
        const int kolom = i < 4 ? 0 : 2;
        raster->addWidget(new QLabel(Bijschriften[i], this), i % 4, kolom);
        raster->addWidget(velden_[i], i % 4, kolom + 1);
    }
    hoofd->addLayout(raster);
    hoofd->addWidget(new QLabel(QStringLiteral("Instellingen ingeven in centimeters."), this));
    auto* knoppen = new QHBoxLayout;
    auto* regels = new common::Veldregels(s_, this);
    ok_ = InstelKnop(this, *regels, knoppen, QStringLiteral("OK"), QStringLiteral("cmdOK"), [this] { opslaan(); });
    annuleren_ = InstelKnop(this, *regels, knoppen, QStringLiteral("&Annuleren"), QStringLiteral("cmdAnnuleren"), [this] { reject(); });
    hoofd->addLayout(knoppen);
    for (int i = 0; i < 7; ++i)
        setTabOrder(velden_[i], velden_[i + 1]);
    setTabOrder(velden_[7], ok_);
    setTabOrder(ok_, annuleren_);

    for (int i = 0; i < 8; ++i) {
        QString t = s_.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, EtiketWaardeNamen()[i]);
        // NUL characters in the stored text are taken out before it reaches the box.
        t.remove(QChar(0));
        velden_[i]->setText(t);
    }
    eersteFocus_ = true;
}

void frmPrintEtiketSetup::opslaan()
{
    std::array<QString, 8> teksten;
    for (int i = 0; i < 8; ++i)
        teksten[i] = velden_[i]->text();
    int fout = -1;
    const QString melding = OpslaanEtiketInstellingen(s_, teksten, &fout);
    if (!melding.isEmpty()) {
        s_.MsgBox(melding, ui::vbExclamation, {}, this);
        if (fout >= 0) {
            velden_[fout]->setFocus(Qt::OtherFocusReason);
            velden_[fout]->selectAll();
        }
        return;
    }
    accept();
}

bool frmPrintEtiketSetup::eventFilter(QObject* o, QEvent* e)
{
    // The focus event is only observed here; it still goes on to the base class and the box.
    if (e->type() == QEvent::FocusIn)
        if (auto* veld = qobject_cast<QLineEdit*>(o))
            SelecteerBijBinnenkomst(veld, static_cast<QFocusEvent*>(e)->reason(), eersteFocus_);
    return QDialog::eventFilter(o, e);
}

} // namespace tv::printing
