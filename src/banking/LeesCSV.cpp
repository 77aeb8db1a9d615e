#include "banking/LeesCSV.h"

#include "common/Ansi.h"
#include "common/Bestand.h"
#include "common/RapportLijst.h"

#include <QtCore/QFile>

#include <cmath>
#include <new>

namespace tv::banking {

namespace {

QString Decodeer(QByteArrayView b)
{
    return common::VanAnsi(QByteArray::fromRawData(b.data(), b.size()));
}

bool AlleenSpaties(QByteArrayView b)
{
    for (char c : b)
        if (c != ' ')
            return false;
    return true;
}

// Counts the lines of a file given in blocks: a line ends at CR LF, CR or LF, and a last line
// without an end counts too.
class Regelteller {
public:
    // The block's line ends; `eerste` collects the bytes of the first line until it ends.
    void blok(QByteArrayView b, QByteArray* eerste)
    {
        for (qsizetype i = 0; i < b.size(); ++i) {
            const char c = b[i];
            if (c == '\n' && naCR_) { // the LF of a CR LF
                naCR_ = false;
                continue;
            }
            naCR_ = c == '\r';
            if (c == '\r' || c == '\n') {
                ++regels_;
                open_ = false;
                eersteKlaar_ = true;
            } else {
                open_ = true;
                if (!eersteKlaar_ && eerste)
                    eerste->append(c);
            }
        }
    }
    qint64 regels() const { return regels_ + (open_ ? 1 : 0); }
    bool eersteKlaar() const { return eersteKlaar_; }

private:
    qint64 regels_ = 0;
    bool open_ = false;
    bool naCR_ = false;
    bool eersteKlaar_ = false;
};

// The file opened for reading, when it is a plain file: a pipe or a device is never read
// from, so none can hold the viewer up.
bool Open(QFile& f, const QString& pad, CsvLeesfout& fout)
{
    const common::GelezenBestand soort = common::LeesGewoonBestand(pad, 0, true);
    if (!soort.gelezen()) {
        fout.omschrijving = common::Reden(soort);
        return false;
    }
    f.setFileName(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        fout.omschrijving = QStringLiteral("Het bestand kan niet worden gelezen: ") + f.errorString();
        return false;
    }
    return true;
}

} // namespace

bool IsLegeCsvRegel(QStringView regel)
{
    for (QChar c : regel)
        if (c != u' ')
            return false;
    return true;
}

QStringList SplitsCsvRegel(QStringView regel)
{
    QStringList velden;
    QString veld;
    for (QChar c : regel) {
        if (c == u'"')
            continue;
        if (c == u',') {
            velden << veld;
            veld.clear();
        } else {
            veld += c;
        }
    }
    velden << veld;
    return velden;
}

int FormatLengte(int breedte) { return int(std::lround(breedte / 125.0)); }

QString GedrukteKolomkop(int breedte) { return CsvKolomkop.left(std::max(0, FormatLengte(breedte))); }

CsvRegels::CsvRegels(QByteArray bytes) : bytes_(std::move(bytes))
{
    const qsizetype n = bytes_.size();
    const char* d = bytes_.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] != '\r' && d[i] != '\n')
            continue;
        begin_.push_back(start);
        einde_.push_back(i);
        if (d[i] == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n) {
        begin_.push_back(start);
        einde_.push_back(n);
    }
}

QByteArrayView CsvRegels::bytes(qsizetype i) const
{
    return QByteArrayView(bytes_.constData() + begin_[std::size_t(i)], einde_[std::size_t(i)] - begin_[std::size_t(i)]);
}

QString CsvRegels::regel(qsizetype i) const { return Decodeer(bytes(i)); }

QStringList CsvRegels::velden(qsizetype i) const
{
    const QByteArrayView b = bytes(i);
    if (AlleenSpaties(b))
        return {};
    return SplitsCsvRegel(Decodeer(b));
}

QString CsvRegels::veld(qsizetype i, int k) const
{
    const QByteArrayView b = bytes(i);
    if (AlleenSpaties(b))
        return {};
    // Only the bytes of field k are decoded.
    int nr = 0;
    qsizetype van = 0;
    for (qsizetype j = 0; j <= b.size(); ++j) {
        if (j < b.size() && b[j] != ',')
            continue;
        if (nr == k) {
            QString v = Decodeer(b.sliced(van, j - van));
            v.remove(u'"');
            return v;
        }
        ++nr;
        van = j + 1;
    }
    return {};
}

