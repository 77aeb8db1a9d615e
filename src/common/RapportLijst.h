// The list of a report screen (an account's mutations, a journal's mutations, a trial
// balance ...): a model of compact rows of typed values (texts, whole numbers, amounts,
// stored dates), formatted only when a row is shown, each row with a hidden tag (the
// document number whose details a double-click opens) and an optional text colour and bold
// weight of its first cell. A click on a column
// head sorts the list on the shown texts of that column, the direction flipping on every
// click whichever column was clicked before, as the lists of the program always did; a
// column may instead sort on its stored values (dates, amounts). A sort is one pass over the
// model's own rows: each distinct text of the column is formatted and ranked once. A list of
// many rows hands their memory back to the system when it goes. A list may give every row a
// check box before its first cell (zetVinkjes); the box follows a click, the space bar on the
// current row and the mass changes, and goes with its row through a sort; or a check mark
// that only tells a state of its row (zetVasteVinkjes), which no click or key changes.
#pragma once

#include "common/Schermschaal.h"
#include "platform/db/Currency.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <functional>
#include <vector>

class QTableView;
class QWidget;

namespace tv::common {
class Session;
}

namespace tv::common {

// One value of a row.
class LijstWaarde {
public:
    enum class Soort : std::uint8_t { Leeg, Tekst, Getal, Bedrag, Datum };
    LijstWaarde() = default;
    static LijstWaarde tekst(QString t);
    static LijstWaarde getal(std::int64_t n);
    static LijstWaarde bedrag(Currency c);
    // A stored date "yyyymmdd", shown as "5 mrt 2012"; a text that is no stored date is
    // kept in its display form (trimmed).
    static LijstWaarde datum(const QString& yyyymmdd);
    // A stored date already read as the number yyyymmdd.
    static LijstWaarde opgeslagenDatum(std::int64_t yyyymmdd);
    // A number, amount or date that shows its own text (as a file gave it) and sorts on its
    // value; a text stays a text.
    static LijstWaarde metTekst(LijstWaarde waarde, QString getoond);

    Soort soort() const { return soort_; }
    bool leeg() const { return soort_ == Soort::Leeg; }
    const QString& alsTekst() const { return t_; }
    // True for a number, amount or date made with metTekst.
    bool eigenTekst() const { return soort_ != Soort::Tekst && soort_ != Soort::Leeg && !t_.isNull(); }
    std::int64_t alsGetal() const { return n_; }
    Currency alsBedrag() const { return Currency::fromRaw(n_); }

private:
    Soort soort_ = Soort::Leeg;
    std::int64_t n_ = 0;
    QString t_;
};

struct LijstRij;

struct LijstKolom {
    QString kop;
    int breedte = 1000;   // twips
    bool rechts = false;  // right-aligned
    bool opWaarde = false; // sorts on the stored value instead of the shown text
    // A shown text shorter than this is padded on the left with blanks (never cut), so that
    // texts of a column sort as the amounts they show.
    int minLengte = 0;
    // An amount shown with two decimals and no thousands separator ("1234,56").
    bool bedragZonderDuizendtallen = false;
    // A column of free texts (names, descriptions): after every fill it widens to its widest
    // text, and the list scrolls sideways; it never becomes narrower than `breedte`.
    bool naarInhoud = false;
    // A column whose text is made from its row only when it is shown, sorted or searched (a
    // list of many rows then formats only the rows in view): the row keeps the stored values
    // the text is made of in cells of its own.
    QString (*uitRij)(const LijstRij& rij) = nullptr;
};

struct LijstRij {
    std::vector<LijstWaarde> cellen;
    QString tag;    // the row's hidden tag (Qt::UserRole)
    QColor kleur;   // the text colour of the first cell; invalid for the default
    bool kleurHeleRij = false; // the colour over every cell of the row
    bool vet = false; // the first cell in bold, the rest of the list's font kept
    std::int64_t id = 0; // the row's identity in its table, for an action on exactly that row
    bool aangevinkt = false; // the row's check box, in a list with check boxes
};

// A table model whose rows a head click puts in another order.
class Sorteermodel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

protected:
    // The rows in `volgorde` (the old row of each new place) in one layout change:
    // `verplaats` puts the model's own rows so, and the views' current row and selection go
    // with their rows.
    void herorden(const std::vector<int>& volgorde, const std::function<void()>& verplaats);
};

