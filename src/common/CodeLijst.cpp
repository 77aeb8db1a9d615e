/*
 * Reads and writes code lists: files of fixed-length records in which a record's place gives its
 * code, counted from 1. uitBytes and CodeLijstBytes convert between a record and its bytes, a
 * 16-bit little-endian Actief followed by an ANSI text. The combo functions offer the records in
 * use and show a code without an item in red. GedeeldeCodeOmschrijvingen keeps the lists it has
 * read, guarded by gedeeldSlot, until the folder or the file changes; the write functions drop the
 * kept lists of their path.
 */
#include "common/Kleuren.h"
#include "common/CodeLijst.h"

#include "common/Ansi.h"
#include "common/Bestand.h"
#include "common/SessieKern.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtWidgets/QComboBox>

#include <QtCore/QHash>
#include <mutex>
#include <sys/stat.h>

namespace tv::common {

namespace {

const char* const RoodEigenschap = "CodeOntbreekt";

CodeLijstRecord uitBytes(const QByteArray& b)
{
    CodeLijstRecord r;
    if (b.size() < 2)
        return r;
    r.Actief = qFromLittleEndian<qint16>(b.constData());
    r.Omschrijving = VanAnsi(b.mid(2, CodeLijstTekstLengte));
    return r;
}

// Opens the list for reading: false when there is no such file; a file that cannot be read
// throws.
bool openLijst(QFile& f)
{
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly))
        throw CodeLijstFout(QStringLiteral("Het bestand \"%1\" kan niet worden gelezen: %2")
                                .arg(QFileInfo(f.fileName()).fileName(), f.errorString()));
    return true;
}

QByteArray leesAlles(const QString& pad)
{
    QFile f(pad);
    if (!openLijst(f))
        return {};
    return f.readAll();
}

void zetRood(QComboBox* combo, bool rood)
{
    // IsCodeComboRood reads this property, not the palette. Starting from the application's
    // palette lets a call with false take the red away.
    combo->setProperty(RoodEigenschap, rood);
    QPalette pal = QGuiApplication::palette();
    if (rood) {
        pal.setColor(QPalette::Base, Kleuren::Rood);
        pal.setColor(QPalette::Button, Kleuren::Rood);
    }
    combo->setPalette(pal);
}

// The lists GedeeldeCodeOmschrijvingen keeps, by folder and name, with what the folder and the
// file were when the list was read.
struct BestandStand {
    bool bestaat = false;
    dev_t apparaat = 0;
    ino_t knoop = 0;
    off_t grootte = 0;
    std::int64_t seconden = 0, nanoseconden = 0;
    bool operator==(const BestandStand&) const = default;
};

