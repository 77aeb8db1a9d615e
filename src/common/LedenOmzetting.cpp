#include "common/LedenOmzetting.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/jet/JetBestand.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <cstdio>

namespace tv::common {

const QString JetOmzettenTekst =
    QStringLiteral("De VVB database is een Windows-database; daarin kan dit programma niet boeken.\r\n"
                   "Neem de ledenadministratie eerst over (Instellingen, pagina VVB, \"Ledenadministratie overnemen\").");

const QString OmzettingEenmaligTekst =
    QStringLiteral("De ledenadministratie wordt eenmalig overgenomen. Wijzigingen die daarna in het Windows-programma "
                   "worden gemaakt, zijn hier pas te zien na de volgende overname.");

namespace {

QStringList L(std::initializer_list<const char*> v)
{
    QStringList uit;
    for (const char* s : v)
        uit << QLatin1String(s);
    return uit;
}

using I = LedenTabelDef::Index;

std::vector<LedenTabelDef> Tiskel()
{
    return {
        {QStringLiteral("Leden"),
         L({"LokaalNr", "PEKode", "BankNr", "PostbankNr", "Achternaam", "Geslacht", "VoorvoegselNaam", "NaamPartner",
            "VoorvoegselPartner", "NaamGebruik", "VoorNamen", "Huisnr", "HuisLetter", "HuisNrToevoeging", "Postkode",
            "PostkodeVolgNr", "RecordKode", "Wijk"}),
         {I{QStringLiteral("Leden__PrimaryKey"), QStringLiteral("LokaalNr"), true}}},
        {QStringLiteral("Kerkgegevens"), L({"Naam"}), {}},
        {QStringLiteral("PostkodeTabel"),
         L({"Postkode", "PostkodeVolgnrIndex", "HuisnummerVanAf", "HuisnummerTotEnMet", "Adres", "Woonplaats"}),
         {I{QStringLiteral("PostkodeTabel__Postkode"), QStringLiteral("Postkode")},
          I{QStringLiteral("PostkodeTabel__PostkodeVolgnrIndex"), QStringLiteral("PostkodeVolgnrIndex")}}},
        {QStringLiteral("WijkGegevens"), L({"Wijk", "Wijknaam"}),
         {I{QStringLiteral("WijkGegevens__PrimaryKey"), QStringLiteral("Wijk"), true}}},
        {QStringLiteral("SectieGegevens"), L({"Code", "Omschrijving"}), {}},
        {QStringLiteral("Termijnen"), L({"Code", "Omschrijving"}), {}},
        {QStringLiteral("FondsGegevens"), L({"FondsNr", "Naam"}),
         {I{QStringLiteral("FondsGegevens__FondsNr"), QStringLiteral("FondsNr")},
          I{QStringLiteral("FondsGegevens__PrimaryKey"), QStringLiteral("FondsNr")}}},
        {QStringLiteral("Bydragen"),
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "Fonds", "Bedrag", "bedragbetaald", "SALDO", "BETAALWIJZE",
            "Termijnen", "MaandenToezegging", "MaandenBetaald", "Opmerking", "Rappel", "MutVerzendFlag"}),
         {I{QStringLiteral("Bydragen__Recordnummer"), QStringLiteral("Recordnummer")},
          I{QStringLiteral("Bydragen__LokaalNrIndex"), QStringLiteral("LokaalNrIndex")},
          I{QStringLiteral("Bydragen__LokaalNr"), QStringLiteral("LokaalNr"), false, QStringLiteral("LokaalNrIndex")}}},
        {QStringLiteral("Betaling"),
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "BoekstukNr", "Betaaldatum", "Fonds", "Bedrag", "MaandBetaald",
            "Opmerking", "MutVerzendFlag"}),
         {I{QStringLiteral("Betaling__Recordnummer"), QStringLiteral("Recordnummer")},
          I{QStringLiteral("Betaling__LokaalNr"), QStringLiteral("LokaalNr")}}},
    };
}

