/*
 * Builds the controls the report screens share and runs the frame of a screen that fills and
 * prints a list. The free functions create widgets on the given screen, place them in its layouts
 * and hand the pointers back for the caller to keep. A Selectielijstscherm subclass makes its
 * controls first and then calls laden(), which stores the report that Afdrukken() prints later.
 * BezigMetSelectie_ ties it together: while it is true, closing is refused and the field rules are
 * held off.
 */
#include "reports/Rapportscherm.h"

#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Veldregels.h"
#include "common/Venster.h"
#include "printing/PrintService.h"
#include "printing/Report.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace tv::reports {

using namespace tv::common;

QVBoxLayout* Rapportscherm(QDialog* scherm, const char* naam, const QString& titel, const char* titelnaam)
{
    scherm->setObjectName(QString::fromUtf8(naam));
    scherm->setWindowTitle(ProductNaam);
    scherm->setModal(true);
    auto* hoofd = new QVBoxLayout(scherm);
    QLabel* kop = VetLabel(scherm, titel);
    if (titelnaam)
        kop->setObjectName(QString::fromUtf8(titelnaam));
    hoofd->addWidget(kop);
    return hoofd;
}

QGridLayout* Selectieraster(QWidget* scherm, QBoxLayout* rij, const char* kopnaam)
{
    auto* raster = new QGridLayout;
    QLabel* kop = VetLabel(scherm, QStringLiteral("Selectiegegevens"));
    if (kopnaam)
        kop->setObjectName(QString::fromUtf8(kopnaam));
    raster->addWidget(kop, 0, 0, 1, 4);
    rij->addLayout(raster, 3);
    return raster;
}

void Selectievakjes(QWidget* scherm, QGridLayout* raster, std::span<const char* const> bijschriften, const QString& naam,
                    int eerste, std::span<QCheckBox*> vakken, std::function<void(int i, bool aan)> klik)
{
    // vakken must be at least as long as bijschriften. With eerste 1, the second caption (i = 1)
    // gets number 2 and grid row 2, below the heading in row 0, and reports itself to klik as 1.
    for (int i = 0; i < int(bijschriften.size()); ++i) {
        auto* c = new QCheckBox(QString::fromUtf8(bijschriften[std::size_t(i)]), scherm);
        c->setObjectName(naam + QString::number(eerste + i));
        vakken[std::size_t(i)] = c;
        raster->addWidget(c, i + 1, 0);
        // The lambda keeps its own copy of klik; toggled also fires when code changes the state.
        QObject::connect(c, &QCheckBox::toggled, scherm, [klik, i](bool aan) { klik(i, aan); });
    }
}

void Knoppenkolom(QWidget* scherm, QBoxLayout* rij, std::span<const Knop> knoppen)
{
    auto* kolom = new QVBoxLayout;
    for (const Knop& k : knoppen)
        k.knop = NieuweKnop(scherm, kolom, k.naam, k.tekst);
    kolom->addStretch(1);
    rij->addLayout(kolom);
}

QHBoxLayout* Voortgangsrij(QWidget* scherm, QBoxLayout* in, QProgressBar*& balk, const char* labelnaam)
{
    auto* rij = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Progressie:"), scherm);
    if (labelnaam)
        label->setObjectName(QString::fromUtf8(labelnaam));
    rij->addWidget(label);
    balk = new QProgressBar(scherm);
    balk->setObjectName(QStringLiteral("ProgressBar"));
    balk->setRange(0, 100);
    balk->setValue(0);
    rij->addWidget(balk, 1);
    in->addLayout(rij);
    return rij;
}

void ZetSelectieveld(QWidget* w, bool aan)
{
    w->setEnabled(aan);
    ZetAchtergrond(w, aan ? Venster() : Knopvlak());
}

Selectielijstscherm::Selectielijstscherm(Session& s, QWidget* parent, const QString& module)
    : BezigDialoog(parent), s_(s), handel(s, this, module)
{
}

Selectielijstscherm::~Selectielijstscherm() = default;

void Selectielijstscherm::maakVeldregels()
{
    // The flag is read at each call, so a run started later counts too.
    regels_ = new Veldregels(s_, this, sluiten_, [this] { return BezigMetSelectie_; });
}

// Form_Load is pure virtual in this class, so the call belongs in the subclass's constructor. The
// report is kept by address and must outlive every print.
void Selectielijstscherm::laden(printing::Report& rapport)
{
    rapport_ = &rapport;
    handel("Form_Load", [this] { Form_Load(); });
    SetDefaultPointer();
}

void Selectielijstscherm::Afdrukken(int iMethod, int num_copies, bool blnPrintPreview)
{
    printing::printService(s_).Afdrukken(*rapport_, iMethod, num_copies, blnPrintPreview, this);
}

} // namespace tv::reports