// A path that stat cannot reach gives the default state, so two looks at a missing file compare
// equal and its empty list can be kept too.
BestandStand standVan(const QString& pad)
{
    struct stat st {};
    if (::stat(QFile::encodeName(pad).constData(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size, std::int64_t(st.st_mtim.tv_sec), std::int64_t(st.st_mtim.tv_nsec)};
}

struct GedeeldeLijst {
    BestandStand map, bestand; // the folder when the path was found, the file when it was read
    QString pad;
    std::shared_ptr<const CodeOmschrijvingen> lijst;
};

std::mutex gedeeldSlot;
QHash<QString, GedeeldeLijst>& gedeeld()
{
    static QHash<QString, GedeeldeLijst> lijsten;
    return lijsten;
}

void vergeetGedeeld(const QString& pad)
{
    const std::lock_guard slot(gedeeldSlot);
    // erase returns the entry after the removed one, so the loop steps on itself only when nothing
    // was removed.
    for (auto i = gedeeld().begin(); i != gedeeld().end();)
        i = i->pad == pad ? gedeeld().erase(i) : std::next(i);
}

} // namespace

QString CodeLijstPad(const Session& s, const QString& naam) { return BestandPad(s.DataPad, naam); }

std::vector<CodeLijstRecord> LeesCodeLijst(const QString& pad, int aantal)
{
    std::vector<CodeLijstRecord> out;
    if (aantal <= 0)
        return out;
    const QByteArray alles = leesAlles(pad);
    // The division drops an incomplete record at the end; the result may hold fewer than `aantal`
    // records.
    const int inBestand = int(alles.size() / CodeLijstRecordLengte);
    for (int i = 0; i < std::min(aantal, inBestand); ++i)
        out.push_back(uitBytes(alles.mid(qsizetype(i) * CodeLijstRecordLengte, CodeLijstRecordLengte)));
    return out;
}

CodeLijstRecord LeesCodeLijstRecord(const QString& pad, int code)
{
    if (code <= 0)
        return {};
    QFile f(pad);
    if (!openLijst(f))
        return {};
    // Code 1 starts at byte 0 and code 3 after two records. A code past the end gives the default
    // record.
    const qint64 start = qint64(code - 1) * CodeLijstRecordLengte;
    if (f.size() < start + CodeLijstRecordLengte || !f.seek(start))
        return {};
    return uitBytes(f.read(CodeLijstRecordLengte));
}

QByteArray CodeLijstBytes(const CodeLijstRecord& record)
{
    const QString tekst = record.Omschrijving.left(CodeLijstTekstLengte);
    if (!IsAnsi(tekst))
        throw CodeLijstFout(
            QStringLiteral("De omschrijving \"%1\" bevat tekens die niet in een codelijst kunnen worden opgeslagen.")
                .arg(tekst.trimmed()));
    // The spaces fill the part of the text field that a shorter text leaves.
    QByteArray b(CodeLijstRecordLengte, ' ');
    qToLittleEndian<qint16>(record.Actief, b.data());
    const QByteArray t = NaarAnsi(tekst);
    std::copy(t.begin(), t.end(), b.begin() + 2);
    return b;
}

void SchrijfCodeLijst(const QString& pad, const std::vector<CodeLijstRecord>& records)
{
    QByteArray alles;
    alles.reserve(qsizetype(records.size()) * CodeLijstRecordLengte);
    // All records are converted before the file is touched, so a text that CodeLijstBytes refuses
    // throws while the old list is still in place.
    for (const auto& r : records)
        alles += CodeLijstBytes(r);
    QString fout;
    vergeetGedeeld(pad);
    if (!SchrijfBestandVeilig(pad, alles, &fout))
        throw CodeLijstFout(
            QStringLiteral("Het bestand \"%1\" kan niet worden geschreven: %2").arg(QFileInfo(pad).fileName(), fout));
}

void SchrijfCodeLijstRecord(const QString& pad, int code, const CodeLijstRecord& record)
{
    if (code <= 0)
        throw CodeLijstFout(QStringLiteral("Code %1 is geen geldige code.").arg(code));
    QByteArray alles = leesAlles(pad);
    // A cut-off last record has to go, or the records added behind it would start at the wrong
    // place. For code 5 in a file of two records, three default ones are added and the last of
    // them is then overwritten.
    alles.truncate(alles.size() - alles.size() % CodeLijstRecordLengte);
    const qsizetype start = qsizetype(code - 1) * CodeLijstRecordLengte;
    while (alles.size() < start + CodeLijstRecordLengte)
        alles += CodeLijstBytes({});
    const QByteArray b = CodeLijstBytes(record);
    std::copy(b.begin(), b.end(), alles.begin() + start);
    QString fout;
    vergeetGedeeld(pad);
    if (!SchrijfBestandVeilig(pad, alles, &fout))
        throw CodeLijstFout(
            QStringLiteral("Het bestand \"%1\" kan niet worden geschreven: %2").arg(QFileInfo(pad).fileName(), fout));
}

void FillCodeCombo(QComboBox* combo, const QString& pad, int aantal, bool geenSelectie)
{
    combo->clear();
    if (aantal <= 0)
        return;
    if (geenSelectie)
        combo->addItem(QStringLiteral("geen selectie"), 0);
    const auto records = LeesCodeLijst(pad, aantal);
    // The item data is the code, i + 1, not the row: with only records 1 and 3 in use the items
    // carry 1 and 3.
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].inGebruik())
            combo->addItem(records[i].Omschrijving.trimmed(), int(i + 1));
}

