#include "relations/SepaExport.h"

#include "common/Bankrekening.h"
#include "common/CodeLijst.h"
#include "common/Namen.h"
#include "common/SepaRegels.h"
#include "common/SessieKern.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Ui.h"
#include "relations/BetaalbestandPlaatsen.h"
#include "relations/Betaaladvies.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QUuid>
#include <QtCore/QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

namespace tv::relations {

using common::CrLf;
using common::Weigering;

namespace {

QDate AlsDatum(const QString& jjjjmmdd) { return QDate::fromString(jjjjmmdd, QStringLiteral("yyyyMMdd")); }

// The relation's IBAN: its bank number when that is one, else its giro number; what is wrong
// when neither is a valid IBAN of the SEPA area.
struct IbanKeuze {
    QString iban;
    QString fout;
};
IbanKeuze KiesIban(const QString& bank, const QString& giro)
{
    for (const QString& r : {bank.trimmed(), giro.trimmed()})
        if (common::IsIban(r) && !common::IbanFout(r)) {
            const QString iban = common::IbanZonderSpaties(r);
            if (!common::IsSepaLand(iban.left(2)))
                return {{}, QStringLiteral("IBAN %1 buiten het SEPA-gebied").arg(common::FormatIban(iban))};
            return {iban, {}};
        }
    for (const QString& r : {bank.trimmed(), giro.trimmed()})
        if (common::IsIban(r))
            return {{}, QStringLiteral("onjuiste IBAN %1").arg(r)};
    return {{}, QStringLiteral("geen IBAN")};
}

// What the file leaves off a text it carries in at most `maximum` characters: "" when the
// text fits.
QString Afgekapt(const QString& tekst, int maximum)
{
    const QString heel = common::SepaTekst(tekst, std::numeric_limits<int>::max());
    return heel.size() > maximum ? heel.mid(maximum).trimmed() : QString();
}

// The line for a field the file cuts: "de naam is langer dan 70 tekens; "…" valt weg".
QString AfgekaptRegel(const QString& veld, int maximum, const QString& weg)
{
    return QStringLiteral("%1 is langer dan %2 tekens; \"%3\" valt weg").arg(veld).arg(maximum).arg(weg);
}

// A line for each text of a party that the file cuts, as it writes them: its name and, when
// the file carries it, its postal address field by field ("de naam is langer dan 70 tekens;
// "…" valt weg"); `omschrijving` the remittance text with its words, when there is one.
QStringList Afgekapte(const QString& naam, const SepaAdres& adres,
                      std::optional<std::pair<QString, QString>> omschrijving = std::nullopt)
{
    QStringList uit;
    auto kap = [&](const QString& veld, const QString& tekst, int maximum) {
        if (const QString weg = Afgekapt(tekst, maximum); !weg.isEmpty())
            uit << AfgekaptRegel(veld, maximum, weg);
    };
    kap(QStringLiteral("de naam"), naam, 70);
    if (omschrijving)
        kap(omschrijving->first, omschrijving->second, 140);
    if (adres.volledig()) {
        kap(QStringLiteral("de straat"), adres.straat, 70);
        kap(QStringLiteral("het huisnummer"), adres.huisnummer, 16);
        kap(QStringLiteral("de postcode"), adres.postcode, 16);
        kap(QStringLiteral("de plaats"), adres.plaats, 35);
    }
    return uit;
}

QString Rijen(const std::vector<Selectiepost>& posten)
{
    std::vector<std::int64_t> rijen;
    rijen.reserve(posten.size());
    for (const Selectiepost& p : posten)
        rijen.push_back(p.rowid);
    return RijenLijst(rijen);
}

// The names of the countries of the SEPA area, in Dutch and in English, without accents and
// in lower case, with their codes.
const std::unordered_map<QString, QString>& Landnamen()
{
    static const std::unordered_map<QString, QString> namen = [] {
        const struct {
            const char* code;
            std::initializer_list<const char*> namen;
        } landen[] = {
            {"AD", {"andorra"}},
            {"AL", {"albanie", "albania"}},
            {"AT", {"oostenrijk", "austria"}},
            {"BE", {"belgie", "belgium"}},
            {"BG", {"bulgarije", "bulgaria"}},
            {"CH", {"zwitserland", "switzerland"}},
            {"CY", {"cyprus"}},
            {"CZ", {"tsjechie", "tsjechische republiek", "czechia", "czech republic"}},
            {"DE", {"duitsland", "germany"}},
            {"DK", {"denemarken", "denmark"}},
            {"EE", {"estland", "estonia"}},
            {"ES", {"spanje", "spain"}},
            {"FI", {"finland"}},
            {"FR", {"frankrijk", "france"}},
            {"GB", {"verenigd koninkrijk", "groot-brittannie", "engeland", "schotland", "wales", "noord-ierland",
                    "united kingdom", "great britain", "england", "scotland", "northern ireland", "uk"}},
            {"GI", {"gibraltar"}},
            {"GR", {"griekenland", "greece"}},
            {"HR", {"kroatie", "croatia"}},
            {"HU", {"hongarije", "hungary"}},
            {"IE", {"ierland", "ireland"}},
            {"IS", {"ijsland", "iceland"}},
            {"IT", {"italie", "italy"}},
            {"LI", {"liechtenstein"}},
            {"LT", {"litouwen", "lithuania"}},
            {"LU", {"luxemburg", "luxembourg"}},
            {"LV", {"letland", "latvia"}},
            {"MC", {"monaco"}},
            {"MD", {"moldavie", "moldova"}},
            {"ME", {"montenegro"}},
            {"MK", {"noord-macedonie", "macedonie", "north macedonia"}},
            {"MT", {"malta"}},
            {"NL", {"nederland", "holland", "netherlands", "the netherlands"}},
            {"NO", {"noorwegen", "norway"}},
            {"PL", {"polen", "poland"}},
            {"PT", {"portugal"}},
            {"RO", {"roemenie", "romania"}},
            {"SE", {"zweden", "sweden"}},
            {"SI", {"slovenie", "slovenia"}},
            {"SK", {"slowakije", "slovakia"}},
            {"SM", {"san marino"}},
            {"VA", {"vaticaanstad", "vaticaan", "vatican city", "vatican", "holy see"}},
        };
        std::unordered_map<QString, QString> m;
        for (const auto& l : landen)
            for (const char* n : l.namen)
                m.emplace(QString::fromLatin1(n), QString::fromLatin1(l.code));
        return m;
    }();
    return namen;
}

} // namespace

SepaLanden LeesSepaLanden(const common::Session& s)
{
    SepaLanden uit;
    try {
        const std::vector<common::CodeLijstRecord> lijst =
            common::LeesCodeLijst(common::CodeLijstPad(s, QStringLiteral("landkd.dat")), 99);
        for (std::size_t i = 0; i < lijst.size(); ++i)
            if (lijst[i].inGebruik())
                uit[int(i) + 1] = QString(lijst[i].Omschrijving).remove(QChar(u'\0')).trimmed();
    } catch (const common::CodeLijstFout&) {
        // A list that cannot be read names no country: the IBAN's country stands in.
    }
    return uit;
}

QString SepaLandcode(const QString& land)
{
    const QString t = common::SepaTekst(land, 70).toLower();
    if (t.size() == 2 && t.at(0).isLetter() && t.at(1).isLetter())
        return t.toUpper();
    const auto it = Landnamen().find(t);
    return it == Landnamen().end() ? QString() : it->second;
}

SepaAdres EigenSepaAdres(const tabellen::UserGegevensRij& u, const QString& eigenIban)
{
    return {u.Adres.trimmed(), u.Huisnummer.trimmed(), u.Postkode.trimmed(), u.Woonplaats.trimmed(),
            common::IbanZonderSpaties(eigenIban).left(2)};
}

SepaVoorbereiding BereidSepaVoor(db::Database& db, SepaSoort soort, const std::vector<Selectiepost>& posten,
                                 const QString& datum, const QString& omschrijving, const SepaLanden& landen)
{
    const bool incasso = soort == SepaSoort::Incasso;
    SepaVoorbereiding uit;
    if (posten.empty())
        return uit;
    QSet<QString> gemeld; // each line once, however many items say it
    auto meld = [&gemeld](QStringList& lijst, const QString& regel) {
        if (!gemeld.contains(regel)) {
            gemeld.insert(regel);
            lijst << regel;
        }
    };
    // A collection's description is the batch's: said once.
    if (incasso && !omschrijving.trimmed().isEmpty() && common::SepaTekst(omschrijving, 140).isEmpty())
        uit.aangepast << QStringLiteral("De omschrijving \"%1\" heeft geen tekens die een SEPA-bestand kan bevatten en gaat "
                                        "niet mee.")
                             .arg(omschrijving.trimmed());

    // Every item with its relation's first row, in the batch's order, in one read; whether the
    // book holds another item of the relation with that invoice number; the number as stored;
    // the relation's row (its items follow one another, and what comes of the relation is
    // worked out once for them).
    auto q = db.query(QStringLiteral(
                          "SELECT o.rowid, r.bedrijfsnaam, r.BankNr, r.PostbankNr, r.BIC, r.MandaatId, r.MandaatDatum,"
                          " r.MandaatSoort, r.Bedrijfsadres1, r.bedrijfshuisnr, r.Bedrijfspostkode, r.Bedrijfswoonplaats,"
                          " r.BedrijfsLandkode,"
                          " (SELECT COUNT(*) FROM OpenstaandePosten d WHERE d.Faktuurnr = o.Faktuurnr AND d.relnr = o.relnr),"
                          " o.Faktuurnr, r.rowid"
                          " FROM json_each(?) j JOIN OpenstaandePosten o ON o.rowid = j.value"
                          " LEFT JOIN RelatieGegevens r ON r.rowid = (SELECT MIN(x.rowid) FROM RelatieGegevens x"
                          " WHERE x.relnr = o.relnr) ORDER BY j.key"),
                      {db::Value(Rijen(posten))});
    uit.posten.reserve(posten.size());
    const QString omschrijvingVeld = incasso ? QStringLiteral("de omschrijving met het factuurnummer ervoor")
                                             : QStringLiteral("het betalingskenmerk met het factuurnummer ervoor");
    // What the file takes of a relation, the same for each of its items: the texts as the file
    // carries them, what it lacks, and what the file carries otherwise (the name, then the
    // postal address, as Afgekapte names them).
    struct Relatiedeel {
        bool gelezen = false;
        std::optional<std::int64_t> rij; // the relation's row; none without a relation
        IbanKeuze iban;
        QString bic, mandaatId, mandaatDatum, volgorde;
        QStringList mandaatMist, eerMist;
        SepaAdres adres;
        QString naam;
        bool naamLeeg = false;
        QStringList naamAfgekapt, adresAfgekapt;
    } rel;
    std::size_t i = 0;
    while (q.next()) {
        // The items in their order; an item no longer in the book is not in the read.
        const std::int64_t rij = q.integer(0);
        while (i < posten.size() && posten[i].rowid != rij)
            ++i;
        if (i == posten.size())
            break;
        const Selectiepost& p = posten[i++];
        auto tekst = [&](int k) {
            QString t;
            q.read(k, t);
            return t;
        };
        const QString relnr = p.relnr.trimmed();
        auto regel = [&] { return relnr + QStringLiteral(" - ") + p.naam.trimmed() + QStringLiteral(": "); };
        SepaExportPost e;
        e.rowid = p.rowid;
        SepaPost& s = e.post;
        s.relnr = relnr;
        s.faktuurnr = p.faktuurnr.trimmed();
        s.bedrag = p.bedrag;
        // A payment on its due date when that is later than the date chosen.
        s.datum = (!incasso && p.vervaldatum > datum) ? p.vervaldatum : datum;
        s.omschrijving = incasso ? omschrijving : p.betalingskenmerk.value_or(QString()).trimmed();
        // The id is the item's own by its row when another item of the relation has that number,
        // and when the id cannot carry the number as it is stored ("F-1 ", "/12", "F//1"): another
        // number of the relation may then give the same id ("F-1", "12", "F/1").
        const QString opgeslagen = tekst(14);
        const QString gewoon = opgeslagen.isEmpty() ? QString() : SepaEindId(relnr, opgeslagen);
        const bool eigenRij = q.integer(13) > 1 || (!opgeslagen.isEmpty() && gewoon != relnr + u'/' + opgeslagen);
        // The id already made of the number as stored, when that is the item's number as it goes.
        s.eindId = !eigenRij && !opgeslagen.isEmpty() && opgeslagen == s.faktuurnr
                       ? gewoon
                       : SepaEindId(relnr, s.faktuurnr, eigenRij ? std::optional<std::int64_t>(rij) : std::nullopt);

        // The relation, once for its items (a missing relation reads as one without any field).
        const std::optional<std::int64_t> relRij = q.isNull(15) ? std::nullopt : std::optional(q.integer(15));
        if (!rel.gelezen || !relRij || rel.rij != relRij) {
            rel = {};
            rel.gelezen = true;
            rel.rij = relRij;
            rel.iban = KiesIban(tekst(2), tekst(3));
            rel.bic = common::BicZonderSpaties(tekst(4));
            if (incasso) {
                rel.mandaatId = tekst(5).trimmed();
                rel.mandaatDatum = tekst(6).trimmed();
                const QString soortMandaat = tekst(7).trimmed().toUpper();
                rel.volgorde = soortMandaat == QLatin1String("RCUR") || soortMandaat == QLatin1String("OOFF")
                                   ? soortMandaat
                                   : QStringLiteral("FRST");
                if (rel.mandaatId.isEmpty() || !AlsDatum(rel.mandaatDatum).isValid())
                    rel.mandaatMist << QStringLiteral("geen machtiging");
                else if (!common::IsSepaId(rel.mandaatId))
                    rel.mandaatMist << QStringLiteral("het machtigingskenmerk %1 voldoet niet aan de SEPA-regels")
                                           .arg(rel.mandaatId);
            }
            // A counterparty outside the EEA: its bank's BIC and its postal address.
            if (!rel.iban.iban.isEmpty() && !common::IsEerLand(rel.iban.iban.left(2))) {
                if (!common::IsBic(rel.bic))
                    rel.eerMist << QStringLiteral("geen BIC (buiten de EER verplicht)");
                const QString landTekst = landen.count(int(q.integer(12))) ? landen.at(int(q.integer(12))) : QString();
                rel.adres = {common::NaamVoorBank(tekst(8)), tekst(9).trimmed(), tekst(10).trimmed(), tekst(11).trimmed(),
                             landTekst.isEmpty() ? rel.iban.iban.left(2) : SepaLandcode(landTekst)};
                if (rel.adres.land.isEmpty())
                    rel.eerMist << QStringLiteral("het land \"%1\" is onbekend").arg(landTekst);
                else if (!rel.adres.volledig())
                    rel.eerMist << QStringLiteral("geen adres met plaats (buiten de EER verplicht)");
            }
            rel.naam = common::NaamVoorBank(tekst(1));
            rel.naamLeeg = common::SepaTekst(rel.naam, 70).isEmpty();
            if (!rel.naamLeeg)
                rel.naamAfgekapt = Afgekapte(rel.naam, {});
            rel.adresAfgekapt = Afgekapte({}, rel.adres);
        }
        s.iban = rel.iban.iban;
        s.bic = rel.bic;
        s.adres = rel.adres;

        QStringList mist;
        if (!rel.iban.fout.isEmpty())
            mist << rel.iban.fout;
        if (ClieopCenten(s.bedrag) > SepaMaxCenten)
            mist << QStringLiteral("factuur %1 is hoger dan 999.999.999,99, het hoogste bedrag van een SEPA-bestand")
                        .arg(s.faktuurnr);
        if (s.eindId.isEmpty())
            mist << QStringLiteral("geen relatie- of factuurnummer dat een SEPA-bestand kan bevatten");
        if (incasso) {
            s.mandaatId = rel.mandaatId;
            s.mandaatDatum = rel.mandaatDatum;
            s.volgorde = rel.volgorde;
            e.eerste = s.volgorde == QLatin1String("FRST");
            mist << rel.mandaatMist;
        }
        mist << rel.eerMist;
        if (!mist.isEmpty()) {
            meld(uit.ontbrekend, regel() + mist.join(QStringLiteral(", ")));
            continue;
        }
        // What the file carries otherwise than the book holds it.
        QStringList naamAfgekapt;
        if (rel.naamLeeg) {
            s.naam = relnr;
            meld(uit.aangepast, regel() + QStringLiteral("de naam heeft geen tekens die een SEPA-bestand kan bevatten; het "
                                                       "relatienummer staat als naam in het bestand"));
            naamAfgekapt = Afgekapte(s.naam, {});
        } else {
            s.naam = rel.naam;
        }
        if (!incasso && !s.omschrijving.isEmpty() && common::SepaTekst(s.omschrijving, 140).isEmpty())
            meld(uit.aangepast, regel() + QStringLiteral("het betalingskenmerk heeft geen tekens die een SEPA-bestand kan "
                                                       "bevatten en gaat niet mee"));
        // What the file cuts off, field by field, as it writes them: the name, the remittance
        // text (the invoice number with the description or payment reference after it), the
        // postal address.
        for (const QString& r : rel.naamLeeg ? naamAfgekapt : rel.naamAfgekapt)
            meld(uit.aangepast, regel() + r);
        if (const QString weg = Afgekapt(SepaOmschrijving(s), 140); !weg.isEmpty())
            meld(uit.aangepast, regel() + AfgekaptRegel(omschrijvingVeld, 140, weg));
        for (const QString& r : rel.adresAfgekapt)
            meld(uit.aangepast, regel() + r);
        uit.posten.push_back(std::move(e));
    }
    return uit;
}

std::optional<Weigering> ControleerSepa(SepaSoort soort, const SepaOpdrachtgever& van, const QString& datum,
                                        const QDate& vandaag)
{
    const QString fout = QStringLiteral("Foutboodschap");
    if (common::SepaTekst(van.naam, 70).isEmpty())
        return Weigering{QStringLiteral("De naam van de opdrachtgever heeft geen tekens die een SEPA-bestand kan bevatten "
                                        "(Latijnse letters of cijfers)."),
                         ui::vbCritical, fout};
    if (!common::IsIban(van.iban) || common::IbanFout(van.iban))
        return Weigering{QStringLiteral("Het eigen rekeningnummer is geen geldig IBAN; een SEPA-bestand vraagt een IBAN."),
                         ui::vbCritical, fout};
    if (!common::IsSepaIban(van.iban))
        return Weigering{QStringLiteral("Het eigen IBAN hoort niet bij een land van het SEPA-gebied."), ui::vbCritical, fout};
    if (!van.bic.trimmed().isEmpty() && !common::IsBic(van.bic))
        return Weigering{common::OngeldigeBicMelding, ui::vbCritical, fout};
    const QDate d = AlsDatum(datum);
    if (soort == SepaSoort::Incasso) {
        if (!common::IsIncassantId(van.incassantId))
            return Weigering{QStringLiteral("Er is nog geen geldig incassant-ID ingevuld bij de instellingen; een "
                                            "SEPA-incasso vraagt er een."),
                             ui::vbCritical, fout};
        if (!d.isValid() || d < common::VolgendeTarget2Dag(vandaag) || !common::IsTarget2Dag(d))
            return Weigering{QStringLiteral("De incassodatum moet een werkdag van het betalingsverkeer zijn (geen zaterdag, "
                                            "zondag, nieuwjaarsdag, Goede Vrijdag, tweede paasdag, 1 mei of eerste of tweede "
                                            "kerstdag), ten minste één werkdag na vandaag."),
                             ui::vbExclamation, {}};
    } else if (!d.isValid() || d < vandaag) {
        return Weigering{QStringLiteral("De uitvoeringsdatum mag niet in het verleden liggen."), ui::vbExclamation, {}};
    }
    return std::nullopt;
}

namespace {

// The items the file cannot carry, named, and an empty line.
QString ontbrekendTekst(const QStringList& ontbrekend)
{
    return QStringLiteral("De volgende relaties kunnen niet in het SEPA-bestand worden opgenomen:") + CrLf +
           ontbrekend.join(CrLf) + CrLf + CrLf;
}

} // namespace

std::optional<Weigering> ControleerSepaMap(const QString& map)
{
    if (map.trimmed().isEmpty())
        return Weigering{SepaGeenMapGekozenMelding, ui::vbExclamation, {}};
    const QString getoond = QDir::toNativeSeparators(map);
    const QFileInfo doel(map);
    if (!doel.exists())
        return Weigering{SepaGeenMapMelding.arg(getoond), ui::vbCritical, {}};
    if (!doel.isDir())
        return Weigering{SepaIsGeenMapMelding.arg(getoond), ui::vbCritical, {}};
    if (const QString fout = GeenNieuwBestandIn(map); !fout.isEmpty())
        return Weigering{SepaMapNietBeschrijfbaarMelding.arg(getoond, fout), ui::vbCritical, {}};
    return std::nullopt;
}

std::optional<Weigering> ControleerSepaPosten(const SepaOpdrachtgever& van, const std::vector<SepaExportPost>& posten,
                                              const QStringList& ontbrekend)
{
    if (posten.empty())
        return Weigering{(ontbrekend.isEmpty() ? QString() : ontbrekendTekst(ontbrekend)) + SepaGeenPostenMelding,
                         ui::vbExclamation, {}};
    const bool buitenEer =
        std::any_of(posten.begin(), posten.end(), [](const SepaExportPost& p) { return p.post.adres.volledig(); });
    if (buitenEer && !van.adres.volledig())
        return Weigering{SepaEigenAdresMelding, ui::vbExclamation, {}};
    return std::nullopt;
}

QStringList SepaEigenAangepast(const SepaOpdrachtgever& van)
{
    QStringList uit;
    for (const QString& r : Afgekapte(van.naam, van.adres))
        uit << QStringLiteral("De opdrachtgever: ") + r;
    return uit;
}

QString SepaOntbrekendVraag(const SepaVoorbereiding& v)
{
    QString t;
    if (!v.ontbrekend.isEmpty())
        t += ontbrekendTekst(v.ontbrekend);
    if (!v.aangepast.isEmpty())
        t += QStringLiteral("Het SEPA-bestand neemt het volgende anders op dan de administratie het heeft:") + CrLf +
             v.aangepast.join(CrLf) + CrLf + CrLf;
    return t + (v.ontbrekend.isEmpty()
                    ? QStringLiteral("Wilt u het bestand zo aanmaken? (Nee stopt het aanmaken.)")
                    : QStringLiteral("Wilt u deze posten overslaan en de overige exporteren? (Nee stopt het aanmaken.)"));
}

QString SepaBestandsnaam(SepaSoort soort, const QDate& datum)
{
    return QStringLiteral("SEPA-%1-%2-1.xml")
        .arg(soort == SepaSoort::Incasso ? QStringLiteral("incasso") : QStringLiteral("overboekingen"),
             datum.toString(QStringLiteral("yyyyMMdd")));
}

ClieopUitslag ExporteerSepa(db::Database& db, SepaSoort soort, const SepaOpdrachtgever& van,
                            const std::vector<SepaExportPost>& posten, const QString& map, const QString& naam,
                            const QDateTime& nu, const std::function<void(const QString&)>& stap)
{
    const Weigering mislukt{SepaMisluktMelding, ui::vbExclamation, {}};
    if (const auto m = ControleerSepaPosten(van, posten))
        return {false, {*m}};
    std::vector<const SepaPost*> items;
    items.reserve(posten.size());
    for (const SepaExportPost& p : posten)
        items.push_back(&p.post);
    // A message id no other file has.
    const QString berichtId = QStringLiteral("TV") + QUuid::createUuid().toString(QUuid::Id128).toUpper();
    // The batches' transactions go with the marks, as the file carries them: a statement that
    // books a batch as one line is read as them.
    std::vector<SepaBatchpost> batchposten;
    batchposten.reserve(posten.size());
    std::optional<QByteArray> bestand = BouwSepaVan(soort, van, items, nu, berichtId, &batchposten);
    if (!bestand)
        return {false, {mislukt}};

    if (const auto m = ControleerSepaMap(map))
        return {false, {*m, mislukt}};

    TePlaatsenBestand b{map, naam, std::move(*bestand), {}, {}};
    bestand.reset();
    b.metMarkering = [&batchposten](db::Database& d) { BewaarSepaBatchposten(d, batchposten); };
    b.posten.reserve(posten.size());
    QSet<QString> eerste; // each relation once, however many of its items go
    for (const SepaExportPost& p : posten) {
        b.posten.push_back(p.rowid);
        if (p.eerste && !eerste.contains(p.post.relnr)) {
            eerste.insert(p.post.relnr);
            b.eersteIncasso << p.post.relnr;
        }
    }
    return ClieopUitslagVan(PlaatsBetaalbestand(db, b, stap), SepaMisluktMelding);
}

std::vector<SepaBatchpost> SepaBatchpostenVan(const QByteArray& xml, SepaSoort soort)
{
    std::vector<SepaBatchpost> uit;
    const bool incasso = soort == SepaSoort::Incasso;
    const QString zijde = incasso ? QStringLiteral("C") : QStringLiteral("D");
    const QLatin1String transactie(incasso ? "DrctDbtTxInf" : "CdtTrfTxInf");
    const QLatin1String partij(incasso ? "Dbtr" : "Cdtr");
    const QLatin1String rekening(incasso ? "DbtrAcct" : "CdtrAcct");
    QXmlStreamReader x(xml);
    QStringList pad; // the elements the reader is in
    QString batch;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement) {
            if (!pad.isEmpty())
                pad.removeLast();
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const QString naam = x.name().toString();
        pad << naam;
        const bool inTransactie = pad.contains(transactie);
        if (naam == transactie) {
            uit.push_back({batch, zijde, {}, {}, {}, {}, {}});
            continue;
        }
        if (naam == u"PmtInfId" && !inTransactie) {
            batch = x.readElementText();
            pad.removeLast();
            continue;
        }
        if (!inTransactie || uit.empty())
            continue;
        SepaBatchpost& p = uit.back();
        const QString ouder = pad.value(pad.size() - 2);
        bool gelezen = true;
        if (naam == u"EndToEndId")
            p.eindeTotEinde = x.readElementText();
        else if (naam == u"InstdAmt")
            p.bedrag = Currency::fromPlainText(x.readElementText()).value_or(Currency());
        else if (naam == u"Nm" && ouder == partij)
            p.naam = x.readElementText();
        else if (naam == u"IBAN" && pad.contains(rekening))
            p.iban = x.readElementText();
        else if (naam == u"Ustrd")
            p.omschrijving = x.readElementText();
        else
            gelezen = false;
        if (gelezen)
            pad.removeLast(); // readElementText ends on the element's end
    }
    return uit;
}

