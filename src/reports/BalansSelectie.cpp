/*
 * Builds the cost-centre list of the balance screens and the small display parts they share.
 * BalansSelectie fills its list in vul(), lets the person choose, and gives the result through
 * selectie() or gekozen(). A chosen row is a selected row or a ticked one, depending on the mode,
 * and isGekozen() hides that difference from the readers. In both modes a change by the person
 * ends in zonderIntegraal(), which keeps row 0 apart from the others. The free functions after the
 * class make fields, a totals row, a menu and a check frame on the widget they are given.
 */
#include "reports/BalansSelectie.h"

#include "common/CodeLijst.h"
#include "common/Schermschaal.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <optional>

namespace tv::reports {

using namespace tv::common;

namespace {

// A label that answers a click of the left mouse button, as the check labels do.
class KlikLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> bijKlik;

protected:
    // Reacts only when the left button is let go inside the label, so moving off it before letting
    // go cancels the click. An empty bijKlik is skipped.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && bijKlik)
            bijKlik();
    }
};

} // namespace

BalansSelectie::BalansSelectie(QWidget* scherm, Keuze keuze, Codelijst codelijst)
    : QObject(scherm), keuze_(keuze), codelijst_(codelijst)
{
    label_ = new QLabel(QStringLiteral("Kostenplaatsen:"), scherm);
    label_->setObjectName(QStringLiteral("Label1"));
    lijst_ = new QListWidget(scherm);
    lijst_->setObjectName(QStringLiteral("listKostenplaats0"));
    lijst_->setMaximumHeight(TwipsNaarPixels(scherm, 1500));
    if (keuze_ == Keuze::Selecteren) {
        lijst_->setSelectionMode(QAbstractItemView::MultiSelection);
        // Qt changes the selection by itself in this mode, so the rule for row 0 is applied
        // afterwards, on the signal.
        connect(lijst_, &QListWidget::itemSelectionChanged, this, [this] { zonderIntegraal(); });
    } else {
        lijst_->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(lijst_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { klik(lijst_->row(i)); });
        lijst_->installEventFilter(this);
    }
}

// The row is made on the first call and returned again after that. It has no parent until it is
// added to a layout, so the caller must place it.
QHBoxLayout* BalansSelectie::rij()
{
    if (!rij_) {
        rij_ = new QHBoxLayout;
        rij_->addWidget(label_, 0, Qt::AlignTop);
        rij_->addWidget(lijst_, 1);
    }
    return rij_;
}

// Space turns the tick of the current row, and returning true keeps the list from handling the key
// as well.
bool BalansSelectie::eventFilter(QObject* o, QEvent* e)
{
    if (o == lijst_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        klik(lijst_->currentRow());
        return true;
    }
    return false;
}