class RapportLijstModel : public Sorteermodel {
    Q_OBJECT
public:
    RapportLijstModel(const Session& s, std::vector<LijstKolom> kolommen, QObject* parent = nullptr);
    ~RapportLijstModel() override;

    // The role of a row's stored value of a cell (a QVariant of its number or text).
    static constexpr int WaardeRol = Qt::UserRole + 1;

    const std::vector<LijstKolom>& kolommen() const { return kolommen_; }
    // The columns' captions as the heads show them.
    QStringList koppen() const;
    void zetKolomKop(int kolom, const QString& kop);
    // Another set of columns (a report whose presentation decides them); the rows go.
    void zetKolommen(std::vector<LijstKolom> kolommen);

    // Replaces every row; appends rows at the end.
    void zet(std::vector<LijstRij> rijen);
    // A list read in pages, for one that can hold every row of a large table: `volgende(n)`
    // gives the next rows, at most n and fewer only at the end. The first page is read now;
    // the view reads the next ones as it is scrolled down, and a sort (or leesAlles) reads the
    // rest first. The rows read so far are the list's rows (aantal, rij).
    using Vervolg = std::function<std::vector<LijstRij>(int n)>;
    void zetInPaginas(Vervolg volgende, int pagina = 256);
    // True while rows are still to be read.
    bool heeftMeer() const { return bool(vervolg_); }
    // Reads the rows still to be read.
    void leesAlles();
    // Reads the next page.
    void leesVolgende();
    void voegToe(std::vector<LijstRij> rijen);
    void leeg();
    // Row `r` as it now reads (its place in the list kept).
    void zetRij(int r, LijstRij rij);
    // Rows `van` onwards as they now read, one change for the views however many rows: a
    // list of many rows written anew in a few steps.
    void zetRijen(int van, std::vector<LijstRij> rijen);
    // One cell, the tag, the colour or the weight of row `r` (its place kept).
    void zetCel(int r, int kolom, LijstWaarde w);
    void zetTag(int r, QString tag);
    void zetKleur(int r, QColor kleur);
    void zetVet(int r, bool vet);
    // Row `r` taken out of the list.
    void verwijder(int r);
    const LijstRij& rij(int r) const { return rijen_[std::size_t(r)]; }
    int aantal() const { return int(rijen_.size()); }

    // The text a cell shows.
    QString tekst(int rij, int kolom) const;
    QString tekst(const LijstWaarde& w) const;

    // The click on a column head: nothing on an empty list; otherwise the list sorts on the
    // column, ascending after a descending (or no) sort and descending after an ascending one.
    void kopKlik(int kolom);
    bool oplopend() const { return oplopend_; }
    // For a list whose rows come in ascending order: its first head click sorts descending.
    void eersteKlikAflopend() { eersteAflopend_ = true; }
    int sorteerKolom() const { return sorteerKolom_; }
    // For a list whose order carries meaning (a printed list reads it): a head click leaves
    // the rows as they are.
    void zetVasteVolgorde() { vasteVolgorde_ = true; }

    // ---- check boxes
    // Every row gets a check box before its first cell (a new row as its `aangevinkt` says).
    void zetVinkjes() { vinkjes_ = true; }
    // Every row shows its check mark as its `aangevinkt` says; the person cannot change it.
    void zetVasteVinkjes() { vinkjes_ = vinkjesVast_ = true; }
    bool heeftVinkjes() const { return vinkjes_; }
    bool vasteVinkjes() const { return vinkjesVast_; }
    bool aangevinkt(int rij) const { return rijen_[std::size_t(rij)].aangevinkt; }
    void zetAangevinkt(int rij, bool aan);
    // Every row checked, each row the opposite of its check, or every row unchecked: one change.
    enum class Vinken { Alle, Omkeren, Geen };
    void vink(Vinken v);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A check box changed (once for a mass change).
    void vinkenGewijzigd();

private:
    void sorteer(int kolom, bool oplopend);

