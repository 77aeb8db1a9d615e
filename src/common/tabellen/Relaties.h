// The reader of the relations (RelatieGegevens): one row struct, a relation by its number, the
// list of relations in the order of one of the table's indexes, and the prefix searches on
// the name, town and postcode keys. Every library that needs a relation reads it here.
//
// Relation numbers are text of digits, left-filled with zeros to the relation-number width
// (PositiesRelnr); RelnrSleutel makes that key from what a user typed.
#pragma once

#include "common/tabellen/Velden.h"
#include "platform/db/Currency.h"

#include <QtCore/QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace tv::db { class Database; }

namespace tv::tabellen {

// One row of RelatieGegevens, its fields in their stored order. Null reads as "", 0 or false;
// text fields keep what is stored (a single blank for a box that was empty).
struct RelatieRij {
    QString relnr;
    int Relsoort = 0;   // 0 debtor, 1 creditor
    int RecordKode = 0; // 1 active, 9 deactivated
    QString bedrijfsnaam, BedrijfsKontakt, BedrijfsKontaktTelnr1, BedrijfsKontaktTelnr2;
    QString Bedrijfsadres1, bedrijfshuisnr, Bedrijfsadres2, Bedrijfspostkode, Bedrijfswoonplaats;
    int BedrijfsLandkode = 0, BedrijfsAdelKode = 0, BedrijfsTitelKode = 0;
    QString Faktuurnaam, Faktuuradres1, FaktuurHuisnr, FaktuurAdres2, FaktuurPostkode, FaktuurWoonplaats;
    QString Faktuurkontakt, FaktuurKontaktTelnr1, FaktuurKontaktTelnr2;
    int FaktuurLandkode = 0, FaktuurAdelKode = 0, FaktuurTitelKode = 0;
    QString KVKNR, KvkPlaats;
    QString TelefoonNr1, TelefoonNr2, Faxnr, Email, PostbankNr, BankNr;
    Currency SALDO, LIMIET;
    int BetaalDagen = 0;
    int Relatiegroep = 0, MailKode = 0, VertKode = 0, RayonKode = 0, Verzendwijze = 0, Aanmaning = 0,
        Prijskode = 0, BETAALWIJZE = 0;
    QString KortingsPercentage;
    bool BTWPlicht = false;
    QString BTWNr, Memoveld, MutatieDatum, PostcodeHuisnrIndex;
    Currency omzetlopendjaar, winstlopendjaar, omzetvorigjaar, winstvorigjaar;
    QString BIC, MandaatId, MandaatDatum, MandaatSoort;

    bool afgevoerd() const { return RecordKode == 9; }
    bool crediteur() const { return Relsoort == 1; }

    template <class R, class F>
    static void velden(R& r, F&& f);
};

// The four key orders of the register's list and searches (the index names of the table).
enum class RelatieIndex { PrimaryKey, Bedrijfsnaam, BedrijfsWoonplaats, PostcodeHuisnrIndex };
QString indexNaam(RelatieIndex index);

// One entry of a list of relations: the number and the name as stored.
struct RelatieRegel {
    QString relnr;
    QString bedrijfsnaam;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("relnr", r.relnr);
        f("bedrijfsnaam", r.bedrijfsnaam);
    }
};

// The key of a typed relation number: its leading number zero-filled to the width ("12", 4
// -> "0012"); a width of 0 leaves the number's digits. "" when the text does not start with
// a digit or the number is wider than the width.
QString RelnrSleutel(const QString& getypt, int positiesRelnr);

// The relation with that key (its first row, should a table without the unique index hold
// more), or nothing.
std::optional<RelatieRij> LeesRelatie(db::Database& db, const QString& relnr);
bool BestaatRelatie(db::Database& db, const QString& relnr);
// The Relsoort of the relation's first row; nothing when there is no such relation.
std::optional<int> RelatieSoortVan(db::Database& db, const QString& relnr);
// The condition a writer of one relation puts after WHERE: the same first row of the relation
// whose number it binds ("UPDATE RelatieGegevens SET Memoveld = ? WHERE " + EersteRelatieRijSql()).
// The balance, the open items and the payments are written by RelatieSchrijver.h.
QString EersteRelatieRijSql();

// Every relation in the order of the index (equal keys in the order they were added).
std::vector<RelatieRegel> RelatieLijst(db::Database& db, RelatieIndex volgorde);
// The relations whose key field of that index begins with `begin` (compared in lower case),
// in the order of the index. An empty text finds every relation.
std::vector<RelatieRegel> ZoekRelaties(db::Database& db, RelatieIndex index, const QString& begin);

// One entry of a list of relations with their addresses and bank numbers, as stored.
struct RelatieAdresRegel {
    QString relnr, bedrijfsnaam, Bedrijfsadres1, bedrijfshuisnr, Bedrijfspostkode, Bedrijfswoonplaats;
    QString PostbankNr, BankNr;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("relnr", r.relnr);
        f("bedrijfsnaam", r.bedrijfsnaam);
        f("Bedrijfsadres1", r.Bedrijfsadres1);
        f("bedrijfshuisnr", r.bedrijfshuisnr);
        f("Bedrijfspostkode", r.Bedrijfspostkode);
        f("Bedrijfswoonplaats", r.Bedrijfswoonplaats);
        f("PostbankNr", r.PostbankNr);
        f("BankNr", r.BankNr);
    }
};
// The relations of that kind (Relsoort), deactivated ones too, in the order of the index
// "PrimaryKey", handed to `elk` one at a time as they are read.
void RelatiesVanSoort(db::Database& db, int relsoort, const std::function<void(RelatieAdresRegel&&)>& elk);

