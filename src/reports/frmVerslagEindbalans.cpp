/*
 * Drives the screen of the final balance: the check boxes set HoofdSub_, Uitgebreid_ and
 * SubTelling_, opties gathers the choices with the cost centres, and a run hands them to
 * BerekenEindbalans. The answer is kept in resultaat_, from which the list, the totals, the work
 * file, the print and the export are filled. Subtotals and the grouped presentation exclude each
 * other, and the extended one needs the grouped one. Changing one of these boxes switches print
 * and export off until a new run, so what leaves the screen matches the options shown.
 */
#include "reports/frmVerslagEindbalans.h"

#include "common/Bedrag.h"
#include "common/Bestand.h"
#include "common/CodeLijst.h"
#include "common/Foutafhandeling.h"
#include "common/Schermregels.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/Venster.h"
#include "common/tabellen/Tellingen.h"
#include "ledger/Verdichtingen.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "printing/PrintService.h"
#include "reports/BalansSelectie.h"
#include "reports/VerslagEindbalansRapport.h"
#include "reports/VerslagProefbalans.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

namespace tv::reports {

using namespace tv::common;
using namespace tv::printing;

frmVerslagEindbalans::frmVerslagEindbalans(Session& s, QWidget* parent)
    : Balansscherm(s, parent, "frmVerslagEindbalans", {QStringLiteral("VerslagEindbalans"), {}})
{
    kop(QStringLiteral("Balans en Verlies- en Winstrekening"));
    QVBoxLayout* sel = selectiekolom();
    hoofdSub_ = new QCheckBox(QStringLiteral("Presentatie met hoofd/subverdichting"), this);
    hoofdSub_->setObjectName(QStringLiteral("chkHoofdSub"));
    sel->addWidget(hoofdSub_);
    uitgebreid_ = new QCheckBox(QStringLiteral("Uitgebreide presentatie"), this);
    uitgebreid_->setObjectName(QStringLiteral("chkUitgebreid"));
    sel->addWidget(uitgebreid_);

    evenwicht({QStringLiteral("Balans :"), QStringLiteral("Verlies/winst :"), QStringLiteral("Resultaat :")},
              QStringLiteral("Usertext"), false);
    knoppen(Detailsknop::BijKnoppen);
    bandkop_ = lijst(EindbalansBandkop(), EindbalansKolommen(EindbalansPresentatie::Plat), "lvwEindbalans");

    connect(hoofdSub_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkHoofdSub_Click", [&] { chkHoofdSub_Click(aan); }); });
    connect(uitgebreid_, &QCheckBox::toggled, this,
            [this](bool aan) { handel("chkUitgebreid_Click", [&] { chkUitgebreid_Click(aan); }); });

    rapport_ = std::make_unique<VerslagEindbalansRapport>(s_);
    laden(*rapport_);
}

frmVerslagEindbalans::~frmVerslagEindbalans() = default;

void frmVerslagEindbalans::Form_Load()
{
    SetBusyPointer();
    SetFormLines(this);
    db::Database& d = s_.database();
    const bool rekeningen = tabellen::HeeftRekeningen(d);
    const bool verdichtingen = tabellen::HeeftHoofdverdichtingen(d) && tabellen::HeeftSubverdichtingen(d);
    if (!rekeningen) {
        execute_->setEnabled(false);
        subtotalen_->setEnabled(false);
        hoofdSub_->setEnabled(false);
    }
    // Grouping needs main and sub groupings both; if one kind is absent the box stays off, and
    // with it the extended presentation, which is enabled by chkHoofdSub_Click.
    if (!verdichtingen)
        hoofdSub_->setEnabled(false);
    uitgebreid_->setEnabled(false);
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
    HoofdSub_ = false;
    FillListbox(0, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
    // The accounts follow their sub groupings before the user does anything; a copy that
    // cannot be written is shown and leaves the chart as it was, and the screen opens.
    if (rekeningen && verdichtingen)
        common::MetFoutafhandeling([&] { ledger::VolgSubverdichtingen(d); },
                                   common::MeldOnbekendeFout(s_, this, {QStringLiteral("VerslagEindbalans"), QStringLiteral("Form_Load")}));
    VerwijderBalansDat(s_);
    details_->setEnabled(false);
    SetDefaultPointer();
}

bool frmVerslagEindbalans::IsKostenplaatsGeselecteerd(int Kostenplaats) const { return selectie_->gekozen(Kostenplaats); }

EindbalansOpties frmVerslagEindbalans::opties() const
{
    EindbalansOpties o;
    o.chkSubtotalen = subtotalen_->isChecked();
    o.SubTelling = SubTelling_;
    o.HoofdSub = HoofdSub_;
    o.Uitgebreid = Uitgebreid_;
    const KostenplaatsSelectie k = selectie_->selectie();
    o.integraal = k.integraal;
    o.kostenplaatsen = k.kostenplaatsen;
    return o;
}

void frmVerslagEindbalans::zetKolommen(EindbalansPresentatie p)
{
    model_->zetKolommen(EindbalansKolommen(p));
    common::ZetKolomBreedtes(lijst_);
}

void frmVerslagEindbalans::cmdExecute_Click()
{
    const BalansPaneel p = beginRun(OnbetrouwbaarMelding());
    // The old result goes before anything is read. The new one is built in the local r and moved
    // in after klaar, so a BerekenEindbalans that throws leaves resultaat_ empty and not out of
    // date.
    resultaat_ = {};
    const EindbalansOpties o = opties();
    zetKolommen(o.presentatie());
    // A failing read ends the run with nothing to print or export.
    BalansRunBewaking bewaking(p, false);
    EindbalansResultaat r = BerekenEindbalans(s_, o);
    bewaking.klaar();
    resultaat_ = std::move(r);
    if (resultaat_.rekeningschemaLeeg) {
        SetDefaultPointer();
        return;
    }
    toonRijen(EindbalansLijstRijen(resultaat_.lijst));
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15})
        tekst_[std::size_t(i)]->setText(resultaat_.Usertext[std::size_t(i)]);
    p.zetAfdrukbaar(resultaat_.afdrukbaar);
    if (o.presentatie() == EindbalansPresentatie::Uitgebreid) {
        QString reden;
        if (!SchrijfBestandVeilig(BalansDatPad(s_), resultaat_.balansDat, &reden)) {
            // The list does not depend on the work file: it stands, and the failure is told.
            const std::runtime_error fout(reden.toStdString());
            // The handler takes a pointer to an exception, so the reason is wrapped in one that is
            // not thrown; control goes on and the pointer is reset as usual.
            MeldOnbekendeFout(s_, this, {QString(), QStringLiteral("VerzamelGegevensUitgebreid")})(&fout);
        }
    }
    SetDefaultPointer();
}

void frmVerslagEindbalans::optieGewijzigd()
{
    printen_->setEnabled(false);
    exporteren_->setEnabled(false);
}

void frmVerslagEindbalans::chkSubtotalen_Click(bool aan)
{
    optieGewijzigd();
    if (!aan) {
        SubTelling_ = 0;
        return;
    }
    SubTelling_ = s_.PositiesSubTelling;
    // setChecked emits toggled when the state really changes, so this can run
    // chkHoofdSub_Click(false) at once, which also opens the cost-centre list again. The fields
    // are set here as well, because no signal comes when the box was already off.
    hoofdSub_->setChecked(false);
    HoofdSub_ = false;
    uitgebreid_->setChecked(false);
    uitgebreid_->setEnabled(false);
    Uitgebreid_ = false;
}

void frmVerslagEindbalans::chkHoofdSub_Click(bool aan)
{
    optieGewijzigd();
    if (aan) {
        HoofdSub_ = true;
        // This can call chkSubtotalen_Click(false), which zeroes SubTelling_ and returns before
        // the lines that reset the grouping. Without that early return the HoofdSub_ set just
        // above would be lost again.
        subtotalen_->setChecked(false);
        SubTelling_ = 0;
        uitgebreid_->setEnabled(true);
        FillListbox(0, CodeLijstPad(s_, QStringLiteral("kstpl.dat")), 50);
        // The grouped presentations are always of the whole administration.
        selectie_->lijst()->setEnabled(false);
    } else {
        HoofdSub_ = false;
        uitgebreid_->setChecked(false);
        uitgebreid_->setEnabled(false);
        Uitgebreid_ = false;
        selectie_->lijst()->setEnabled(true);
    }
}

void frmVerslagEindbalans::chkUitgebreid_Click(bool aan)
{
    optieGewijzigd();
    Uitgebreid_ = aan;
}

// The columns of the model decide, not the check boxes: zetKolommen is called by a run, so after a
// box is changed the old list still stands with its own columns. The size test keeps k[2] in
// range.
QString frmVerslagEindbalans::rekeningVanRij(int rij) const
{
    // A grouped presentation shows the account number in its third column.
    const auto& k = model_->kolommen();
    const int kolom = k.size() > 2 && k[2].kop.compare(QStringLiteral("grbnr."), Qt::CaseInsensitive) == 0 ? 2 : 0;
    return model_->tekst(rij, kolom);
}

// Needs at least one column, since front on an empty list is undefined. The comparison is made in
// pixels because those are whole numbers: turning an untouched width back into twips could give a
// slightly different value.
int frmVerslagEindbalans::eersteKolomTwips() const
{
    const int twips = model_->kolommen().front().breedte;
    const int px = lijst_->columnWidth(0);
    // A column the person widened or narrowed moves the print; one left as it was keeps its
    // width in twips exactly.
    if (px == TwipsNaarPixels(lijst_, twips))
        return twips;
    return PixelsNaarTwips(lijst_, px);
}

// The report gets its own copy of the last result's rows and the measured width is put in that
// copy, so resultaat_ stays as calculated. Both must be set before the base class starts the
// print.
void frmVerslagEindbalans::cmdPrinten_Click()
{
    rapport_->lijst = resultaat_.lijst;
    rapport_->lijst.eersteKolomBreedte = eersteKolomTwips();
    Balansscherm::cmdPrinten_Click();
}

void frmVerslagEindbalans::cmdExporteren_Click()
{
    // A written file leaves the button off until the next run; a cancelled or failed export
    // leaves it on.
    CsvBestandsnaam_.clear();
    // The name was emptied first, so if choosing a file throws, CsvBestandsnaam does not still
    // give the file of an earlier export.
    CsvBestandsnaam_ = KiesBalansExport(s_, this);
    if (CsvBestandsnaam_.trimmed().isEmpty())
        return;
    if (SchrijfBalansExport(s_, this, CsvBestandsnaam_, EindbalansExportRegels(resultaat_.lijst, kolomtotalen()), false))
        exporteren_->setEnabled(false);
}

void OpenFrmVerslagEindbalans(Session& s, QWidget* parent)
{
    frmVerslagEindbalans f(s, parent);
    f.exec();
}

} // namespace tv::reports
