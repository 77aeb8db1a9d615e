// The reader of the administration's settings (UserGegevens): the table holds one row, the
// first by rowid counts. Every library reads the settings row through here; a settings
// record of an older version lacks some fields, which keep their defaults.
#pragma once

#include "common/Nummerbreedtes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace tv::db { class Database; }

namespace tv::tabellen {

// The UserGegevens row, its fields in their stored order; the number widths are those of
// Nummerbreedtes, which the session holds too.
struct UserGegevensRij : common::Nummerbreedtes {
    // A text starts out empty and stays so when its column is absent or Null, so an empty text
    // alone does not tell whether the field was missing, Null or stored empty; only a missing
    // column is named in afwezig.
    QString Administratienummer;
    QString Naam;
    QString Adres;
    QString Huisnummer;
    QString Postkode;
    QString Woonplaats;
    QString Boekjaar;
    // The initialiser is needed: RijLezer makes the row as a plain "R r;" and skips fields without
    // a column or value, so a number without "= 0" would then hold an indeterminate value.
    int Periode = 0;
    QString KontaktPersoon;
    QString PostAdres;
    QString PostHuisnummer;
    QString PostPostkode;
    QString PostWoonplaats;
    QString Email;
    QString TelefoonNr;
    QString MobielNr;
    QString Faxnr;
    QString GiroNr;
    QString BankNr;
    QString BankRelatie;
    QString GiroNrBank;
    // A flag that is Null reads as false, just like a stored false; code that must tell the two
    // apart cannot do so from this struct.
    bool BTWOptie = false;
    QString BTWNr;
    QString KVKNR;
    QString KvkPlaats;
    int DebiteurDagen1 = 0;
    int DebiteurDagen2 = 0;
    int DebiteurDagen3 = 0;
    int KrediteurDagen1 = 0;
    int KrediteurDagen2 = 0;
    int KrediteurDagen3 = 0;
    QString RelatieNr;
    int RelNrInc = 0;
    QString FAKTNR;
    QString GrbrekResultaat;
    QString GrbRekBetVerschil;
    QString GrbRekEuroVerschil;
    QString GrbRekUitzoeken;
    QString GrbRekDebiteuren;
    QString GrbRekCrediteuren;
    QString GrbrekKortingHoog;
    QString GrbrekKortingLaag;
    QString GrbrekKortingNul;
    // PositiesGrbnr ... PositiesSubTelling: the Nummerbreedtes
    int EtiketHorizontaal = 0;
    int EtiketVertikaal = 0;
    int EtiketRuimte = 0;
    int EtiketLinkerSpatie = 0;
    int EtiketKopSpatie = 0;
    QString StandaardEtiket8X3;
    QString StandaardEtiket8X2;
    QString StandaardEtiket7X3;
    QString StandaardEtiket7X2;
    QString PakketNummer;
    QString VersieNummer;
    QString TelebankPad;
    QString vvbpad;
    bool EuroValuta = false;
    // A number, where EuroValuta is a flag: a stored 2 stays 2 here, while a bool could only keep
    // true.
    int Telebank = 0;
    int Prospectnummer = 0;
    int Ordernummer = 0;
    QString incassantnaam;
    QString incassorekening;
    int Regnr = 0;
    QString RegNrGemeente;
    QString Classisnr;
    int Denominatie = 0;
    int subadminsoort = 0;
    QString LidNummer;
    QString Gezinsnummer;
    QString Roepnaam;
    bool EigenEtiketLayout = false;
    bool StandaardEtiketLayout8X3 = false;
    bool StandaardEtiketLayout8X2 = false;
    bool StandaardEtiketLayout7X3 = false;
    bool StandaardEtiketLayout7X2 = false;
    QString IncassantId;
    QString BIC;

    // The fields this administration lacks; they keep the defaults above.
    QStringList afwezig;

