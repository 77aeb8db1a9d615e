#include "common/RapportLijst.h"

#include "common/Bedrag.h"
#include "common/Datum.h"
#include "common/SessieKern.h"
#include "common/Venster.h"

#include <QtCore/QCollator>
#include <QtCore/QLocale>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtCore/QHash>
#include <algorithm>
#include <cmath>
#include <array>
#include <optional>
#include <vector>
#include <numeric>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tv::common {

LijstWaarde LijstWaarde::tekst(QString t)
{
    LijstWaarde w;
    w.soort_ = Soort::Tekst;
    w.t_ = std::move(t);
    return w;
}

LijstWaarde LijstWaarde::getal(std::int64_t n)
{
    LijstWaarde w;
    w.soort_ = Soort::Getal;
    w.n_ = n;
    return w;
}

LijstWaarde LijstWaarde::bedrag(Currency c)
{
    LijstWaarde w;
    w.soort_ = Soort::Bedrag;
    w.n_ = c.raw();
    return w;
}

LijstWaarde LijstWaarde::datum(const QString& yyyymmdd)
{
    bool cijfers = yyyymmdd.size() == 8;
    for (QChar c : yyyymmdd)
        cijfers = cijfers && c >= u'0' && c <= u'9';
    if (!cijfers)
        return tekst(FormatDatum(yyyymmdd));
    return opgeslagenDatum(yyyymmdd.toLongLong());
}

LijstWaarde LijstWaarde::opgeslagenDatum(std::int64_t yyyymmdd)
{
    LijstWaarde w;
    w.soort_ = Soort::Datum;
    w.n_ = yyyymmdd;
    return w;
}

LijstWaarde LijstWaarde::metTekst(LijstWaarde waarde, QString getoond)
{
    if (waarde.soort_ != Soort::Tekst && waarde.soort_ != Soort::Leeg)
        waarde.t_ = getoond.isNull() ? QStringLiteral("") : std::move(getoond);
    return waarde;
}

namespace {

// The space bar of a list with check boxes: the current row's box turns over.
class VinkToets : public QObject {
public:
    VinkToets(QTableView* lijst, RapportLijstModel* model) : QObject(lijst), lijst_(lijst), model_(model) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !model_->heeftVinkjes() || model_->vasteVinkjes())
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->key() != Qt::Key_Space || k->modifiers() != Qt::NoModifier)
            return false;
        const QModelIndex i = lijst_->currentIndex();
        if (i.isValid())
            model_->zetAangevinkt(i.row(), !model_->aangevinkt(i.row()));
        return true;
    }

private:
    QTableView* lijst_;
    RapportLijstModel* model_;
};

// Home and End in a list go to its first and last row, as in every list of rows (a table's
// own Home and End stay in the row).
class BeginEindToets : public QObject {
public:
    explicit BeginEindToets(QTableView* lijst) : QObject(lijst), lijst_(lijst) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Home && k->key() != Qt::Key_End) || k->modifiers() != Qt::NoModifier)
            return false;
        const int rijen = lijst_->model()->rowCount();
        if (rijen == 0)
            return true;
        const QModelIndex i = lijst_->model()->index(k->key() == Qt::Key_Home ? 0 : rijen - 1, 0);
        lijst_->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        lijst_->scrollTo(i);
        return true;
    }

private:
    QTableView* lijst_;
};

// From this many rows on, a list that goes (its screen closes) hands the freed memory back to
// the system, so that closing a long list brings the process back to its size before.
constexpr std::size_t VeelRijen = 10000;

void geheugenTerug()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

RapportLijstModel::RapportLijstModel(const Session& s, std::vector<LijstKolom> kolommen, QObject* parent)
    : Sorteermodel(parent), s_(s), kolommen_(std::move(kolommen))
{
}

RapportLijstModel::~RapportLijstModel()
{
    const bool veel = rijen_.size() >= VeelRijen;
    std::vector<LijstRij>().swap(rijen_);
    if (veel)
        geheugenTerug();
}

void RapportLijstModel::zetKolomKop(int kolom, const QString& kop)
{
    kolommen_[std::size_t(kolom)].kop = kop;
    emit headerDataChanged(Qt::Horizontal, kolom, kolom);
}