void BalansSelectie::vul(const QString& bestand, int aantal)
{
    // Filling and preselecting must not raise itemSelectionChanged, which would run
    // zonderIntegraal() on a half-built list.
    const QSignalBlocker stil(lijst_);
    lijst_->clear();
    lijst_->setEnabled(true);
    // The fallback: when KostenplaatsKeuzes() throws, the assignment does not take place and this
    // single row with code 0 remains.
    std::vector<KostenplaatsKeuze> keuzes{{QStringLiteral("integraal"), 0}};
    std::optional<CodeLijstFout> fout;
    if (codelijst_ == Codelijst::LeegAanmaken) {
        QString melding;
        keuzes = KostenplaatsKeuzesOfLeeg(bestand, aantal, &melding);
        // This path reports a failure as text instead of throwing, so it is turned into the same
        // error for the throw at the end.
        if (!melding.isEmpty())
            fout.emplace(melding);
    } else {
        try {
            keuzes = KostenplaatsKeuzes(bestand, aantal);
        } catch (const CodeLijstFout& e) {
            fout = e;
        }
    }
    for (const KostenplaatsKeuze& k : keuzes) {
        auto* item = new QListWidgetItem(k.tekst, lijst_);
        item->setData(Qt::UserRole, k.code);
        if (keuze_ == Keuze::Aanvinken) {
            // Ticked by a click on the entry, not by the check box alone.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    if (keuze_ == Keuze::Aanvinken) {
        lijst_->item(0)->setCheckState(Qt::Checked);
        lijst_->setCurrentRow(0);
    } else {
        lijst_->item(0)->setSelected(true);
        // NoUpdate moves the current row without touching the selection made just before.
        lijst_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    }
    if (fout)
        throw *fout;
}

// A row outside the list gives a null item and counts as not chosen, so in an empty list nothing
// is chosen.
bool BalansSelectie::isGekozen(int rij) const
{
    const QListWidgetItem* it = lijst_->item(rij);
    return it && (keuze_ == Keuze::Aanvinken ? it->checkState() == Qt::Checked : it->isSelected());
}

bool BalansSelectie::gekozen(int code) const
{
    for (int i = 0; i < lijst_->count(); ++i)
        if (isGekozen(i) && lijst_->item(i)->data(Qt::UserRole).toInt() == code)
            return true;
    return false;
}

// When row 0 is chosen the cost centres stay out of the result. With nothing chosen at all,
// integraal is false and the list of cost centres is empty.
KostenplaatsSelectie BalansSelectie::selectie() const
{
    KostenplaatsSelectie sel;
    sel.integraal = isGekozen(0);
    if (!sel.integraal)
        for (int i = 1; i < lijst_->count(); ++i)
            if (isGekozen(i))
                sel.kostenplaatsen.push_back({lijst_->item(i)->text(), lijst_->item(i)->data(Qt::UserRole).toInt()});
    return sel;
}

// currentRow() is -1 when there is no current row, and the range check drops that. Unticking the
// last ticked row is allowed and leaves nothing chosen.
void BalansSelectie::klik(int rij)
{
    if (keuze_ != Keuze::Aanvinken || rij < 0 || rij >= lijst_->count())
        return;
    QListWidgetItem* it = lijst_->item(rij);
    it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    zonderIntegraal();
}

// "integraal" never stands beside cost centres.
void BalansSelectie::zonderIntegraal()
{
    if (bezig_ || !isGekozen(0))
        return;
    // Row 0 is counted too, so 1 means it stands alone. With rows 0 and 3 chosen the count is 2
    // and row 0 is dropped, whichever of the two was chosen last.
    int aantal = 0;
    for (int i = 0; i < lijst_->count(); ++i)
        aantal += isGekozen(i) ? 1 : 0;
    if (aantal < 2)
        return;
    // Deselecting row 0 emits itemSelectionChanged, which calls this method again; the flag ends
    // that inner call at once.
    bezig_ = true;
    if (keuze_ == Keuze::Aanvinken)
        lijst_->item(0)->setCheckState(Qt::Unchecked);
    else
        lijst_->item(0)->setSelected(false);
    bezig_ = false;
}

// The index i is not checked and must lie in 0 to 15. The functions below use 0 to 5 and 10 to 15
// and leave 6 to 9 of the array untouched.
QLineEdit* Balansveld(QWidget* ouder, const QString& veldnaam, int i, std::array<QLineEdit*, 16>& tekst)
{
    auto* e = new QLineEdit(ouder);
    e->setObjectName(veldnaam + QString::number(i));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    tekst[std::size_t(i)] = e;
    return e;
}

QWidget* Totaalrij(QWidget* scherm, const QString& veldnaam, std::array<QLineEdit*, 16>& tekst)
{
    auto* totaal = new QWidget(scherm);
    totaal->setObjectName(QStringLiteral("Picture4"));
    auto* tr = new QHBoxLayout(totaal);
    tr->setContentsMargins(0, 0, 0, 0);
    auto* totLabel = new QLabel(QStringLiteral("Totaaltelling:"), totaal);
    totLabel->setObjectName(QStringLiteral("Label8"));
    tr->addWidget(totLabel, 1);
    for (int i = 10; i <= 15; ++i)
        tr->addWidget(Balansveld(totaal, veldnaam, i, tekst));
    return totaal;
}

QMenu* Detailsmenu(QWidget* scherm, QAction*& detail, std::function<void()> openen)
{
    auto* menu = new QMenu(QStringLiteral("Details"), scherm);
    menu->setObjectName(QStringLiteral("mnuDetails"));
    detail = menu->addAction(QStringLiteral("Grootboekrekening details..."));
    detail->setObjectName(QStringLiteral("mnuDetail"));
    // With the screen as context the connection ends when the screen is destroyed, so openen is
    // not called after that.
    QObject::connect(detail, &QAction::triggered, scherm, std::move(openen));
    return menu;
}

QGroupBox* Evenwichtspaneel(QWidget* scherm, const std::array<QString, 3>& rijen, const QString& veldnaam,
                            std::array<QLineEdit*, 16>& tekst, std::array<QLabel*, 3>* ok, std::function<void(int)> okKlik)
{
    auto* controle = new QGroupBox(QStringLiteral("Evenwichtscontrole"), scherm);
    controle->setObjectName(QStringLiteral("Frame1"));
    auto* cg = new QGridLayout(controle);
    cg->addWidget(new QLabel(QStringLiteral("debet"), controle), 0, 1, Qt::AlignRight);
    cg->addWidget(new QLabel(QStringLiteral("credit"), controle), 0, 2, Qt::AlignRight);
    QFont vet = scherm->font();
    vet.setBold(true);
    for (int i = 0; i < 3; ++i) {
        cg->addWidget(new QLabel(rijen[std::size_t(i)], controle), i + 1, 0);
        // Row i holds fields 2i and 2i + 1. For i = 2 these are 4 and 5, and 1 + j - 2i puts them
        // in columns 1 and 2, under the two captions of grid row 0.
        for (int j : {2 * i, 2 * i + 1})
            cg->addWidget(Balansveld(controle, veldnaam, j, tekst), i + 1, 1 + j - 2 * i);
        if (!ok)
            continue;
        auto* l = new KlikLabel(controle);
        l->setObjectName(QStringLiteral("OKLabel%1").arg(i));
        l->setFont(vet);
        l->setVisible(false);
        // Each label keeps its own copy of okKlik with its row number, so one handler can tell the
        // three apart.
        if (okKlik)
            l->bijKlik = [okKlik, i] { okKlik(i); };
        (*ok)[std::size_t(i)] = l;
        cg->addWidget(l, i + 1, 3);
    }
    return controle;
}

} // namespace tv::reports
