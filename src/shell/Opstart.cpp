/*
 * Takes a session from a bare start to known folders, paths and settings. It claims a per-user
 * lock, chooses the root folder, copies a template folder into it on a first start, and fills in
 * registry defaults, fonts, locale and local settings. One step feeds the next: the template
 * folder found near the program goes into BepaalRootPad, whose answer tells whether
 * LegGegevensmapAan has to run, and ZetPaden then builds the session's paths on the chosen root. A
 * lock or copy that fails comes back as a null pointer or a reason in words, which the caller
 * shows.
 */
#include "shell/Opstart.h"

#include "common/Bestand.h"
#include "common/LedenDatabase.h"
#include "common/SessieKern.h"
#include "common/Vensterstaat.h"
#include "common/Tekst.h"
#include "common/Toegangstoetsen.h"
#include "platform/files/Systeemfout.h"
#include "platform/files/Tijdelijk.h"
#include "platform/help/Hulp.h"
#include "platform/registry/Registry.h"
#include "shell/modToegang.h"

#include "Installatie.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QStandardPaths>
#include <QtCore/QTranslator>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QWidget>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>
#include <sys/file.h>
#include <unistd.h>

namespace tv::shell {

using namespace tv::registry;
using namespace tv::common;

namespace {

// One separator from the locale; the fallback when the locale has none of one character.
QString separator(const QString& value, const QString& fallback)
{
    // The size counts UTF-16 units, so an empty separator, a longer one and a character that takes
    // two units all give the fallback.
    return value.size() == 1 ? value : fallback;
}

} // namespace

// ---- one instance

InstantieSlot::~InstantieSlot() { ::close(fd_); }

std::unique_ptr<InstantieSlot> InstantieSlot::neem(const QString& lockPad)
{
    // When the folder cannot be made, the open below fails and the result is nullptr, which the
    // caller sees just as a lock that is held.
    QDir().mkpath(QFileInfo(lockPad).absolutePath());
    const QByteArray path = QFile::encodeName(lockPad);
    // An flock belongs to the open file, not to the process: a child that inherited the descriptor
    // would keep the lock after this program ended, hence O_CLOEXEC. The file itself stays behind
    // after use; only the lock on it counts, not its existence.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    // Locks of one open file each: a second attempt in the same process is refused as well.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstantieSlot>(new InstantieSlot(fd));
}

QString StandaardInstantieSlotPad(const Registry& registry)
{
    return QFileInfo(registry.fileName(HKEY_CURRENT_USER)).absolutePath() + QStringLiteral("/Tresvana.lock");
}

QString TweedeInstantieMelding()
{
    return QStringLiteral("U heeft ") + ProductNaam + QStringLiteral(" al reeds opgestart - een tweede maal is niet toegestaan!");
}

QString GeenDatabaseMelding(const Session& s)
{
    return QStringLiteral("Een database van ") + s.MeldingTitel + QStringLiteral(" kon niet worden gevonden.") + CrLf +
           QStringLiteral("Verwacht: ") + s.HoofdDatabasePad;
}

// ---- folders

QString GetSpecialFolderPad()
{
    return MetSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

bool BestaatBestand(const QString& path)
{
    const QFileInfo fi(path);
    // The spelling as given is tried first, which spares the listing of the folder in the usual
    // case.
    if (fi.isFile())
        return true;
    // Only the last part of the path is compared without case; the folders above it must exist as
    // spelled. An empty path ends in false, since no entry has an empty name.
    const QDir dir = fi.dir();
    if (!dir.exists())
        return false;
    for (const QString& naam : dir.entryList(QDir::Files | QDir::Hidden))
        if (naam.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString ProgrammaMap(const QString& programmaFolder, const QString& naam, const QString& kenmerk)
{
    const QString programma = MetSlash(programmaFolder);
    // The folder beside the program wins over the shared one. cleanPath works out any ".." in the
    // joined path and drops a slash at the end, so MetSlash has to come after it.
    for (const QString& plek : {programma, MetSlash(QDir::cleanPath(programma + QStringLiteral(TV_GEDEELDE_MAP)))}) {
        const QString map = plek + naam + u'/';
        if (BestaatBestand(map + kenmerk))
            return map;
    }
    return {};
}

QString SjabloonMap(const QString& programmaFolder)
{
    return ProgrammaMap(programmaFolder, QStringLiteral("Data"), DatabaseBestandsnaam);
}

QString HulpMap(const QString& programmaFolder)
{
    return ProgrammaMap(programmaFolder, QStringLiteral("help"), help::Inhoudspagina);
}

Rootkeuze BepaalRootPad(const Registry& registry, const QString& gebruikersData, const QString& programmaFolder,
                        const QString& sjabloon)
{
    // A stored "RootDir" is taken without looking whether it exists or holds a database; a wrong
    // one only shows when Start checks the database path.
    QString root = registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"));
    if (!root.isEmpty())
        return {root, {}};
    const QString appData = MetSlash(gebruikersData);
    if (!appData.isEmpty()) {
        const QString kandidaat = appData + QStringLiteral("Kelva/Tresvana/");
        // The test is for the database file, not the folder. LegGegevensmapAan copies that file
        // last, so a folder left half filled fails this test and is completed from the template at
        // the next start. With "/srv/u/" as data folder, the file is sought in
        // "/srv/u/Kelva/Tresvana/Data/".
        if (BestaatBestand(kandidaat + QStringLiteral("Data/") + DatabaseBestandsnaam))
            return {kandidaat, {}};
        if (!sjabloon.isEmpty())
            return {kandidaat, sjabloon};
    }
    // Reached when there is no user data folder, or when it holds no database and there is no
    // template to fill it from.
    return {programmaFolder, {}};
}

namespace {

// `bron` copied to `doel` through a temporary name of this process beside it, so `doel` is
// whole or absent, and put in place only where nothing stands yet: a second start laying out
// the same folder at the same time may have put the same template file there first, which is
// as good. The reason in words when it fails.
std::optional<QString> KopieerHeel(const QString& bron, const QString& doel)
{
    // Has to be a writable copy: mkostemp puts the name it chose into this buffer, and the later
    // rename, link and unlink use that name.
    QByteArray tijdelijk = files::TijdelijkSjabloon(doel);
    const int uit = ::mkostemp(tijdelijk.data(), O_CLOEXEC);
    if (uit < 0)
        return files::Reden(errno);
    // The error number comes in as an argument because close and unlink may change errno before
    // the reason is made.
    const auto mislukt = [&](int e) -> std::optional<QString> {
        ::close(uit);
        ::unlink(tijdelijk.constData());
        return files::Reden(e);
    };
    const int in = ::open(QFile::encodeName(bron).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return mislukt(errno);
    struct stat st {};
    std::vector<char> buf(1 << 16);
    // From here on the first error is kept in `fout` and each later step is skipped once it is
    // set, so that `in` is closed in one place and the temporary file is removed through
    // `mislukt`.
    int fout = ::fstat(in, &st) != 0 ? errno : 0;
    while (fout == 0) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fout = errno;
        if (n <= 0)
            break;
        // A write may take less than it was offered: if 40000 of 65536 bytes are taken, the next
        // round offers the remaining 25536 from that point.
        for (ssize_t klaar = 0; klaar < n && fout == 0;) {
            const ssize_t w = ::write(uit, buf.data() + klaar, size_t(n - klaar));
            if (w < 0 && errno == EINTR)
                continue;
            // A write of zero bytes sets no errno; counting it as a full disk ends a loop that
            // would otherwise go on for ever.
            if (w <= 0)
                fout = w < 0 ? errno : ENOSPC;
            else
                klaar += w;
        }
    }
    ::close(in);
    // The copy may be written to by its owner, whatever the template's rights.
    if (fout == 0 && ::fchmod(uit, (st.st_mode & 0777) | S_IRUSR | S_IWUSR) != 0)
        fout = errno;
    // The content goes to disk before the file gets its final name, so that a power cut does not
    // leave that name on an incomplete file.
    if (fout == 0 && ::fsync(uit) != 0)
        fout = errno;
    if (fout != 0)
        return mislukt(fout);
    ::close(uit);
    const QByteArray naar = QFile::encodeName(doel);
    // A plain rename would silently replace a file that is already there; with this flag it fails
    // with EEXIST instead.
    int geplaatst = ::renameat2(AT_FDCWD, tijdelijk.constData(), AT_FDCWD, naar.constData(), RENAME_NOREPLACE);
    // link refuses an existing name with EEXIST too, so both ways give the same answer below.
    if (geplaatst != 0 && (errno == EINVAL || errno == ENOSYS)) // a file system without it
        geplaatst = ::link(tijdelijk.constData(), naar.constData());
    // Saved before the unlink, which may overwrite errno.
    const int e = geplaatst == 0 ? 0 : errno;
    ::unlink(tijdelijk.constData()); // gone when it was renamed, the second name when it was linked
    if (e == EEXIST) {
        // Only a regular file under the final name counts as success. lstat does not follow links,
        // so a symbolic link is reported as a failure, just like a folder.
        struct stat daar {};
        return ::lstat(naar.constData(), &daar) == 0 && S_ISREG(daar.st_mode) ? std::nullopt
                                                                               : std::optional<QString>(files::Reden(EISDIR));
    }
    if (e != 0)
        return files::Reden(e);
    return std::nullopt;
}

} // namespace

std::optional<QString> LegGegevensmapAan(const QString& sjabloonIn, const QString& doelIn)
{
    // The slash at the end matters for the cutting below: with "/opt/t/Data/" (12 characters),
    // "/opt/t/Data/sub/a.txt" leaves "sub/a.txt".
    const QString sjabloon = MetSlash(sjabloonIn);
    const QString doel = MetSlash(doelIn);
    if (!QDir().mkpath(doel))
        return QStringLiteral("De map kon niet worden gemaakt.");
    // What a start killed while it copied left behind.
    files::RuimAchtergeblevenOp(doel);
    QString database;
    QDirIterator it(sjabloon, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString bron = it.next();
        const QString deel = bron.mid(sjabloon.size());
        const QString naar = doel + deel;
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(naar))
                return QStringLiteral("De map %1 kon niet worden gemaakt.").arg(naar);
            files::RuimAchtergeblevenOp(naar);
            continue;
        }
        // `deel` is the path below the template, so only a database at its top is held back; one
        // of the same name in a subfolder is copied like any other file. The spelling found is
        // kept for the copy after the loop.
        if (deel.compare(DatabaseBestandsnaam, Qt::CaseInsensitive) == 0) {
            database = deel;
            continue;
        }
        // The logins are made at the first start, and a lock belongs to a running program:
        // neither comes from a template.
        if (deel.compare(ToegangBestandsnaam, Qt::CaseInsensitive) == 0 || deel.endsWith(QStringLiteral(".lck"), Qt::CaseInsensitive))
            continue;
        // Compared without case, so a user's file that differs from the template's only in
        // capitals is kept and gets no twin beside it.
        if (BestaatBestand(naar))
            continue;
        // The first failure ends the work and leaves what was already copied; the next start skips
        // those files and goes on with the rest.
        if (const auto fout = KopieerHeel(bron, naar))
            return naar + QStringLiteral(": ") + *fout;
    }
    if (database.isEmpty())
        return QStringLiteral("De voorbeeldmap %1 bevat geen %2.").arg(sjabloon, DatabaseBestandsnaam);
    if (!BestaatBestand(doel + database))
        if (const auto fout = KopieerHeel(sjabloon + database, doel + database))
            return doel + database + QStringLiteral(": ") + *fout;
    return std::nullopt;
}

QString GegevensmapNietAangelegdMelding(const QString& doel, const QString& fout)
{
    return QStringLiteral("De map voor uw administraties kon niet worden aangelegd:") + CrLf + doel + CrLf + CrLf + fout;
}

void ZetPaden(Session& s, const QString& rootPad, const QString& hulpmap)
{
    s.RootPad = rootPad;
    // RootPad keeps the form it was given in, with or without a slash at the end; only this local
    // copy is sure to have one for the joining.
    const QString root = MetSlash(rootPad);
    s.DataPad = root + QStringLiteral("Data/");
    s.ToegangBestand = s.DataPad + ToegangBestandsnaam;
    // Start tests this path before opening the database, so the name here has to agree, capitals
    // aside, with DatabaseBestandsnaam, which the root choice and the copying go by.
    s.HoofdDatabasePad = s.DataPad + QStringLiteral("tresvanadb.mdb");
    s.HelpBestand = hulpmap.isEmpty() ? QString() : MetSlash(hulpmap) + help::Inhoudspagina;
    if (!BestaatBestand(s.HelpBestand))
        s.HelpBestand.clear();
}

void ZetStandaardLettertype()
{
    // The report font of the program is a Windows font; lay it over fonts that are here, first
    // the one whose measures the layouts (and the report canvas) count on.
    QFont::insertSubstitutions(PrintLettertype,
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
}

QFont SchermLettertype()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(8.0);
    // If the family is not installed, the hint steers Qt to another font without serifs.
    f.setStyleHint(QFont::SansSerif);
    return f;
}

namespace {

// The platform's style, with two pixels beside the text of a list's cell instead of three.
class Schermstijl : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override
    {
        // Qt's item views add one pixel to this metric, so 1 gives a margin of two. The cast gives
        // null for a missing widget too, and such a call falls through to the platform's value.
        if (m == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView*>(w))
            return 1;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

} // namespace

void ZetSchermOpmaak()
{
    QApplication::setFont(SchermLettertype());
    // QApplication takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(new Schermstijl);
}

QString SysteemLocaleNaam()
{
    // The first variable with a value wins, and an empty one counts as unset: with LC_ALL empty,
    // LC_NUMERIC "de_DE" and LANG "nl_NL" the answer is "de_DE".
    for (const char* naam : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString waarde = qEnvironmentVariable(naam);
        if (!waarde.isEmpty())
            return waarde;
    }
    return {};
}

std::optional<QLocale> VervangendeLocale(const QString& systeemNaam)
{
    QString kern = systeemNaam.trimmed();
    // The modifier after "@" goes first, then the character set: "nl_NL.UTF-8@euro" becomes
    // "nl_NL" and is followed as it is, while "C.UTF-8" becomes "C" and gives Dutch.
    kern = kern.left(kern.indexOf(u'@')); // left(-1) keeps it whole
    kern = kern.left(kern.indexOf(u'.'));
    if (kern.isEmpty() || kern == u"C" || kern == u"POSIX")
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    return std::nullopt;
}

std::unique_ptr<QTranslator> LaadQtVertaling()
{
    auto vertaling = std::make_unique<QTranslator>();
    if (!vertaling->load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    return vertaling;
}

void ZetTaalEnLocale()
{
    // Has to run before VerzamelLokaleInstellingen, whose default-made QLocale takes whatever is
    // set here.
    if (auto locale = VervangendeLocale(SysteemLocaleNaam()))
        QLocale::setDefault(*locale);
    if (auto vertaling = LaadQtVertaling()) {
        // Installing does not pass ownership, and the translator must outlive this function; as a
        // child of the application it lives as long as that does.
        QCoreApplication::installTranslator(vertaling.get());
        vertaling.release()->setParent(QCoreApplication::instance());
    }
}

// Call this after the application object is made: the translator and the F1 handler become its
// children.
void ZetProgrammaOpstart()
{
    ZetSchermOpmaak();
    ZetTaalEnLocale();
    ZetToegangstoetsRegels();
    // F1 opens the help page of the window it is pressed in, for the whole run.
    (new help::F1Hulp)->setParent(QCoreApplication::instance());
}

// ---- registry

void InitRegistryDefaults(Session& s, const QString& programmaFolder)
{
    Registry& r = s.registry;
    // Parent keys are made before the keys below them, and the value is written only if all three
    // succeed. Unlike the label defaults, it is written again at every call.
    if (r.CreateRegistryKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva")) &&
        r.CreateRegistryKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva\\Tresvana")) &&
        r.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel))
        r.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("InstallDir"), programmaFolder);
    if (!r.CreateRegistryKey(HKEY_LOCAL_MACHINE, EtiketSleutel))
        return;
    // This one value speaks for all eight: when it is not zero, the others are neither checked nor
    // filled in.
    if (leadingNumber(r.GetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QStringLiteral("AantalHorizontaal"))) != 0.0)
        return;
    static const std::pair<const char*, const char*> defaults[] = {
        {"LinkerSpatie", "1"}, {"BladkopSpatie", "1.6"}, {"EtiketHoogte", "3.9"}, {"EtiketBreedte", "6.6"},
        {"Breedte", "6.3"},    {"Hoogte", "3.8"},        {"AantalHorizontaal", "3"}, {"AantalVerticaal", "7"},
    };
    for (const auto& [naam, waarde] : defaults)
        r.SetRegistryValue(HKEY_LOCAL_MACHINE, EtiketSleutel, QLatin1String(naam), QLatin1String(waarde));
}

void RegistreerInstallatie(Session& s, const QString& programmaFolder)
{
    // The two roots are handled apart, so a refusal under the machine's root does not keep the
    // user's from being written.
    for (const RegistryRoot root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        if (s.registry.CreateRegistryKey(root, QStringLiteral("Software\\Kelva")) &&
            s.registry.CreateRegistryKey(root, QStringLiteral("Software\\Kelva\\Tresvana")) &&
            s.registry.CreateRegistryKey(root, RegistrySleutel))
            s.registry.SetRegistryValue(root, RegistrySleutel, QStringLiteral("InstallDir"), programmaFolder);
    }
}

void LaadAcceptgiroKalibratie(Session& s)
{
    // The index is part of the value name: AcceptgiroLinks0 to AcceptgiroLinks2, and likewise for
    // AcceptgiroTop.
    for (int i = 0; i < 3; ++i) {
        s.venster.AcceptgiroLinks[size_t(i)] =
            s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroLinks%1").arg(i));
        s.venster.AcceptgiroTop[size_t(i)] =
            s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroTop%1").arg(i));
    }
}

// ---- local settings

void VerzamelLokaleInstellingen(Session& s, int scrollbalkPixels)
{
    Registry& r = s.registry;

    QString jaarMax = r.GetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax"),
                                         QStringLiteral("1"));
    // trimmed() does not count a NUL as white space, so a value of nothing but NULs would
    // otherwise pass for a filled one.
    jaarMax.remove(QChar(0));
    jaarMax = jaarMax.trimmed();
    // Without a stored value the limit is 25 years ahead of the session's clock: in 2024 it
    // becomes "2049".
    if (jaarMax.isEmpty())
        jaarMax = QString::number(s.klok.vandaag().year() + 25);
    s.TweeCijferJaarMax = jaarMax;

