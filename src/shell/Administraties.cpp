#include "shell/Administraties.h"

#include "common/Aanwezigheid.h"
#include "common/Achterblijvers.h"
#include "common/Bestand.h"
#include "common/SessieKern.h"
#include "common/tabellen/Tellingen.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/PresenceLock.h"
#include "platform/db/Recordset.h"
#include "platform/registry/Registry.h"
#include "shell/InitUserGegevens.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>


namespace tv::shell {

using namespace tv::registry;
using namespace tv::common;

namespace {

const QString DatabaseNaamKlein = QStringLiteral("tresvanadb.mdb");

// The settings record of the open year on its first row; nothing when the table is empty.
db::Recordset* EersteInstellingen(Session& s)
{
    // Callers must test for null before reading a field: an empty table has no row to stand on.
    db::Recordset& rs = s.UserGegevens();
    if (rs.recordCount() == 0)
        return nullptr;
    rs.moveFirst();
    return &rs;
}

// Files of "Data" that are never copied into a year: the access file (the logins stay in
// one place) and the side files of an open database.
bool NietKopieren(const QString& name)
{
    return name.compare(QStringLiteral("access.dat"), Qt::CaseInsensitive) == 0
        || db::PresenceLock::isPresenceBestand(name)
        || name.endsWith(QStringLiteral("-journal"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral("-wal"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral("-shm"), Qt::CaseInsensitive);
}

QString FolderNaam(const QString& pad)
{
    QString p = pad;
    // QFileInfo::fileName() is empty for a path ending in '/', so the slashes go first:
    // "root/112024/" gives "112024".
    while (p.endsWith(u'/'))
        p.chop(1);
    return QFileInfo(p).fileName();
}

} // namespace

QString DataFolder(const Session& s) { return MetSlash(s.RootPad) + QStringLiteral("Data/"); }

bool FileExistsNoCase(const QString& folder, const QString& name)
{
    // The lookup returns the spelling found on disk, and isFile() then rules out a folder of that
    // name.
    const QString f = BestaandBestandNaam(folder, name);
    return !f.isEmpty() && QFileInfo(QDir(folder).filePath(f)).isFile();
}

bool IsJaarFolderNaam(const QString& name)
{
    if (name.size() != 6)
        return false;
    // The explicit range keeps to ASCII; QChar::isDigit() would also accept the digits of other
    // scripts.
    for (QChar c : name)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QStringList JaarFolders(const QString& root, bool metVerwijderd, const QString& nr)
{
    QStringList out;
    const QDir dir(root);
    // Hidden is needed because the folders of an interrupted restore begin with a dot.
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& n : names) {
        // Caps the result at 1001 names.
        if (out.size() >= 1001)
            break;
        // A year folder that a killed restore had moved aside is listed by its restore's
        // folder: opening it puts it back.
        const QString herstel = QStringLiteral(".terugplaatsen-");
        // ".terugplaatsen-112024" is listed as "112024", but only while no folder "112024" exists,
        // so a year cannot appear twice. The deletion marker is not looked at for such a name.
        if (n.startsWith(herstel) && IsJaarFolderNaam(n.mid(herstel.size())) && !names.contains(n.mid(herstel.size()))) {
            if (nr.isEmpty() || n.mid(herstel.size()).startsWith(nr))
                out << n.mid(herstel.size());
            continue;
        }
        if (!IsJaarFolderNaam(n))
            continue;
        if (!nr.isEmpty() && !n.startsWith(nr))
            continue;
        if (!metVerwijderd && FileExistsNoCase(dir.filePath(n), VerwijderdMarker))
            continue;
        out << n;
    }
    // Names taken from ".terugplaatsen-" folders were added at the position of their dotted name,
    // so the list has to be sorted again. Callers rely on ascending order to find the first or the
    // last year.
    out.sort();
    return out;
}

// Looks at the record set's current row, so a caller moves to the settings row first. The layout
// counts as current when "Denominatie" exists and is null or fits a signed 16-bit integer: the
// text " 12 " passes, "40000" and "abc" do not.
bool CheckDatabaseIndeling(Session& s)
{
    try {
        db::Recordset& rs = s.UserGegevens();
        if (!rs.hasField(QStringLiteral("Denominatie")))
            return false;
        const db::Value v = rs.field(QStringLiteral("Denominatie"));
        if (v.isNull())
            return true;
        if (v.type() == db::Value::Type::Text) {
            bool ok = false;
            const int n = v.toString().trimmed().toInt(&ok);
            return ok && n >= -32768 && n <= 32767;
        }
        const std::int64_t n = v.toInt();
        return n >= -32768 && n <= 32767;
    } catch (const db::DbError&) {
        return false; // an unreadable settings record is no current layout: the caller says so
    }
}

QString PostcodeTekst(const QString& postkode)
{
    // Spaces are dropped before counting, so "1234 ab" and "1234AB" both become "1234 AB". A text
    // that does not come to six characters is returned with its inner spaces and case unchanged.
    QString p = postkode;
    p.remove(u' ');
    p = p.toUpper();
    if (p.size() == 6)
        return p.left(4) + u' ' + p.mid(4);
    return postkode.trimmed();
}

QString MaakAdministratieTekst(const QString& nr, const QString& naam, const QString& jaar)
{
    return nr + QStringLiteral(" : ") + naam.trimmed().toUpper() + QStringLiteral(" : Boekjaar : ") + jaar;
}

std::vector<AdministratieRij> LeesAdministraties(Session& s, int& aantal)
{
    std::vector<AdministratieRij> rijen;
    const QString root = MetSlash(s.RootPad);
    const QStringList folders = JaarFolders(root, false);
    // Counts year folders, not rows: 112023, 112024 and 122024 give 3 here and two rows below.
    aantal = int(folders.size());
    // Keeps one folder for each two-character number. The list is ascending, so that is the
    // administration's earliest unmarked year.
    QStringList eerste;
    for (const QString& f : folders) {
        bool al = false;
        for (const QString& e : eerste)
            if (e.left(2) == f.left(2))
                al = true;
        if (!al)
            eerste << f;
    }
    for (const QString& f : eerste) {
        AdministratieRij r;
        r.nr = f.left(2);
        r.pad = root + f + u'/';
        // The dashes stay for rows that end with a status text, unless the year is in use
        // elsewhere.
        r.adres = r.woonplaats = QStringLiteral("-");
        s.DataPad = r.pad;
        if (!FileExistsNoCase(r.pad, DatabaseNaamKlein)) {
            r.naam = GeenDatabaseTekst;
        } else if (!s.OpenAdministratieDatabase()) {
            r.naam = OnbekendTekst;
            // A year in use elsewhere where this program cannot share it is not read at all (a
            // read there need not see the other's writes whole): the row names who has it.
            if (!s.JaarBezet.empty())
                r.adres = InGebruikBijTekst({s.JaarBezet.front()});
        } else {
            try {
                db::Recordset* instellingen = EersteInstellingen(s);
                if (!instellingen) {
                    r.naam = OnbekendTekst;
                } else {
                    db::Recordset& rs = *instellingen;
                    // The layout is checked before the address fields are read, so a database with
                    // an old layout gets its own status text.
                    if (CheckDatabaseIndeling(s)) {
                        r.naam = rs.field(QStringLiteral("Naam")).toString();
                        r.adres = rs.field(QStringLiteral("Adres")).toString().trimmed() + u' '
                                + rs.field(QStringLiteral("Huisnummer")).toString().trimmed();
                        r.woonplaats = PostcodeTekst(rs.field(QStringLiteral("Postkode")).toString()) + u' '
                                     + rs.field(QStringLiteral("Woonplaats")).toString().trimmed();
                    } else {
                        r.naam = TeOudTekst;
                    }
                }
            } catch (const db::DbError&) {
                r.naam = OnbekendTekst;
            }
            // Reached after success, an empty table and a DbError alike, so the next row starts
            // with no database open.
            s.CloseAdministratieDatabase();
        }
        rijen.push_back(r);
    }
    return rijen;
}

std::vector<BoekjaarRij> LeesBoekjaren(Session& s, const QString& nr)
{
    std::vector<BoekjaarRij> rijen;
    // Needed because JaarFolders() takes an empty number as "no filter" and would return the years
    // of all administrations.
    if (nr.isEmpty())
        return rijen;
    const QString root = MetSlash(s.RootPad);
    for (const QString& f : JaarFolders(root, true, nr)) {
        const QString pad = root + f + u'/';
        // Marked folders are asked for and still listed for other numbers. Those of administration
        // 10 are hidden, as VerwijderBoekjaar() marks them instead of removing them.
        if (nr == QStringLiteral("10") && FileExistsNoCase(pad, VerwijderdMarker))
            continue;
        // Characters 2 to 5 are the year: "112024" gives "2024".
        rijen.push_back({f.mid(2, 4), pad});
    }
    return rijen;
}

bool VulBoekjaarUitData(Session& s, const QString& jaarPad, QString& fout)
{
    const QString naam = FolderNaam(jaarPad);
    const QString data = DataFolder(s);
    auto melding = [&](const QString& reden) {
        fout = QStringLiteral("Het boekjaar in de folder %1 kon niet worden aangemaakt.").arg(naam) + CrLf + reden;
        return false;
    };
    const QDir doel(jaarPad);
    // Remembered before mkpath(), so that the clean-up removes the folder only when this call made
    // it.
    const bool bestond = doel.exists();
    if (!bestond && !QDir().mkpath(jaarPad))
        return melding(QStringLiteral("De folder kon niet worden gemaakt."));
    QStringList gemaakt; // files this call put in place
    // Undoes the copies made so far. rmdir() removes an empty folder only, so it cannot take other
    // files along.
    auto opruimen = [&] {
        for (const QString& f : gemaakt)
            QFile::remove(doel.filePath(f));
        if (!bestond)
            QDir().rmdir(jaarPad);
    };
    const QStringList files = QDir(data).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& f : files) {
        if (NietKopieren(f))
            continue;
        QFile bron(QDir(data).filePath(f));
        QSaveFile uit(doel.filePath(f));
        bool ok = bron.open(QIODevice::ReadOnly) && uit.open(QIODevice::WriteOnly);
        while (ok && !bron.atEnd()) {
            const QByteArray blok = bron.read(1 << 16);
            // An empty block before the end of the file means a read error, and a short write also
            // stops the copy. Either way commit() is not reached and the unfinished copy never
            // gets its final name.
            ok = !blok.isEmpty() && uit.write(blok) == blok.size();
        }
        // An existing file of the same name in another case would stay beside the copy.
        const QString oud = BestaandBestandNaam(jaarPad, f);
        if (ok && !oud.isEmpty() && oud != f)
            ok = QFile::remove(doel.filePath(oud));
        if (!ok || !uit.commit()) {
            uit.cancelWriting();
            opruimen();
            return melding(QStringLiteral("Het bestand %1 kon niet worden gekopieerd.").arg(f));
        }
        gemaakt << f;
    }
    return true;
}

bool MaakBoekjaar(Session& s, const QString& nr, const QString& jaar, const NieuweAdministratieVelden& velden,
                  QString& fout)
{
    const QString root = MetSlash(s.RootPad);
    const QString naam = nr + jaar;
    const QString doel = root + naam + u'/';
    const QString bouw = BouwFolder(root, naam);
    auto melding = [&](const QString& reden) {
        fout = QStringLiteral("Het boekjaar in de folder %1 kon niet worden aangemaakt.").arg(naam) + CrLf + reden;
        return false;
    };
    s.CloseAdministratieDatabase();
    s.HuidigAdminNr = nr;
    s.HuidigBoekjaar = jaar;
    if (QFileInfo::exists(doel)) {
        if (const std::vector<db::Aanwezige> wie = db::PresenceLock::aanwezigen(doel); !wie.empty())
            return melding(QStringLiteral("Het boekjaar is nog in gebruik op een andere computer.") + CrLf
                           + InGebruikBijTekst(wie));
    }
    // What a cut-off run left goes; held until the year is in place, so that no other program
    // takes the folder for a leftover. Another program building there keeps it.
    RuimBouwFoldersOp(root, s.GebruikerNaam);
    const std::unique_ptr<db::PresenceLock> bezet = NeemBouwFolder(bouw, s.GebruikerNaam);
    if (!bezet)
        return melding(QStringLiteral("De folder kon niet worden gemaakt."));
    if (!VulBoekjaarUitData(s, bouw, fout)) {
        QDir(bouw).removeRecursively();
        return melding(QStringLiteral("De bestanden van \"Data\" konden niet worden gekopieerd."));
    }
    s.DataPad = bouw;
    if (!InitUserGegevens(s, velden)) {
        s.CloseAdministratieDatabase();
        QDir(bouw).removeRecursively();
        return melding(QStringLiteral("De bedrijfsgegevens konden niet worden vastgelegd."));
    }
    s.CloseAdministratieDatabase();
    // Into place: a new folder by renaming (the lock file goes along and serves the year); an
    // existing one by emptying it and moving the files in, the build folder's lock last.
    bool ok = false;
    if (!QFileInfo::exists(doel)) {
        ok = QDir().rename(QDir(bouw).absolutePath(), QDir(doel).absolutePath());
    } else {
        const QDir d(doel);
        for (const QString& f : d.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!db::PresenceLock::isPresenceBestand(f))
                QFile::remove(d.filePath(f));
        ok = true;
        for (const QString& f : QDir(bouw).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot))
            if (!db::PresenceLock::isPresenceBestand(f))
                ok = QFile::rename(bouw + f, doel + f) && ok;
        if (ok)
            QDir(bouw).removeRecursively();
    }
    if (!ok) {
        QDir(bouw).removeRecursively();
        return melding(QStringLiteral("De folder kon niet worden gevuld."));
    }
    s.DataPad = doel;
    return true;
}

bool ZetBoekjaarOpPlaats(const QString& bouw, const QString& doel)
{
    bool ok = false;
    if (!QFileInfo::exists(doel)) {
        ok = QDir().rename(QDir(bouw).absolutePath(), QDir(doel).absolutePath());
    } else {
        QStringList files = QDir(bouw).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        // The build folder's presence stays with it until it is removed.
        files.removeIf([](const QString& f) { return db::PresenceLock::isPresenceBestand(f); });
        // The database goes last.
        std::stable_partition(files.begin(), files.end(), [](const QString& f) {
            // True puts a file in the front group. The partition is stable, so the others keep
            // their name order and the database follows them.
            return f.compare(DatabaseNaamKlein, Qt::CaseInsensitive) != 0;
        });
        ok = true;
        for (const QString& f : files) {
            const QString oud = BestaandBestandNaam(doel, f);
            // The old file is removed under the spelling it has on disk, since QFile::rename()
            // refuses an existing target and a differently cased name could remain beside the new
            // one. The first failure ends the loop, before the database has been moved.
            if (!oud.isEmpty() && !QFile::remove(QDir(doel).filePath(oud))) {
                ok = false;
                break;
            }
            if (!QFile::rename(bouw + f, doel + f)) {
                ok = false;
                break;
            }
        }
    }
    // After a successful folder rename there is nothing left at this path and the call has no
    // effect.
    QDir(bouw).removeRecursively();
    return ok;
}

int Verwijderingscode(const QDate& dag)
{
    // 5 March 2024 is written "050324", reversed "423050", giving 423050. Leading zeros are lost
    // in the number: 1 February 2030 gives "032010" and so 32010. An invalid date gives an empty
    // text and 0.
    QString t = dag.toString(QStringLiteral("ddMMyy"));
    std::reverse(t.begin(), t.end());
    return t.toInt();
}

bool MarkBoekjaarDeleted(const QString& jaarPad, const QDate& vandaag)
{
    // An existing marker keeps its first date and counts as success.
    if (FileExistsNoCase(jaarPad, VerwijderdMarker))
        return true;
    QSaveFile f(QDir(jaarPad).filePath(VerwijderdMarker));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray regel = ("deleted: " + vandaag.toString(QStringLiteral("dd - MM - yyyy")) + CrLf).toLatin1();
    f.write(regel);
    return f.commit();
}

JaarVerwijdering VerwijderBoekjaar(Session& s, const QString& jaarPad, std::vector<db::Aanwezige>* wie)
{
    const QString naam = FolderNaam(jaarPad);
    const QDir dir(jaarPad);
    // Open in this program?
    if (s.DatabaseOpen() && QFileInfo(s.database().path()).absoluteDir() == dir)
        return JaarVerwijdering::InGebruik;
    // In use by another program? Holding the year alone also keeps anyone from opening it
    // while its files go.
    db::PresenceLock::Poging houvast =
        db::PresenceLock::neem(jaarPad, {s.GebruikerNaam, s.klok.nu()}, db::PresenceLock::Doel::Alleen);
    if (!houvast.bezet.empty()) {
        if (wie)
            *wie = std::move(houvast.bezet);
        return JaarVerwijdering::InGebruik;
    }
    // Administration 10 keeps its files and only gets the marker. A marker that cannot be written
    // is reported as NietLeeg.
    if (naam.left(2).toInt() == 10)
        return MarkBoekjaarDeleted(jaarPad, s.klok.vandaag()) ? JaarVerwijdering::Gemarkeerd
                                                              : JaarVerwijdering::NietLeeg;
    // Only the files directly in the folder; sub-folders stay. The presence that holds the year
    // goes last.
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The lock's own file is spared while the others go. `lock` can be empty here, so it is tested
    // before use.
    for (const QString& f : files)
        if (!houvast.lock || f != houvast.lock->bestand())
            QFile::remove(dir.filePath(f));
    // The lock is released first because rmdir() needs an empty folder.
    houvast.lock.reset();
    QDir().rmdir(jaarPad);
    // The result comes from the disk, not from the separate removals: a sub-folder or a file that
    // could not be removed leaves the folder there and gives NietLeeg.
    return QFileInfo::exists(jaarPad) ? JaarVerwijdering::NietLeeg : JaarVerwijdering::Verwijderd;
}

bool LeesAdministratieAdres(Session& s, const QString& nr, AdresVelden& v)
{
    v = {};
    bool gevonden = false;
    const QString root = MetSlash(s.RootPad);
    // The loop does not stop at the first hit. Years come in ascending order, so a later readable
    // one overwrites an earlier one and the most recent address remains. `nr` must not be empty,
    // or the years of other administrations are read as well.
    for (const QString& f : JaarFolders(root, true, nr)) {
        const QString pad = root + f + u'/';
        if (!FileExistsNoCase(pad, DatabaseNaamKlein) || FileExistsNoCase(pad, VerwijderdMarker))
            continue;
        s.DataPad = pad;
        if (!s.OpenAdministratieDatabase())
            continue;
        try {
            db::Recordset* rs = EersteInstellingen(s);
            if (!rs)
                continue;
            v.Naam = rs->field(QStringLiteral("Naam")).toString();
            v.Adres = rs->field(QStringLiteral("Adres")).toString();
            v.Huisnummer = rs->field(QStringLiteral("Huisnummer")).toString();
            v.Postkode = PostcodeTekst(rs->field(QStringLiteral("Postkode")).toString());
            v.Woonplaats = rs->field(QStringLiteral("Woonplaats")).toString();
            gevonden = true;
        } catch (const db::DbError&) {
            // an unreadable year is passed over: the address comes from another year or is not found
        }
    }
    return gevonden;
}

QStringList WijzigAdresAlleJaren(Session& s, const QString& nr, const AdresVelden& v)
{
    QStringList mislukt;
    const QString root = MetSlash(s.RootPad);
    QString postkode = v.Postkode;
    // The postcode is stored without spaces; PostcodeTekst() puts the space back when it is read.
    postkode.remove(u' ');
    // Years marked as deleted are changed too. `nr` must be filled in, because an empty one
    // selects every administration's years.
    for (const QString& f : JaarFolders(root, true, nr)) {
        const QString pad = root + f + u'/';
        // A year without a database, or with an empty settings table, is passed over and not
        // reported as failed.
        if (!FileExistsNoCase(pad, DatabaseNaamKlein))
            continue;
        s.DataPad = pad;
        if (!s.OpenAdministratieDatabase()) {
            mislukt << f;
            continue;
        }
        try {
            db::Recordset* rs = EersteInstellingen(s);
            if (!rs)
                continue;
            // The fields are set between edit() and update(). A DbError in one year adds its
            // folder to the result, and the loop goes on with the next.
            rs->edit();
            rs->setField(QStringLiteral("Naam"), v.Naam);
            rs->setField(QStringLiteral("Adres"), v.Adres);
            rs->setField(QStringLiteral("Huisnummer"), v.Huisnummer);
            rs->setField(QStringLiteral("Postkode"), postkode);
            rs->setField(QStringLiteral("Woonplaats"), v.Woonplaats);
            rs->update();
        } catch (const db::DbError&) {
            mislukt << f;
        }
    }
    return mislukt;
}

QString LastAdminNr(Session& s)
{
    return s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("LastAdminNr"));
}

QString LastBoekjaar(Session& s)
{
    return s.registry.GetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("LastBoekjaar"));
}

void SetLastChoice(Session& s, const QString& nr, const QString& jaar)
{
    // The key is created before the values are set. Number and year are written together, as they
    // form one choice.
    s.registry.CreateRegistryKey(HKEY_LOCAL_MACHINE, RegistrySleutel);
    s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("LastAdminNr"), nr);
    s.registry.SetRegistryValue(HKEY_LOCAL_MACHINE, RegistrySleutel, QStringLiteral("LastBoekjaar"), jaar);
}

} // namespace tv::shell
