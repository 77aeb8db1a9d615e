/*
 * Copies a sister product's Jet member database into a new database file that the link can open,
 * and reports what came across. LeesWindowsLedendatabase supplies the source, using the password
 * file beside it, and OvernameMap names a target folder. ZetLedenadministratieOm then walks the
 * definitions of LedenSchema::Tabellen, fills a temporary file inside one transaction and renames
 * it over the target as its last step. Its failures come back as a message in the result, whereas
 * reading the source may throw db::JetFout. The reader is shared state, which
 * WindowsLezerVervangen swaps for as long as it lives.
 */
#include "common/LedenOmzetting.h"

#include "common/Bestand.h"
#include "common/LedenSchema.h"
#include "common/Scramble.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/jet/JetBestand.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tv::common {

const QString JetOmzettenTekst =
    QStringLiteral("De VVB database is een Windows-database; daarin kan dit programma niet boeken.\r\n"
                   "Neem de ledenadministratie eerst over (Instellingen, pagina VVB, \"Ledenadministratie overnemen\").");

const QString OmzettingEenmaligTekst =
    QStringLiteral("De ledenadministratie wordt eenmalig overgenomen. Wijzigingen die daarna in het Windows-programma "
                   "worden gemaakt, zijn hier pas te zien na de volgende overname.");

namespace {

// SQLite derives the storage of a column from these words: those with INT hold whole numbers,
// DOUBLE floating point, and CURRENCY and BOOLEAN fall to numeric. COLLATE NOCASE makes
// comparisons, and the indexes on the column, ignore the case of ASCII letters.
QString Type(const db::JetKolom& k)
{
    using db::JetSoort;
    switch (k.soort) {
    // A field of 40 characters becomes TEXT(40), one without a length TEXT(255). SQLite does not
    // enforce the number, so a longer value is not cut.
    case JetSoort::Tekst: return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(k.lengte > 0 ? k.lengte : 255);
    case JetSoort::Memo: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case JetSoort::Byte: return QStringLiteral("TINYINT");
    case JetSoort::Integer: return QStringLiteral("SMALLINT");
    case JetSoort::Long: return QStringLiteral("INT");
    case JetSoort::Single:
    case JetSoort::Double: return QStringLiteral("DOUBLE");
    case JetSoort::Valuta: return QStringLiteral("CURRENCY");
    case JetSoort::Boolean: return QStringLiteral("BOOLEAN");
    case JetSoort::Datum: return QStringLiteral("TEXT(8)");
    case JetSoort::Overig: break;
    }
    return QStringLiteral("TEXT COLLATE NOCASE");
}

QString Q(const QString& naam) { return u'"' + QString(naam).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A field name of the Windows file becomes part of a statement only when it is a plain name.
bool GewoneNaam(const QString& n)
{
    // A letter or underscore and up to 63 characters more, so 64 at most. A space, dot, hyphen or
    // accented letter makes the name fail.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re.match(n).hasMatch();
}

// A Jet date ("yyyy-MM-dd HH:mm:ss") as the program keeps dates: "yyyymmdd"; the time of day
// goes, as the program keeps none. A text that is no such date is no date.
db::Value Datum(const db::Value& v)
{
    // Only the shape is tested, not whether the month or day exists: "2003-04-05 00:00:00" gives
    // "20030405", while "5-4-2003" gives null.
    static const QRegularExpression re(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})( |$)"));
    if (v.isNull())
        return v;
    const QRegularExpressionMatch m = re.match(v.toString());
    return m.hasMatch() ? db::Value(m.captured(1) + m.captured(2) + m.captured(3)) : db::Value();
}

} // namespace

QString ZonderLedentabellenTekst(const QString& bestand, const QStringList& ontbrekend)
{
    return QStringLiteral("Het bestand %1 is een Windows-database, maar de tabellen van de ledenadministratie ontbreken "
                          "erin: %2.")
        .arg(bestand, ontbrekend.join(QStringLiteral(", ")));
}

namespace {

// Zorbel's postcode table as the version in the Windows file's Kerkgegevens names it.
QString GelezenPostcodeTabel(const db::JetBestand& bron)
{
    // Without the table, the column or a row the version counts as empty text, for which the
    // answer is "PostkodeTabel".
    if (!bron.heeftTabel(LedenSchema::KerkTabel))
        return PostcodeTabelVoor(QString());
    const db::JetTabel& k = bron.tabel(LedenSchema::KerkTabel);
    const int v = k.kolom(QStringLiteral("DatabaseVersion"));
    return PostcodeTabelVoor(v >= 0 && !k.rijen.empty() ? k.rijen.front()[std::size_t(v)].toString() : QString());
}

} // namespace

