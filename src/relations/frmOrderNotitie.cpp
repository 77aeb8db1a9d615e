#include "relations/frmOrderNotitie.h"

#include "common/Foutafhandeling.h"
#include "common/Namen.h"
#include "common/Schermregels.h"
#include "common/Session.h"
#include "common/Venster.h"
#include "relations/Relatie.h"
#include "relations/RelatieFakturen.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace tv::relations {

using namespace tv::common;

void OpenFrmOrderNotitie(Session& s, QWidget* parent)
{
    frmOrderNotitie f(s, parent ? parent->property("RelatieNr").toString() : QString(), parent);
    f.exec();
}

frmOrderNotitie::frmOrderNotitie(Session& s, QString relnr, QWidget* parent)
    : QDialog(parent), s_(s), relnr_(std::move(relnr))
{
    setObjectName(QStringLiteral("frmOrderNotitie"));
    setWindowTitle(ProductNaam);
    const int dpi = logicalDpiX();
    auto px = [dpi](int twips) { return twips * dpi / 1440; };
    setFixedSize(px(6000), px(4560));
    Label1 = new QLabel(QStringLiteral("Notities"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    {
        QFont f = Label1->font();
        f.setBold(true);
        Label1->setFont(f);
    }
    Label1->setGeometry(px(180), px(150), px(5640), px(285));
    Label9 = new QLabel(QStringLiteral("Bedrijfs - adresgegevens"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(px(180), px(600), px(5640), px(285));
    Relmemo = new QPlainTextEdit(this);
    Relmemo->setObjectName(QStringLiteral("Relmemo"));
    Relmemo->setGeometry(px(180), px(900), px(5640), px(2880));
    cmdSaveChange = new QPushButton(QStringLiteral("Wijzigingen opslaan..."), this);
    cmdSaveChange->setObjectName(QStringLiteral("cmdSaveChange"));
    cmdSaveChange->setGeometry(px(180), px(3960), px(2000), px(375));
    cmdTerug = new QPushButton(QStringLiteral("&Terug"), this);
    cmdTerug->setObjectName(QStringLiteral("cmdTerug"));
    cmdTerug->setGeometry(px(4365), px(3960), px(1455), px(375));
    for (QPushButton* b : {cmdSaveChange, cmdTerug})
        b->setAutoDefault(false);
    connect(Relmemo, &QPlainTextEdit::textChanged, this, [this] {
        if (!laden_)
            cmdSaveChange->setEnabled(true);
    });
    KlikNaFocus(cmdSaveChange, [this] {
        MetFoutafhandeling([this] { cmdSaveChange_Click(); },
                           MeldOnbekendeFout(s_, this, {QStringLiteral("Notitie"), QStringLiteral("cmdSaveChange_Click")}));
    });
    KlikNaFocus(cmdTerug, [this] { reject(); });

    laden_ = true;
    MetFoutafhandeling(
        [this] {
            if (!DoorFacturenGeopend(s_.AanroepNotitieAdres))
                return;
            const auto r = LeesRelatie(s_.database(), relnr_);
            if (!r)
                return;
            gevonden_ = true;
            Relmemo->setPlainText(NotitieUitOpslag(r->Memoveld));
            Label1->setText(QStringLiteral("Notitiegegevens van ") + JoinVoorvoegsel(r->bedrijfsnaam));
        },
        MeldOnbekendeFout(s_, this, {QStringLiteral("Notitie"), QStringLiteral("Form_Load")}));
    laden_ = false;
    cmdSaveChange->setEnabled(false);
    SetDefaultPointer();
}

void frmOrderNotitie::cmdSaveChange_Click()
{
    if (gevonden_)
        SlaNotitieOp(s_.database(), relnr_, Relmemo->toPlainText());
    accept();
}

} // namespace tv::relations
