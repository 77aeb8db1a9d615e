#include "shell/Opstart.h"

#include "common/Bestand.h"
#include "common/LedenDatabase.h"
#include "common/Session.h"
#include "common/Tekst.h"
#include "common/Toegangstoetsen.h"
#include "platform/registry/Registry.h"
#include "shell/modToegang.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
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

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tv::shell {

using namespace tv::registry;
using namespace tv::common;

namespace {

// One separator from the locale; the fallback when the locale has none of one character.
QString separator(const QString& value, const QString& fallback)
{
    return value.size() == 1 ? value : fallback;
}

} // namespace

// ---- one instance

InstantieSlot::~InstantieSlot() { ::close(fd_); }

std::unique_ptr<InstantieSlot> InstantieSlot::neem(const QString& lockPad)
{
    QDir().mkpath(QFileInfo(lockPad).absolutePath());
    const QByteArray path = QFile::encodeName(lockPad);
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
    if (fi.isFile())
        return true;
    const QDir dir = fi.dir();
    if (!dir.exists())
        return false;
    for (const QString& naam : dir.entryList(QDir::Files | QDir::Hidden))
        if (naam.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString BepaalRootPad(const Registry& registry, const QString& gebruikersData, const QString& programmaFolder)
{
    QString root = registry.GetRegistryValue(HKEY_CURRENT_USER, RegistrySleutel, QStringLiteral("RootDir"));
    if (!root.isEmpty())
        return root;
    const QString appData = MetSlash(gebruikersData);
    if (!appData.isEmpty()) {
        const QString kandidaat = appData + QStringLiteral("Kelva/Tresvana/");
        if (BestaatBestand(kandidaat + QStringLiteral("Data/") + DatabaseBestandsnaam))
            return kandidaat;
    }
    return programmaFolder;
}

void ZetPaden(Session& s, const QString& rootPad)
{
    s.RootPad = rootPad;
    const QString root = MetSlash(rootPad);
    s.DataPad = root + QStringLiteral("Data/");
    s.ToegangBestand = s.DataPad + ToegangBestandsnaam;
    s.HoofdDatabasePad = s.DataPad + QStringLiteral("tresvanadb.mdb");
    s.HelpBestand = root + QStringLiteral("Tresvana.chm");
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
    f.setStyleHint(QFont::SansSerif);
    return f;
}

namespace {

// The platform's style, with two pixels beside the text of a list's cell instead of three.
class Schermstijl : public QProxyStyle {
public:
    int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override
    {
        if (m == PM_FocusFrameHMargin && qobject_cast<const QAbstractItemView*>(w))
            return 1;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

} // namespace

void ZetSchermOpmaak()
{
    QApplication::setFont(SchermLettertype());
    QApplication::setStyle(new Schermstijl);
}

QString SysteemLocaleNaam()
{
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
    if (auto locale = VervangendeLocale(SysteemLocaleNaam()))
        QLocale::setDefault(*locale);
    if (auto vertaling = LaadQtVertaling()) {
        QCoreApplication::installTranslator(vertaling.get());
        vertaling.release()->setParent(QCoreApplication::instance());
    }
}

void ZetProgrammaOpstart()
{
    ZetSchermOpmaak();
    ZetTaalEnLocale();
    ZetToegangstoetsRegels();
}

// ---- registry

void InitRegistryDefaults(Session& s, const QString& programmaFolder)
{
    Registry& r = s.registry;
    if (r.CreateRegistryKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva")) &&
        r.CreateRegistryKey(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Kelva\\Tresvana")) &&
        r.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel))
        r.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("InstallDir"), programmaFolder);
    if (!r.CreateRegistryKey(HKEY_LOCAL_MACHINE, EtiketSleutel))
        return;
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
    for (const RegistryRoot root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        if (s.registry.CreateRegistryKey(root, QStringLiteral("Software\\Kelva")) &&
            s.registry.CreateRegistryKey(root, QStringLiteral("Software\\Kelva\\Tresvana")) &&
            s.registry.CreateRegistryKey(root, RegistrySleutel))
            s.registry.SetRegistryValue(root, RegistrySleutel, QStringLiteral("InstallDir"), programmaFolder);
    }
}

void LaadAcceptgiroKalibratie(Session& s)
{
    for (int i = 0; i < 3; ++i) {
        s.AcceptgiroLinks[size_t(i)] =
            s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroLinks%1").arg(i));
        s.AcceptgiroTop[size_t(i)] =
            s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("AcceptgiroTop%1").arg(i));
    }
}

// ---- local settings

void VerzamelLokaleInstellingen(Session& s, int scrollbalkPixels)
{
    Registry& r = s.registry;

    QString jaarMax = r.GetRegistryValue(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\International\\Calendars\\TwoDigitYearMax"),
                                         QStringLiteral("1"));
    jaarMax.remove(QChar(0));
    jaarMax = jaarMax.trimmed();
    if (jaarMax.isEmpty())
        jaarMax = QString::number(s.klok.vandaag().year() + 25);
    s.TweeCijferJaarMax = jaarMax;

    // Every user who starts the program gets the defaults, not only the one who installed it.
    r.CreateRegistryKey(HKEY_CURRENT_USER, RegistrySleutel);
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
    s.ScrollbalkBreedte = scrollbalkPixels * 15;

    // Qt's locale data has one set of separators for money and numbers alike.
    const QLocale locale;
    s.MonDecimaalTeken = separator(locale.decimalPoint(), QStringLiteral(","));
    s.MonDuizendTeken = separator(locale.groupSeparator(), QStringLiteral("."));
    const QString patroon = locale.dateFormat(QLocale::ShortFormat).toLower();
    QString scheiding;
    for (const QChar c : patroon)
        if (!c.isLetter() && c != u'\'') {
            scheiding = c;
            break;
        }
    s.DatumScheidingsteken = scheiding.isEmpty() ? QStringLiteral("-") : scheiding;
    s.DecimaalTeken = s.MonDecimaalTeken;
    s.DuizendTeken = s.MonDuizendTeken;
    s.KorteDatumNotatie = patroon;

    s.DataPad = MetSlash(s.RootPad) + QStringLiteral("Data/");
}

// ---- windows

void PlaatsOpEenDerde(QWidget* w)
{
    QScreen* scherm = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!scherm)
        return;
    const QRect vlak = scherm->availableGeometry();
    const QSize maat = w->frameGeometry().size();
    w->move(vlak.left() + (vlak.width() - maat.width()) / 2, vlak.top() + (vlak.height() - maat.height()) / 3);
}

} // namespace tv::shell