std::vector<LedenTabelDef> Zorbel()
{
    const auto postcode = [](const char* t, const char* v) {
        const QString tabel = QLatin1String(t), veld = QLatin1String(v);
        return LedenTabelDef{tabel,
                             {veld, veld + QStringLiteral("VolgnrIndex"), QStringLiteral("HuisnummerVanaf"),
                              QStringLiteral("HuisnummerTotenMet"), QStringLiteral("Straatnaam"), QStringLiteral("Woonplaats")},
                             {I{tabel + QStringLiteral("__") + veld, veld},
                              I{tabel + QStringLiteral("__") + veld + QStringLiteral("VolgnrIndex"),
                                veld + QStringLiteral("VolgnrIndex")}}};
    };
    return {
        {QStringLiteral("Leden"),
         L({"LokaalNr", "PEKode", "BankNr", "PostbankNr", "Wijk", "Wijkvoorkeur", "Achternaam", "PEVolgNr",
            "GezinshoofdPEIndex", "Geslacht", "VoorvoegselNaam", "AchterNaamPartner", "VoorvoegselPartner", "NaamGebruik",
            "VoorNamen", "Huisnr", "HuisLetter", "HuisNrToevoeging"}),
         {I{QStringLiteral("Leden__PrimaryKey"), QStringLiteral("LokaalNr"), true}}},
        {QStringLiteral("Kerkgegevens"), L({"Naam"}), {}},
        postcode("PostkodeTabel", "Postkode"),
        postcode("PostcodeTabel", "Postcode"),
        {QStringLiteral("WijkGegevens"), L({"Wijk", "Wijknaam"}),
         {I{QStringLiteral("WijkGegevens__PrimaryKey"), QStringLiteral("Wijk"), true}}},
        {QStringLiteral("Termijnen"), L({"Code", "Omschrijving"}), {}},
        {QStringLiteral("Fondsen"), L({"Recordnummer", "FondsNr", "FondsNaam"}),
         {I{QStringLiteral("Fondsen__PrimaryKey"), QStringLiteral("Recordnummer")},
          I{QStringLiteral("Fondsen__FondsNr"), QStringLiteral("FondsNr")}}},
        {QStringLiteral("Toezeggingen"),
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "LokaalNrJaarIndex", "JaarLokaalNrIndex", "FondsNr", "Toezegging",
            "BETAALWIJZE", "Termijnen", "MaandenToezegging", "Opmerking", "Rappel"}),
         {I{QStringLiteral("Toezeggingen__LokaalNrJaarIndex"), QStringLiteral("LokaalNrJaarIndex")}}},
        {QStringLiteral("Ontvangsten"),
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "JaarLokaalNrIndex", "BoekstukNr", "DatumBetaald", "FondsNr",
            "bedragbetaald", "MaandBetaald", "RunNr", "Opmerking"}),
         {I{QStringLiteral("Ontvangsten__PrimaryKey"), QStringLiteral("Recordnummer"), true},
          I{QStringLiteral("Ontvangsten__LokaalNr"), QStringLiteral("LokaalNr")},
          I{QStringLiteral("Ontvangsten__JaarLokaalNrIndex"), QStringLiteral("JaarLokaalNrIndex")}}},
    };
}

QString Type(const db::JetKolom& k)
{
    using db::JetSoort;
    switch (k.soort) {
    case JetSoort::Tekst: return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(k.lengte > 0 ? k.lengte : 255);
    case JetSoort::Memo: return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case JetSoort::Byte: return QStringLiteral("TINYINT");
    case JetSoort::Integer: return QStringLiteral("SMALLINT");
    case JetSoort::Long: return QStringLiteral("INT");
    case JetSoort::Single:
    case JetSoort::Double: return QStringLiteral("DOUBLE");
    case JetSoort::Valuta: return QStringLiteral("CURRENCY");
    case JetSoort::Boolean: return QStringLiteral("BOOLEAN");
    case JetSoort::Datum: return QStringLiteral("TEXT(19) COLLATE NOCASE");
    case JetSoort::Overig: break;
    }
    return QStringLiteral("TEXT COLLATE NOCASE");
}

QString Q(const QString& naam) { return u'"' + QString(naam).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

// A field name of the Windows file becomes part of a statement only when it is a plain name.
bool GewoneNaam(const QString& n)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return re.match(n).hasMatch();
}

} // namespace

const std::vector<LedenTabelDef>& LedenTabellen(LedenPakket p)
{
    static const std::vector<LedenTabelDef> t = Tiskel(), z = Zorbel(), geen;
    return p == LedenPakket::Tiskel ? t : p == LedenPakket::Zorbel ? z : geen;
}

namespace {
WindowsLezerVervangen::Lezer& WindowsLezer()
{
    static WindowsLezerVervangen::Lezer lezer;
    return lezer;
}
} // namespace

std::unique_ptr<db::JetBestand> LeesWindowsLedendatabase(const QString& pad)
{
    if (const auto& lezer = WindowsLezer())
        return lezer(pad);
    return db::JetBestand::open(pad);
}

WindowsLezerVervangen::WindowsLezerVervangen(Lezer lezer) : vorige_(WindowsLezer())
{
    WindowsLezer() = std::move(lezer);
}

WindowsLezerVervangen::~WindowsLezerVervangen() { WindowsLezer() = vorige_; }