    const Session& s_;
    std::vector<LijstKolom> kolommen_;
    std::vector<LijstRij> rijen_;
    int sorteerKolom_ = -1;
    bool oplopend_ = false;
    bool gesorteerd_ = false;
    bool vinkjesVast_ = false; // the check marks only tell (zetVasteVinkjes)
    bool eersteAflopend_ = false;
    bool vasteVolgorde_ = false;
    bool vinkjes_ = false;
    Vervolg vervolg_;
    int pagina_ = 256;
};

// How the rows of a list are coloured: alternating between the two ledger colours, or all
// on the light green one.
enum class Rijkleuren { Afwisselend, Groen };

// Every list of a screen: a report-view list on its model (one per list, made by the screen
// with the list's columns). Rows of one height, one whole row chosen at a time, no grid, the
// column widths of the model in pixels, and the head click sorting as the model says
// (without regard to case; keeping the chosen row in view). In a list with check boxes the
// space bar turns the current row's box over, whichever of its cells is current. Home and End go
// to the first and the last row.
QTableView* NieuweLijst(QWidget* ouder, const char* naam, RapportLijstModel* model,
                        Rijkleuren kleuren = Rijkleuren::Afwisselend);
// A list whose rows keep the order they are added in (a document's lines, a pick list): a head
// click leaves them as they are, and Tab leaves the list as it leaves any other control.
QTableView* NieuweVasteLijst(QWidget* ouder, const char* naam, RapportLijstModel* model,
                             Rijkleuren kleuren = Rijkleuren::Afwisselend);
inline QTableView* NieuweRapportLijst(QWidget* ouder, const char* naam, RapportLijstModel* model)
{
    return NieuweLijst(ouder, naam, model);
}
// The list view itself, for a model that keeps its rows its own way (the lines of a large file):
// rows of one height, one whole row chosen at a time, no grid, the row bands. The caller sets
// the column widths and connects the head click.
QTableView* NieuweLijstWeergave(QWidget* ouder, const char* naam, QAbstractItemModel* model,
                                Rijkleuren kleuren = Rijkleuren::Afwisselend);
// The sort rule of every list, for such a model: each of `n` rows ranked by its shown text
// (`tekst(i)`) as words without regard to case, equal texts sharing a rank; and the order of
// the rows for those ranks, ascending or descending, equal ranks keeping their order. A long
// sort calls `tussendoor` (may be empty) every few thousand rows, also while it orders them, so
// that a run (common::Run::tik) can let the window paint.
std::vector<std::int64_t> TekstRangen(std::size_t n, const std::function<QString(std::size_t)>& tekst,
                                      const std::function<void()>& tussendoor = {});
std::vector<int> SorteerVolgorde(const std::vector<std::int64_t>& waarden, bool oplopend,
                                 const std::function<void()>& tussendoor = {});
// The model of a list made by NieuweLijst.
RapportLijstModel* LijstModel(const QTableView* lijst);
// The row whose tag is `tag` made current and selected, scrolled into view; false (and no
// row chosen) when there is none.
bool KiesRijMetTag(QTableView* lijst, const QString& tag);
// Row `rij` made current and selected and scrolled into view; -1 leaves no row chosen.
void KiesRij(QTableView* lijst, int rij);
// The current row, or -1.
int HuidigeRij(const QTableView* lijst);
// Gives the list's columns the widths of its model's columns (a column of free texts at least
// the width of its widest text).
void ZetKolomBreedtes(QTableView* lijst);
// The list at least as wide as its columns together, with room for the vertical scroll bar,
// so that every column shows without scrolling sideways (the window opens wide enough).
void BreedteVoorKolommen(QTableView* lijst);
// The role of a column's width in twips in a list model's header data.
inline constexpr int KolomBreedteRol = Qt::UserRole + 2;
// The width in twips of column `kolom` as the list shows it now: the model's width (its
// KolomBreedteRol) while the column still has the pixels that width gives, otherwise the
// pixels the person dragged it to, converted back. A print that follows the screen's columns reads its widths here.
int KolomBreedteTwips(const QTableView* lijst, int kolom);
// True when the list has a current row that is marked selected.
bool HuidigeRijGeselecteerd(const QTableView* lijst);
// For a form's event filter: true when the event is the right mouse button let go over the
// list's rows; `waar` is then the screen position, where a context menu opens.
bool IsRechtsLosOpLijst(const QTableView* lijst, const QObject* o, const QEvent* e, QPoint& waar);

} // namespace tv::common