QString LegeCodeLijstTekst(const QString& tabel)
{
    return QStringLiteral("De tabel \"%1\" heeft nog geen omschrijvingen in gebruik. U vult deze bij "
                          "Hulpprogramma's, Tabelomschrijvingen; een omschrijving is in gebruik wanneer ze is aangevinkt.")
        .arg(tabel);
}

void MeldLegeCodeLijst(QComboBox* combo, const QString& tabel)
{
    // Meant to run after the combo is filled; one holding just "geen selectie" does not count as
    // empty.
    const bool leeg = combo->count() == 0;
    combo->setPlaceholderText(leeg ? QStringLiteral("(tabel is leeg)") : QString());
    combo->setToolTip(leeg ? LegeCodeLijstTekst(tabel) : QString());
}

// Code 0 finds the "geen selectie" item if the combo has one, else it turns red like any code
// without an item. A negative code selects nothing and takes the red away, except that a disabled
// combo keeps its colours.
void SetCodeComboValue(QComboBox* combo, int code)
{
    combo->setCurrentIndex(-1);
    if (code < 0) {
        if (combo->isEnabled())
            zetRood(combo, false);
        return;
    }
    if (combo->count() == 0) {
        zetRood(combo, true);
        return;
    }
    const int i = combo->findData(code);
    if (i >= 0)
        combo->setCurrentIndex(i);
    zetRood(combo, i < 0);
}

bool IsCodeComboRood(const QComboBox* combo) { return combo->property(RoodEigenschap).toBool(); }

int GetCodeComboValue(const QComboBox* combo, int standaard)
{
    // Tested before the index, because a red combo has no selection either and would give -1. A
    // caller that passes the stored code as `standaard` gets it back unchanged.
    if (IsCodeComboRood(combo))
        return standaard;
    if (combo->currentIndex() < 0)
        return -1;
    return combo->currentData().toInt();
}

QString GetCodeOmschrijving(const QString& pad, int code)
{
    if (code <= 0)
        return {};
    const CodeLijstRecord r = LeesCodeLijstRecord(pad, code);
    if (!r.inGebruik())
        return {};
    QString t = r.Omschrijving;
    // trimmed() does not count NUL as a blank and would stop at one, so these go first.
    t.remove(QChar(u'\0'));
    return t.trimmed();
}

CodeOmschrijvingen::CodeOmschrijvingen(const QString& pad)
{
    for (const CodeLijstRecord& r : LeesCodeLijst(pad, 32767)) {
        // A record not in use still takes a place, with an empty text, so that index code - 1
        // stays right for the codes after it.
        QString t = r.inGebruik() ? r.Omschrijving : QString();
        t.remove(QChar(u'\0'));
        teksten_.push_back(t.trimmed());
    }
}

QString CodeOmschrijvingen::omschrijving(int code) const
{
    if (code <= 0 || code > int(teksten_.size()))
        return {};
    return teksten_[std::size_t(code - 1)];
}

std::shared_ptr<const CodeOmschrijvingen> GedeeldeCodeOmschrijvingen(const Session& s, const QString& naam)
{
    // An entry added, removed or renamed in the folder changes its time: only then can the
    // name find another file.
    const QString sleutel = s.DataPad + u'\n' + naam;
    // The state of the folder is taken before the path is looked up, and that of the file before
    // it is read. A change in between then differs from the kept state, and the next call reads
    // again.
    const BestandStand map = standVan(s.DataPad);
    {
        const std::lock_guard slot(gedeeldSlot);
        const auto i = gedeeld().constFind(sleutel);
        if (i != gedeeld().constEnd() && i->map == map && i->bestand == standVan(i->pad))
            return i->lijst;
    }
    GedeeldeLijst nieuw{map, {}, CodeLijstPad(s, naam), {}};
    nieuw.bestand = standVan(nieuw.pad);
    nieuw.lijst = std::make_shared<const CodeOmschrijvingen>(nieuw.pad);
    // The list was read outside the lock, so two threads may both have read it. The last insert
    // stays, and the shared_ptr keeps a replaced list alive for those still using it.
    const std::lock_guard slot(gedeeldSlot);
    gedeeld().insert(sleutel, nieuw);
    return nieuw.lijst;
}

} // namespace tv::common