QStringList OntbrekendeLedentabellen(const db::JetBestand& bron, LedenPakket p)
{
    if (p == LedenPakket::Geen)
        return {};
    // The schema made from the product alone knows no version, so Zorbel's postcode table has to
    // be replaced by the one this file names before the list is made.
    LedenSchema schema = LedenSchema::voor(p);
    if (p == LedenPakket::Zorbel)
        schema.PostcodeTabel = GelezenPostcodeTabel(bron);
    QStringList uit;
    for (const QString& t : schema.BoekingTabellen())
        if (!bron.heeftTabel(t))
            uit << t;
    return uit;
}

namespace {
// Empty unless a WindowsLezerVervangen has set a reader. It is handed out by reference so that
// class can change it.
WindowsLezerVervangen::Lezer& WindowsLezer()
{
    static WindowsLezerVervangen::Lezer lezer;
    return lezer;
}
} // namespace

QString LedenDbWachtwoord(const QString& map, LedenPakket p)
{
    if (p == LedenPakket::Geen)
        return {};
    const QString pad = BestaandBestandPad(map, p == LedenPakket::Tiskel ? QStringLiteral("tiskel.pwd") : QStringLiteral("zorbel.pwd"));
    if (pad.isEmpty())
        return {};
    const GelezenBestand b = LeesGewoonBestand(pad, 4096, true);
    if (!b.gelezen())
        return {};
    // Only the first line counts, and trimmed() also takes off the carriage return of a Windows
    // line ending: "abc\r\n" gives "abc". Trimming works on the stored text, before
    // UnscrambleText.
    const qsizetype eind = b.inhoud.indexOf('\n');
    const QString regel = QString::fromLatin1(eind < 0 ? b.inhoud : b.inhoud.left(eind)).trimmed();
    return p == LedenPakket::Zorbel ? UnscrambleText(regel) : regel;
}

std::unique_ptr<db::JetBestand> LeesWindowsLedendatabase(const QString& pad, LedenPakket p)
{
    // A replacement reader gets only the path; the password file is then not looked at.
    if (const auto& lezer = WindowsLezer())
        return lezer(pad);
    return db::JetBestand::open(pad, LedenDbWachtwoord(QFileInfo(pad).absolutePath(), p));
}

QString WindowsLedenFoutTekst(const db::JetFout& f, const QString& titel)
{
    if (f.soort() == db::JetFout::Soort::Wachtwoord)
        return QStringLiteral("Er is een wachtwoord op de VVB database gezet, alleen ") + titel
               + QStringLiteral(" heeft de beschikking niet over dit wachtwoord !\r\n") + titel
               + QStringLiteral(" kan hierdoor geen toegang krijgen tot deze database.");
    return f.tekst();
}

// The initialiser copies the current reader before the body overwrites it. Nested replacements
// must therefore be destroyed in the reverse order of their creation, or an older reader comes
// back too early.
WindowsLezerVervangen::WindowsLezerVervangen(Lezer lezer) : vorige_(WindowsLezer())
{
    WindowsLezer() = std::move(lezer);
}

WindowsLezerVervangen::~WindowsLezerVervangen() { WindowsLezer() = vorige_; }

