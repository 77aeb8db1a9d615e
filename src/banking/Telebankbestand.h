// The readers of the bank statement files: the file read whole (with a size limit), and one
// parser per format that takes the bytes and the journal's own account and gives every line of
// that account's statements as a typed line (Afschriftregel), or what is wrong with the file and
// on which line. A parser never gives half a file: on any fault it gives no lines at all, and
// it gives at most MaxAfschriftregels lines.
//
// The formats:
// - Rabobank: its CSV file (the first character a double quote), its file of 280-byte
//   records, or its MT940 file (recognised by its tags, also after a byte-order mark, blank
//   lines or a SWIFT block header).
// - SKG (";"-separated lines) and Giro/Postbank (","-separated lines).
// - MT940 as the Dutch banks write it (ING, ABN AMRO, Rabobank, SNS, ASN, bunq, Knab, Triodos,
//   Van Lanschot): every statement (:20: to :62F:) of the journal's account, the others named;
//   each :61: with its entry date, mark, funds code, amount (refused when it is not one by the
//   format's rule), bank reference after "//" and the lines after it; its :86: kept whole
//   (continuation lines and colons included), read as the banks' structured subfields
//   (/TRTP/…/IBAN/…/NAME/…/REMI/…, Rabobank's /ORDP//NAME/, ING's /CNTP/, Triodos' >10…>2x), as
//   ABN AMRO's and Knab's labels (IBAN:, NAAM:, OMSCHRIJVING:, KENMERK:, REK:) or as free text
//   with the counter account in front; statements in another currency left out and named.
// - CAMT.053 (camt.053.001.02 to .08) of any bank, whatever format the settings name: every
//   booked entry of the journal's account in euros, one line per entry, or one per transaction
//   of a batch whose transactions add up to it.
// Every text file is Windows-1252 unless it is valid UTF-8; lines end in CR LF, CR or LF.
#pragma once

#include "banking/Afschriftregel.h"
#include "common/Bestand.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace tv::banking {

// The largest statement file read, and the longest line of one.
inline constexpr qint64 MaxTelebankbestand = 64LL * 1024 * 1024;
inline constexpr int MaxTelebankregel = 64 * 1024;

// The Rabobank date range: only lines whose value date lies from `begin` to `eind` (both
// "yyyymmdd", both included) are taken.
struct Datumfilter {
    QString begin;
    QString eind;
};

struct Inleesresultaat {
    std::vector<Afschriftregel> regels;
    // Rabobank: the booking date of the first line taken, and the latest date taken when it
    // lies past where it started (the filter's end); "yyyymmdd", empty when not set.
    QString begindatum;
    QString einddatum;
    // What is wrong, naming the line or record ("regel 17: ..."); empty when the read went well.
    QString fout;
    // MT940 and CAMT.053: no statement of the file is of the journal's account (nothing is
    // read); `rekeningen` names the accounts the file holds.
    bool rekeningGeweigerd = false;
    QStringList rekeningen;
    // MT940 and CAMT.053: the statements of other accounts (each named once, as the file names
    // it), and the statements of the journal's account in another currency ("USD"), left out.
    QStringList andereRekeningen;
    QStringList andereValuta;
    // MT940 and CAMT.053: the balance before the first statement of the journal's account
    // and after its last, as the file states them; and each of its statements (in euros) with
    // its own balances and the credits less the debits of its lines.
    std::optional<Currency> beginsaldo;
    std::optional<Currency> eindsaldo;
    struct Afschrift {
        QString nummer; // MT940's :28C:, CAMT's Stmt/Id
        std::optional<Currency> begin, eind;
        Currency mutatie;
    };
    std::vector<Afschrift> afschriften;
    // The account the file names for the journal's statements, when it is no valid account
    // (a test file's "0000000000", an IBAN with wrong check digits); "" when it is one.
    QString ongeldigeRekening;

    bool gelukt() const { return fout.isEmpty() && !rekeningGeweigerd; }
};

