/*
 * Turns a stored field value into display text by a rule found under its table and field name. A
 * static map built on first use holds the rules; VindRegel looks one up and Opmaak applies it,
 * reading code lists and lookup tables through the session. FormatEigenOverzichtVeld does both
 * steps for a single value. EigenOverzichtOpmaak finds the rules when it is constructed and then
 * keeps the texts of code, lookup and date fields per value, so a run over many rows repeats
 * little work. A field without a rule shows its plain text.
 */
#include "common/TabelWaarde.h"

#include "common/Bankrekening.h"
#include "common/Bedrag.h"
#include "common/CodeLijst.h"
#include "common/Datum.h"
#include "common/Namen.h"
#include "common/SessieKern.h"
#include "common/Subtotaalregel.h"
#include "platform/db/Recordset.h"

#include <map>

namespace tv::common {

namespace {

enum class Soort { Bedrag, Datum, CodeLijst, Postcode, Bankrekening, Percentage, RelSoort, TweeWoorden, Opzoeken, Subtotaal };
// The constant of a two-word rule.
enum class Gelijk { False, True, Nul, MinEen };

// The pointers refer to string literals, so copying a rule copies no text. What a and b mean
// depends on soort; kinds such as Datum leave both null.
struct Regel {
    Soort soort;
    const char* a = nullptr; // code-list file, lookup table, or first word
    const char* b = nullptr; // lookup field, or second word
    Gelijk gelijk = Gelijk::False;
};

using Regels = std::map<QString, Regel>;

// The first word is shown when the value matches g, the second in all other cases, Null and
// unreadable text included.
Regel twee(Gelijk g, const char* eerste, const char* tweede) { return {Soort::TweeWoorden, eerste, tweede, g}; }
Regel code(const char* bestand) { return {Soort::CodeLijst, bestand}; }
Regel zoek(const char* tabel, const char* veld) { return {Soort::Opzoeken, tabel, veld}; }
const Regel Bedrag{Soort::Bedrag};
const Regel Datum{Soort::Datum};
const Regel Percentage{Soort::Percentage};
const Regel RelSoort{Soort::RelSoort};

void bedragen(Regels& r, std::initializer_list<const char*> velden)
{
    for (const char* v : velden)
        r[QString::fromLatin1(v)] = Bedrag;
}

// Table and field keys are written in lower case because the lookups lower the names they are
// given; a key with a capital would not be found. The map does not change after it is built, so
// pointers to its rules stay valid while the program runs.
const std::map<QString, Regels>& tabellen()
{
    static const std::map<QString, Regels> t = [] {
        std::map<QString, Regels> m;
        Regels& rs = m[QStringLiteral("rekeningschema")];
        rs[QStringLiteral("grootboekreknr")] = {Soort::Subtotaal};
        // This table shows "n/a" for 0; budget and grootboekmutaties below show it for -1.
        rs[QStringLiteral("kostenplaats")] = twee(Gelijk::False, "n/a", "gekoppeld");
        rs[QStringLiteral("soortrek")] = twee(Gelijk::Nul, "Balans", "V&W");
        rs[QStringLiteral("hoofdverdichting")] = zoek("Hoofdverdichting", "HoofdOmschrijving");
        rs[QStringLiteral("subverdichting")] = zoek("Subverdichting", "SubOmschrijving");
        rs[QStringLiteral("btwkode")] = zoek("BTWKodering", "BTWPercentage");
        for (const char* v : {"btwrekening", "btwtevorderen", "btwvoorheffing", "liquiditeitsrekening"})
            rs[QString::fromLatin1(v)] = twee(Gelijk::True, "ja", "");
        bedragen(rs, {"beginsaldodebet", "beginsaldocredit", "mutatielopenddebet", "mutatielopendcredit",
                      "mutatiecumdebet", "mutatiecumcredit"});
        rs[QStringLiteral("mutatiedatum")] = Datum;
        rs[QStringLiteral("mutatieverdichting")] = twee(Gelijk::False, "n/a", "ja");

        Regels& art = m[QStringLiteral("artikelen")];
        art[QStringLiteral("artikelgroep")] = code("artgrpkd.dat");
        bedragen(art, {"inkoopprijs", "verkoopprijs1", "verkoopprijs2"});
        art[QStringLiteral("mutatiedatum")] = Datum;

        Regels& bud = m[QStringLiteral("budget")];
        bud[QStringLiteral("kostenplaats")] = twee(Gelijk::MinEen, "n/a", "gekoppeld");
        bud[QStringLiteral("balansverliesrekening")] = twee(Gelijk::Nul, "Balans", "V&W");
        bud[QStringLiteral("opbrengstkostenrekening")] = twee(Gelijk::Nul, "Kosten", "Opbrengst");
        bud[QStringLiteral("opbrengstkostenvorigjaar")] = twee(Gelijk::Nul, "Kosten", "Opbrengst");
        bud[QStringLiteral("verdeling")] = twee(Gelijk::Nul, "Procentueel", "Eigen verdeling");
        bedragen(bud, {"totaalbudget", "totaalbudgetvorigjaar", "werkelijkvorigjaar"});
        // Each month gives two fields, for example januari and januarivorigjaar.
        for (const char* maand : {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus",
                                  "september", "oktober", "november", "december"}) {
            bud[QString::fromLatin1(maand)] = Bedrag;
            bud[QString::fromLatin1(maand) + QStringLiteral("vorigjaar")] = Bedrag;
        }

        Regels& fh = m[QStringLiteral("faktuurhistorie")];
        fh[QStringLiteral("relsoort")] = RelSoort;
        fh[QStringLiteral("orderdatum")] = Datum;
        fh[QStringLiteral("factuurdatum")] = Datum;
        fh[QStringLiteral("artgroep")] = code("artgrpkd.dat");
        bedragen(fh, {"verkoopprijs", "inkoopprijs"});
        fh[QStringLiteral("vertkode")] = code("vertkd.dat");
        fh[QStringLiteral("rayonkode")] = code("rayonkd.dat");
        fh[QStringLiteral("btwkode")] = zoek("BTWKodering", "BTWPercentage");
        fh[QStringLiteral("kortingpercentage")] = Percentage;

        Regels& gm = m[QStringLiteral("grootboekmutaties")];
        gm[QStringLiteral("kostenplaats")] = twee(Gelijk::MinEen, "n/a", "gekoppeld");
        gm[QStringLiteral("dagboekkode")] = zoek("Dagboek", "Omschrijving");
        gm[QStringLiteral("boekingsdatum")] = Datum;
        bedragen(gm, {"bedrag", "btwbedrag", "btwexbedrag"});
        gm[QStringLiteral("relsoort")] = RelSoort;
        gm[QStringLiteral("btwkode")] = zoek("BTWKodering", "BTWPercentage");

        Regels& op = m[QStringLiteral("openstaandeposten")];
        op[QStringLiteral("relsoort")] = RelSoort;
        op[QStringLiteral("factuurdatum")] = Datum;
        op[QStringLiteral("betaaldatum")] = Datum;
        bedragen(op, {"factuurbedrag", "btwbedrag", "bedragbetaald", "afboekingsbedrag"});

        Regels& rel = m[QStringLiteral("relatiegegevens")];
        rel[QStringLiteral("relsoort")] = RelSoort;
        rel[QStringLiteral("bedrijfslandkode")] = code("landkd.dat");
        rel[QStringLiteral("bedrijfspostkode")] = {Soort::Postcode};
        rel[QStringLiteral("factuurpostkode")] = {Soort::Postcode};
        rel[QStringLiteral("btwplicht")] = twee(Gelijk::True, "ja", "");
        rel[QStringLiteral("banknr")] = {Soort::Bankrekening};
        rel[QStringLiteral("saldo")] = Bedrag;
        rel[QStringLiteral("relatiegroep")] = code("relgrpkd.dat");
        rel[QStringLiteral("mailkode")] = code("mailkd.dat");
        rel[QStringLiteral("vertkode")] = code("vertkd.dat");
        rel[QStringLiteral("rayonkode")] = code("rayonkd.dat");
        rel[QStringLiteral("betaalwijze")] = code("betkd.dat");
        rel[QStringLiteral("verzendwijze")] = code("vzkode.dat");
        rel[QStringLiteral("prijskode")] = code("prijsgrpkd.dat");
        rel[QStringLiteral("kortingpercentage")] = Percentage;
        rel[QStringLiteral("mutatiedatum")] = Datum;
        return m;
    }();
    return t;
}

// A number read from a value; nothing for Null or a text that is not a whole number.
std::optional<qint64> getal(const db::Value& v)
{
    switch (v.type()) {
    case db::Value::Type::Null:
        return std::nullopt;
    case db::Value::Type::Text: {
        bool ok = false;
        // Blanks around the digits are allowed: " 12 " gives 12, while "1.5" and an empty text
        // give nothing.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    case db::Value::Type::Boolean:
        return v.toBool() ? -1 : 0;
    default:
        return v.toInt();
    }
}

// Tests a value against a rule's constant. True and MinEen both ask for a true flag or the number
// -1, False and Nul for a false flag or 0. A stored 1 matches neither pair, so a two-word rule
// then gives its second word.
bool isGelijk(const db::Value& v, Gelijk g)
{
    if (v.isNull())
        return false;
    if (v.type() == db::Value::Type::Boolean)
        return g == Gelijk::True || g == Gelijk::MinEen ? v.toBool() : !v.toBool();
    const auto n = getal(v);
    if (!n)
        return false;
    return g == Gelijk::True || g == Gelijk::MinEen ? *n == -1 : *n == 0;
}

} // namespace

// Grootboekreknr of rekeningschema is the one field with a Subtotaal rule, so this returns true
// for that pair and false for unknown names.
bool KanNietGeldigZijn(const QString& veldnaam, const QString& tabelnaam)
{
    const auto t = tabellen().find(tabelnaam.toLower());
    if (t == tabellen().end())
        return false;
    const auto r = t->second.find(veldnaam.toLower());
    return r != t->second.end() && r->second.soort == Soort::Subtotaal;
}

namespace {

// Returns null for a table or field without a rule, otherwise a pointer into the static map, which
// the caller may keep but does not own.
const Regel* VindRegel(const QString& veldnaam, const QString& tabelnaam)
{
    const auto t = tabellen().find(tabelnaam.toLower());
    if (t == tabellen().end())
        return nullptr;
    const auto r = t->second.find(veldnaam.toLower());
    return r == t->second.end() ? nullptr : &r->second;
}

// The rules whose text is kept per value over a run: the looked-up descriptions, and the
// dates (a book holds a few hundred dates in many rows).
bool IsEenmaalRegel(const Regel* r)
{
    return r && (r->soort == Soort::CodeLijst || r->soort == Soort::Opzoeken || r->soort == Soort::Datum);
}

// The text of a value by its field's rule (none: the value as text); never throws.
QString Opmaak(Session& s, const Regel* regel, const db::Value& waarde)
{
    const auto platteTekst = [&] { return waarde.isNull() ? QString() : waarde.toString(); };
    if (!regel)
        return platteTekst();
    // An amount stored as such is shown from its value; its plain text is not needed then.
    if (regel->soort == Soort::Bedrag && waarde.type() == db::Value::Type::Currency) {
        try {
            return FormatBedrag(s, waarde.toCurrency());
        } catch (const std::exception&) {
            return platteTekst();
        }
    }
    // The plain text is the starting value, so a branch that breaks off early or throws before
    // assigning leaves it in place. A Null starts as an empty text.
    QString result = platteTekst();
    try {
        switch (regel->soort) {
        case Soort::Bedrag:
            if (waarde.isNull())
                break;
            if (waarde.type() == db::Value::Type::Currency)
                result = FormatBedrag(s, waarde.toCurrency());
            else if (waarde.type() == db::Value::Type::Text)
                result = FormatBedrag(s, waarde.toString());
            else
                result = FormatBedrag(s, waarde.toDouble());
            break;
        case Soort::Datum:
            result = FormatDatum(result);
            break;
        case Soort::CodeLijst: {
            const auto n = getal(waarde);
            // Codes run from 1 to 32767. Null, a text that is no whole number, 0 and 40000 all
            // give an empty text without asking GetCodeOmschrijving. The check also keeps the
            // value within what an int can hold.
            result = !n || *n <= 0 || *n > 32767
                         ? QString()
                         : GetCodeOmschrijving(CodeLijstPad(s, QString::fromLatin1(regel->a)), int(*n));
            break;
        }
        case Soort::Postcode:
            result = FormatPostcode(result);
            break;
        case Soort::Bankrekening:
            result = ToonBankrekening(result);
            break;
        case Soort::Percentage:
            if (waarde.isNull())
                break;
            // When FormatGetal gives no result, the plain text is shown.
            if (waarde.type() == db::Value::Type::Text)
                result = FormatGetal(s, waarde.toString()).value_or(result);
            else
                result = FormatGetal(s, waarde.toDouble()).value_or(result);
            break;
        case Soort::RelSoort: {
            const auto n = getal(waarde);
            // Only 0 and 1 have a word. A 2, a Null or a text such as "x" keeps its plain form.
            if (n && *n == 0)
                result = QStringLiteral("debiteur");
            else if (n && *n == 1)
                result = QStringLiteral("crediteur");
            break;
        }
        case Soort::TweeWoorden:
            // Take btwplicht: -1 gives "ja", while 0 and Null give an empty text.
            result = QString::fromLatin1(isGelijk(waarde, regel->gelijk) ? regel->a : regel->b);
            break;
        case Soort::Opzoeken: {
            db::Recordset* rs = s.tabel(QString::fromLatin1(regel->a));
            // A lookup table that cannot be had or a Null value shows an empty cell, not the raw
            // code.
            if (!rs || waarde.isNull()) {
                result.clear();
                break;
            }
            // The seek goes by the current index, so the index is chosen first. A key that is not
            // found gives an empty text, while an exception leaves the raw code showing.
            rs->setIndex(QStringLiteral("PrimaryKey"));
            result = rs->seek(QStringLiteral("="), waarde) ? rs->field(QString::fromLatin1(regel->b)).toString()
                                                           : QString();
            break;
        }
        case Soort::Subtotaal:
            // Here result still holds the account number: "12**" becomes NietGeldig, "1200" is
            // shown as it is.
            if (IsSubtotaalRegel(result))
                result = NietGeldig;
            break;
        }
    } catch (const std::exception&) {
        // The cell keeps what it had; the browser goes on with the next one.
    }
    return result;
}

} // namespace

QString FormatEigenOverzichtVeld(Session& s, const QString& veldnaam, const db::Value& waarde, const QString& tabelnaam)
{
    return Opmaak(s, VindRegel(veldnaam, tabelnaam), waarde);
}

// The rule pointers and the two caches run parallel to velden, so one position serves for all of
// them. The session is kept by reference and must outlive this object.
EigenOverzichtOpmaak::EigenOverzichtOpmaak(Session& s, const QString& tabelnaam, const QStringList& velden) : s_(s)
{
    for (const QString& v : velden)
        regels_.push_back(VindRegel(v, tabelnaam));
    opgezocht_.resize(regels_.size());
    opgezochtGetal_.resize(regels_.size());
}

EigenOverzichtOpmaak::~EigenOverzichtOpmaak() = default;

QString EigenOverzichtOpmaak::tekst(int veld, const db::Value& waarde)
{
    if (veld < 0 || std::size_t(veld) >= regels_.size())
        return waarde.isNull() ? QString() : waarde.toString();
    // The header stores the rules as void pointers because Regel is local to this source file. The
    // cast holds because the constructor puts in nothing but results of VindRegel, null included.
    const auto* regel = static_cast<const Regel*>(regels_[std::size_t(veld)]);
    if (!IsEenmaalRegel(regel))
        return Opmaak(s_, regel, waarde);
    // A description or a date is made once per value (a whole number without making a text of it).
    const auto eenmaal = [&](auto& al, const auto& sleutel) {
        const auto gevonden = al.constFind(sleutel);
        if (gevonden != al.constEnd())
            return *gevonden;
        const QString t = Opmaak(s_, regel, waarde);
        // Once a cache holds 100000 values, further ones are formatted on each call and not
        // stored, which bounds the memory a long run takes.
        if (al.size() < 100000)
            al.insert(sleutel, t);
        return t;
    };
    // Whole numbers have their own cache, so the number 12 and the text "12" are kept apart.
    if (waarde.type() == db::Value::Type::Integer)
        return eenmaal(opgezochtGetal_[std::size_t(veld)], qint64(waarde.toInt()));
    // Null needs a key of its own, since an empty text can have a different result: a lookup rule
    // skips the seek for Null but does seek an empty text. The control character in front keeps
    // the key apart from the word "null".
    return eenmaal(opgezocht_[std::size_t(veld)], waarde.isNull() ? QStringLiteral("\x01null") : waarde.toString());
}

} // namespace tv::common
