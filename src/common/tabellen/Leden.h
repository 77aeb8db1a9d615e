// The reader of the own member register (LedenGegevens): one row struct, a member by number,
// the first member of a family, and the register's list. Every library that reads a member
// of the own register reads it here; the member screen owns the writes.
//
// Member and family numbers are text of digits and order as text ("10" before "9").
#pragma once

#include <functional>

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// The member's number, family number and name, the first fields of a LedenGegevens row, for
// the field lists of the rows below.
template <class R, class F>
void lidNaamVelden(R& r, F&& f)
{
    f("Regnr", r.Regnr);
    f("gezinsNr", r.gezinsNr);
    f("Achternaam", r.Achternaam);
    f("Voorletters", r.Voorletters);
    f("Roepnaam", r.Roepnaam);
}

// One LedenGegevens row, its fields in their stored order. Null reads as "" or 0.
struct LidRij {
    QString Regnr;       // the member number; unique
    QString gezinsNr;    // the family number; shared by the members of a family
    QString Achternaam;  // as typed
    QString Voorletters;
    QString Roepnaam;
    int Geslacht = 0;    // 0 "Man", 1 "Vrouw", 2 "n.v.t."
    QString Adres, Huisnr, Postcode, Woonplaats, Land;
    QString Gebdatum;    // "yyyymmdd" or "" (a partial date: "19500000", "19500100")
    QString TelefoonNr, MobielNr;
    QString BankNr;      // digits only
    QString PostbankNr;
    // Codes: record numbers of the code lists, -1 for none.
    int Gezinsrelatie = 0, Burgstaat = 0, lidsoort = 0, Relatiecode = 0, mailingcode = 0, BETAALWIJZE = 0;
    QString Email;
    QString LidMemo;     // " " for an empty note
    QString MutatieDatum; // "yyyymmdd": the day the member was entered
    int recordcode = 0;  // 1 active, 9 struck off

    bool afgevoerd() const { return recordcode == 9; }

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        lidNaamVelden(r, f);
        f("Geslacht", r.Geslacht);
        f("Adres", r.Adres);
        f("Huisnr", r.Huisnr);
        f("Postcode", r.Postcode);
        f("Woonplaats", r.Woonplaats);
        f("Land", r.Land);
        f("Gebdatum", r.Gebdatum);
        f("TelefoonNr", r.TelefoonNr);
        f("MobielNr", r.MobielNr);
        f("BankNr", r.BankNr);
        f("PostbankNr", r.PostbankNr);
        f("Gezinsrelatie", r.Gezinsrelatie);
        f("Burgstaat", r.Burgstaat);
        f("lidsoort", r.lidsoort);
        f("Relatiecode", r.Relatiecode);
        f("mailingcode", r.mailingcode);
        f("BETAALWIJZE", r.BETAALWIJZE);
        f("Email", r.Email);
        f("LidMemo", r.LidMemo);
        f("MutatieDatum", r.MutatieDatum);
        f("recordcode", r.recordcode);
    }
};

// One entry of the register's list: what its columns and its name rule read.
struct LidRegel {
    QString Regnr;
    QString gezinsNr;
    QString Achternaam;
    QString Voorletters;
    QString Roepnaam;
    QString Gebdatum;
    int recordcode = 0;

    bool afgevoerd() const { return recordcode == 9; }

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        lidNaamVelden(r, f);
        f("Gebdatum", r.Gebdatum);
        f("recordcode", r.recordcode);
    }
};

// How a search of the register selects: every member, by surname, or by number.
enum class LedenZoekwijze {
    Alles,      // every member, by surname
    Achternaam, // the surname begins with the text or has a later word that does
    Lidnummer,  // the member number begins with the text
};
// The members the search selects, struck-off members included, the text bound as a value (no
// character in it acts as a pattern) and compared without regard to case: by surname (the number
// search by number), equal surnames by number.
std::vector<LidRij> ZoekLeden(db::Database& d, LedenZoekwijze wijze, const QString& tekst);

// The member with that number, or nothing.
std::optional<LidRij> LeesLid(db::Database& d, const QString& regnr);
bool BestaatLid(db::Database& d, const QString& regnr);
// The first member of the family (in the order of the index GezinsNr: equal numbers in the
// order they were added), struck-off members included; nothing when no member has the number.
std::optional<LidRij> EersteLidVanGezin(db::Database& d, const QString& gezinsNr);
// Every member, struck-off members included, ordered on the field `veld` of LidRij (without
// regard to case, as the table's text columns compare) and, for equal fields, in the order they
// were added. A name that is no field of the row fails as db::DbError.
std::vector<LidRij> LedenGesorteerd(db::Database& d, const QString& veld, const std::function<void()>& tik = {});
// Every member, struck-off members included, in member-number order; `tik` (may be empty)
// runs now and then while the rows are read (AlleRijen).
std::vector<LidRegel> LedenLijst(db::Database& d, const std::function<void()>& tik = {});
// The numbers of the members whose bank or giro number is that account by RekeningenGelijk
// (the IBAN itself, or for a Dutch IBAN the old number it was made from), struck-off members
// included, in member-number order; nothing for a text that is no IBAN.
QStringList LedenMetRekening(db::Database& d, const QString& iban);

} // namespace tv::tabellen
