/*
 * Builds quoted, semicolon-separated lines as code-page bytes and brings them to disk in one of
 * two ways. veld() collects a line in regel_ and regelEinde() moves it to inhoud_; with no file
 * open, inhoud_ keeps growing until schrijf() writes it whole. After open(), each finished line is
 * passed on by schrijfOpen() and inhoud_ is emptied again, until sluit() renames the temporary
 * file or verwerp() removes it. A failed write gives up the file and leaves its reason in fout_,
 * which goed() and sluit() report.
 */
#include "common/CsvBestand.h"

#include "common/Ansi.h"
#include "common/Bestand.h"
#include "common/Foutafhandeling.h"
#include "common/SessieKern.h"
#include "common/Venster.h"
#include "platform/ui/Ui.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtWidgets/QPushButton>
#include <algorithm>
#include <stdexcept>

namespace tv::common {

// The text a"b becomes "a""b"; and an empty text becomes ""; unless legeVeldenKaal reduces it to
// the semicolon. Blanks count only for that test: a quoted field keeps the ones it has.
QString CsvVeld(const QString& tekst, const CsvOpties& opties)
{
    if (opties.legeVeldenKaal && tekst.trimmed().isEmpty())
        return QStringLiteral(";");
    QString t = tekst;
    t.remove(QChar(0));
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + QStringLiteral("\";");
}

QString CsvRegel(const QStringList& velden, const CsvOpties& opties)
{
    QString r;
    for (const QString& v : velden)
        r += CsvVeld(v, opties);
    return r;
}

namespace {

bool AlleenSpaties(QStringView t)
{
    for (const QChar c : t)
        if (!c.isSpace())
            return false;
    return true;
}

// A read-only file is refused, whoever runs the program: renaming the new file into place
// would replace it otherwise.
bool AlleenLezen(const QString& pad, QString* fout)
{
    // A path with no file yet is not refused, and one write bit, of owner, group or others, is
    // enough to count as writable. The bits are read instead of asking whether this user may
    // write, because that answer depends on who runs the program.
    const QFileInfo bestaand(pad);
    if (!bestaand.exists() || !bestaand.isFile()
        || (bestaand.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther)))
        return false;
    if (fout)
        *fout = QStringLiteral("Het bestand %1 is alleen-lezen.").arg(QDir::toNativeSeparators(pad));
    return true;
}

} // namespace

CsvBestand::CsvBestand(CsvOpties opties) : opties_(opties) {}

// A file still open when the object goes is given up; only sluit() puts it in place.
CsvBestand::~CsvBestand() { verwerp(); }
CsvBestand::CsvBestand(CsvBestand&&) noexcept = default;
CsvBestand& CsvBestand::operator=(CsvBestand&&) noexcept = default;

void CsvBestand::regel(const QStringList& velden)
{
    for (const QString& v : velden)
        veld(v);
    regelEinde();
}

// Straight into the line's bytes, as CsvVeld and NaarAnsi together give them: an export of
// a million rows makes no text of a field on the way, and the file's bytes grow a line at a
// time by doubling.
void CsvBestand::veld(QStringView v)
{
    if (opties_.legeVeldenKaal && AlleenSpaties(v)) {
        regel_.push_back(';');
        return;
    }
    const std::size_t begin = regel_.size();
    // Room for the worst case, in which each character is a quote that doubles, plus the two outer
    // quotes and the semicolon. For a"b that is 9 bytes, of which 7 are used; the resize at the
    // end cuts off the rest.
    regel_.resize(begin + 2 * std::size_t(v.size()) + 3);
    char* p = regel_.data() + begin;
    *p++ = '"';
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u == 0)
            continue;
        if (u == u'"') {
            *p++ = '"';
            *p++ = '"';
        } else if (u < 0x80) {
            *p++ = char(u);
        } else {
            const int code = AnsiCode(c);
            *p++ = code < 0 ? '?' : char(code);
        }
    }
    *p++ = '"';
    *p++ = ';';
    regel_.resize(std::size_t(p - regel_.data()));
}

void CsvBestand::regelEinde()
{
    regel_ += "\r\n";
    const qsizetype nodig = inhoud_.size() + qsizetype(regel_.size());
    // With a capacity of 100 and 130 bytes needed, the buffer goes to 200; a line that needs more
    // than double gets exactly its need.
    if (nodig > inhoud_.capacity())
        inhoud_.reserve(std::max(nodig, 2 * inhoud_.capacity()));
    inhoud_.append(regel_.data(), qsizetype(regel_.size()));
    regel_.clear();
    ++regels_;
    if (uit_)
        schrijfOpen();
}

