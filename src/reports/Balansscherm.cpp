#include "reports/Balansscherm.h"

#include "common/Kleuren.h"
#include "common/Bedrag.h"
#include "common/CsvBestand.h"
#include "common/Foutafhandeling.h"
#include "common/RapportLijst.h"
#include "common/Run.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <stdexcept>

namespace tv::reports {

using namespace tv::common;

namespace {

const QColor Donkerblauw(0, 0, 192);

} // namespace

void ToonBalanscontrole(QLabel* l, bool inEvenwicht)
{
    l->setText(inEvenwicht ? QStringLiteral("OK !") : QStringLiteral("FOUT"));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, inEvenwicht ? Donkerblauw : Kleuren::Rood);
    l->setPalette(p);
    l->setVisible(true);
}

bool BalansLijst::gekozen() const { return model->aantal() > 0 && HuidigeRijGeselecteerd(lijst); }

bool BalansLijst::isRekening() const { return leadingNumber(rekening(lijst->currentIndex().row())) != 0; }

void BalansLijst::klik() const
{
    if (gekozen())
        details->setEnabled(isRekening());
}

void BalansLijst::dubbelKlik() const
{
    if (!gekozen())
        return;
    if (isRekening()) {
        details->setEnabled(true);
        details->setFocus(Qt::MouseFocusReason);
        openDetails();
    } else {
        details->setEnabled(false);
    }
}

void BalansLijst::rechtsLos(const QPoint& p) const
{
    if (!gekozen())
        return;
    menuDetail->setEnabled(isRekening());
    toonMenu(*menu, p);
}

void BalansLijst::openDetails() const
{
    if (!gekozen())
        return;
    s.FormOpdracht = QStringLiteral("action:getmut:") + rekening(lijst->currentIndex().row());
    // The hand-over is emptied however the details end.
    struct Leeg {
        Session& s;
        ~Leeg() { s.FormOpdracht.clear(); }
    } leeg{s};
    s.openForm(QStringLiteral("frmGrootboekDetails"), scherm);
}

void BalansPaneel::wis() const
{
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15})
        tekst[std::size_t(i)]->clear();
}

void BalansPaneel::zetAfdrukbaar(bool aan) const
{
    printen->setEnabled(aan);
    exporteren->setEnabled(aan);
}

void BalansPaneel::verbergControles() const
{
    if (ok)
        for (QLabel* l : *ok)
            l->setVisible(false);
}

void BalansPaneel::toon(const Session& s, const std::array<Currency, 6>& totalen, bool rijen, BalansControle controle,
                        const std::array<bool, 3>& inEvenwicht, bool afdrukbaar) const
{
    for (std::size_t i = 0; i < 6; ++i)
        tekst[10 + i]->setText(FormatBedrag(s, totalen[i]));
    zetAfdrukbaar(rijen);
    if (rijen) {
        for (std::size_t i = 0; i < 6; ++i)
            tekst[i]->setText(tekst[10 + i]->text());
        if (controle == BalansControle::Tonen && ok) {
            for (std::size_t i = 0; i < 3; ++i)
                ToonBalanscontrole((*ok)[i], inEvenwicht[i]);
        } else if (controle == BalansControle::Verbergen) {
            verbergControles();
        }
    }
    if (!afdrukbaar)
        zetAfdrukbaar(false);
}

BalansRunBewaking::~BalansRunBewaking()
{
    if (klaar_)
        return;
    paneel_.zetAfdrukbaar(false);
    if (controlesWeg_)
        paneel_.verbergControles();
    SetDefaultPointer();
}

QString KiesBalansExport(Session& s, QWidget* scherm)
{
    SetDefaultPointer();
    const QString bestand = s.ui.saveFileName(scherm, QStringLiteral("Opslaan kommagescheidenbestand (.csv)"), QString(),
                                              QStringLiteral("kommagescheidenbestand (*.csv)"));
    common::Bijwerken();
    SetDefaultPointer();
    return bestand;
}

bool SchrijfBalansExport(Session& s, QWidget* scherm, const QString& bestand, const std::vector<QStringList>& regels,
                         bool meldSucces)
{
    SetBusyPointer();
    CsvBestand f;
    for (const QStringList& l : regels)
        f.regel(l);
    QString reden;
    const bool gelukt = f.schrijf(bestand, &reden);
    SetDefaultPointer();
    if (!gelukt) {
        // Told as a failed step of the dialog is: the short message titled "Foutmelding".
        const std::runtime_error fout(reden.toStdString());
        MeldOnverwachteFout(s, scherm)(&fout);
        return false;
    }
    if (meldSucces)
        s.MsgBox(QStringLiteral("De gegevens zijn met succes opgeslagen."), ui::vbInformation, s.MeldingTitel, scherm);
    return true;
}

} // namespace tv::reports