// A relation's number and kind, as a look-up by bank or giro number gives them.
struct RelatieSoort {
    QString relnr;
    int Relsoort = 0;

    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        f("relnr", r.relnr);
        f("Relsoort", r.Relsoort);
    }
};
// The first relation, in the order of the index "BankNr" (equal numbers in the order they were
// added), whose bank number equals `nummer` without regard to case; nothing for an empty number.
std::optional<RelatieSoort> RelatieMetBankNr(db::Database& db, const QString& nummer);
// The same by giro number (the index "PostbankNr").
std::optional<RelatieSoort> RelatieMetPostbankNr(db::Database& db, const QString& nummer);
// Whether the bank number (`giro` false) or the giro number of any relation begins with a
// letter, either case: only such a number can equal an IBAN without regard to case.
bool RelatieNummerMetLetter(db::Database& db, bool giro);
// The same look-ups for a run of many (a statement's matching): each statement prepared once.
class RelatieNummerZoeker {
public:
    explicit RelatieNummerZoeker(db::Database& db);
    std::optional<RelatieSoort> metBankNr(const QString& nummer);
    std::optional<RelatieSoort> metPostbankNr(const QString& nummer);

private:
    Herhaalselectie<RelatieSoort> bank_, giro_;
};
// The relations whose bank or giro number is that account by RekeningenGelijk (the IBAN
// itself, or for a Dutch IBAN the old number it was made from), in relation-number order;
// nothing for a text that is no IBAN.
std::vector<RelatieRegel> RelatiesMetRekening(db::Database& db, const QString& iban);

template <class R, class F>
void RelatieRij::velden(R& r, F&& f)
{
    f("relnr", r.relnr);
    f("Relsoort", r.Relsoort);
    f("RecordKode", r.RecordKode);
    f("bedrijfsnaam", r.bedrijfsnaam);
    f("BedrijfsKontakt", r.BedrijfsKontakt);
    f("BedrijfsKontaktTelnr1", r.BedrijfsKontaktTelnr1);
    f("BedrijfsKontaktTelnr2", r.BedrijfsKontaktTelnr2);
    f("Bedrijfsadres1", r.Bedrijfsadres1);
    f("bedrijfshuisnr", r.bedrijfshuisnr);
    f("Bedrijfsadres2", r.Bedrijfsadres2);
    f("Bedrijfspostkode", r.Bedrijfspostkode);
    f("Bedrijfswoonplaats", r.Bedrijfswoonplaats);
    f("BedrijfsLandkode", r.BedrijfsLandkode);
    f("BedrijfsAdelKode", r.BedrijfsAdelKode);
    f("BedrijfsTitelKode", r.BedrijfsTitelKode);
    f("Faktuurnaam", r.Faktuurnaam);
    f("Faktuuradres1", r.Faktuuradres1);
    f("FaktuurHuisnr", r.FaktuurHuisnr);
    f("FaktuurAdres2", r.FaktuurAdres2);
    f("FaktuurPostkode", r.FaktuurPostkode);
    f("FaktuurWoonplaats", r.FaktuurWoonplaats);
    f("Faktuurkontakt", r.Faktuurkontakt);
    f("FaktuurKontaktTelnr1", r.FaktuurKontaktTelnr1);
    f("FaktuurKontaktTelnr2", r.FaktuurKontaktTelnr2);
    f("FaktuurLandkode", r.FaktuurLandkode);
    f("FaktuurAdelKode", r.FaktuurAdelKode);
    f("FaktuurTitelKode", r.FaktuurTitelKode);
    f("KVKNR", r.KVKNR);
    f("KvkPlaats", r.KvkPlaats);
    f("TelefoonNr1", r.TelefoonNr1);
    f("TelefoonNr2", r.TelefoonNr2);
    f("Faxnr", r.Faxnr);
    f("Email", r.Email);
    f("PostbankNr", r.PostbankNr);
    f("BankNr", r.BankNr);
    f("SALDO", r.SALDO);
    f("LIMIET", r.LIMIET);
    f("BetaalDagen", r.BetaalDagen);
    f("Relatiegroep", r.Relatiegroep);
    f("MailKode", r.MailKode);
    f("VertKode", r.VertKode);
    f("RayonKode", r.RayonKode);
    f("Verzendwijze", r.Verzendwijze);
    f("Aanmaning", r.Aanmaning);
    f("Prijskode", r.Prijskode);
    f("BETAALWIJZE", r.BETAALWIJZE);
    f("KortingsPercentage", r.KortingsPercentage);
    f("BTWPlicht", r.BTWPlicht);
    f("BTWNr", r.BTWNr);
    f("Memoveld", r.Memoveld);
    f("MutatieDatum", r.MutatieDatum);
    f("PostcodeHuisnrIndex", r.PostcodeHuisnrIndex);
    f("omzetlopendjaar", r.omzetlopendjaar);
    f("winstlopendjaar", r.winstlopendjaar);
    f("omzetvorigjaar", r.omzetvorigjaar);
    f("winstvorigjaar", r.winstvorigjaar);
    f("BIC", r.BIC);
    f("MandaatId", r.MandaatId);
    f("MandaatDatum", r.MandaatDatum);
    f("MandaatSoort", r.MandaatSoort);
}

} // namespace tv::tabellen
