/*
 * Supplies the table, field and index names under which the two products' member databases are
 * addressed. voor() fills one LedenSchema for a product and version, and BoekingTabellen() lists
 * from it the tables the posting needs. Tabellen() gives the conversion its definitions: per table
 * the fields it expects and the indexes it makes. Tiskel() and Zorbel() build those with table
 * names taken from voor(), so a table renamed there changes in both uses. Nothing here opens a
 * database or checks a name against one.
 */
#include "common/LedenSchema.h"

#include "common/LedenAdres.h"

namespace tv::common {

const QString LedenSchema::LedenTabel = QStringLiteral("Leden");
const QString LedenSchema::KerkTabel = QStringLiteral("Kerkgegevens");
const QString LedenSchema::WijkTabel = QStringLiteral("WijkGegevens");
const QString LedenSchema::TermijnTabel = QStringLiteral("Termijnen");
// Only Tiskel's lists below contain this table; the four names above serve both products.
const QString LedenSchema::SectieTabel = QStringLiteral("SectieGegevens");

// Status 1 gives Tiskel's names. Every other value, 0 included, falls to Zorbel's, so the caller
// has to know beforehand that a database is linked.
LedenSchema LedenSchema::voor(int status, const QString& versie, int tiskelVersie)
{
    LedenSchema m;
    m.LedenDbStatus = status;
    m.LedenDbVersie = versie;
    m.TiskelVersie = tiskelVersie;
    m.PostcodeVeld = PostcodeSleutel(status, versie);
    // The table follows the spelling of the field: "Postkode" gives "PostkodeTabel".
    m.PostcodeTabel = m.PostcodeVeld + QStringLiteral("Tabel");
    if (status == 1) {
        m.ToezeggingenTabel = QStringLiteral("Bydragen");
        m.OntvangstenTabel = QStringLiteral("Betaling");
        // Layout 1 of Bydragen has a separate LokaalNrIndex field; for any other value the key is
        // LokaalNr itself.
        m.ToezeggingSleutel = tiskelVersie == 1 ? QStringLiteral("LokaalNrIndex") : QStringLiteral("LokaalNr");
        m.FondsVeld = QStringLiteral("Fonds");
        // Pledge and payment are both called Bedrag in Tiskel but stand in different tables,
        // Bydragen and Betaling, so neither name says enough without its table.
        m.ToezeggingVeld = QStringLiteral("Bedrag");
        m.BetaaldVeld = QStringLiteral("Bedrag");
        m.FondsenTabel = QStringLiteral("FondsGegevens");
        m.FondsNaamVeld = QStringLiteral("Naam");
        m.FondsenIndex = QStringLiteral("FondsNr");
        m.StatusVeld = QStringLiteral("RecordKode");
        m.PartnerVeld = QStringLiteral("NaamPartner");
        m.Betaalwijzen = QStringLiteral("betwijze.dat");
        m.Zoeksleutels = {QStringLiteral("Achternaam"), QStringLiteral("Postbanknr."), QStringLiteral("Banknr."),
                          QStringLiteral("Lokaalnr"), QStringLiteral("PEKode")};
        m.EersteKolommen = {QStringLiteral("Lokaalnr."), QStringLiteral("PE-kode")};
    } else {
        m.ToezeggingenTabel = QStringLiteral("Toezeggingen");
        m.OntvangstenTabel = QStringLiteral("Ontvangsten");
        m.ToezeggingSleutel = QStringLiteral("LokaalNrJaarIndex");
        m.FondsVeld = QStringLiteral("FondsNr");
        m.ToezeggingVeld = QStringLiteral("Toezegging");
        m.BetaaldVeld = QStringLiteral("BedragBetaald");
        m.FondsenTabel = QStringLiteral("Fondsen");
        m.FondsNaamVeld = QStringLiteral("FondsNaam");
        // Versions compare as text. "200301" and "200212a" give PrimaryKey; "200300" itself,
        // "200212" and an empty version give FondsNr.
        m.FondsenIndex = (versie == u"200212a" || versie > QStringLiteral("200300")) ? QStringLiteral("PrimaryKey")
                                                                                 : QStringLiteral("FondsNr");
        m.StatusVeld = QStringLiteral("Status");
        m.PartnerVeld = QStringLiteral("AchterNaamPartner");
        m.Betaalwijzen = QStringLiteral("betwijzen.dat");
        m.Zoeksleutels = {QStringLiteral("Achternaam"),      QStringLiteral("Gezinshoofdnaam"),
                          QStringLiteral("Achternaam straatnaam"), QStringLiteral("Straatnaam"),
                          QStringLiteral("Banknr. / Postbanknr."), QStringLiteral("PE-familie nummer"),
                          QStringLiteral("Reg. nummer")};
        m.EersteKolommen = {QStringLiteral("Reg. nr"), QStringLiteral("PE-fam.")};
    }
    return m;
}

// Assumes an empty version and Tiskel's layout 1, so names that depend on the version are
// provisional: for a real Zorbel file the conversion overwrites PostcodeTabel. Geen gets Zorbel's
// names here, unlike in Tabellen().
LedenSchema LedenSchema::voor(LedenPakket p) { return voor(p == LedenPakket::Tiskel ? 1 : 2, QString(), 1); }

// The order is also that in which missing tables are named to the user. PostcodeTabel is read from
// this object, so it must be set to the file's own version before the call.
QStringList LedenSchema::BoekingTabellen() const
{
    if (tiskel())
        return {LedenTabel, KerkTabel,    PostcodeTabel,     WijkTabel,   SectieTabel,
                FondsenTabel, OntvangstenTabel, ToezeggingenTabel, TermijnTabel};
    return {KerkTabel, LedenTabel, PostcodeTabel, WijkTabel, TermijnTabel, FondsenTabel, ToezeggingenTabel, OntvangstenTabel};
}

namespace {

QStringList L(std::initializer_list<const char*> v)
{
    QStringList uit;
    for (const char* s : v)
        uit << QLatin1String(s);
    return uit;
}

using I = LedenTabelDef::Index;

// SQLite wants index names unique in the whole database, not per table, and PrimaryKey occurs for
// several tables. The prefix keeps them apart: "Leden__PrimaryKey", "WijkGegevens__PrimaryKey".
QString Ix(const QString& tabel, const char* naam) { return tabel + QStringLiteral("__") + QLatin1String(naam); }

std::vector<LedenTabelDef> Tiskel()
{
    const LedenSchema m = LedenSchema::voor(LedenPakket::Tiskel);
    const QString& leden = LedenSchema::LedenTabel;
    const QString& wijk = LedenSchema::WijkTabel;
    // LokaalNrIndex is missing from the fields of Bydragen on purpose of the two layouts: listed,
    // it would be reported as lacking in every layout 2 file. The indexes follow the layout
    // instead. With the column present LokaalNrIndex is indexed and LokaalNr is not; without it,
    // the other way round. FondsGegevens gets two indexes on FondsNr, one under each name.
    return {
        {leden,
         L({"LokaalNr", "PEKode", "BankNr", "PostbankNr", "Achternaam", "Geslacht", "VoorvoegselNaam", "NaamPartner",
            "VoorvoegselPartner", "NaamGebruik", "VoorNamen", "Huisnr", "HuisLetter", "HuisNrToevoeging", "Postkode",
            "PostkodeVolgNr", "RecordKode", "Wijk"}),
         {I{Ix(leden, "PrimaryKey"), QStringLiteral("LokaalNr"), true}}},
        {LedenSchema::KerkTabel, L({"Naam"}), {}},
        {m.PostcodeTabel,
         L({"Postkode", "PostkodeVolgnrIndex", "HuisnummerVanAf", "HuisnummerTotEnMet", "Adres", "Woonplaats"}),
         {I{Ix(m.PostcodeTabel, "Postkode"), QStringLiteral("Postkode")},
          I{Ix(m.PostcodeTabel, "PostkodeVolgnrIndex"), QStringLiteral("PostkodeVolgnrIndex")}}},
        {wijk, L({"Wijk", "Wijknaam"}), {I{Ix(wijk, "PrimaryKey"), QStringLiteral("Wijk"), true}}},
        {LedenSchema::SectieTabel, L({"Code", "Omschrijving"}), {}},
        {LedenSchema::TermijnTabel, L({"Code", "Omschrijving"}), {}},
        {m.FondsenTabel, L({"FondsNr", "Naam"}),
         {I{Ix(m.FondsenTabel, "FondsNr"), QStringLiteral("FondsNr")}, I{Ix(m.FondsenTabel, "PrimaryKey"), QStringLiteral("FondsNr")}}},
        {m.ToezeggingenTabel,
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "Fonds", "Bedrag", "bedragbetaald", "SALDO", "BETAALWIJZE",
            "Termijnen", "MaandenToezegging", "MaandenBetaald", "Opmerking", "Rappel", "MutVerzendFlag"}),
         {I{Ix(m.ToezeggingenTabel, "Recordnummer"), QStringLiteral("Recordnummer")},
          I{Ix(m.ToezeggingenTabel, "LokaalNrIndex"), QStringLiteral("LokaalNrIndex")},
          I{Ix(m.ToezeggingenTabel, "LokaalNr"), QStringLiteral("LokaalNr"), false, QStringLiteral("LokaalNrIndex")}}},
        {m.OntvangstenTabel,
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "BoekstukNr", "Betaaldatum", "Fonds", "Bedrag", "MaandBetaald",
            "Opmerking", "MutVerzendFlag"}),
         {I{Ix(m.OntvangstenTabel, "Recordnummer"), QStringLiteral("Recordnummer")},
          I{Ix(m.OntvangstenTabel, "LokaalNr"), QStringLiteral("LokaalNr")}}},
    };
}

