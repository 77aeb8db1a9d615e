/*
 * Turns a separated text file into an index of record positions and serves it to a table. One scan
 * over the bytes settles encoding and separator and notes where records start and end; later calls
 * decode and split a single record from those offsets. The quote rules are walked in the scan, the
 * field count and the split, and these must stay in step or bounds, counts and cells disagree. The
 * model shows rows through a list of record numbers, which sorting rearranges; its columns are set
 * before its lines, because setting columns drops the lines.
 */
#include "banking/LeesCSV.h"

#include "common/Ansi.h"
#include "common/Bestand.h"
#include "common/RapportLijst.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace tv::banking {

namespace {

bool AlleenSpaties(QByteArrayView b)
{
    for (char c : b)
        if (c != ' ')
            return false;
    return true;
}

// The file's bytes, when it is a plain file of at most MaxCsvBestand: a pipe or a device is
// never read from, so none can hold the viewer up. Such a file is refused with the shared
// refusal; a missing or unreadable one fails with the shared reason.
std::optional<QByteArray> Lees(const QString& pad, CsvLeesfout& fout)
{
    try {
        common::GelezenBestand b = common::LeesGewoonBestand(pad, MaxCsvBestand);
        if (!b.gelezen()) {
            fout.omschrijving = common::Reden(b);
            fout.weigering = common::BestandWeigering(pad, b);
            return std::nullopt;
        }
        return std::move(b.inhoud);
    } catch (const std::bad_alloc&) {
        fout.omschrijving = QStringLiteral("Er is onvoldoende geheugen om alle regels van het bestand te tonen.");
        return std::nullopt;
    }
}

} // namespace

QString CsvKolomkop(const QStringList& kopvelden, int k)
{
    if (k >= 0 && k < kopvelden.size() && !IsLegeCsvRegel(kopvelden[k]))
        return kopvelden[k];
    return QStringLiteral("Kolom %1").arg(k + 1);
}

int CsvKolomBreedte(qsizetype tekens)
{
    // Clamping comes before the cast to int, so a huge field cannot overflow the product: 10
    // characters give 1200 twips, 250 or more give 30000, a negative count gives 0.
    return CsvTwipsPerTeken * int(std::min<qsizetype>(std::max<qsizetype>(tekens, 0), MaxCsvKolomTekens));
}

bool IsLegeCsvRegel(QStringView regel)
{
    for (QChar c : regel)
        if (c != u' ')
            return false;
    return true;
}

char CsvScheidingsteken(QByteArrayView eerste)
{
    // Every quote turns quoting on or off: a doubled one inside a field does both.
    qsizetype puntkomma = 0, tab = 0, komma = 0;
    bool binnen = false;
    for (char c : eerste) {
        if (c == '"') {
            binnen = !binnen;
        } else if (binnen) {
            continue;
        } else if (c == '\r' || c == '\n') {
            break;
        } else if (c == ';') {
            ++puntkomma;
        } else if (c == '\t') {
            ++tab;
        } else if (c == ',') {
            ++komma;
        }
    }
    // The order of the tests settles ties: one ";" and one "," choose ";", while one ";" against
    // two "," falls through to ",". A line with none of the three also ends there.
    if (puntkomma > 0 && puntkomma >= tab && puntkomma >= komma)
        return ';';
    if (tab > 0 && tab >= komma)
        return '\t';
    return ',';
}

// Two flags steer the walk: `binnen` while inside quotes, `begin` until a field has its first
// character. Only a quote met at `begin` opens quoting, so ab"c keeps its quote; text after a
// closing quote joins the same field, so "a;b"c gives a;bc.
QStringList SplitsCsvRegel(QStringView regel, QChar scheiding)
{
    QStringList velden;
    QString veld;
    bool binnen = false, begin = true;
    for (qsizetype i = 0; i < regel.size(); ++i) {
        const QChar c = regel[i];
        if (binnen) {
            if (c != u'"')
                veld += c;
            else if (i + 1 < regel.size() && regel[i + 1] == u'"')
                veld += regel[++i];
            else
                binnen = false;
            continue;
        }
        if (c == u'"' && begin) {
            binnen = true;
            begin = false;
        } else if (c == scheiding) {
            velden << veld;
            veld.clear();
            begin = true;
        } else {
            veld += c;
            begin = false;
        }
    }
    velden << veld;
    return velden;
}

// 10 characters are 1200 twips wide and give 9.6, so 10; 20 characters are 2400 and give 19.2, so
// a caption of 20 loses its last one in print.
int FormatLengte(int breedte) { return int(std::lround(breedte / 125.0)); }