void RapportLijstModel::zetKolommen(std::vector<LijstKolom> kolommen)
{
    beginResetModel();
    kolommen_ = std::move(kolommen);
    rijen_.clear();
    vervolg_ = {};
    sorteerKolom_ = -1;
    gesorteerd_ = false;
    endResetModel();
}

void RapportLijstModel::zet(std::vector<LijstRij> rijen)
{
    vervolg_ = {};
    beginResetModel();
    rijen_ = std::move(rijen);
    endResetModel();
    // A list that was sorted stays sorted on its column when it is filled again.
    if (gesorteerd_)
        sorteer(sorteerKolom_, oplopend_);
}

void RapportLijstModel::zetInPaginas(Vervolg volgende, int pagina)
{
    pagina_ = std::max(1, pagina);
    beginResetModel();
    rijen_ = volgende(pagina_);
    vervolg_ = int(rijen_.size()) < pagina_ ? Vervolg() : std::move(volgende);
    endResetModel();
    if (gesorteerd_) {
        leesAlles();
        sorteer(sorteerKolom_, oplopend_);
    }
}

void RapportLijstModel::leesVolgende()
{
    if (!vervolg_)
        return;
    std::vector<LijstRij> rijen = vervolg_(pagina_);
    if (int(rijen.size()) < pagina_)
        vervolg_ = {};
    voegToe(std::move(rijen));
}

void RapportLijstModel::leesAlles()
{
    // Larger pages: the whole rest is wanted.
    const int pagina = pagina_;
    pagina_ = std::max(pagina_, 4096);
    while (vervolg_)
        leesVolgende();
    pagina_ = pagina;
}

bool RapportLijstModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && bool(vervolg_); }

void RapportLijstModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        leesVolgende();
}

void RapportLijstModel::voegToe(std::vector<LijstRij> rijen)
{
    if (rijen.empty())
        return;
    beginInsertRows({}, int(rijen_.size()), int(rijen_.size() + rijen.size()) - 1);
    rijen_.insert(rijen_.end(), std::make_move_iterator(rijen.begin()), std::make_move_iterator(rijen.end()));
    endInsertRows();
}

void RapportLijstModel::leeg() { zet({}); }

void RapportLijstModel::zetRij(int r, LijstRij rij)
{
    rijen_[std::size_t(r)] = std::move(rij);
    emit dataChanged(index(r, 0), index(r, columnCount() - 1));
}

void RapportLijstModel::zetRijen(int van, std::vector<LijstRij> rijen)
{
    if (rijen.empty())
        return;
    const int tot = van + int(rijen.size()) - 1;
    for (std::size_t i = 0; i < rijen.size(); ++i)
        rijen_[std::size_t(van) + i] = std::move(rijen[i]);
    emit dataChanged(index(van, 0), index(tot, columnCount() - 1));
}

void RapportLijstModel::zetCel(int r, int kolom, LijstWaarde w)
{
    auto& cellen = rijen_[std::size_t(r)].cellen;
    if (std::size_t(kolom) >= cellen.size())
        cellen.resize(std::size_t(kolom) + 1);
    cellen[std::size_t(kolom)] = std::move(w);
    emit dataChanged(index(r, kolom), index(r, kolom));
}

void RapportLijstModel::zetTag(int r, QString tag)
{
    rijen_[std::size_t(r)].tag = std::move(tag);
    emit dataChanged(index(r, 0), index(r, 0), {Qt::UserRole});
}

void RapportLijstModel::zetKleur(int r, QColor kleur)
{
    LijstRij& rij = rijen_[std::size_t(r)];
    rij.kleur = kleur;
    emit dataChanged(index(r, 0), index(r, rij.kleurHeleRij ? columnCount() - 1 : 0), {Qt::ForegroundRole});
}

void RapportLijstModel::zetVet(int r, bool vet)
{
    rijen_[std::size_t(r)].vet = vet;
    emit dataChanged(index(r, 0), index(r, 0), {Qt::FontRole});
}