void BewaarSepaBatchposten(db::Database& db, const std::vector<SepaBatchpost>& posten)
{
    // Some hundred rows a statement: a file of 10^6 transactions is some thousands of inserts.
    constexpr std::size_t Deel = 256;
    const QString kop = QStringLiteral("INSERT INTO Betaalbestandposten (Batch, Zijde, EindeTotEinde, Bedrag, Tegenrekening, "
                                       "Naam, Omschrijving) VALUES ");
    QString vol; // the statement of a whole part, made once
    std::vector<db::Value> waarden;
    waarden.reserve(7 * Deel);
    for (std::size_t van = 0; van < posten.size(); van += Deel) {
        const std::size_t n = std::min(Deel, posten.size() - van);
        waarden.clear();
        for (std::size_t i = van; i < van + n; ++i) {
            const SepaBatchpost& p = posten[i];
            waarden.emplace_back(p.batch);
            waarden.emplace_back(p.zijde);
            waarden.emplace_back(p.eindeTotEinde);
            waarden.emplace_back(p.bedrag);
            waarden.emplace_back(p.iban);
            waarden.emplace_back(p.naam);
            waarden.emplace_back(p.omschrijving);
        }
        auto sql = [&](std::size_t rijen) {
            QStringList r(qsizetype(rijen), QStringLiteral("(?, ?, ?, ?, ?, ?, ?)"));
            return kop + r.join(QStringLiteral(", "));
        };
        if (n == Deel && vol.isEmpty())
            vol = sql(Deel);
        db.execute(n == Deel ? vol : sql(n), waarden);
    }
}

std::vector<SepaBatchpost> LeesSepaBatch(db::Database& db, const QString& batch)
{
    std::vector<SepaBatchpost> uit;
    if (batch.trimmed().isEmpty() || !db.hasTable(QStringLiteral("Betaalbestandposten")))
        return uit;
    auto q = db.query(QStringLiteral("SELECT Batch, Zijde, EindeTotEinde, Bedrag, Tegenrekening, Naam, Omschrijving "
                                     "FROM Betaalbestandposten WHERE Batch = ? ORDER BY rowid"),
                      {db::Value(batch.trimmed())});
    while (q.next())
        uit.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toCurrency(),
                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    return uit;
}

} // namespace tv::relations