    // The row type is deduced, so the one list serves a row being filled as well as a const row
    // being written out. afwezig is not in the list because it is no column; RijLezer sets it
    // separately.
    template <class R, class F>
    static void velden(R& r, F&& f)
    {
        // The calls must come in the same order and number on each walk, without conditions, as
        // RijLezer pairs the nth call with the nth column it found. The order also saves look-ups:
        // with Adres in column 2, Huisnummer is tried in 3 and 4. If the table lacks it, the
        // search by name gives -1 and the expected place stays 3, where Postkode is then found at
        // once.
        f("Administratienummer", r.Administratienummer);
        f("Naam", r.Naam);
        f("Adres", r.Adres);
        f("Huisnummer", r.Huisnummer);
        f("Postkode", r.Postkode);
        f("Woonplaats", r.Woonplaats);
        f("Boekjaar", r.Boekjaar);
        f("Periode", r.Periode);
        f("KontaktPersoon", r.KontaktPersoon);
        f("PostAdres", r.PostAdres);
        f("PostHuisnummer", r.PostHuisnummer);
        f("PostPostkode", r.PostPostkode);
        f("PostWoonplaats", r.PostWoonplaats);
        f("Email", r.Email);
        f("TelefoonNr", r.TelefoonNr);
        f("MobielNr", r.MobielNr);
        f("Faxnr", r.Faxnr);
        f("GiroNr", r.GiroNr);
        f("BankNr", r.BankNr);
        f("BankRelatie", r.BankRelatie);
        f("GiroNrBank", r.GiroNrBank);
        f("BTWOptie", r.BTWOptie);
        f("BTWNr", r.BTWNr);
        f("KVKNR", r.KVKNR);
        f("KvkPlaats", r.KvkPlaats);
        f("DebiteurDagen1", r.DebiteurDagen1);
        f("DebiteurDagen2", r.DebiteurDagen2);
        f("DebiteurDagen3", r.DebiteurDagen3);
        f("KrediteurDagen1", r.KrediteurDagen1);
        f("KrediteurDagen2", r.KrediteurDagen2);
        f("KrediteurDagen3", r.KrediteurDagen3);
        f("RelatieNr", r.RelatieNr);
        f("RelNrInc", r.RelNrInc);
        f("FAKTNR", r.FAKTNR);
        f("GrbrekResultaat", r.GrbrekResultaat);
        f("GrbRekBetVerschil", r.GrbRekBetVerschil);
        f("GrbRekEuroVerschil", r.GrbRekEuroVerschil);
        f("GrbRekUitzoeken", r.GrbRekUitzoeken);
        f("GrbRekDebiteuren", r.GrbRekDebiteuren);
        f("GrbRekCrediteuren", r.GrbRekCrediteuren);
        f("GrbrekKortingHoog", r.GrbrekKortingHoog);
        f("GrbrekKortingLaag", r.GrbrekKortingLaag);
        f("GrbrekKortingNul", r.GrbrekKortingNul);
        // These six members come from the base Nummerbreedtes but are listed here, at their stored
        // place between GrbrekKortingNul and EtiketHorizontaal, so that the search by position
        // runs on without a detour.
        f("PositiesGrbnr", r.PositiesGrbnr);
        f("PositiesRelnr", r.PositiesRelnr);
        f("PositiesArtnr", r.PositiesArtnr);
        f("PositiesFaktnr", r.PositiesFaktnr);
        f("PositiesBoeknr", r.PositiesBoeknr);
        f("PositiesSubTelling", r.PositiesSubTelling);
        f("EtiketHorizontaal", r.EtiketHorizontaal);
        f("EtiketVertikaal", r.EtiketVertikaal);
        f("EtiketRuimte", r.EtiketRuimte);
        f("EtiketLinkerSpatie", r.EtiketLinkerSpatie);
        f("EtiketKopSpatie", r.EtiketKopSpatie);
        f("StandaardEtiket8X3", r.StandaardEtiket8X3);
        f("StandaardEtiket8X2", r.StandaardEtiket8X2);
        f("StandaardEtiket7X3", r.StandaardEtiket7X3);
        f("StandaardEtiket7X2", r.StandaardEtiket7X2);
        f("PakketNummer", r.PakketNummer);
        f("VersieNummer", r.VersieNummer);
        f("TelebankPad", r.TelebankPad);
        f("vvbpad", r.vvbpad);
        // The member's type picks the zetVeld overload, here the one for bool and on the next line
        // the one for int; changing a member's type changes how its column is read.
        f("EuroValuta", r.EuroValuta);
        f("Telebank", r.Telebank);
        f("Prospectnummer", r.Prospectnummer);
        f("Ordernummer", r.Ordernummer);
        f("incassantnaam", r.incassantnaam);
        f("incassorekening", r.incassorekening);
        f("Regnr", r.Regnr);
        f("RegNrGemeente", r.RegNrGemeente);
        f("Classisnr", r.Classisnr);
        f("Denominatie", r.Denominatie);
        f("subadminsoort", r.subadminsoort);
        f("LidNummer", r.LidNummer);
        f("Gezinsnummer", r.Gezinsnummer);
        f("Roepnaam", r.Roepnaam);
        f("EigenEtiketLayout", r.EigenEtiketLayout);
        // Name and member are not checked against each other. StandaardEtiketLayout8X3 is a flag
        // and StandaardEtiket8X3 a text, and pairing one's name with the other's member would
        // still compile.
        f("StandaardEtiketLayout8X3", r.StandaardEtiketLayout8X3);
        f("StandaardEtiketLayout8X2", r.StandaardEtiketLayout8X2);
        f("StandaardEtiketLayout7X3", r.StandaardEtiketLayout7X3);
        f("StandaardEtiketLayout7X2", r.StandaardEtiketLayout7X2);
        f("IncassantId", r.IncassantId);
        // A member left out of this list is not read, and afwezig does not name it either, since
        // both follow from these calls. A new field belongs at its stored place; elsewhere it is
        // still found, but by the slower search by name, and so may be the field after it.
        f("BIC", r.BIC);
    }
};

// The settings row (the first by rowid); every field at its default when the table is empty
// (HeeftUserGegevens tells).
UserGegevensRij LeesUserGegevens(db::Database& d);
// The condition a writer of the settings row puts after WHERE: the same first row.
QString EersteUserGegevensSql();

} // namespace tv::tabellen
