/*
 * Gives selection screens their range check, the switching of fields and a progress panel.
 * Bereikregels hangs its checks on the form's Veldregels, which runs them as the focus moves; the
 * comparison itself is in BereikWeigering, so a form can also call it with its own field number.
 */
#include "common/Selectievelden.h"

#include "common/Kleuren.h"
#include "common/Schermregels.h"
#include "common/Schermschaal.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Veldregels.h"
#include "platform/ui/Ui.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

namespace tv::common {

// The rules hold bare pointers to both boxes, so these must exist for as long as the rules can
// run.
void Bereikregels(Veldregels& regels, QLineEdit* van, QLineEdit* tm)
{
    for (QLineEdit* e : {van, tm})
        regels.bijBinnenkomst(e, [e](bool tab) {
            if (tab)
                e->selectAll();
            else
                e->deselect();
        });
    regels.bijVerlaten(van, [van, tm]() -> std::optional<Weigering> {
        if (tm->text().isEmpty())
            tm->setText(van->text());
        return std::nullopt;
    });
    // The 0 is only a placeholder number: the second function answers `van` whatever number it is
    // given.
    regels.bijVerlaten(tm, [van, tm] { return BereikWeigering(van->text(), tm->text(), 0); },
                       [van](int) { return van; });
}

std::optional<Weigering> BereikWeigering(const QString& van, const QString& tm, int vanVeld)
{
    // Compared as numbers, not as text: 100 to 20 is refused, and equal values pass.
    if (leadingNumber(tm) >= leadingNumber(van))
        return std::nullopt;
    return Weigering{.melding = OnlogischeKeuzeTekst, .icoon = ui::vbOKOnly, .veld = vanVeld, .legen = {vanVeld, -1}};
}

// The panel owns the bar handed back in `balk`, so that pointer is valid only while the panel
// exists.
QFrame* NieuwVoortgangsPaneel(QWidget* ouder, QProgressBar*& balk)
{
    auto* paneel = new QFrame(ouder);
    paneel->setObjectName(QStringLiteral("pictFakeForm"));
    paneel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    paneel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(paneel);
    v->addWidget(new QLabel(QStringLiteral("De gegevens worden ingelezen, een ogenblik geduld..."), paneel));
    balk = new QProgressBar(paneel);
    balk->setObjectName(QStringLiteral("ProgressBar"));
    balk->setRange(0, 100);
    balk->setValue(0);
    v->addWidget(balk);
    paneel->setGeometry(TwipsNaarPixels(ouder, 3180), TwipsNaarPixels(ouder, 2000), TwipsNaarPixels(ouder, 4695),
                        TwipsNaarPixels(ouder, 795));
    // Hidden explicitly, because Qt would otherwise show the panel together with its parent.
    paneel->hide();
    return paneel;
}

void ZetVeldOpen(QWidget* w, bool open)
{
    w->setEnabled(open);
    ZetAchtergrond(w, open ? Venster() : Knopvlak());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setReadOnly(!open);
}

} // namespace tv::common