// One definition serves all versions, so it holds both postcode tables and, for Fondsen, both
// index names that voor() can choose.
std::vector<LedenTabelDef> Zorbel()
{
    const LedenSchema m = LedenSchema::voor(LedenPakket::Zorbel);
    // Builds a postcode table from the spelling of its field. "Postcode" gives table PostcodeTabel
    // with the fields Postcode and PostcodeVolgnrIndex, and indexes such as
    // PostcodeTabel__Postcode.
    const auto postcode = [](const QString& veld) {
        const QString tabel = veld + QStringLiteral("Tabel");
        return LedenTabelDef{tabel,
                             {veld, veld + QStringLiteral("VolgnrIndex"), QStringLiteral("HuisnummerVanaf"),
                              QStringLiteral("HuisnummerTotenMet"), QStringLiteral("Straatnaam"), QStringLiteral("Woonplaats")},
                             {I{tabel + QStringLiteral("__") + veld, veld},
                              I{tabel + QStringLiteral("__") + veld + QStringLiteral("VolgnrIndex"),
                                veld + QStringLiteral("VolgnrIndex")}}};
    };
    const QString& leden = LedenSchema::LedenTabel;
    const QString& wijk = LedenSchema::WijkTabel;
    // An index is unique only where its entry ends in true, whatever its name: PrimaryKey of
    // Fondsen is not, so a repeated Recordnummer there does not stop a conversion, while one in
    // Ontvangsten does.
    return {
        {leden,
         L({"LokaalNr", "PEKode", "BankNr", "PostbankNr", "Wijk", "Wijkvoorkeur", "Achternaam", "PEVolgNr",
            "GezinshoofdPEIndex", "Geslacht", "VoorvoegselNaam", "AchterNaamPartner", "VoorvoegselPartner", "NaamGebruik",
            "VoorNamen", "Huisnr", "HuisLetter", "HuisNrToevoeging"}),
         {I{Ix(leden, "PrimaryKey"), QStringLiteral("LokaalNr"), true}}},
        {LedenSchema::KerkTabel, L({"Naam"}), {}},
        postcode(QStringLiteral("Postkode")),
        postcode(QStringLiteral("Postcode")),
        {wijk, L({"Wijk", "Wijknaam"}), {I{Ix(wijk, "PrimaryKey"), QStringLiteral("Wijk"), true}}},
        {LedenSchema::TermijnTabel, L({"Code", "Omschrijving"}), {}},
        {m.FondsenTabel, L({"Recordnummer", "FondsNr", "FondsNaam"}),
         {I{Ix(m.FondsenTabel, "PrimaryKey"), QStringLiteral("Recordnummer")}, I{Ix(m.FondsenTabel, "FondsNr"), QStringLiteral("FondsNr")}}},
        {m.ToezeggingenTabel,
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "LokaalNrJaarIndex", "JaarLokaalNrIndex", "FondsNr", "Toezegging",
            "BETAALWIJZE", "Termijnen", "MaandenToezegging", "Opmerking", "Rappel"}),
         {I{Ix(m.ToezeggingenTabel, "LokaalNrJaarIndex"), QStringLiteral("LokaalNrJaarIndex")}}},
        {m.OntvangstenTabel,
         L({"Recordnummer", "LokaalNr", "PEKode", "Jaar", "JaarLokaalNrIndex", "BoekstukNr", "DatumBetaald", "FondsNr",
            "bedragbetaald", "MaandBetaald", "RunNr", "Opmerking"}),
         {I{Ix(m.OntvangstenTabel, "PrimaryKey"), QStringLiteral("Recordnummer"), true},
          I{Ix(m.OntvangstenTabel, "LokaalNr"), QStringLiteral("LokaalNr")},
          I{Ix(m.OntvangstenTabel, "JaarLokaalNrIndex"), QStringLiteral("JaarLokaalNrIndex")}}},
    };
}

} // namespace

const std::vector<LedenTabelDef>& LedenSchema::Tabellen(LedenPakket p)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Geen gets the empty list, by which the conversion sees that nothing is linked.
    static const std::vector<LedenTabelDef> t = Tiskel(), z = Zorbel(), geen;
    return p == LedenPakket::Tiskel ? t : p == LedenPakket::Zorbel ? z : geen;
}

} // namespace tv::common