QString OvernameMap(const QString& rootPad, const QString& windowsMap)
{
    // Spellings such as /a/b/../c and /a/c get the same key and so the same folder. Symbolic links
    // are not resolved, so a link and its target count as two.
    const QString bron = QDir::cleanPath(QFileInfo(windowsMap).absoluteFilePath());
    // Sixteen hexadecimal digits, 64 bits of the hash, make a folder name of fixed length. Another
    // hash or length would leave earlier conversions where they are no longer looked for.
    const QByteArray sleutel = QCryptographicHash::hash(bron.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString root = rootPad;
    if (!root.isEmpty() && !root.endsWith(u'/'))
        root += u'/';
    return root + QStringLiteral("Ledenadministraties/") + QString::fromLatin1(sleutel) + u'/';
}

QString OmgezettePad(LedenPakket p, const QString& map)
{
    // Any product but Tiskel gets Zorbel's file name; ZetLedenadministratieOm has turned Geen away
    // before it asks.
    return QDir(map).filePath(p == LedenPakket::Tiskel ? QStringLiteral("TiskelDB.MDB") : QStringLiteral("leden.mdb"));
}

QStringList LedenOmzetting::verslag() const
{
    QStringList r;
    if (!gelukt) {
        r << fout;
        return r;
    }
    r << QStringLiteral("De ledenadministratie is overgenomen in %1.").arg(QDir::toNativeSeparators(pad));
    for (const OmgezetteTabel& t : tabellen) {
        r << QStringLiteral("Tabel %1: %2 %3 overgenomen.").arg(t.naam).arg(t.rijen).arg(t.rijen == 1 ? QStringLiteral("rij") : QStringLiteral("rijen"));
        if (!t.ontbrekendeVelden.isEmpty())
            r << QStringLiteral("  Ontbrekende velden: %1.").arg(t.ontbrekendeVelden.join(QStringLiteral(", ")));
    }
    if (!ontbrekendeTabellen.isEmpty())
        r << QStringLiteral("Ontbrekende tabellen: %1.").arg(ontbrekendeTabellen.join(QStringLiteral(", ")));
    if (!overgeslagenVelden.isEmpty())
        r << QStringLiteral("Niet overgenomen velden: %1.").arg(overgeslagenVelden.join(QStringLiteral(", ")));
    if (!nietOvergenomen.isEmpty())
        r << QStringLiteral("Niet overgenomen tabellen (niet gebruikt door de koppeling): %1.")
                 .arg(nietOvergenomen.join(QStringLiteral(", ")));
    r << OmzettingEenmaligTekst;
    return r;
}

LedenOmzetting ZetLedenadministratieOm(const db::JetBestand& bron, LedenPakket p, const QString& map, bool alleTabellen)
{
    LedenOmzetting uit;
    const auto& defs = LedenSchema::Tabellen(p);
    // Starts from a fresh result, so tables and fields already gathered in `uit` do not show up in
    // the report of a failure.
    const auto mislukt = [](const QString& reden) {
        LedenOmzetting fout;
        fout.fout = QStringLiteral("De ledenadministratie kon niet worden overgenomen; er is niets gewijzigd.\r\n") + reden;
        return fout;
    };
    if (defs.empty()) {
        uit.fout = QStringLiteral("Er is geen ledenadministratie gekoppeld.");
        return uit;
    }
    if (!QFileInfo(map).isDir()) {
        uit.fout = QStringLiteral("De map %1 bestaat niet.").arg(QDir::toNativeSeparators(map));
        return uit;
    }
    const QString& bestand = bron.naam();
    if (alleTabellen) {
        const QStringList ontbrekend = OntbrekendeLedentabellen(bron, p);
        if (!ontbrekend.isEmpty())
            return mislukt(ZonderLedentabellenTekst(bestand, ontbrekend));
    }
    // Zorbel reads one postcode table, named by the version; the other is taken when there.
    const QString gelezenPostcodeTabel = p == LedenPakket::Zorbel ? GelezenPostcodeTabel(bron) : QString();
    // The tables that must yield at least one usable column. Without `alleTabellen` the list is
    // empty, and such a table is only reported.
    const QStringList nodig = alleTabellen ? [&] {
        LedenSchema schema = LedenSchema::voor(p);
        if (p == LedenPakket::Zorbel)
            schema.PostcodeTabel = gelezenPostcodeTabel;
        return schema.BoekingTabellen();
    }()
                                           : QStringList();
    const QString doel = OmgezettePad(p, map);
    // Kept in the target's own folder, because a rename cannot cross file systems.
    const QString tijdelijk = doel + QStringLiteral(".overnemen");
    const auto ruimOp = [&] {
        QFile::remove(tijdelijk);
        QFile::remove(tijdelijk + QStringLiteral("-journal"));
    };
    // Clears what an interrupted run left. The journal has to go too: SQLite could take a leftover
    // one for that of the new file and roll its old pages back into it.
    ruimOp();
    // Not derived from std::exception, so it reaches its own handler, which names the tables.
    struct ZonderTabellen {
        QStringList tabellen;
    };
    try {
        QStringList zonderVelden;
        {
            // At the end of this block, or when an exception leaves it, the transaction is
            // destroyed first and the database after it. The rename and the clean-up below rely on
            // the file being closed by then.
            auto d = db::Database::create(tijdelijk);
            db::Transaction tr(*d);
            for (const LedenTabelDef& def : defs) {
                if (!bron.heeftTabel(def.naam)) {
                    // In Zorbel's definitions only the two postcode tables end in "Tabel". When
                    // the version names PostcodeTabel, a missing PostkodeTabel is passed over and
                    // a missing PostcodeTabel is reported.
                    const bool postcode = def.naam.endsWith(QStringLiteral("Tabel")) && p == LedenPakket::Zorbel;
                    if (!postcode || def.naam == gelezenPostcodeTabel)
                        uit.ontbrekendeTabellen << def.naam;
                    continue;
                }
                const db::JetTabel& t = bron.tabel(def.naam);
                OmgezetteTabel o;
                o.naam = def.naam;
                for (const QString& v : def.velden)
                    if (t.kolom(v) < 0)
                        o.ontbrekendeVelden << v;
                // The columns taken, each with the column of the Windows table it comes from: a
                // column left out moves none of the others.
                QStringList kolommen, namen;
                std::vector<std::size_t> bronKolom;
                std::vector<bool> datum;
                // Every column with a usable name is taken, not just those in def.velden. That is
                // how DatabaseVersion of Kerkgegevens and LokaalNrIndex of Bydragen come across
                // without being listed there.
                for (std::size_t c = 0; c < t.kolommen.size(); ++c) {
                    const db::JetKolom& k = t.kolommen[c];
                    // SQLite sees column names that differ only in case as the same, and a second
                    // one would make CREATE TABLE fail; the first is kept.
                    if (!GewoneNaam(k.naam) || namen.contains(k.naam, Qt::CaseInsensitive)) {
                        uit.overgeslagenVelden << def.naam + u'.' + k.naam;
                        continue;
                    }
                    namen << k.naam;
                    kolommen << Q(k.naam) + u' ' + Type(k);
                    bronKolom.push_back(c);
                    datum.push_back(k.soort == db::JetSoort::Datum);
                }
                // SQLite cannot create a table without columns. The needed ones are collected
                // instead of thrown at once, so that the refusal names them all.
                if (kolommen.isEmpty()) {
                    if (nodig.contains(def.naam, Qt::CaseInsensitive))
                        zonderVelden << def.naam;
                    uit.ontbrekendeTabellen << def.naam;
                    continue;
                }
                d->execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(Q(def.naam), kolommen.join(QStringLiteral(", "))));
                QStringList velden;
                for (const QString& n : namen)
                    velden << Q(n);
                const QString invoegen = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                             .arg(Q(def.naam), velden.join(u','), QStringList(velden.size(), QStringLiteral("?")).join(u','));
                // Refilled for each row. If column 1 of 0, 1 and 2 was left out, bronKolom is {0,
                // 2} and w[1] comes from rij[2].
                std::vector<db::Value> w(bronKolom.size());
                for (const auto& rij : t.rijen) {
                    for (std::size_t i = 0; i < bronKolom.size(); ++i)
                        w[i] = datum[i] ? Datum(rij[bronKolom[i]]) : rij[bronKolom[i]];
                    d->execute(invoegen, w);
                    ++o.rijen;
                }
                // Made after the rows, so each index is built once over the full table. One is
                // passed over when its field was not taken or its zonderVeld was. Duplicate values
                // under a unique index make the statement fail; nulls do not count as duplicates.
                for (const LedenTabelDef::Index& ix : def.indexen)
                    if (namen.contains(ix.veld, Qt::CaseInsensitive)
                        && (ix.zonderVeld.isEmpty() || !namen.contains(ix.zonderVeld, Qt::CaseInsensitive)))
                        d->execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                       .arg(ix.uniek ? QStringLiteral("UNIQUE ") : QString(), Q(ix.naam), Q(def.naam), Q(ix.veld)));
                uit.tabellen.push_back(std::move(o));
            }
            if (!zonderVelden.isEmpty())
                throw ZonderTabellen{zonderVelden}; // rolled back and closed on the way out
            tr.commit();
        }
        // A table that has a definition but gave no usable column is not listed here, as it
        // already stands under ontbrekendeTabellen.
        for (const QString& t : bron.tabellen()) {
            bool gelezen = false;
            for (const LedenTabelDef& def : defs)
                gelezen = gelezen || def.naam.compare(t, Qt::CaseInsensitive) == 0;
            if (!gelezen)
                uit.nietOvergenomen << t;
        }
        // Under POSIX this replaces an existing target in one step, where QFile::rename would
        // refuse. Until it succeeds an earlier conversion stays as it was.
        if (std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(doel).constData()) != 0)
            throw std::runtime_error(std::strerror(errno));
    } catch (const ZonderTabellen& z) {
        ruimOp();
        return mislukt(ZonderLedentabellenTekst(bestand, z.tabellen));
    } catch (const std::exception& e) {
        ruimOp();
        return mislukt(QString::fromUtf8(e.what()));
    }
    uit.gelukt = true;
    uit.pad = doel;
    return uit;
}

} // namespace tv::common