bool CsvBestand::open(const QString& pad, QString* fout)
{
    // A file under way is given up first, and lines collected before this call are dropped, so the
    // count restarts at 0.
    verwerp();
    fout_.clear();
    inhoud_.clear();
    regels_ = 0;
    if (AlleenLezen(pad, fout))
        return false;
    auto f = std::make_unique<QSaveFile>(pad);
    // Never straight into the named file: an earlier file stays whole until the rename.
    f->setDirectWriteFallback(false);
    if (!f->open(QIODevice::WriteOnly)) {
        if (fout)
            *fout = QStringLiteral("Het bestand %1 kon niet worden aangemaakt (%2).")
                        .arg(QDir::toNativeSeparators(pad), f->errorString());
        return false;
    }
    uit_ = std::move(f);
    return true;
}

void CsvBestand::schrijfOpen()
{
    // A reason from storing_ takes the place of the write, which is then skipped, and follows the
    // same path as a real failure.
    QString reden = storing_ ? storing_(Stap::Schrijven) : QString();
    if (reden.isEmpty() && (uit_->write(inhoud_) != inhoud_.size()))
        reden = uit_->errorString();
    // Emptied after a failure too, so during an open run inhoud_ never holds more than the line
    // being passed on.
    inhoud_.clear();
    if (reden.isEmpty())
        return;
    // The message is made before verwerp(), which destroys the object that knows the file name.
    fout_ = QStringLiteral("Het bestand %1 kon niet worden geschreven (%2).")
                .arg(QDir::toNativeSeparators(uit_->fileName()), reden);
    verwerp();
}

bool CsvBestand::sluit(QString* fout)
{
    // After a failed line uit_ is already gone, so the reason kept in fout_ is what the caller
    // gets.
    if (!uit_) {
        if (fout)
            *fout = fout_;
        return goed();
    }
    QString reden = storing_ ? storing_(Stap::Hernoemen) : QString();
    // The explicit flush first: commit() would rename a file cut off by a failed flush.
    if (reden.isEmpty() && !uit_->flush())
        reden = uit_->errorString();
    if (reden.isEmpty() && !uit_->commit())
        reden = uit_->errorString();
    if (!reden.isEmpty()) {
        fout_ = QStringLiteral("Het bestand %1 kon niet worden opgeslagen (%2).")
                    .arg(QDir::toNativeSeparators(uit_->fileName()), reden);
        verwerp();
    }
    uit_.reset();
    if (fout)
        *fout = fout_;
    return goed();
}

void CsvBestand::verwerp()
{
    if (uit_) {
        uit_->cancelWriting();
        uit_->commit(); // after cancelWriting this only removes the temporary file
        uit_.reset();
    }
}

bool CsvBestand::schrijf(const QString& pad, QString* fout) const
{
    if (AlleenLezen(pad, fout))
        return false;
    return SchrijfBestandVeilig(pad, inhoud_, fout);
}

QString KiesCsvBestand(Session& s, QWidget* venster)
{
    SetDefaultPointer();
    const QString pad = s.ui.saveFileName(venster, QStringLiteral("Opslaan kommagescheidenbestand (.csv)"), QString(),
                                          QStringLiteral("kommagescheidenbestand (*.csv)"));
    SetDefaultPointer();
    return pad;
}

bool ExporteerLijstNaarCsv(Session& s, QWidget* venster, QPushButton* knop, const std::vector<QStringList>& regels)
{
    const QString pad = KiesCsvBestand(s, venster);
    if (pad.trimmed().isEmpty()) {
        knop->setEnabled(true);
        return false;
    }
    CsvBestand f;
    for (const QStringList& l : regels)
        f.regel(l);
    QString reden;
    // The lines are complete in memory before the file is touched, so a failure here leaves no
    // half export under the chosen name.
    const bool gelukt = f.schrijf(pad, &reden);
    // Enabled before either message is shown, so the button is back whatever the outcome.
    knop->setEnabled(true);
    if (!gelukt) {
        const std::runtime_error fout(reden.toStdString());
        MeldOnverwachteFout(s, venster)(&fout);
        return false;
    }
    s.MsgBox(CsvOpgeslagenMelding, ui::vbInformation, s.MeldingTitel, venster);
    return true;
}

} // namespace tv::common
