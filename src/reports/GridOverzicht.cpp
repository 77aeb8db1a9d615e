/*
 * Lets a user browse one database table: it lists the tables and fields on offer, turns a
 * selection into SQL, finds the matching record ids and shows or exports those records.
 * BouwGridVraag makes the query, ZoekGridRijen runs it, and GridModel takes first the columns
 * through zetKoppen and then the ids through zetRijen. The model reads records in blocks when
 * cells are asked for, and the three exports walk the same model row by row. Selection files are
 * written and parsed here as plain text, and their positions refer to the order of the lists given
 * here.
 */
#include "reports/GridOverzicht.h"

#include "common/Ansi.h"
#include "common/SessieKern.h"
#include "common/TabelWaarde.h"
#include "common/Voortgang.h"
#include "platform/db/Database.h"
#include "platform/db/JetLike.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <map>
#include <set>

namespace tv::reports {

using namespace tv::common;

namespace {

// The first four letters (lower case) of the tables the browser never offers.
const std::set<QString>& Overgeslagen()
{
    static const std::set<QString> s{"msys", "liqu", "btwa", "orde", "slui", "temp", "user",
                                     "dagb", "btwk", "hoof", "subv", "jour", "pros"};
    return s;
}

// Both ends of a pair belong to the range: {{6, 6}, {10, 11}} gives 6, 10 and 11.
std::set<int> Reeks(std::initializer_list<std::pair<int, int>> stukken)
{
    std::set<int> s;
    for (auto [van, tot] : stukken)
        for (int i = van; i <= tot; ++i)
            s.insert(i);
    return s;
}

// The positions (from 0, in stored order) each table leaves out of its field list.
const std::map<QString, std::set<int>>& Weggelaten()
{
    // The keys are in lower case because GridVelden looks them up that way. An empty set offers
    // every field, whereas a table missing from this map offers none. The numbers are positions,
    // so a column inserted halfway a table shifts what its rule leaves out.
    static const std::map<QString, std::set<int>> m{
        {"artikelen", Reeks({{6, 6}, {8, 8}, {10, 11}, {13, 21}, {24, 30}, {35, 36}})},
        {"betalingen", {}},
        {"budget", {34}},
        {"faktuurhistorie", Reeks({{6, 6}, {22, 24}})},
        {"grootboekmutaties", Reeks({{10, 10}, {18, 21}})},
        {"openstaandeposten", {11}},
        {"rekeningschema", {}},
        {"relatiegegevens", Reeks({{8, 9}, {20, 21}, {53, 53}, {55, 55}})},
    };
    return m;
}

// Gives the defined length of a text and the byte size of a number. A memo counts as 0, so its
// column width in BouwGridVraag follows from its name alone.
int Grootte(const db::ColumnInfo& c)
{
    switch (db::FieldKind(c.kind)) {
    case db::FieldKind::Text: return c.size;
    case db::FieldKind::Memo: return 0;
    case db::FieldKind::Byte:
    case db::FieldKind::Boolean: return 1;
    case db::FieldKind::Int16: return 2;
    case db::FieldKind::Int32: return 4;
    case db::FieldKind::Currency:
    case db::FieldKind::Double:
    case db::FieldKind::Date8: return 8;
    }
    return 0;
}

// Quotes a name for use in SQL, where an identifier cannot be a bound parameter. A quote inside
// the name is doubled: a"b becomes "a""b".
QString Naam(const QString& identifier)
{
    QString n = identifier;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

// The table as the catalogue spells it, when the browser offers it.
QString AangebodenTabel(Session& s, const QString& tabel)
{
    // Searching the offered list instead of the whole catalogue makes a table that GridTabellen
    // leaves out fail in the same way as one that does not exist.
    for (const QString& t : GridTabellen(s))
        if (t.compare(tabel, Qt::CaseInsensitive) == 0)
            return t;
    throw db::DbError(db::DbError::Kind::NoSuchTable, QStringLiteral("De tabel '%1' wordt niet aangeboden.").arg(tabel));
}

// The pointer points into t.columns and lives no longer than that table info; null means that the
// table has no such field.
const db::ColumnInfo* Kolom(const db::TableInfo& t, const QString& veld)
{
    const int i = t.columnIndex(veld);
    return i < 0 ? nullptr : &t.columns[std::size_t(i)];
}

} // namespace

QStringList GridTabellen(Session& s)
{
    db::Database& d = s.database();
    QStringList catalogus;
    for (const QString& t : d.tableNames())
        for (const char* eigen : Session::TabelNamen())
            if (t.compare(QString::fromLatin1(eigen), Qt::CaseInsensitive) == 0)
                catalogus << t;
    // The order has to be the same on every call, because selection files keep a table's position
    // in this list.
    std::stable_sort(catalogus.begin(), catalogus.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList lijst;
    // p is the end of the ordinary tables. Those are inserted there and move it on, while a "fakt"
    // table is inserted there without moving it, so it ends up behind them and before earlier
    // "fakt" tables. After the skipped first entry, artikelen, faktuurhistorie, faktuurx,
    // relatiegegevens becomes artikelen, relatiegegevens, faktuurx, faktuurhistorie.
    qsizetype p = 0;
    // Starting at 1 passes over the first name in the sorted list; a catalogue with one table or
    // none gives an empty list.
    for (qsizetype i = 1; i < catalogus.size(); ++i) {
        const QString& t = catalogus[i];
        const QString k = t.left(4).toLower();
        if (Overgeslagen().count(k))
            continue;
        if (k == u"fakt") {
            if (t.left(8).toLower() != u"faktuurm")
                lijst.insert(p, t);
            continue;
        }
        lijst.insert(p++, t);
    }
    return lijst;
}

std::vector<GridVeld> GridVelden(Session& s, const QString& tabel)
{
    const db::TableInfo& t = s.database().tableInfo(AangebodenTabel(s, tabel));
    const auto regel = Weggelaten().find(t.name.toLower());
    std::vector<GridVeld> velden;
    if (regel == Weggelaten().end())
        return velden;
    for (std::size_t i = 0; i < t.columns.size(); ++i)
        if (!regel->second.count(int(i)))
            velden.push_back({t.columns[i].name, Grootte(t.columns[i])});
    return velden;
}

// A missing sort field comes back as a message for the user, while an unknown table or sort field
// throws. An unknown name among the fields to show is simply skipped.
std::variant<GridVraag, QString> BouwGridVraag(Session& s, const GridSelectie& sel)
{
    GridVraag v;
    v.tabel = AangebodenTabel(s, sel.tabel);
    const db::TableInfo& t = s.database().tableInfo(v.tabel);
    v.tabelVelden = int(t.columns.size());
    const auto veld = [&](const QString& naam) -> const db::ColumnInfo& {
        const db::ColumnInfo* c = Kolom(t, naam);
        if (!c)
            throw db::DbError(db::DbError::Kind::Sqlite, QStringLiteral("Het veld '%1' bestaat niet.").arg(naam));
        return *c;
    };
    // The first sort field is the one the criterion selects on.
    const bool alles = sel.criterium == u"*";
    // Only the exact text "*" does without a sort field. An empty criterion still needs one, as it
    // becomes the pattern "*" on that field.
    if (!alles && sel.sorteerVeld[0].trimmed().isEmpty())
        return GeenSorteerveldMelding;

    QString sql = QStringLiteral("SELECT rowid");
    // n is the result column of the next field added to the SQL, with rowid at 0. Only fields that
    // can rule out a record are selected: if just the second of three shown fields can, it becomes
    // column 1 and nietGeldigVelden holds 1.
    int n = 1;
    for (const QString& naam : sel.volgorde) {
        const db::ColumnInfo* c = Kolom(t, naam);
        if (!c)
            continue; // an entry without a field gets no column
        // The width allows 120 twips per character for the longer of value and name. An 8-byte
        // amount named "Bedrag" gets 8 * 120 = 960.
        v.kolommen.push_back({c->name, 120 * std::max(Grootte(*c), int(c->name.size()))});
        if (KanNietGeldigZijn(c->name, v.tabel)) {
            sql += QStringLiteral(", ") + Naam(c->name);
            v.nietGeldigVelden.push_back(n++);
        }
    }
    sql += QStringLiteral(" FROM ") + Naam(t.name);
    if (!alles) {
        sql += QStringLiteral(" WHERE jetlike(") + Naam(veld(sel.sorteerVeld[0]).name) + QStringLiteral(", ?)");
        // The added star makes the criterion match on the beginning of the field: "12" is bound as
        // "12*".
        v.parameters.push_back(db::Value(sel.criterium + u'*'));
    }
    QStringList volgorde;
    // Blank sort fields are passed over, so a later one counts even when an earlier one is empty.
    // With none filled in there is no ORDER BY, and the database decides the order.
    for (std::size_t i = 0; i < sel.sorteerVeld.size(); ++i)
        if (!sel.sorteerVeld[i].trimmed().isEmpty())
            volgorde << Naam(veld(sel.sorteerVeld[i]).name) + (sel.aflopend[i] ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    if (!volgorde.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + volgorde.join(QStringLiteral(", "));
    v.sql = sql;
    return v;
}

std::vector<std::int64_t> ZoekGridRijen(Session& s, const GridVraag& v, const std::function<void(int)>& voortgang)
{
    db::Database& d = s.database();
    // The SQL may call jetlike, so the function has to be known to the database before the query
    // is prepared.
    db::RegistreerJetLike(d);
    const db::ReadTransaction lezen(d);
    std::vector<std::int64_t> rijen;
    auto q = d.query(v.sql, v.parameters);
    const QString tabel = v.tabel;
    while (q.next()) {
        bool geldig = true;
        // The test works on the formatted text, which SQL cannot see, so it is done here for each
        // row. Once one field has failed, the others are no longer formatted.
        for (int c : v.nietGeldigVelden)
            geldig = geldig && FormatEigenOverzichtVeld(s, q.columnName(c), q.value(c), tabel) != NietGeldig;
        if (geldig)
            rijen.push_back(q.integer(0));
        // The number reported is the count of records kept so far, not a percentage as in the
        // exports.
        if (voortgang && rijen.size() % 4096 == 0)
            voortgang(int(rijen.size()));
    }
    return rijen;
}

// ---- the grid

GridModel::GridModel(Session& s, QObject* parent) : QAbstractTableModel(parent), s_(s) { beginstand(); }

// Defined here because destroying opmaak_ needs the complete EigenOverzichtOpmaak, which the
// header only declares.
GridModel::~GridModel() = default;

void GridModel::beginstand()
{
    beginResetModel();
    tabel_.clear();
    kolomVelden_.clear();
    koppen_ = {QStringLiteral("kolom - 0"), QStringLiteral("kolom - 1")};
    breedtes_ = {1000, 1000};
    aantalKolommen_ = 2;
    leesSql_.clear();
    rijen_.clear();
    cache_.clear();
    opmaak_.reset();
    endResetModel();
}

// Unlike beginstand, this keeps the number of columns and their widths; the headings become blank
// and the records go.
void GridModel::leegAlles()
{
    beginResetModel();
    for (QString& k : koppen_)
        k.clear();
    kolomVelden_.clear();
    leesSql_.clear();
    rijen_.clear();
    cache_.clear();
    opmaak_.reset();
    endResetModel();
}

// Has to come before zetRijen, since it drops the ids of the previous query along with everything
// derived from them.
void GridModel::zetKoppen(const GridVraag& v)
{
    beginResetModel();
    tabel_ = v.tabel;
    kolomVelden_ = v.kolommen;
    // The grid is at least as wide as the table, even if fewer fields were chosen. The surplus
    // columns get an empty heading and a width of 1000, and their cells stay empty.
    aantalKolommen_ = std::max(v.tabelVelden, int(v.kolommen.size()));
    koppen_.clear();
    breedtes_.clear();
    QStringList velden;
    for (const GridKolom& k : v.kolommen) {
        koppen_ << k.veld;
        breedtes_.push_back(k.breedte);
        // The prefix keeps a field apart from the columns that json_each itself brings, such as
        // key, value and type.
        velden << QStringLiteral("t.") + Naam(k.veld);
    }
    while (koppen_.size() < aantalKolommen_) {
        koppen_ << QString();
        breedtes_.push_back(1000);
    }
    // A block of records by their ids at once: the ids as a bound list, each row with its place.
    leesSql_ = velden.isEmpty() ? QString()
                                : QStringLiteral("SELECT j.key, %1 FROM json_each(?) j JOIN %2 t ON t.rowid = j.value")
                                      .arg(velden.join(u','), Naam(v.tabel));
    // Ids, cached blocks and formatter all belong to the former table and fields, so they have to
    // go together.
    rijen_.clear();
    cache_.clear();
    opmaak_.reset();
    endResetModel();
}

void GridModel::zetRijen(std::vector<std::int64_t> rijen)
{
    beginResetModel();
    rijen_ = std::move(rijen);
    // Blocks are kept by number only, so without this the new result would show records of the old
    // one.
    cache_.clear();
    opmaak_.reset();
    endResetModel();
}

QString GridModel::kop(int kolom) const { return kolom >= 0 && kolom < koppen_.size() ? koppen_[kolom] : QString(); }

int GridModel::breedte(int kolom) const
{
    return kolom >= 0 && kolom < int(breedtes_.size()) ? breedtes_[std::size_t(kolom)] : 0;
}

// Finds a record in its block of 256 rows, reading that block first if it is not kept. With 700
// rows, row 600 lies in block 2, which covers rows 512 to 699, at place 88. The caller makes sure
// that rij is in range. The span points into the cache, so use it before the next call, which may
// give the block's room to another.
std::span<const db::Value> GridModel::record(int rij) const
{
    constexpr int BlokRijen = 256;
    const int nummer = rij / BlokRijen;
    const std::size_t breedte = kolomVelden_.size();
    auto gevonden = cache_.find(nummer);
    if (gevonden == cache_.end()) {
        // A block read before gives its room to this one once enough are kept.
        if (cache_.size() >= 16) {
            // The map has no order of age, so the block given up is an arbitrary one. Moving its
            // node under a new key keeps the memory of its vectors.
            auto oud = cache_.extract(cache_.begin());
            oud.key() = nummer;
            gevonden = cache_.insert(std::move(oud)).position;
        } else {
            gevonden = cache_.try_emplace(nummer).first;
        }
        Blok& b = gevonden->second;
        const int begin = nummer * BlokRijen;
        const int eind = std::min(rijen(), begin + BlokRijen);
        // Overwrites everything in a reused block, so no value of its former rows remains visible.
        b.waarden.assign(std::size_t(eind - begin) * breedte, db::Value());
        b.gevonden.assign(std::size_t(eind - begin), false); // a record another computer removed shows as empty cells
        if (!leesSql_.isEmpty()) {
            QByteArray ids = "[";
            for (int r = begin; r < eind; ++r) {
                if (r > begin)
                    ids += ',';
                ids += QByteArray::number(rijen_[std::size_t(r)]);
            }
            ids += ']';
            // The grid is painted from here: a failing read shows empty cells, it never throws.
            try {
                auto q = s_.database().query(leesSql_, {db::Value(QString::fromLatin1(ids))});
                // The first result column is the place in the id list, so there is one value less
                // than there are columns.
                const int kolommen = std::min(q.columnCount() - 1, int(breedte));
                while (q.next()) {
                    // The join promises no order and gives no row for an id that is gone. The key
                    // from json_each, the index in the list, therefore decides where the values
                    // go.
                    const std::int64_t plek = q.integer(0);
                    if (plek < 0 || plek >= eind - begin)
                        continue;
                    b.gevonden[std::size_t(plek)] = true;
                    db::Value* waarden = b.waarden.data() + std::size_t(plek) * breedte;
                    for (int c = 0; c < kolommen; ++c)
                        waarden[c] = q.value(c + 1);
                }
            } catch (const std::exception&) {
            }
        }
    }
    const Blok& b = gevonden->second;
    const std::size_t plek = std::size_t(rij - nummer * BlokRijen);
    if (plek >= b.gevonden.size() || !b.gevonden[plek])
        return {};
    return std::span<const db::Value>(b.waarden.data() + plek * breedte, breedte);
}

// Made at first use for the current table and fields, then shared by all cells. Whatever changes
// either of them has to reset opmaak_.
EigenOverzichtOpmaak& GridModel::opmaak() const
{
    if (!opmaak_) {
        QStringList velden;
        for (const GridKolom& k : kolomVelden_)
            velden << k.veld;
        opmaak_ = std::make_unique<EigenOverzichtOpmaak>(s_, tabel_, velden);
    }
    return *opmaak_;
}

// Rows count records from 0 here, without the heading row. Cells in surplus columns or of a
// vanished record are empty.
QString GridModel::tekst(int rij, int kolom) const
{
    if (rij < 0 || rij >= rijen() || kolom < 0 || kolom >= int(kolomVelden_.size()))
        return {};
    const std::span<const db::Value> r = record(rij);
    if (std::size_t(kolom) >= r.size())
        return {};
    return opmaak().tekst(kolom, r[std::size_t(kolom)]);
}

QStringList GridModel::gridRij(int gridRij) const
{
    QStringList l;
    vulGridRij(gridRij, l);
    return l;
}

// Row 0 gives the headings and row 1 the record at index 0. A row out of range gives empty texts,
// and the list always gets the full number of columns, so exported rows stay equally long.
void GridModel::vulGridRij(int gridRij, QStringList& l) const
{
    l.resize(aantalKolommen_);
    if (gridRij == 0) {
        for (int c = 0; c < aantalKolommen_; ++c)
            l[c] = kop(c);
        return;
    }
    // The record is looked up once for the whole row, as tekst() would give each cell.
    const int rij = gridRij - 1;
    const std::span<const db::Value> r = rij >= 0 && rij < rijen() ? record(rij) : std::span<const db::Value>();
    const int gevuld = int(std::min(r.size(), kolomVelden_.size()));
    for (int c = 0; c < aantalKolommen_; ++c)
        l[c] = c < gevuld ? opmaak().tekst(c, r[std::size_t(c)]) : QString();
}

// A table has no child rows, so a valid parent gives 0, as Qt expects of a table model.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rijen(); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : aantalKolommen_; }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return tekst(index.row(), index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return kop(section);
}

// ---- selection files

QByteArray SchrijfSelectiebestand(const QString& meldingTitel, const SelectieStand& st)
{
    // Writes lines such as "[veldselectie]-Naam:3". LeesSelectiebestand takes only what follows
    // the colon, so the position is what counts on reading and the name serves a human reader.
    QStringList r;
    const QString streep(70, u'-');
    r << streep << meldingTitel + QStringLiteral(" - GridSelectie")
      << QStringLiteral("Selectiebestand van het overzicht Selecteren bestandgegevens") << streep << QString();
    const auto regel = [](const QString& soort, const std::pair<QString, int>& w) {
        // Joined, never through placeholders: a name may hold "%1".
        return u'[' + soort + QStringLiteral("]-") + w.first + u':' + QString::number(w.second);
    };
    if (st.tabel)
        r << regel(QStringLiteral("tabelselectie"), *st.tabel);
    r << QString();
    for (const auto& v : st.velden)
        r << regel(QStringLiteral("veldselectie"), v);
    r << QString();
    if (st.sorteer)
        r << regel(QStringLiteral("sorteerselectie"), *st.sorteer);
    r << QString();
    // Both forms are read back as Record lines; the words "alle records" before the colon tell
    // this one from the other.
    if (st.alleRecords)
        r << QStringLiteral("[recordselectie]-alle records:True");
    else
        r << QStringLiteral("[recordselectie]-recordselectie:") + (st.selecteren ? QStringLiteral("True") : QStringLiteral("False"));
    // The reader splits at the first colon only, so a criterion "12:3" comes back whole. It also
    // reads this as a Record line without "alle records", just like a recordselectie line, so only
    // the order of the two tells them apart.
    r << QStringLiteral("[recordselectie]-selectiecriterium:") + st.criterium;
    QByteArray uit;
    for (const QString& l : r)
        uit += NaarAnsi(l) + "\r\n";
    return uit;
}

SelectieLezing LeesSelectiebestand(const QByteArray& inhoud)
{
    constexpr qsizetype MaxRegel = 64 * 1024;
    SelectieLezing l;
    const QString tekst = VanAnsi(inhoud);
    qsizetype begin = 0;
    int nummer = 0;
    while (begin < tekst.size()) {
        qsizetype eind = tekst.indexOf(u'\n', begin);
        if (eind < 0)
            eind = tekst.size();
        // Skipped lines count as well, so the number matches the line seen in a text editor.
        ++nummer;
        // The length is tested before the line is copied. What was read up to here stays in
        // l.regels, beside the message in fout.
        if (eind - begin > MaxRegel) {
            l.fout = QStringLiteral("Regel %1 is te lang.").arg(nummer);
            return l;
        }
        // Trimming also removes the CR that is left when splitting at LF.
        const QString regel = tekst.mid(begin, eind - begin).trimmed();
        begin = eind + 1;
        if (regel.startsWith(u';') || !regel.contains(u'['))
            continue;
        // Five characters after the bracket are enough: "[tabelselectie]" gives "tabel". A line
        // with an unknown key or without a colon is passed over without a message.
        const QString sleutel = regel.mid(1, 5).toLower();
        const qsizetype dubbelpunt = regel.indexOf(u':');
        std::optional<SelectieRegel::Soort> soort;
        if (sleutel == u"tabel")
            soort = SelectieRegel::Soort::Tabel;
        else if (sleutel == u"velds")
            soort = SelectieRegel::Soort::Veld;
        else if (sleutel == u"sorte")
            soort = SelectieRegel::Soort::Sorteer;
        else if (sleutel == u"recor")
            soort = SelectieRegel::Soort::Record;
        if (!soort || dubbelpunt < 0)
            continue;
        l.regels.push_back({*soort, regel.mid(dubbelpunt + 1),
                            regel.left(dubbelpunt).endsWith(QStringLiteral("alle records")), nummer});
    }
    return l;
}

// With aantal 5 only 0 to 4 are accepted; "5", "-1", "abc" and an empty text give nothing, and so
// does any text when the list is empty.
std::optional<int> SelectiePositie(const QString& waarde, int aantal)
{
    bool ok = false;
    const int n = waarde.trimmed().toInt(&ok);
    if (!ok || n < 0 || n >= aantal)
        return std::nullopt;
    return n;
}

// ---- exports

namespace {

// Passes the heading row and then each record to f. The same list is refilled for every row, so f
// has to copy what it wants to keep.
void Elke(const GridModel& g, const std::function<void(int)>& voortgang, const std::function<void(const QStringList&)>& f)
{
    // The heading row makes n at least 1, so the division below never meets zero.
    const int n = g.rijen() + 1;
    QStringList rij;
    // The blocks of records read between two progress reports share one read.
    common::Leesvoortgang stap(g.sessie().database(), voortgang);
    for (int r = 0; r < n; ++r) {
        // The 64-bit product keeps r * 100 from overflowing an int in a very long result. With 3
        // records the steps are 25, 50, 75 and 100.
        stap(int(std::int64_t(r + 1) * 100 / n));
        g.vulGridRij(r, rij);
        f(rij);
    }
}

} // namespace

QByteArray GridAscii(const GridModel& g, const std::function<void(int)>& voortgang)
{
    QByteArray uit;
    Elke(g, voortgang, [&](const QStringList& rij) {
        QString regel;
        for (const QString& cel : rij) {
            // A cell of blanks only is written as an empty one, leaving just its TAB.
            if (!cel.trimmed().isEmpty())
                for (const QChar c : cel) {
                    // The separators of the file inside a value: a blank each, so the row stays
                    // one line with its columns.
                    if (c == u'\t' || c == u'\r' || c == u'\n')
                        regel += u' ';
                    else if (c != QChar(0))
                        regel += c;
                }
            regel += u'\t';
        }
        uit += NaarAnsi(regel) + "\r\n";
    });
    return uit;
}

common::CsvBestand GridCsv(const GridModel& g, const std::function<void(int)>& voortgang)
{
    common::CsvBestand csv(CsvOpties{.legeVeldenKaal = true});
    // The headings are grid row 0, so they become the first line of the CSV.
    Elke(g, voortgang, [&](const QStringList& rij) { csv.regel(rij); });
    return csv;
}

std::vector<QStringList> GridWerkbladRijen(const GridModel& g, const std::function<void(int)>& voortgang)
{
    std::vector<QStringList> rijen;
    Elke(g, voortgang, [&](const QStringList& rij) {
        // A list of its own for each row, because Elke overwrites the one it passes.
        QStringList r;
        for (const QString& cel : rij)
            r << cel + u' ';
        rijen.push_back(std::move(r));
    });
    return rijen;
}

} // namespace tv::reports