void RapportLijstModel::verwijder(int r)
{
    beginRemoveRows({}, r, r);
    rijen_.erase(rijen_.begin() + r);
    endRemoveRows();
}

QString RapportLijstModel::tekst(const LijstWaarde& w) const
{
    if (w.eigenTekst())
        return w.alsTekst();
    switch (w.soort()) {
    case LijstWaarde::Soort::Leeg:
        return {};
    case LijstWaarde::Soort::Tekst:
        return w.alsTekst();
    case LijstWaarde::Soort::Getal:
        return QString::number(w.alsGetal());
    case LijstWaarde::Soort::Bedrag:
        return FormatBedrag(s_, w.alsBedrag());
    case LijstWaarde::Soort::Datum:
        return FormatDatum(QString::number(w.alsGetal()));
    }
    return {};
}

QString RapportLijstModel::tekst(int rij, int kolom) const
{
    const LijstRij& r = rijen_[std::size_t(rij)];
    const LijstKolom* k = kolom >= 0 && std::size_t(kolom) < kolommen_.size() ? &kolommen_[std::size_t(kolom)] : nullptr;
    if (k && k->uitRij)
        return k->uitRij(r);
    if (kolom < 0 || std::size_t(kolom) >= r.cellen.size())
        return {};
    const LijstWaarde& w = r.cellen[std::size_t(kolom)];
    QString t = tekst(w);
    if (k && k->bedragZonderDuizendtallen && w.soort() == LijstWaarde::Soort::Bedrag)
        t.remove(s_.MonDuizendTeken);
    if (k && k->minLengte > 0 && !w.leeg())
        return t.rightJustified(k->minLengte, u' ');
    return t;
}

void RapportLijstModel::kopKlik(int kolom)
{
    if (vasteVolgorde_ || rijen_.empty() || kolom < 0 || kolom >= int(kolommen_.size()))
        return;
    leesAlles();
    const bool oplopend = gesorteerd_ ? !oplopend_ : !eersteAflopend_;
    sorteer(kolom, oplopend);
}

void RapportLijstModel::sorteer(int kolom, bool oplopend)
{
    sorteerKolom_ = kolom;
    oplopend_ = oplopend;
    gesorteerd_ = true;
    if (rijen_.size() < 2)
        return;

    // Every row gets one whole number to sort on: its stored value, or the rank of its shown
    // text among the column's distinct texts. Equal texts (an account's name on each of its
    // rows) are formatted and put in order once, so a long list sorts in one pass of numbers.
    std::vector<std::int64_t> waarden(rijen_.size());
    if (kolommen_[std::size_t(kolom)].opWaarde) {
        for (std::size_t i = 0; i < rijen_.size(); ++i) {
            const auto& c = rijen_[i].cellen;
            waarden[i] = std::size_t(kolom) < c.size() ? c[std::size_t(kolom)].alsGetal() : 0;
        }
    } else {
        waarden = TekstRangen(rijen_.size(), [&](std::size_t i) { return tekst(int(i), kolom); });
    }

    const std::vector<int> volgorde = SorteerVolgorde(waarden, oplopend);

    herorden(volgorde, [&] {
        std::vector<LijstRij> gesorteerd;
        gesorteerd.reserve(rijen_.size());
        for (int i : volgorde)
            gesorteerd.push_back(std::move(rijen_[std::size_t(i)]));
        rijen_ = std::move(gesorteerd);
    });
}

void Sorteermodel::herorden(const std::vector<int>& volgorde, const std::function<void()>& verplaats)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> nieuwePlaats(volgorde.size());
    for (int i = 0; i < int(volgorde.size()); ++i)
        nieuwePlaats[std::size_t(volgorde[std::size_t(i)])] = i;
    verplaats();
    const QModelIndexList oud = persistentIndexList();
    QModelIndexList nieuw;
    nieuw.reserve(oud.size());
    for (const QModelIndex& i : oud)
        nieuw << index(nieuwePlaats[std::size_t(i.row())], i.column());
    changePersistentIndexList(oud, nieuw);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int RapportLijstModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rijen_.size());
}

int RapportLijstModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(kolommen_.size());
}