// The statement file of `formaat` read into lines. `eigenRekening` is the journal's bank
// account without its full stops (as StripBankrekening gives it).
Inleesresultaat LeesTelebankgegevens(BankFormaat formaat, const QByteArray& bytes,
                                     const QString& eigenRekening, const std::optional<Datumfilter>& filter,
                                     const Leesvoortgang& voortgang = {});

// The parsers by themselves.
Inleesresultaat LeesRabobankCsv(const QByteArray& bytes, const QString& eigenRekening,
                                const std::optional<Datumfilter>& filter, const Leesvoortgang& voortgang = {});
Inleesresultaat LeesRabobankRecords(const QByteArray& bytes, const QString& eigenRekening,
                                    const std::optional<Datumfilter>& filter, const Leesvoortgang& voortgang = {});
Inleesresultaat LeesSkg(const QByteArray& bytes, const QString& eigenRekening,
                        const Leesvoortgang& voortgang = {});
Inleesresultaat LeesGiro(const QByteArray& bytes, const QString& eigenRekening,
                         const Leesvoortgang& voortgang = {});
Inleesresultaat LeesMt940(const QByteArray& bytes, const QString& eigenRekening,
                          const Leesvoortgang& voortgang = {});
// True when the bytes are an MT940 file: its first line that is not blank or a SWIFT block
// header (after a byte-order mark) carries an MT940 tag.
bool IsMt940Bestand(const QByteArray& bytes);
// The structured subfields of an MT940 :86: ("/TRTP/…/IBAN/…/NAME/…/REMI/…/EREF/…/CSID/…/MARF/…", Rabobank's
// "/ORDP//NAME/…" and "/REMI/USTD//…", ING's and Triodos' "/CNTP/account/BIC/name/place/");
// `gestructureerd` is false for a free text.
struct Mt940Subvelden {
    bool gestructureerd = false;
    QString soort; // TRTP
    QString iban;
    QString naam;
    QString omschrijving;
    QString referentie;    // the structured reference (REMI/STRD/CUR, CDTRREF)
    QString eindeTotEinde; // EREF, "NOTPROVIDED" left out
    QString incassant;     // CSID: a collection's creditor identifier
    QString machtiging;    // MARF: its mandate
    QString batch;         // PREF: the payment information id of a batch
    bool terug = false;    // RTRN: a return, with its reason code
};
Mt940Subvelden LeesMt940Subvelden(const QString& tekst);

// ISO 20022 bank-to-customer statements (camt.053.001.02 to .08) as XML: no DTD, no entity.
Inleesresultaat LeesCamt053(const QByteArray& bytes, const QString& eigenRekening,
                            const Leesvoortgang& voortgang = {});
// Whether the bytes are an XML document (a CAMT.053 file), whatever bank the settings name.
bool IsXmlBestand(const QByteArray& bytes);

// ---- shared by the readers
// A stored date "yyyymmdd" that is a calendar date.
bool IsDatum(const QString& t);
// An amount of digits with one decimal sign of `tekens` and digits after it, to the cent;
// nothing for any other text or one above the largest amount. `fout` says what is wrong.
std::optional<Currency> StriktBedrag(QStringView t, QStringView tekens, QString& fout);
// The running totals of a read, kept within the largest amount the program keeps.
struct Sommen {
    Currency c, d;
    bool tel(Zijde z, Currency bedrag);
};

// A statement file read whole when it is a regular file within MaxTelebankbestand. `fout` says
// why it could not be read (too large, missing, no regular file, unreadable); `bestaatNiet`
// that there is no such file.
struct Telebankbestand {
    QByteArray inhoud;
    QString fout;
    bool bestaatNiet = false;
    // The file was refused (no regular file, too large): the person chose a wrong file, the
    // program did not fail. Said as every window of the program says it, with the path.
    std::optional<common::Weigering> weigering;
};
Telebankbestand LeesTelebankbestand(const QString& pad);
// The readers' size refusal, the one of every reader of a chosen file.
using common::TeGrootBestandMelding;

} // namespace tv::banking
