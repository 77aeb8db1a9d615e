// The readers of the bank statement files: the file read whole (with a size limit), and one
// parser per format that takes the bytes, the journal's own account and the date filter and
// gives every line of that account with its thirteen columns and tag, or what is wrong with
// the file and on which line. A parser never gives half a file: on any fault it gives no
// lines at all.
//
// The formats: Rabobank (its CSV file when the first character is a double quote, else its
// file of 280-byte records), SKG (";"-separated lines), Giro/Postbank (","-separated lines)
// and ING's MT940. ABN-AMRO can be set but has no reader. Every file is text in Windows-1252;
// lines end in CR LF, CR or LF.
#pragma once

#include "banking/Telebankregel.h"
#include "common/Bestand.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace tv::common { class Session; }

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
    std::vector<Telebankregel> regels;
    // Rabobank: the booking date of the first line taken, and the latest date taken when it
    // lies past where it started (the filter's end); "yyyymmdd", empty when not set.
    QString begindatum;
    QString einddatum;
    // What is wrong, naming the line or record ("regel 17: ..."); empty when the read went well.
    QString fout;
    // MT940 and CAMT.053: the file's first account is not the journal's (the file is refused).
    bool rekeningGeweigerd = false;
    // MT940 and CAMT.053: the balance before the first statement of the journal's account
    // and after its last, as the file states them.
    std::optional<Currency> beginsaldo;
    std::optional<Currency> eindsaldo;

    bool gelukt() const { return fout.isEmpty() && !rekeningGeweigerd; }
};

// Told how far a parser is, in percent of the file.
using Leesvoortgang = std::function<void(int procent)>;

// The statement file of `formaat` read into lines. `eigenRekening` is the journal's bank
// account without its full stops (as StripBankrekening gives it).
Inleesresultaat LeesTelebankgegevens(const common::Session& s, BankFormaat formaat, const QByteArray& bytes,
                                     const QString& eigenRekening, const std::optional<Datumfilter>& filter,
                                     const Leesvoortgang& voortgang = {});

// The parsers by themselves.
Inleesresultaat LeesRabobankCsv(const common::Session& s, const QByteArray& bytes, const QString& eigenRekening,
                                const std::optional<Datumfilter>& filter, const Leesvoortgang& voortgang = {});
Inleesresultaat LeesRabobankRecords(const common::Session& s, const QByteArray& bytes, const QString& eigenRekening,
                                    const std::optional<Datumfilter>& filter, const Leesvoortgang& voortgang = {});
Inleesresultaat LeesSkg(const common::Session& s, const QByteArray& bytes, const QString& eigenRekening,
                        const Leesvoortgang& voortgang = {});
Inleesresultaat LeesGiro(const common::Session& s, const QByteArray& bytes, const QString& eigenRekening,
                         const Leesvoortgang& voortgang = {});
Inleesresultaat LeesMt940(const common::Session& s, const QByteArray& bytes, const QString& eigenRekening,
                          const Leesvoortgang& voortgang = {});
// The structured subfields of an MT940 :86: ("/TRTP/…/IBAN/…/NAME/…/REMI/…/EREF/…", Rabobank's
// "/ORDP//NAME/…" and "/REMI/USTD//…", ABN AMRO's "/CNTP/account/BIC/name/"); `gestructureerd`
// is false for a free text.
struct Mt940Subvelden {
    bool gestructureerd = false;
    QString soort; // TRTP
    QString iban;
    QString naam;
    QString omschrijving;
    QString referentie;    // the structured reference (REMI/STRD/CUR, CDTRREF)
    QString eindeTotEinde; // EREF, "NOTPROVIDED" left out
};
Mt940Subvelden LeesMt940Subvelden(const QString& tekst);

// ISO 20022 bank-to-customer statements (camt.053.001.02 to .08) as XML: no DTD, no entity.
Inleesresultaat LeesCamt053(const common::Session& s, const QByteArray& bytes, const QString& eigenRekening,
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
    bool tel(const QString& dc, Currency bedrag);
};
// A new line of the list: "???" in the four columns the matching fills.
Telebankregel NieuweRegel(bool onbekend = true);
// The two dates of a line and their texts (right-aligned in 15 characters or not).
void ZetDatums(Telebankregel& r, const QString& val, const QString& boek, bool rechts);

// A statement file read whole when it is a regular file within MaxTelebankbestand. `fout` says
// why it could not be read (too large, missing, no regular file, unreadable); `bestaatNiet`
// that there is no such file.
struct Telebankbestand {
    QByteArray inhoud;
    QString fout;
    bool bestaatNiet = false;
};
Telebankbestand LeesTelebankbestand(const QString& pad);
// The readers' size refusal, the one of every reader of a chosen file.
using common::TeGrootBestandMelding;

} // namespace tv::banking