// The lower bound matters because QString::left returns the whole text for a negative length.
QString GedrukteKolomkop(const QString& kop, int breedte) { return kop.left(std::max(0, FormatLengte(breedte))); }

CsvRegels::CsvRegels(QByteArray bytes) : CsvRegels(std::move(bytes), {}) {}

CsvRegels::CsvRegels(QByteArray bytes, const std::function<void(qint64)>& teller) : bytes_(std::move(bytes))
{
    const qsizetype n = bytes_.size();
    const char* d = bytes_.constData();
    qsizetype start = 0;
    if (QByteArrayView(bytes_).startsWith("\xEF\xBB\xBF"))
        start = 3;
    // The mark is skipped only when what follows it is UTF-8; otherwise the scan goes back to byte
    // 0 and the three bytes stay as Windows-1252 text.
    utf8_ = common::IsUtf8(QByteArrayView(bytes_).sliced(start));
    if (!utf8_)
        start = 0;
    scheiding_ = CsvScheidingsteken(QByteArrayView(bytes_).sliced(start));

    bool binnen = false, begin = true;
    // Scanning bytes works for UTF-8 too, as the bytes of a multi-byte character are 0x80 or
    // higher and never match a quote, separator or line end. A quote that is never closed makes
    // the rest of the file one record.
    for (qsizetype i = start; i < n; ++i) {
        const char c = d[i];
        if (binnen) {
            if (c == '"') {
                if (i + 1 < n && d[i + 1] == '"')
                    ++i;
                else
                    binnen = false;
            }
            continue;
        }
        if (c == '"' && begin) {
            binnen = true;
            begin = false;
            continue;
        }
        if (c == scheiding_) {
            begin = true;
            continue;
        }
        if (c != '\r' && c != '\n') {
            begin = false;
            continue;
        }
        // The line end is left out of the record. For "a", CR, LF, "b" the first record is 0 to 1,
        // the LF is stepped over and the next starts at 3.
        begin_.push_back(start);
        einde_.push_back(i);
        if (c == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        start = i + 1;
        begin = true;
        if (teller && begin_.size() % 10000 == 0)
            teller(qint64(begin_.size()));
    }
    if (start < n) {
        begin_.push_back(start);
        einde_.push_back(n);
    }
    if (teller)
        teller(qint64(begin_.size()));
}

// Gives a view into bytes_ without a copy, so it lasts no longer than this object; i is not
// checked and must lie from 0 to aantal() - 1.
QByteArrayView CsvRegels::bytes(qsizetype i) const
{
    return QByteArrayView(bytes_.constData() + begin_[std::size_t(i)], einde_[std::size_t(i)] - begin_[std::size_t(i)]);
}

QString CsvRegels::decodeer(QByteArrayView b) const
{
    if (utf8_)
        return QString::fromUtf8(b);
    return common::VanAnsi(QByteArray::fromRawData(b.data(), b.size()));
}

QString CsvRegels::regel(qsizetype i) const { return decodeer(bytes(i)); }

QStringList CsvRegels::velden(qsizetype i) const
{
    const QByteArrayView b = bytes(i);
    // A record of nothing but spaces has no fields at all, whereas a lone separator gives two
    // empty ones; aantalVelden makes the same distinction.
    if (AlleenSpaties(b))
        return {};
    return SplitsCsvRegel(decodeer(b), QChar(char16_t(scheiding_)));
}

// Decodes and splits the whole record on each call, so reading a row cell by cell repeats that
// work per column.
QString CsvRegels::veld(qsizetype i, int k) const
{
    const QStringList v = velden(i);
    return k >= 0 && k < v.size() ? v[k] : QString();
}

int CsvRegels::aantalVelden(qsizetype i) const
{
    const QByteArrayView b = bytes(i);
    if (AlleenSpaties(b))
        return 0;
    int n = 1;
    bool binnen = false, begin = true;
    for (qsizetype j = 0; j < b.size(); ++j) {
        const char c = b[j];
        if (binnen) {
            if (c == '"') {
                if (j + 1 < b.size() && b[j + 1] == '"')
                    ++j;
                else
                    binnen = false;
            }
        } else if (c == '"' && begin) {
            binnen = true;
            begin = false;
        } else if (c == scheiding_) {
            ++n;
            begin = true;
        } else {
            begin = false;
        }
    }
    return n;
}

std::optional<CsvKop> LeesCsvKop(const QString& pad, const std::function<void(qint64)>& teller, CsvLeesfout& fout)
{
    std::optional<QByteArray> bytes = Lees(pad, fout);
    if (!bytes)
        return std::nullopt;
    // The scan counts the header row too, so one is taken off; the bound keeps an empty file at 0
    // instead of -1.
    const CsvRegels regels(std::move(*bytes), [&](qint64 n) {
        if (teller)
            teller(std::max<qint64>(0, n - 1));
    });
    CsvKop kop;
    // An empty first record still gives its one (empty) field.
    kop.velden = regels.aantal() == 0 ? QStringList() : regels.velden(0);
    if (kop.velden.isEmpty())
        kop.velden = QStringList{QString()};
    kop.records = std::max<qint64>(0, regels.aantal() - 1);
    return kop;
}

std::optional<CsvRegels> LeesCsvRegels(const QString& pad, CsvLeesfout& fout)
{
    std::optional<QByteArray> bytes = Lees(pad, fout);
    if (!bytes)
        return std::nullopt;
    try {
        return CsvRegels(std::move(*bytes));
    } catch (const std::bad_alloc&) {
        fout.omschrijving = QStringLiteral("Er is onvoldoende geheugen om alle regels van het bestand te tonen.");
        return std::nullopt;
    }
}

std::vector<int> CsvKolomBreedtes(const QStringList& kopvelden, const CsvRegels& regels)
{
    std::vector<int> breedtes;
    for (const QString& v : kopvelden)
        breedtes.push_back(CsvKolomBreedte(v.size()));
    for (qsizetype i = 1; i < regels.aantal(); ++i) {
        // The count on bytes comes first so that only records that add columns are decoded. With
        // two columns known, a record of five adds the third to fifth; a later one of five is
        // passed over.
        if (regels.aantalVelden(i) <= int(breedtes.size()))
            continue;
        const QStringList v = regels.velden(i);
        for (qsizetype k = qsizetype(breedtes.size()); k < v.size(); ++k)
            breedtes.push_back(CsvKolomBreedte(std::max(v[k].size(), CsvKolomkop(kopvelden, int(k)).size())));
    }
    return breedtes;
}

void CsvModel::zetKolommen(QStringList kopvelden, std::vector<int> breedtes)
{
    beginResetModel();
    kopvelden_ = std::move(kopvelden);
    breedtes_ = std::move(breedtes);
    regels_ = CsvRegels();
    volgorde_.clear();
    gesorteerd_ = false;
    endResetModel();
}

void CsvModel::zetRegels(CsvRegels regels)
{
    beginResetModel();
    regels_ = std::move(regels);
    // The bound comes before the cast: an empty file would give -1, and as std::size_t that is a
    // gigantic size.
    volgorde_.resize(std::size_t(std::max<qsizetype>(0, regels_.aantal() - 1)));
    for (std::size_t i = 0; i < volgorde_.size(); ++i)
        volgorde_[i] = int(i) + 1;
    gesorteerd_ = false;
    endResetModel();
}

QString CsvModel::tekst(int rij, int kolom) const { return regels_.veld(volgorde_[std::size_t(rij)], kolom); }

void CsvModel::kopKlik(int kolom, const std::function<void()>& tussendoor)
{
    if (volgorde_.empty() || kolom < 0 || kolom >= int(breedtes_.size()))
        return;
    // The direction belongs to the list, not to a column: after an ascending sort, a click on
    // another column sorts that one descending.
    const bool oplopend = gesorteerd_ ? !oplopend_ : true;
    const std::vector<std::int64_t> rangen =
        common::TekstRangen(volgorde_.size(), [&](std::size_t i) { return tekst(int(i), kolom); }, tussendoor);
    const std::vector<int> orde = common::SorteerVolgorde(rangen, oplopend, tussendoor);
    herorden(orde, [&] {
        // `orde` holds positions in the order shown before the click, not record numbers, so it is
        // applied through the old list: {3, 1, 2} with `orde` {1, 2, 0} becomes {1, 2, 3}.
        std::vector<int> volgorde(volgorde_.size());
        for (std::size_t i = 0; i < orde.size(); ++i)
            volgorde[i] = volgorde_[std::size_t(orde[i])];
        volgorde_ = std::move(volgorde);
    });
    gesorteerd_ = true;
    oplopend_ = oplopend;
}

int CsvModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(volgorde_.size()); }

int CsvModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(breedtes_.size()); }

QVariant CsvModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    // A record with fewer fields than there are columns gives an empty text here, through
    // CsvRegels::veld.
    return tekst(index.row(), index.column());
}

QVariant CsvModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(breedtes_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return kop(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
    if (role == common::KolomBreedteRol)
        return breedtes_[std::size_t(section)];
    return {};
}

} // namespace tv::banking