QVariant RapportLijstModel::data(const QModelIndex& i, int role) const
{
    if (!i.isValid() || i.row() >= int(rijen_.size()) || i.column() >= int(kolommen_.size()))
        return {};
    const LijstRij& r = rijen_[std::size_t(i.row())];
    switch (role) {
    case Qt::DisplayRole:
        return tekst(i.row(), i.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (kolommen_[std::size_t(i.column())].rechts ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ForegroundRole:
        if ((i.column() == 0 || r.kleurHeleRij) && r.kleur.isValid())
            return r.kleur;
        return {};
    case Qt::FontRole:
        if (i.column() == 0 && r.vet) {
            // Only the weight is set: the view's own family and size stay.
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::CheckStateRole:
        if (vinkjes_ && i.column() == 0)
            return r.aangevinkt ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::UserRole:
        return r.tag;
    case WaardeRol: {
        if (kolommen_[std::size_t(i.column())].uitRij)
            return tekst(i.row(), i.column());
        if (std::size_t(i.column()) >= r.cellen.size())
            return {};
        const LijstWaarde& w = r.cellen[std::size_t(i.column())];
        if (w.soort() == LijstWaarde::Soort::Tekst)
            return w.alsTekst();
        if (w.leeg())
            return {};
        return qlonglong(w.alsGetal());
    }
    default:
        return {};
    }
}

void RapportLijstModel::zetAangevinkt(int rij, bool aan)
{
    LijstRij& r = rijen_[std::size_t(rij)];
    if (r.aangevinkt == aan)
        return;
    r.aangevinkt = aan;
    emit dataChanged(index(rij, 0), index(rij, 0), {Qt::CheckStateRole});
    emit vinkenGewijzigd();
}

void RapportLijstModel::vink(Vinken v)
{
    for (LijstRij& r : rijen_)
        r.aangevinkt = v == Vinken::Alle || (v == Vinken::Omkeren && !r.aangevinkt);
    if (!rijen_.empty())
        emit dataChanged(index(0, 0), index(int(rijen_.size()) - 1, 0), {Qt::CheckStateRole});
    emit vinkenGewijzigd();
}

Qt::ItemFlags RapportLijstModel::flags(const QModelIndex& i) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(i);
    if (vinkjes_ && !vinkjesVast_ && i.isValid() && i.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool RapportLijstModel::setData(const QModelIndex& i, const QVariant& value, int role)
{
    if (!vinkjes_ || vinkjesVast_ || role != Qt::CheckStateRole || !i.isValid() || i.column() != 0 || i.row() >= int(rijen_.size()))
        return false;
    zetAangevinkt(i.row(), value.toInt() == Qt::Checked);
    return true;
}

QStringList RapportLijstModel::koppen() const
{
    QStringList k;
    for (const LijstKolom& c : kolommen_)
        k << c.kop;
    return k;
}

QVariant RapportLijstModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(kolommen_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return kolommen_[std::size_t(section)].kop;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (kolommen_[std::size_t(section)].rechts ? Qt::AlignRight : Qt::AlignLeft));
    if (role == KolomBreedteRol)
        return kolommen_[std::size_t(section)].breedte;
    return {};
}

int KolomBreedteTwips(const QTableView* lijst, int kolom)
{
    const int px = lijst->columnWidth(kolom);
    if (const QVariant w = lijst->model()->headerData(kolom, Qt::Horizontal, KolomBreedteRol); w.isValid()) {
        const int twips = w.toInt();
        if (TwipsNaarPixels(lijst, twips) == px)
            return twips;
    }
    return PixelsNaarTwips(lijst, px);
}

bool HuidigeRijGeselecteerd(const QTableView* lijst)
{
    const QModelIndex i = lijst->currentIndex();
    return i.isValid() && lijst->selectionModel() && lijst->selectionModel()->isSelected(i);
}

bool IsRechtsLosOpLijst(const QTableView* lijst, const QObject* o, const QEvent* e, QPoint& waar)
{
    if (o != lijst->viewport() || e->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* m = static_cast<const QMouseEvent*>(e);
    if (m->button() != Qt::RightButton)
        return false;
    waar = lijst->viewport()->mapToGlobal(m->position().toPoint());
    return true;
}

namespace {

// The advance of a text as the sum of its characters' advances, each measured once: within a
// pixel or two of the text's own width (kerning), and cheap enough for every row of a list of
// 10^4. Nothing for a text of characters whose advances do not simply add up (combining marks,
// other scripts, surrogates): such a text is measured whole.
class Tekenbreedtes {
public:
    explicit Tekenbreedtes(const QFont& f) : fm_(f) {}
    std::optional<double> schatting(const QString& t)
    {
        double som = 0;
        for (QChar c : t) {
            if (c.unicode() >= 0x300)
                return std::nullopt;
            double& b = breedte_[c.unicode()];
            if (b < 0)
                b = fm_.horizontalAdvance(c);
            som += b;
        }
        return som;
    }

private:
    QFontMetricsF fm_;
    std::array<double, 0x300> breedte_ = [] {
        std::array<double, 0x300> a{};
        a.fill(-1);
        return a;
    }();
};

// The pixels the widest text of column `kolom` needs, with the margins the list draws beside
// a text (a first cell in bold in its bold font). Every text is estimated by its characters;
// only those whose estimate comes near the widest are measured whole, widest first.
int BreedsteTekst(const QTableView* lijst, const RapportLijstModel* model, int kolom)
{
    const int marge = 2 * (lijst->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lijst) + 1);
    const QFontMetrics gewoon(lijst->font());
    QFont vet = lijst->font();
    vet.setBold(true);
    const QFontMetrics vetMaat(vet);
    Tekenbreedtes gewoonTekens(lijst->font()), vetTekens(vet);
    constexpr double Speling = 3; // what kerning may add to an estimate, in pixels
    struct Kandidaat {
        double schatting;
        int rij;
    };
    std::vector<Kandidaat> kandidaten;
    int breedste = 0;
    for (int r = 0; r < model->aantal(); ++r) {
        const QString t = model->tekst(r, kolom);
        if (t.isEmpty())
            continue;
        const bool isVet = kolom == 0 && model->rij(r).vet;
        if (const auto schatting = (isVet ? vetTekens : gewoonTekens).schatting(t))
            kandidaten.push_back({*schatting, r});
        else
            breedste = std::max(breedste, (isVet ? vetMaat : gewoon).horizontalAdvance(t) + marge);
    }
    std::sort(kandidaten.begin(), kandidaten.end(), [](const Kandidaat& a, const Kandidaat& b) { return a.schatting > b.schatting; });
    // Past the first texts measured whole, the next estimate with its margin bounds all that
    // are left: the column may come a few pixels wider than its widest text, never narrower.
    constexpr std::size_t Gemeten = 64;
    for (std::size_t i = 0; i < kandidaten.size(); ++i) {
        const Kandidaat& k = kandidaten[i];
        if (k.schatting + Speling + marge < breedste)
            break;
        if (i == Gemeten) {
            breedste = std::max(breedste, int(std::ceil(k.schatting + Speling)) + marge);
            break;
        }
        const QFontMetrics& fm = kolom == 0 && model->rij(k.rij).vet ? vetMaat : gewoon;
        breedste = std::max(breedste, fm.horizontalAdvance(model->tekst(k.rij, kolom)) + marge);
    }
    if (kolom == 0 && model->heeftVinkjes())
        breedste += lijst->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
    return breedste;
}

void PasVrijeKolommenAan(QTableView* lijst)
{
    const auto* model = static_cast<const RapportLijstModel*>(lijst->model());
    for (int k = 0; k < int(model->kolommen().size()); ++k) {
        const LijstKolom& kolom = model->kolommen()[std::size_t(k)];
        if (kolom.naarInhoud)
            lijst->setColumnWidth(k, std::max(TwipsNaarPixels(lijst, kolom.breedte), BreedsteTekst(lijst, model, k)));
    }
}

} // namespace

namespace {

// A stable sort of `v` by `kleiner`: in parts of some thousands, then the parts merged two by
// two, with `tussendoor` (may be empty) after each part and each merge.
template <class T, class Kleiner>
void SorteerInDelen(std::vector<T>& v, Kleiner kleiner, const std::function<void()>& tussendoor)
{
    constexpr std::size_t Deel = 1 << 14;
    const std::size_t n = v.size();
    if (!tussendoor || n <= Deel) {
        std::stable_sort(v.begin(), v.end(), kleiner);
        return;
    }
    for (std::size_t i = 0; i < n; i += Deel) {
        std::stable_sort(v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(std::min(n, i + Deel)), kleiner);
        tussendoor();
    }
    for (std::size_t breedte = Deel; breedte < n; breedte *= 2)
        for (std::size_t i = 0; i + breedte < n; i += 2 * breedte) {
            std::inplace_merge(v.begin() + std::ptrdiff_t(i), v.begin() + std::ptrdiff_t(i + breedte),
                               v.begin() + std::ptrdiff_t(std::min(n, i + 2 * breedte)), kleiner);
            tussendoor();
        }
}

// Every few thousand steps of a long pass.
inline void Af(const std::function<void()>& tussendoor, std::size_t i)
{
    if (tussendoor && i % 4096 == 4095)
        tussendoor();
}

// The elements of `v` freed a few thousand at a time, with `tussendoor` between: a million texts
// or keys freed at once leave the window silent as long as a sort step.
template <class T>
void LaatLos(std::vector<T>& v, const std::function<void()>& tussendoor)
{
    if (!tussendoor) {
        v.clear();
        return;
    }
    for (std::size_t i = 0; !v.empty(); ++i) {
        v.pop_back();
        Af(tussendoor, i);
    }
}

} // namespace

std::vector<std::int64_t> TekstRangen(std::size_t n, const std::function<QString(std::size_t)>& tekst,
                                      const std::function<void()>& tussendoor)
{
    // Every row gets one whole number to sort on: the rank of its shown text among the
    // column's distinct texts. Equal texts (an account's name on each of its rows) are put in
    // order once, so a long list sorts in one pass of numbers.
    std::vector<std::int64_t> waarden(n);
    QHash<QString, int> nummers;
    std::vector<QString> teksten;
    // Room for every row at once when the window is to paint meanwhile: a table that grows is
    // rehashed whole, a silence of its own at a million texts.
    if (tussendoor)
        nummers.reserve(qsizetype(n));
    for (std::size_t i = 0; i < n; ++i) {
        Af(tussendoor, i);
        QString t = tekst(i);
        auto it = nummers.constFind(t);
        if (it == nummers.constEnd()) {
            it = nummers.insert(t, int(teksten.size()));
            teksten.push_back(std::move(t));
        }
        waarden[i] = *it;
    }
    // The list compares the shown texts as words, without regard to case.
    QCollator c(QLocale(QLocale::Dutch, QLocale::Netherlands));
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    c.setIgnorePunctuation(false);
    std::vector<QCollatorSortKey> sleutels;
    sleutels.reserve(teksten.size());
    for (const QString& t : teksten) {
        Af(tussendoor, sleutels.size());
        sleutels.push_back(c.sortKey(t));
    }
    std::vector<int> orde(teksten.size());
    std::iota(orde.begin(), orde.end(), 0);
    SorteerInDelen(
        orde, [&](int a, int b) { return sleutels[std::size_t(a)].compare(sleutels[std::size_t(b)]) < 0; }, tussendoor);
    // Texts the collator holds equal share a rank, so that the sort keeps their rows' order.
    std::vector<std::int64_t> rang(teksten.size());
    for (std::size_t k = 0; k < orde.size(); ++k) {
        const bool gelijk = k > 0 && sleutels[std::size_t(orde[k])].compare(sleutels[std::size_t(orde[k - 1])]) == 0;
        rang[std::size_t(orde[k])] = gelijk ? rang[std::size_t(orde[k - 1])] : std::int64_t(k);
    }
    for (auto& w : waarden)
        w = rang[std::size_t(w)];
    nummers.clear(); // its texts are those of `teksten`, freed with them
    LaatLos(sleutels, tussendoor);
    LaatLos(teksten, tussendoor);
    return waarden;
}

std::vector<int> SorteerVolgorde(const std::vector<std::int64_t>& waarden, bool oplopend,
                                 const std::function<void()>& tussendoor)
{
    std::vector<int> volgorde(waarden.size());
    std::iota(volgorde.begin(), volgorde.end(), 0);
    auto kleiner = [&](int a, int b) { return waarden[std::size_t(a)] < waarden[std::size_t(b)]; };
    if (oplopend)
        SorteerInDelen(volgorde, kleiner, tussendoor);
    else
        SorteerInDelen(volgorde, [&](int a, int b) { return kleiner(b, a); }, tussendoor);
    return volgorde;
}

void ZetKolomBreedtes(QTableView* lijst)
{
    const auto* model = static_cast<const RapportLijstModel*>(lijst->model());
    for (int k = 0; k < int(model->kolommen().size()); ++k)
        lijst->setColumnWidth(k, TwipsNaarPixels(lijst, model->kolommen()[std::size_t(k)].breedte));
    PasVrijeKolommenAan(lijst);
}

void BreedteVoorKolommen(QTableView* lijst)
{
    int breedte = 2 * lijst->frameWidth() + lijst->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lijst);
    for (int k = 0; k < lijst->model()->columnCount(); ++k)
        breedte += lijst->columnWidth(k);
    lijst->setMinimumWidth(breedte);
}

QTableView* NieuweLijstWeergave(QWidget* ouder, const char* naam, QAbstractItemModel* model, Rijkleuren kleuren)
{
    auto* v = new QTableView(ouder);
    v->setObjectName(QString::fromUtf8(naam));
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setShowGrid(false);
    v->setWordWrap(false);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 1);
    v->horizontalHeader()->setSectionsClickable(true);
    v->horizontalHeader()->setStretchLastSection(false);
    v->horizontalHeader()->setHighlightSections(false);
    if (kleuren == Rijkleuren::Afwisselend) {
        SetLedgerBackground(v);
    } else {
        QPalette p = v->palette();
        p.setColor(QPalette::Base, Kleuren::Ledger2);
        v->setPalette(p);
    }
    return v;
}

QTableView* NieuweLijst(QWidget* ouder, const char* naam, RapportLijstModel* model, Rijkleuren kleuren)
{
    QTableView* v = NieuweLijstWeergave(ouder, naam, model, kleuren);
    ZetKolomBreedtes(v);
    // A column of free texts follows every fill.
    QObject::connect(model, &QAbstractItemModel::modelReset, v, [v] { PasVrijeKolommenAan(v); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, v, [v] { PasVrijeKolommenAan(v); });
    v->installEventFilter(new VinkToets(v, model));
    v->installEventFilter(new BeginEindToets(v));
    QObject::connect(v->horizontalHeader(), &QHeaderView::sectionClicked, v, [v, model](int k) {
        model->kopKlik(k);
        if (HuidigeRijGeselecteerd(v))
            v->scrollTo(v->currentIndex());
    });
    return v;
}

QTableView* NieuweVasteLijst(QWidget* ouder, const char* naam, RapportLijstModel* model, Rijkleuren kleuren)
{
    model->zetVasteVolgorde();
    QTableView* v = NieuweLijst(ouder, naam, model, kleuren);
    v->setTabKeyNavigation(false);
    return v;
}

RapportLijstModel* LijstModel(const QTableView* lijst) { return static_cast<RapportLijstModel*>(lijst->model()); }

void KiesRij(QTableView* lijst, int rij)
{
    if (rij < 0 || rij >= lijst->model()->rowCount()) {
        lijst->clearSelection();
        lijst->setCurrentIndex({});
        return;
    }
    const QModelIndex i = lijst->model()->index(rij, 0);
    lijst->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lijst->scrollTo(i);
}

bool KiesRijMetTag(QTableView* lijst, const QString& tag)
{
    const RapportLijstModel* m = LijstModel(lijst);
    for (int r = 0; r < m->aantal(); ++r)
        if (m->rij(r).tag == tag) {
            KiesRij(lijst, r);
            return true;
        }
    KiesRij(lijst, -1);
    return false;
}

int HuidigeRij(const QTableView* lijst)
{
    const QModelIndex i = lijst->currentIndex();
    return i.isValid() ? i.row() : -1;
}

} // namespace tv::common