int CsvRegels::aantalVelden(qsizetype i) const
{
    const QByteArrayView b = bytes(i);
    if (AlleenSpaties(b))
        return 0;
    int n = 1;
    for (char c : b)
        n += c == ',';
    return n;
}

std::optional<CsvKop> LeesCsvKop(const QString& pad, const std::function<void(qint64)>& teller, CsvLeesfout& fout)
{
    QFile f;
    if (!Open(f, pad, fout))
        return std::nullopt;
    Regelteller t;
    QByteArray eerste;
    QByteArray blok(1 << 20, Qt::Uninitialized);
    qint64 gemeld = 0;
    for (;;) {
        const qint64 n = f.read(blok.data(), blok.size());
        if (n < 0) {
            fout.omschrijving = QStringLiteral("Het bestand kan niet worden gelezen: ") + f.errorString();
            return std::nullopt;
        }
        if (n == 0)
            break;
        t.blok(QByteArrayView(blok.constData(), n), &eerste);
        if (teller && t.regels() - gemeld >= 10000) {
            gemeld = t.regels();
            teller(std::max<qint64>(0, gemeld - 1));
        }
    }
    CsvKop kop;
    const QString regel = Decodeer(eerste);
    // An empty first line still gives its one (empty) field.
    kop.velden = IsLegeCsvRegel(regel) ? QStringList{QString()} : SplitsCsvRegel(regel);
    kop.records = std::max<qint64>(0, t.regels() - 1);
    if (teller)
        teller(kop.records);
    return kop;
}

std::optional<CsvRegels> LeesCsvRegels(const QString& pad, CsvLeesfout& fout)
{
    try {
        const common::GelezenBestand b = common::LeesGewoonBestand(pad, std::numeric_limits<qint64>::max() - 1);
        if (!b.gelezen()) {
            fout.omschrijving = common::Reden(b);
            return std::nullopt;
        }
        return CsvRegels(b.inhoud);
    } catch (const std::bad_alloc&) {
        fout.omschrijving = QStringLiteral("Er is onvoldoende geheugen om alle regels van het bestand te tonen.");
        return std::nullopt;
    }
}

std::vector<int> CsvKolomBreedtes(const QStringList& kopvelden, const CsvRegels& regels)
{
    std::vector<int> breedtes;
    for (const QString& v : kopvelden)
        breedtes.push_back(CsvTwipsPerTeken * int(v.size()));
    for (qsizetype i = 0; i < regels.aantal(); ++i) {
        if (regels.aantalVelden(i) <= int(breedtes.size()))
            continue;
        const QStringList v = regels.velden(i);
        for (qsizetype k = qsizetype(breedtes.size()); k < v.size(); ++k)
            breedtes.push_back(CsvTwipsPerTeken * int(v[k].size()));
    }
    return breedtes;
}

void CsvModel::zetKolommen(std::vector<int> breedtes)
{
    beginResetModel();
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
    volgorde_.resize(std::size_t(regels_.aantal()));
    for (std::size_t i = 0; i < volgorde_.size(); ++i)
        volgorde_[i] = int(i);
    gesorteerd_ = false;
    endResetModel();
}

QString CsvModel::tekst(int rij, int kolom) const { return regels_.veld(volgorde_[std::size_t(rij)], kolom); }

void CsvModel::kopKlik(int kolom)
{
    if (volgorde_.empty() || kolom < 0 || kolom >= int(breedtes_.size()))
        return;
    const bool oplopend = gesorteerd_ ? !oplopend_ : true;
    const std::vector<std::int64_t> rangen =
        common::TekstRangen(volgorde_.size(), [&](std::size_t i) { return tekst(int(i), kolom); });
    const std::vector<int> orde = common::SorteerVolgorde(rangen, oplopend);
    herorden(orde, [&] {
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
    return tekst(index.row(), index.column());
}

QVariant CsvModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= int(breedtes_.size()))
        return {};
    if (role == Qt::DisplayRole)
        return CsvKolomkop;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
    if (role == common::KolomBreedteRol)
        return breedtes_[std::size_t(section)];
    return {};
}

} // namespace tv::banking
