/*
 * Holds the rules of the member card, from box to stored field and back. A table ties each box
 * number to its field and its display form, and the conversions, the checks and the saving all
 * work from those numbers. The functions for entering and leaving judge one box at a time;
 * ControleerLidOpslag judges the whole card and must come before SlaLidOp, which writes what it
 * gets. SlaLidOp inserts or updates the member and, where asked, moves the number counters in the
 * same transaction.
 */
#include "members/Ledengegevens.h"

#include "common/Ansi.h"
#include "common/Bankrekening.h"
#include "common/Datum.h"
#include "common/KeyFilter.h"
#include "common/Kleuren.h"
#include "common/Namen.h"
#include "common/RapportLijst.h"
#include "common/SessieKern.h"
#include "common/Tekst.h"
#include "common/tabellen/Leden.h"
#include "common/tabellen/UserGegevens.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/Value.h"
#include "platform/ui/Ui.h"

#include <QtCore/QByteArrayView>
#include <type_traits>

namespace tv::members {

using namespace tv::common;
using db::Value;

namespace {

// The settings row, or its defaults when the administration has none.
tabellen::UserGegevensRij instellingen(db::Database& d)
{
    return tabellen::LeesUserGegevens(d);
}

} // namespace

// The first value is the box number, not the position: the last entry is box 250. The field names
// go into the SQL through rijWaarden, so they must be the column names of LedenGegevens. Box 250
// is for display; SlaLidOp sets MutatieDatum itself.
const std::vector<LidVeld>& LidVelden()
{
    using W = LidWeergave;
    static const std::vector<LidVeld> v{
        {0, "Lidnr.:", "Regnr", "numeriek", 10, W::Tekst, false, false},
        {1, "Gezinsnr.:", "gezinsNr", "numeriek", 10, W::Tekst, false, false},
        {2, "Achternaam:", "Achternaam", "", 40, W::Tekst, false, false},
        {3, "Voorletters:", "Voorletters", "", 40, W::Tekst, false, false},
        {4, "Roepnaam:", "Roepnaam", "", 40, W::Tekst, false, false},
        {5, "Adres:", "Adres", "", 35, W::Tekst, false, false},
        {6, "", "Huisnr", "", 10, W::Tekst, true, false},
        {7, "Woonplaats:", "Postcode", "", 8, W::Postcode, false, true},
        // The town takes 35 characters, as its field holds.
        {8, "", "Woonplaats", "", 35, W::Tekst, true, false},
        {9, "Land:", "Land", "", 40, W::Tekst, false, false},
        {10, "Geb. datum:", "Gebdatum", "datum", 8, W::Datum, false, false},
        {11, "Telnr.:", "TelefoonNr", "telefoon", 16, W::Tekst, false, false},
        {12, "Mobiel:", "MobielNr", "telefoon", 16, W::Tekst, false, false},
        // 12 for the shown form; 9 while the box is being typed in.
        {13, "Banknr.:", "BankNr", "bankrekening", common::MaxBankrekeningInvoer, W::Bankrekening, false, false},
        {14, "Postbanknr.:", "PostbankNr", "bankrekening", common::MaxBankrekeningInvoer, W::Girorekening, false, false},
        {15, "E-mail:", "Email", "", 0, W::Tekst, false, false},
        {250, "Mut.datum:", "MutatieDatum", "", 0, W::Datum, false, false},
    };
    return v;
}

// An unknown number throws, so a mistake in a caller shows at once and no value ends up under a
// wrong field.
const LidVeld& LidVeldVan(int vak)
{
    for (const LidVeld& v : LidVelden())
        if (v.vak == vak)
            return v;
    throw std::out_of_range("LidVeldVan: no box " + std::to_string(vak));
}

QString ToonLidVeld(const LidVeld& v, const QString& opgeslagen)
{
    switch (v.weergave) {
    case LidWeergave::Tekst: return opgeslagen;
    case LidWeergave::Postcode: return FormatPostcode(opgeslagen);
    case LidWeergave::Datum: return FormatDatum(opgeslagen, false);
    case LidWeergave::Bankrekening: return ToonBankrekening(opgeslagen);
    // This is the same conversion as for a bank number, except that it is told to treat an
    // old-style number as a giro number.
    case LidWeergave::Girorekening: return ToonBankrekening(opgeslagen, common::OudNummer::Giro);
    }
    return opgeslagen;
}

// The counterpart of ToonLidVeld: what the box shows is brought back to the form the table holds.
// Each display form needs a branch in both functions, or a card that is opened and saved unchanged
// would store the shown form.
QString OpslagLidVeld(const LidVeld& v, const QString& getoond)
{
    switch (v.weergave) {
    case LidWeergave::Tekst: return getoond;
    case LidWeergave::Postcode: return FormatPostcode(getoond);
    case LidWeergave::Datum: {
        // An empty outcome is stored as an empty date and does not go through ConvertDatum, which
        // puts the digits in their stored order.
        const QString cijfers = ParseDatum(getoond);
        return cijfers.isEmpty() ? QString() : ConvertDatum(cijfers, true);
    }
    case LidWeergave::Bankrekening:
    case LidWeergave::Girorekening: return KaleBankrekening(getoond);
    }
    return getoond;
}

// Finds a text field by its column name while visiting the fields of the row. An unknown name and
// a field that is not text both give an empty string.
QString LidVeldWaarde(const tabellen::LidRij& r, const char* veld)
{
    QString uit;
    tabellen::LidRij::velden(r, [&](const char* naam, const auto& w) {
        // The test at compile time leaves out the integer fields, which could not be assigned to
        // the text. The views compare the characters of the names and not their addresses, with
        // regard to case: "gezinsNr" matches, "GezinsNr" does not.
        if constexpr (std::is_same_v<std::decay_t<decltype(w)>, QString>)
            if (QByteArrayView(naam) == QByteArrayView(veld))
                uit = w;
    });
    return uit;
}

// The position is the stored value of Geslacht, so the order cannot change without changing the
// meaning of existing members. A negative value means nothing was chosen.
const QStringList& GeslachtTeksten()
{
    static const QStringList t{QStringLiteral("Man"), QStringLiteral("Vrouw"), QStringLiteral("n.v.t.")};
    return t;
}

// The list numbers start at 1 and are used in two places: as the case numbers of LidCode and,
// minus one, as the index in the codes of LidInvoer. List 3, the member kind, is thus codes[2].
const std::array<LidCodeLijst, 6>& LidCodeLijsten()
{
    static const std::array<LidCodeLijst, 6> l{{
        {1, "Gezinsrelatie:", "relatie.dat", "Gezinsrelatie"},
        {2, "Burg.staat:", "burgstaat.dat", "Burgstaat"},
        {3, "Lidsoort:", "lidsoort.dat", "lidsoort"},
        {4, "Lidgroep:", "lidgroep.dat", "Relatiecode"},
        {5, "Mailing-code:", "mailkd.dat", "mailingcode"},
        {6, "Betaalwijze:", "betkd.dat", "BETAALWIJZE"},
    }};
    return l;
}

// An unknown list gives -1, which the member overview also treats as having no code.
int LidCode(const tabellen::LidRij& r, int lijst)
{
    switch (lijst) {
    case 1: return r.Gezinsrelatie;
    case 2: return r.Burgstaat;
    case 3: return r.lidsoort;
    case 4: return r.Relatiecode;
    case 5: return r.mailingcode;
    case 6: return r.BETAALWIJZE;
    default: return -1;
    }
}

// Judges one key press in the postcode box: the result is the character to accept, or 0 to drop
// it. The place of the cursor decides first: from the fifth position on letters are asked, before
// that digits, until there are four.
int PostcodeToets(const Session& s, const QString& tekst, int selectieStart, int selectieLengte, int keyAscii)
{
    QString t = tekst;
    int start = selectieStart;
    // A typed character replaces a whole selected text: the rule sees the box empty.
    if (!t.isEmpty() && start == 0 && selectieLengte == t.size()) {
        t.clear();
        start = 0;
    }
    const int k = HoofdletterToets(keyAscii);
    if (start > 3)
        return FilterKeyAscii(s, k, QStringLiteral("Alpha"));
    if (CountDigits(t) < 4)
        return FilterKeyAscii(s, k, QStringLiteral("numeriek"));
    // Four digits are present and the cursor stands among them. In "7701 AB" with the cursor after
    // "77" another digit gives 0; only the codes 8 and 46 still come through.
    return k == 8 || k == 46 ? k : 0;
}

LidVoorstel NieuweLidnummers(const QString& lidNummer, const QString& gezinsnummer)
{
    // The counters are stored as text holding the last number used, so "120" proposes "121".
    const auto volgende = [](const QString& teller) {
        return QString::number(static_cast<qint64>(leadingNumber(teller)) + 1);
    };
    return {volgende(lidNummer), volgende(gezinsnummer)};
}

// This only proposes numbers and reserves nothing. The counters move when SlaLidOp saves the
// member, and a number taken in the meantime comes back from there as NummerBestaat.
LidVoorstel NieuweLidnummers(db::Database& d)
{
    const tabellen::UserGegevensRij u = instellingen(d);
    return NieuweLidnummers(u.LidNummer, u.Gezinsnummer);
}

// One settings text carries both values: a leading number other than zero switches the option on,
// and RoepnaamGrens takes the age limit from the same text.
RoepnaamOptie LeesRoepnaamOptie(db::Database& d)
{
    RoepnaamOptie o;
    const QString instelling = instellingen(d).Roepnaam;
    o.tonen = leadingNumber(instelling) != 0;
    o.leeftijd = RoepnaamGrens(instelling);
    return o;
}

QString LijstNaam(const tabellen::LidRegel& lid, const RoepnaamOptie& optie, const QString& vandaag)
{
    return lid.Achternaam.trimmed() + QStringLiteral(" / ") + naamDeel(lid, optie.tonen ? optie.leeftijd : 0, vandaag);
}

// The tag carries the member number apart from the cells, so a chosen row can be traced to its
// member without reading a column. Members taken off the register stay in the list, in bold red.
LijstRij LidLijstRij(const tabellen::LidRegel& lid, const RoepnaamOptie& optie, const QString& vandaag)
{
    LijstRij r;
    r.cellen = {LijstWaarde::tekst(lid.gezinsNr), LijstWaarde::tekst(lid.Regnr),
                LijstWaarde::tekst(LijstNaam(lid, optie, vandaag))};
    r.tag = lid.Regnr;
    if (lid.afgevoerd()) {
        r.kleur = Kleuren::Rood;
        r.vet = true;
    }
    return r;
}

// A box that was never filled in reads as empty text, so callers need not tell a missing box from
// an empty one.
QString LidInvoer::vak(int i) const
{
    const auto it = vakken.find(i);
    return it == vakken.end() ? QString() : it->second;
}

// Box 13 gets the rule for bank numbers and any other number the one for giro numbers, so this is
// meant for boxes 13 and 14 only.
common::BankrekeningKeuring KeurLidRekening(int vak, const QString& tekst)
{
    return common::KeurBankrekening(tekst, vak == 13 ? common::OudNummer::ElfProef : common::OudNummer::Giro);
}

// Prepares a box for typing. No text in the result means the box keeps what it shows; account
// numbers and dates lose their display form first. A date gets a limit of 8 here and 11 again in
// VerlaatGebdatum, because the shown form is longer than the typed digits.
LidVakBinnen LidVakBijBinnenkomst(LidVak vak, const QString& tekst)
{
    switch (vak) {
    case LidVak::Banknr:
    case LidVak::Gironr: return {KaleBankrekening(tekst), 0};
    case LidVak::Gebdatum: return {tekst.isEmpty() ? std::nullopt : std::optional(ParseDatum(tekst)), 8};
    default: return {std::nullopt, 0};
    }
}

LidVakOordeel VerlaatPostcode(const Session&, const QString& tekst)
{
    // The check works on a copy, so a refused postcode goes back exactly as typed. A blank one is
    // accepted without a check.
    QString postcode = tekst;
    if (!postcode.trimmed().isEmpty() && !CheckPostcode(postcode))
        return {tekst, 0, Weigering{PostcodeFormaatTekst, ui::vbInformation, PostcodeFormaatTitel}};
    return {FormatPostcode(tekst), 0, std::nullopt};
}

LidVakOordeel VerlaatGebdatum(const Session& s, const QString& tekst)
{
    constexpr int Getoond = 11;
    if (tekst.isEmpty())
        return {tekst, Getoond, std::nullopt};
    QString invoer = tekst;
    QString genormaliseerd;
    // A refused date empties the box, unlike a refused postcode or account number, which stays for
    // correction. An accepted one goes by way of the stored order to the shown form.
    if (!CheckDatum(s, invoer, genormaliseerd, false))
        return {QString(), 0, Weigering{GebdatumMelding, ui::vbExclamation}};
    return {FormatDatum(ConvertDatum(genormaliseerd, true)), Getoond, std::nullopt};
}

namespace {

LidVakOordeel verlaatRekening(LidVak vak, const QString& tekst)
{
    // The values of LidVak serve directly as box numbers, so Banknr must remain 13 for the right
    // rule to be chosen.
    const BankrekeningKeuring k = KeurLidRekening(int(vak), tekst);
    if (k.fout)
        return {tekst, 0, Weigering{*k.fout, ui::vbCritical, ProductNaam}};
    return {k.getoond, 0, std::nullopt};
}

} // namespace

LidVakOordeel VerlaatBanknr(const Session&, const QString& tekst)
{
    return verlaatRekening(LidVak::Banknr, tekst);
}

LidVakOordeel VerlaatGironr(const Session&, const QString& tekst)
{
    return verlaatRekening(LidVak::Gironr, tekst);
}

bool ZoekGetyptLidnummer(const QString& tekst, bool vergrendeld, bool nieuw)
{
    return !tekst.trimmed().isEmpty() && !vergrendeld && !nieuw;
}

std::optional<GezinsAdres> AdresVanGezin(db::Database& d, const QString& gezinsnr, const QString& voorgesteld)
{
    // The number proposed for a new family has no address to take over yet, so the register is not
    // searched for it.
    if (gezinsnr == voorgesteld)
        return std::nullopt;
    const std::optional<tabellen::LidRij> eerste = tabellen::EersteLidVanGezin(d, gezinsnr);
    if (!eerste)
        return std::nullopt;
    // The postcode is put in its shown form because these values go straight into the boxes.
    return GezinsAdres{eerste->Adres, eerste->Huisnr, FormatPostcode(eerste->Postcode), eerste->Woonplaats, eerste->Land};
}

// The first failing check decides the message, and the last value of the refusal names the box it
// concerns. No result means the card may be saved.
std::optional<Weigering> ControleerLidOpslag(const Session& s, const LidInvoer& in)
{
    if (in.vak(0).isEmpty())
        return Weigering{LidnummerVerplichtMelding, ui::vbExclamation, {}, 0};
    if (in.geslacht < 0)
        return Weigering{LedensoortMelding, ui::vbInformation, {}, GeslachtVeld};
    // A number refused on leaving its box remains there as typed, so it has to be stopped here
    // again before it can reach the table.
    for (const int vak : {13, 14})
        if (const auto fout = KeurLidRekening(vak, in.vak(vak)).fout)
            return Weigering{*fout, ui::vbCritical, ProductNaam, vak};
    QString cijfers = ParseDatum(in.vak(10));
    QString datum;
    if (!CheckDatum(s, cijfers, datum, false))
        return Weigering{GebdatumMelding, ui::vbExclamation, {}, 10};
    return std::nullopt;
}

namespace {

// The fields of a member in their stored order with the values the boxes give.
std::vector<std::pair<QString, Value>> rijWaarden(const LidInvoer& in)
{
    // Insert and update share this one list, so a new field needs adding only here. Columns and
    // values travel as pairs, which keeps each value with its own column.
    std::vector<std::pair<QString, Value>> w;
    const auto vak = [&](int i) {
        const LidVeld& v = LidVeldVan(i);
        w.emplace_back(QLatin1String(v.veld), Value(OpslagLidVeld(v, in.vak(i))));
    };
    for (int i : {0, 1, 2, 3, 4})
        vak(i);
    w.emplace_back(QStringLiteral("Geslacht"), Value(in.geslacht));
    for (int i = 5; i <= 14; ++i)
        vak(i);
    for (const LidCodeLijst& l : LidCodeLijsten())
        w.emplace_back(QLatin1String(l.veld), Value(in.codes[std::size_t(l.lijst - 1)]));
    vak(15);
    w.emplace_back(QStringLiteral("LidMemo"), Value(NullToBlank(in.memo)));
    return w;
}

} // namespace

LidOpslag SlaLidOp(db::Database& d, const LidInvoer& in)
{
    // The member and the counters are committed together at the end. Each earlier way out, by
    // return or by exception, leaves without the commit.
    db::Transaction tx(d);
    auto waarden = rijWaarden(in);
    const QString regnr = in.vak(0);
    QStringList namen;
    std::vector<Value> params;
    if (in.nieuw) {
        waarden.emplace_back(QStringLiteral("MutatieDatum"), Value(in.vandaag));
        waarden.emplace_back(QStringLiteral("recordcode"), Value(1));
        QStringList vragen;
        // Names, question marks and values grow in the same step, so the nth mark receives the nth
        // value.
        for (auto& [naam, waarde] : waarden) {
            namen << u'"' + naam + u'"';
            vragen << QStringLiteral("?");
            params.push_back(waarde);
        }
        try {
            d.execute(QStringLiteral("INSERT INTO LedenGegevens (%1) VALUES (%2)")
                          .arg(namen.join(QStringLiteral(", ")), vragen.join(QStringLiteral(", "))),
                      params);
        } catch (const db::DbError& e) {
            // A number already in use is an ordinary outcome that the caller can answer with
            // another number. Every other database error is passed on.
            if (e.isDuplicate())
                return LidOpslag::NummerBestaat;
            throw;
        }
        if (in.tellers) {
            // The family counter never goes back: a member who joins a family takes no number.
            const tabellen::UserGegevensRij u = instellingen(d);
            QString sets = QStringLiteral("LidNummer = ?");
            std::vector<Value> tellers{Value(regnr)};
            // The comparison is by number: as text "100" would come before "99". With the counter
            // at 50, a member in new family 51 moves it to 51, and one who joins family 12 leaves
            // it at 50.
            if (leadingNumber(in.vak(1)) > leadingNumber(u.Gezinsnummer)) {
                sets += QStringLiteral(", Gezinsnummer = ?");
                tellers.emplace_back(in.vak(1));
            }
            d.execute(QStringLiteral("UPDATE UserGegevens SET %1 WHERE ").arg(sets) + tabellen::EersteUserGegevensSql(),
                      tellers);
        }
    } else {
        for (auto& [naam, waarde] : waarden) {
            // The member number is the key of the WHERE clause and is not written, so saving an
            // existing card cannot renumber the member.
            if (naam == u"Regnr")
                continue;
            namen << u'"' + naam + QStringLiteral("\" = ?");
            params.push_back(waarde);
        }
        // An update fills the date only when it is null or blank; a date already stored stays.
        namen << QStringLiteral("MutatieDatum = CASE WHEN trim(coalesce(MutatieDatum, '')) = '' THEN ? "
                                "ELSE MutatieDatum END");
        // The order matters: today's date belongs to the mark in the CASE, which follows all the
        // fields, and the number to the last mark, in the WHERE clause.
        params.emplace_back(in.vandaag);
        params.emplace_back(regnr);
        const int n = d.execute(
            QStringLiteral("UPDATE LedenGegevens SET %1 WHERE Regnr = ?").arg(namen.join(QStringLiteral(", "))), params);
        // No row changed means the member is gone from the table. The exception comes before the
        // commit and tells the caller that nothing was saved.
        if (n == 0)
            throw db::DbError(db::DbError::Kind::NoCurrentRecord, QStringLiteral("Het record bestaat niet meer."));
    }
    tx.commit();
    return LidOpslag::Opgeslagen;
}

// The member's row is kept and only marked with recordcode 9, where a new member gets 1. A number
// that matches no row throws, just as an update in SlaLidOp does.
void VoerLidAf(db::Database& d, const QString& regnr)
{
    if (d.execute(QStringLiteral("UPDATE LedenGegevens SET recordcode = 9 WHERE Regnr = ?"), {Value(regnr)}) == 0)
        throw db::DbError(db::DbError::Kind::NoCurrentRecord, QStringLiteral("Het record bestaat niet meer."));
}

} // namespace tv::members
