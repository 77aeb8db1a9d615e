// The transfer of master data from the open administration to another year folder.
#include "settings/Onderhoud.h"

#include "common/Aanwezigheid.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Ui.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "common/Bestand.h"

namespace tv::settings {

using namespace tv::common;

using namespace ui;

namespace {

// Renames within one file system, in one step, replacing a file already called `naar`. On failure
// errno holds the reason, which the transfer reads for its message.
bool verplaats(const QString& van, const QString& naar)
{
    return ::rename(QFile::encodeName(van).constData(), QFile::encodeName(naar).constData()) == 0;
}

// Pushes a finished file to the disk before it gets its final name. A file that cannot be opened
// is passed over, and the caller hears nothing of the outcome.
void sync(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

using Record = std::vector<std::pair<QString, db::Value>>;

// Takes the current row as name and value pairs, so the caller must have positioned the recordset.
// The record stays usable after the recordset and its database are closed.
Record leesRecord(const db::Recordset& rs)
{
    Record r;
    for (int i = 0; i < rs.fieldCount(); ++i)
        r.emplace_back(rs.fieldName(i), rs.field(i));
    return r;
}

// Writes by name and skips names the table lacks, so the two layouts may differ. It only sets
// fields: the caller calls addNew() or edit() before it and update() after it.
void schrijfRecord(db::Recordset& rs, const Record& r)
{
    for (const auto& [naam, waarde] : r)
        if (rs.hasField(naam))
            rs.setField(naam, waarde);
}

// The order counts: the transfer ties index 0 to the chart of accounts, 1 to the relations and 2
// to the articles. The last three go along only with a whole transfer.
const char* const Breedtes[6] = {"PositiesGrbnr", "PositiesRelnr", "PositiesArtnr",
                                 "PositiesFaktnr", "PositiesBoeknr", "PositiesSubTelling"};

// The running figures a selective transfer sets to 0, by table.
const std::vector<const char*> ArtikelVelden = {"VOORRAAD",         "LevInBestelling",  "RelatieOrders",
                                                "MinVoorraad",      "MaxVoorraad",      "aantallopendjaar",
                                                "omzetlopendjaar",  "margelopendjaar",  "aantalvorigjaar",
                                                "omzetvorigjaar",   "margevorigjaar"};
const std::vector<const char*> RekeningVelden = {"BeginsaldoDebet",    "BeginsaldoCredit", "MutatieLopendDebet",
                                                 "MutatieLopendCredit", "MutatieCumDebet", "MutatieCumCredit"};
const std::vector<const char*> RelatieVelden = {"SALDO", "omzetlopendjaar", "omzetvorigjaar", "winstlopendjaar",
                                                "winstvorigjaar"};
// Emptied in every selective transfer, whichever of the three choices are made.
const std::vector<const char*> Mutatietabellen = {"Betalingen",        "Budget",           "FaktuurHistorie",
                                                  "FaktuurMutaties",   "GrootboekMutaties", "OpenstaandePosten",
                                                  "Ordergegevens",     "Journaal",          "JournaalSubAdministratie"};

void leeg(db::Database& d, const char* tabel)
{
    if (d.hasTable(QLatin1String(tabel)))
        d.execute(QStringLiteral("DELETE FROM \"%1\"").arg(QLatin1String(tabel)), {});
}

// Builds one UPDATE over all rows: for RelatieVelden it begins with "SALDO" = 0 and ends with
// "MutatieDatum" = ?, bound to today as yyyyMMdd. Table and field names cannot be bound, so they
// come from the constants above.
void zetOpNul(db::Database& d, const char* tabel, const std::vector<const char*>& velden, const QString& vandaag)
{
    if (!d.hasTable(QLatin1String(tabel)))
        return;
    QStringList sets;
    for (const char* v : velden)
        sets << QStringLiteral("\"%1\" = 0").arg(QLatin1String(v));
    sets << QStringLiteral("\"MutatieDatum\" = ?");
    d.execute(QStringLiteral("UPDATE \"%1\" SET %2").arg(QLatin1String(tabel), sets.join(QStringLiteral(", "))), {vandaag});
}

} // namespace

// Finds administrations by folder name alone: "012012" is number 01, year 2012.
// AantalAdministraties also counts the open one, so it can be one higher than the number of rows
// returned.
std::vector<DoelAdministratie> FillDoelAdministratieList(Session& s)
{
    std::vector<DoelAdministratie> rijen;
    s.AantalAdministraties = 0;
    const QString root = MetSlash(s.RootPad);
    const QString open = PadLeftZeros(s.HuidigAdminNr.toInt(), 2) + s.HuidigBoekjaar;
    int genomen = 0;
    for (const QString& naam : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // The limit counts folders with a fitting name, the open one included; other folders do
        // not use it up.
        if (genomen >= 1001)
            break;
        if (naam.size() != 6 || !IsNumeriek(s, naam, false))
            continue;
        ++genomen;
        ++s.AantalAdministraties;
        if (naam == open)
            continue;
        DoelAdministratie r;
        r.nummer = naam.left(2);
        r.pad = root + naam + u'/';
        const QString db = BestaandBestandNaam(r.pad, QStringLiteral("tresvanadb.mdb"));
        if (db.isEmpty()) {
            r.jaar = QStringLiteral("(geen database aanwezig)");
            r.naw = QStringLiteral("-");
        } else {
            // Set before the database is opened, so a year that cannot be read, or has no
            // UserGegevens record, still gets a complete row.
            r.jaar = QStringLiteral("(onbekend)");
            r.naw = QStringLiteral("-");
            // A year in use elsewhere where this program cannot share it is not read: its row
            // names who has it.
            const Jaarbezoek bezoek = BezoekJaar(s, r.pad);
            if (!bezoek.toegestaan) {
                if (!bezoek.bezet.empty())
                    r.naw = InGebruikBijTekst({bezoek.bezet.front()});
                rijen.push_back(std::move(r));
                continue;
            }
            try {
                auto d = db::Database::open(r.pad + db, db::Database::Mode::ReadOnly);
                db::Recordset u(*d, QStringLiteral("UserGegevens"));
                if (u.recordCount() > 0) {
                    u.moveFirst();
                    auto f = [&](const char* n) { return u.field(QLatin1String(n)).toString().trimmed(); };
                    r.jaar = naam.mid(2, 4);
                    r.naw = f("Naam") + QStringLiteral(" - ") + f("Adres") + u' ' + f("Huisnummer") + QStringLiteral(" - ") +
                            ToonPostcode(f("Postkode")) + u' ' + f("Woonplaats");
                }
            } catch (const db::DbError&) {
                // an unreadable year keeps its row and the listing goes on
            }
        }
        rijen.push_back(std::move(r));
    }
    return rijen;
}

// Works in three stages: read the target's identity, build every new file under a temporary name
// in the target folder, then swap them in by renaming. Until the last stage the target's own files
// are only read. Once the source is closed, each return goes through einde(), directly or by way
// of niet(), because that is what reopens the source.
bool OverzettenStambestanden(Session& s, const QString& doelPadIn, const OverzetKeuze& keuze, const FoutHaak& haak,
                             QWidget* parent)
{
    const QString bron = MetSlash(s.DataPad);
    const QString doel = MetSlash(doelPadIn);
    const QString vandaag = s.klok.vandaag().toString(QStringLiteral("yyyyMMdd"));

    // The source's number widths, before anything is closed.
    std::optional<std::array<db::Value, 6>> breedtes;
    try {
        db::Recordset& u = s.UserGegevens();
        if (u.recordCount() > 0) {
            u.moveFirst();
            std::array<db::Value, 6> b;
            for (int i = 0; i < 6; ++i)
                b[i] = u.field(QLatin1String(Breedtes[i]));
            // Assigned only after all six are read, so an error halfway leaves it empty rather
            // than partly filled.
            breedtes = b;
        }
    } catch (const db::DbError&) {
        // unreadable widths: the target keeps its own
    }

    s.CloseAdministratieDatabase();
    // Set again after the close, as einde() does before reopening, so that the session points at
    // the source folder.
    s.DataPad = bron;
    QStringList tijdelijk; // files of ours in the target folder, removed on every way out
    // Deletes what is left of the temporary files, then reopens the source. The result passed in
    // is returned even when the reopening fails.
    auto einde = [&](bool ok) {
        for (const QString& t : tijdelijk)
            QFile::remove(t);
        s.DataPad = bron;
        HeropenAdministratie(s, parent);
        return ok;
    };
    auto niet = [&](const QString& reden) {
        s.MsgBox(QStringLiteral("Er is een fout opgetreden tijdens het overzetten van de stamgegevens:") + CrLf + reden + CrLf +
                     CrLf + QStringLiteral("De stamgegevens zijn niet overgezet; de doeladministratie is niet gewijzigd."),
                 vbCritical, {}, parent);
        return einde(false);
    };

    const QString doelDb = BestaandBestandNaam(doel, QStringLiteral("tresvanadb.mdb"));
    if (doelDb.isEmpty()) {
        s.MsgBox(QStringLiteral("De vereiste database is niet aangetroffen....programma wordt beëindigd!"), vbCritical, {}, parent);
        return einde(false);
    }
    const QString slot = QStringLiteral("Op dit moment kunt u de stamgegevens niet overzetten.");
    // The source is tested first; when it is in use, the target is not tested at all.
    if (InGebruikElders(s, bron, slot, parent) || InGebruikElders(s, doel, slot, parent))
        return einde(false);
    const QString bronDb = BestaandBestandNaam(bron, DatabaseBestandsnaam);
    if (bronDb.isEmpty())
        return niet(QStringLiteral("De database van de huidige administratie is niet aangetroffen."));

    // The target's identity and settings records, by field name with their types.
    Record doelAdmin, doelUser;
    try {
        auto d = db::Database::open(doel + doelDb, db::Database::Mode::ReadOnly);
        db::Recordset a(*d, QStringLiteral("AdminGegevens"));
        const QString mapNaam = QDir(doel).dirName();
        a.setIndex(QStringLiteral("PrimaryKey"));
        // The key comes from the folder name: "032012" is looked up as "03" and "2012". When no
        // record has that key, the first one is taken.
        if (a.seek(QStringLiteral("="), {mapNaam.left(2), mapNaam.mid(2, 4)}))
            doelAdmin = leesRecord(a);
        else if (a.recordCount() > 0) {
            a.setIndex({});
            a.moveFirst();
            doelAdmin = leesRecord(a);
        }
        db::Recordset u(*d, QStringLiteral("UserGegevens"));
        if (u.recordCount() > 0) {
            u.moveFirst();
            doelUser = leesRecord(u);
        }
    } catch (const db::DbError& e) {
        return niet(e.message());
    }
    // Both are required: without them the new database would carry the source's identity or
    // settings into the target folder.
    if (doelAdmin.empty() || doelUser.empty())
        return niet(QStringLiteral("De identiteit of de instellingen van de doeladministratie konden niet worden gelezen."));

    // The new target database: a copy of the source's, changed in one transaction.
    auto tijdelijkeNaam = [&](const QString& basis) {
        // Made in the target folder itself, so the later rename stays on one file system. The file
        // remains after this object closes it, and its place in `tijdelijk` is what gets it
        // removed.
        QTemporaryFile t(doel + u'.' + basis + QStringLiteral("-XXXXXX"));
        t.setAutoRemove(false);
        if (!t.open())
            return QString();
        const QString n = t.fileName();
        tijdelijk << n;
        return n;
    };
    const QString nieuw = tijdelijkeNaam(QStringLiteral("overzetten.mdb"));
    if (nieuw.isEmpty())
        return niet(UnzipFoutTekst(508));
    QFile::remove(nieuw); // VACUUM INTO makes it
    try {
        {
            // In a block of its own, so the source's connection is closed before the copy is
            // opened and changed.
            auto b = db::Database::open(bron + bronDb, db::Database::Mode::ReadOnly);
            b->vacuumInto(nieuw);
        }
        auto d = db::Database::open(nieuw);
        db::Transaction t(*d);
        if (haak)
            haak(QStringLiteral("bewerken"), DatabaseBestandsnaam);
        {
            // All identity rows of the source go and exactly one comes back, the target's.
            d->execute(QStringLiteral("DELETE FROM \"AdminGegevens\""), {});
            db::Recordset a(*d, QStringLiteral("AdminGegevens"));
            a.addNew();
            schrijfRecord(a, doelAdmin);
            a.update();
        }
        db::Recordset u(*d, QStringLiteral("UserGegevens"));
        // The source's record is edited rather than replaced, so a field the target's record does
        // not have keeps the source's value.
        if (u.recordCount() > 0) {
            u.moveFirst();
            u.edit();
        } else {
            u.addNew();
        }
        schrijfRecord(u, doelUser);
        if (breedtes) {
            for (int i = 0; i < 6; ++i) {
                // Written after doelUser, so these win over the target's widths. With only
                // `relaties` chosen, just index 1 is taken from the source and the other five stay
                // the target's.
                const bool mee = keuze.alles || (i == 0 && keuze.rekeningschema) || (i == 1 && keuze.relaties) ||
                                 (i == 2 && keuze.artikelen);
                if (mee)
                    u.setField(QLatin1String(Breedtes[i]), (*breedtes)[i]);
            }
        }
        u.update();
        // A whole transfer skips this block: apart from the two records above, every table stays
        // as copied, mutations included. Otherwise a chosen table keeps its rows with the running
        // figures at 0, and one not chosen is emptied.
        if (!keuze.alles) {
            if (keuze.artikelen)
                zetOpNul(*d, "Artikelen", ArtikelVelden, vandaag);
            else
                leeg(*d, "Artikelen");
            for (const char* m : Mutatietabellen)
                leeg(*d, m);
            if (keuze.rekeningschema)
                zetOpNul(*d, "RekeningSchema", RekeningVelden, vandaag);
            else
                leeg(*d, "RekeningSchema");
            if (keuze.relaties)
                zetOpNul(*d, "RelatieGegevens", RelatieVelden, vandaag);
            else
                leeg(*d, "RelatieGegevens");
            leeg(*d, "Sluitregel");
        }
        t.commit();
        // Checked after the commit, so the check covers the database as it will be placed.
        if (!d->integrityOk())
            return niet(QStringLiteral("De nieuwe database van de doeladministratie is niet in orde."));
    } catch (const db::DbError& e) {
        return niet(e.message());
    } catch (const std::exception& e) {
        return niet(QString::fromLocal8Bit(e.what()));
    }
    // Outside the try block, where the connection to the new database is already closed.
    sync(nieuw);

    // The source's other files, copied beside the target's under temporary names.
    struct Plaatsing {
        QString tijdelijk;
        QString naam; // the name in the target folder
    };
    std::vector<Plaatsing> plaatsen{{nieuw, doelDb}};
    for (const QString& n : QDir(bron).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        const QString l = n.toLower();
        // The source's database is skipped because its changed copy already heads the list.
        // Extensions are compared in lower case, so "CODES.TXT" is taken too.
        if (n == bronDb || !(l.endsWith(QStringLiteral(".dat")) || l.endsWith(QStringLiteral(".txt")) ||
                             l.endsWith(QStringLiteral(".mdb"))))
            continue;
        const QString t = tijdelijkeNaam(QStringLiteral("kopie"));
        try {
            if (haak)
                haak(QStringLiteral("kopieren"), n);
            // QFile::copy refuses an existing target, so the empty file that reserved the name has
            // to go first.
            if (t.isEmpty() || !QFile::remove(t) || !QFile::copy(bron + n, t))
                return niet(QStringLiteral("Het bestand %1 kon niet worden gekopieerd.").arg(n));
        } catch (const std::exception& e) {
            return niet(QStringLiteral("Het bestand %1 kon niet worden gekopieerd: %2").arg(n, QString::fromLocal8Bit(e.what())));
        }
        sync(t);
        const QString bestaand = BestaandBestandNaam(doel, n);
        // Where the target already has this file, its own name is kept, so the old file is
        // replaced and not left beside the new one.
        plaatsen.push_back({t, bestaand.isEmpty() ? n : bestaand});
    }

    // The target's files that are replaced wait in a safety folder until all are in place.
    const QString safeNaam = SafeBackUpNaam(s);
    QString safe;
    // The name goes no finer than the minute. When it is taken mkdir fails, and "-2" up to "-99"
    // are tried.
    for (int i = 1; i < 100 && safe.isEmpty(); ++i) {
        const QString n = i == 1 ? safeNaam : safeNaam + u'-' + QString::number(i);
        if (QDir(doel).mkdir(n))
            safe = doel + n + u'/';
    }
    if (safe.isEmpty())
        return niet(UnzipFoutTekst(508));
    std::vector<QString> bewaard, geplaatst;
    QString fout;
    // Each file takes two renames: the old one aside, the new one in. If the second of three files
    // fails, the first new file is deleted and the old files moved so far go back.
    for (const Plaatsing& p : plaatsen) {
        bool ok = true;
        try {
            if (haak)
                haak(QStringLiteral("plaatsen"), p.naam);
            if (QFileInfo::exists(doel + p.naam)) {
                ok = verplaats(doel + p.naam, safe + p.naam);
                // Noted before the new file is placed, so an old file already moved aside also
                // returns when the second rename fails. A name new to the target is never listed
                // here.
                if (ok)
                    bewaard.push_back(p.naam);
            }
            ok = ok && verplaats(p.tijdelijk, doel + p.naam);
            if (ok)
                geplaatst.push_back(p.naam);
        } catch (const std::exception& e) {
            ok = false;
            fout = QString::fromLocal8Bit(e.what());
        }
        if (!ok) {
            // Read before the undo, whose own calls could overwrite errno.
            if (fout.isEmpty())
                fout = QString::fromLocal8Bit(std::strerror(errno));
            for (const QString& n : geplaatst)
                QFile::remove(doel + n);
            bool terug = true;
            // The rename stands before `&& terug`, so each file is still tried after one could not
            // be put back.
            for (const QString& n : bewaard)
                terug = verplaats(safe + n, doel + n) && terug;
            // When a file could not be put back, the folder stays, since it holds the only copy.
            if (terug)
                QDir().rmdir(safe);
            return niet(p.naam + QStringLiteral(": ") + fout);
        }
    }
    // All new files are in place here; from this point the old ones are gone and there is no way
    // back.
    for (const QString& n : bewaard)
        QFile::remove(safe + n);
    QDir().rmdir(safe);
    // Every temporary file now bears its final name, so einde() has nothing left to delete.
    tijdelijk.clear();
    s.MsgBox(QStringLiteral("De stamgegevens zijn overgezet."), vbInformation, {}, parent);
    return einde(true);
}

} // namespace tv::settings