    // Every user who starts the program gets the defaults, not only the one who installed it.
    r.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
    // An empty option is set to "1" and then read back, so the answer is what the registry really
    // holds. Anything other than "1" counts as off.
    const auto optie = [&r](const QString& naam) {
        if (r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, naam).isEmpty())
            r.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, naam, QStringLiteral("1"));
        return r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, naam) == u"1";
    };
    s.VVBAutoBedragPeriode = optie(QStringLiteral("VVBAutoBedragPeriode"));
    s.VVBBankGiroUpdate = optie(QStringLiteral("VVBBankGiroUpdate"));
    s.VVBBetaalwijzeUpdate = optie(QStringLiteral("VVBBetaalwijzeUpdate"));
    // The linked member administration, as the settings screen stored it.
    ZetLedenKoppeling(s, PakketUitNaam(r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, VVBKoppelingWaarde)));
    if (r.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle")).isEmpty())
        r.SetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("DagControle"), QStringLiteral("1"));

    s.RegelHoogte = 250;
    // Fifteen units to the pixel: 17 pixels become 255.
    s.ScrollbalkBreedte = scrollbalkPixels * 15;

    // Qt's locale data has one set of separators for money and numbers alike.
    const QLocale locale;
    s.MonDecimaalTeken = separator(locale.decimalPoint(), QStringLiteral(","));
    s.MonDuizendTeken = separator(locale.groupSeparator(), QStringLiteral("."));
    // In lower case the month letters become "m": "dd-MM-yyyy" is kept as "dd-mm-yyyy".
    const QString patroon = locale.dateFormat(QLocale::ShortFormat).toLower();
    QString scheiding;
    // The first character that is neither a letter nor a quote is the separator: "dd-mm-yyyy"
    // gives "-" and "d/m/yy" gives "/". Quotes are passed over because they only enclose literal
    // text in a Qt pattern.
    for (const QChar c : patroon)
        if (!c.isLetter() && c != u'\'') {
            scheiding = c;
            break;
        }
    s.DatumScheidingsteken = scheiding.isEmpty() ? QStringLiteral("-") : scheiding;
    s.DecimaalTeken = s.MonDecimaalTeken;
    s.DuizendTeken = s.MonDuizendTeken;
    s.KorteDatumNotatie = patroon;

    // Relies on RootPad, so ZetPaden must have run before; the outcome is the same path it set.
    s.DataPad = MetSlash(s.RootPad) + QStringLiteral("Data/");
}

// ---- windows

void PlaatsOpEenDerde(QWidget* w)
{
    QScreen* scherm = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!scherm)
        return;
    // The available area leaves out panels and need not begin at 0, hence the added left and top.
    // An 800 by 600 window, frame included, on a free area of 1920 by 1080 at 0,0 goes to 560,160.
    const QRect vlak = scherm->availableGeometry();
    const QSize maat = w->frameGeometry().size();
    w->move(vlak.left() + (vlak.width() - maat.width()) / 2, vlak.top() + (vlak.height() - maat.height()) / 3);
}

} // namespace tv::shell