QString OvernameMap(const QString& rootPad, const QString& windowsMap)
{
    const QString bron = QDir::cleanPath(QFileInfo(windowsMap).absoluteFilePath());
    const QByteArray sleutel = QCryptographicHash::hash(bron.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString root = rootPad;
    if (!root.isEmpty() && !root.endsWith(u'/'))
        root += u'/';
    return root + QStringLiteral("Ledenadministraties/") + QString::fromLatin1(sleutel) + u'/';
}

QString OmgezettePad(LedenPakket p, const QString& map)
{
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

LedenOmzetting ZetLedenadministratieOm(const db::JetBestand& bron, LedenPakket p, const QString& map)
{
    LedenOmzetting uit;
    const auto& defs = LedenTabellen(p);
    if (defs.empty()) {
        uit.fout = QStringLiteral("Er is geen ledenadministratie gekoppeld.");
        return uit;
    }
    if (!QFileInfo(map).isDir()) {
        uit.fout = QStringLiteral("De map %1 bestaat niet.").arg(QDir::toNativeSeparators(map));
        return uit;
    }
    // Zorbel reads one postcode table, named by the version; the other is taken when there.
    QString gelezenPostcodeTabel;
    if (p == LedenPakket::Zorbel && bron.heeftTabel(QStringLiteral("Kerkgegevens"))) {
        const db::JetTabel& k = bron.tabel(QStringLiteral("Kerkgegevens"));
        const int v = k.kolom(QStringLiteral("DatabaseVersion"));
        gelezenPostcodeTabel = PostcodeTabelVoor(v >= 0 && !k.rijen.empty() ? k.rijen.front()[std::size_t(v)].toString() : QString());
    }
    const QString doel = OmgezettePad(p, map);
    const QString tijdelijk = doel + QStringLiteral(".overnemen");
    QFile::remove(tijdelijk);
    try {
        {
            auto d = db::Database::create(tijdelijk);
            db::Transaction tr(*d);
            for (const LedenTabelDef& def : defs) {
                if (!bron.heeftTabel(def.naam)) {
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
                QStringList kolommen, namen;
                std::vector<std::size_t> bronKolom;
                for (std::size_t c = 0; c < t.kolommen.size(); ++c) {
                    const db::JetKolom& k = t.kolommen[c];
                    if (!GewoneNaam(k.naam) || namen.contains(k.naam, Qt::CaseInsensitive)) {
                        uit.overgeslagenVelden << def.naam + u'.' + k.naam;
                        continue;
                    }
                    namen << k.naam;
                    kolommen << Q(k.naam) + u' ' + Type(k);
                    bronKolom.push_back(c);
                }
                if (kolommen.isEmpty()) {
                    uit.ontbrekendeTabellen << def.naam;
                    continue;
                }
                d->execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(Q(def.naam), kolommen.join(QStringLiteral(", "))));
                const QString invoegen = QStringLiteral("INSERT INTO %1 VALUES (%2)")
                                             .arg(Q(def.naam), QStringList(kolommen.size(), QStringLiteral("?")).join(u','));
                std::vector<db::Value> w(bronKolom.size());
                for (const auto& rij : t.rijen) {
                    for (std::size_t i = 0; i < bronKolom.size(); ++i)
                        w[i] = rij[bronKolom[i]];
                    d->execute(invoegen, w);
                    ++o.rijen;
                }
                for (const LedenTabelDef::Index& ix : def.indexen)
                    if (namen.contains(ix.veld, Qt::CaseInsensitive)
                        && (ix.zonderVeld.isEmpty() || !namen.contains(ix.zonderVeld, Qt::CaseInsensitive)))
                        d->execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                       .arg(ix.uniek ? QStringLiteral("UNIQUE ") : QString(), Q(ix.naam), Q(def.naam), Q(ix.veld)));
                uit.tabellen.push_back(std::move(o));
            }
            tr.commit();
        }
        for (const QString& t : bron.tabellen()) {
            bool gelezen = false;
            for (const LedenTabelDef& def : defs)
                gelezen = gelezen || def.naam.compare(t, Qt::CaseInsensitive) == 0;
            if (!gelezen)
                uit.nietOvergenomen << t;
        }
        if (std::rename(QFile::encodeName(tijdelijk).constData(), QFile::encodeName(doel).constData()) != 0)
            throw std::runtime_error("rename");
    } catch (const std::exception& e) {
        QFile::remove(tijdelijk);
        LedenOmzetting fout;
        fout.fout = QStringLiteral("De ledenadministratie kon niet worden overgenomen; er is niets gewijzigd.\r\n%1")
                        .arg(QString::fromUtf8(e.what()));
        return fout;
    }
    uit.gelukt = true;
    uit.pad = doel;
    return uit;
}

} // namespace tv::common
